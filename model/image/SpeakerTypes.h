// Names of the speaker types 0..30 in both languages.
//
// The menu texts keep the menus' escaping ("FL-M && T" shows as "FL-M & T" in a menu);
// labels take the unescaped text.
#pragma once

#include <string>

constexpr int SPEAKER_TYPE_COUNT = 31;

extern const char* const g_szSpeakerTypeEn[SPEAKER_TYPE_COUNT];
extern const char* const g_szSpeakerTypeCn[SPEAKER_TYPE_COUNT];

// The menu text of a type in the interface language; empty for a type outside 0..30.
std::string GetSpeakerTypeMenuText(int nType);
// The text of a type for labels ("FL-M & T"); empty for a type outside 0..30.
std::string GetSpeakerTypeText(int nType);

// The tweeter types 1, 7, 13, 16 and 19: their crossover starts high and their high-pass
// is dragged by the tweeter rules.
bool IsTweeterType(int nType);
