// The speaker-type map: the speaker type of each output and, for every type, whether the
// speaker-type menus may still offer it.
//
// g_bySpeakerMap[0..30] is the menu state of type t (1 blocked, 2 in use, 3 free);
// g_bySpeakerMap[31 + o] is the SpeakerType of output o (0..11).
//
// The rules keep the types of one position consistent: a position is served either by
// one full-range speaker or by partial speakers that do not overlap (tweeter with
// midrange-and-woofer, midrange-and-tweeter with woofer, or tweeter, midrange and
// woofer), and the two sides of a front or rear pair take mirrored choices. Types above
// 30 (possible in device data and files) are ignored by every rule.
//
// Calling orders used by the program:
//  - a user picks type b for output o of type a: ReleaseSpeakerType(a, o);
//    map[31 + o] = b; TakeSpeakerType(b, 0).
//  - the output map arrives or is refreshed: ClearSpeakerMap; map[31..42] = the types;
//    RemoveDuplicateSpeakerTypes; ...; RecalcSpeakerMap.
// Interface thread only.
#pragma once

#include "platform/WinTypes.h"

constexpr int SPEAKER_MAP_SIZE = 43;
constexpr int SPEAKER_MAP_OUTPUTS = 31; // index of output 0's type
constexpr int SPEAKER_TYPE_MAX = 30;

constexpr BYTE SPEAKER_BLOCKED = 1;
constexpr BYTE SPEAKER_IN_USE = 2;
constexpr BYTE SPEAKER_FREE = 3;

extern BYTE g_bySpeakerMap[SPEAKER_MAP_SIZE];
extern BYTE g_bySpeakerMapDefault[SPEAKER_MAP_SIZE];

// A pair of outputs with partner types (left and right of one position).
struct OutputPair
{
    int nFirst;  // in g_LeftRightPairs: the left output
    int nSecond; // in g_LeftRightPairs: the right output
    int nUsed;
};
constexpr int OUTPUT_PAIR_COUNT = 6;
extern OutputPair g_PartnerPairs[OUTPUT_PAIR_COUNT];
extern OutputPair g_LeftRightPairs[OUTPUT_PAIR_COUNT];

// Every byte = 3 (free), the output types included; the caller then sets the output types
// and calls RecalcSpeakerMap.
void ClearSpeakerMap();
// Applies the take rule of each output's type, outputs 0..11 in order.
void RecalcSpeakerMap();
// Marks the type in use and blocks what conflicts with it (the output is not used).
void TakeSpeakerType(BYTE byType, int nOutput);
// Frees the type and what it blocked; for type 0, nOutput is the output being released.
void ReleaseSpeakerType(BYTE byType, int nOutput);
// For each output 0..10 with a non-zero type, later outputs of the same type get type 0.
// TRUE when something changed.
int RemoveDuplicateSpeakerTypes();
// TRUE when any of outputs 0..7 has a type other than 0 (outputs 8..11 are not looked at).
int HasMappedOutput();
// Fills g_PartnerPairs; TRUE when at least one pair was found.
int FindPartnerPairs();
// Fills g_LeftRightPairs with the left output first; TRUE when at least one pair was found.
int FindLeftRightPairs();
// -1 for no side (types 0, 19, 20, 21, 24, above 30, or no such output), 0 left, 1 right.
int GetSpeakerSide(int nOutput);
// The partner type on the other side of the pair, or -1 for a type without partner.
int GetPartnerType(int nType);

// Not called by the program; kept with the rules they belong to.
int IsSameSpeakerSet(int nOutput1, int nOutput2);
int HasLinkPartner(int nOutput);
int IsRearTweeterWooferFree();
