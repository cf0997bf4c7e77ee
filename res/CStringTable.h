// The program's string table: every visible text in Chinese and English, stored as UTF-8.
//
// An entry carries both languages. Where the program has two entries for one text (the
// Chinese menu texts 6100.. and the English ones 6120.., the speaker types 6300 + t and
// 6200 + t) each entry still holds both, so a lookup in either language gives a text.
// A missing id yields an empty text, as a failed string load does, and is logged once.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <span>

struct StringEntry
{
    UINT nId;
    const char* pszChinese;
    const char* pszEnglish;
};

class CStringTable
{
public:
    static const StringEntry* Find(UINT nId);

    // The text in the current interface language, or in the one asked for.
    static QString Text(UINT nId);
    static QString Text(UINT nId, bool bChinese);

    // Every entry, in id order (for checks that the table is complete).
    static std::span<const StringEntry> Entries();
};

// The tables of the subsystems, collected by CStringTable.
extern const std::span<const StringEntry> g_StringsShell;
extern const std::span<const StringEntry> g_StringsOutput;
extern const std::span<const StringEntry> g_StringsStrip;
extern const std::span<const StringEntry> g_StringsInput;
extern const std::span<const StringEntry> g_StringsView;
extern const std::span<const StringEntry> g_StringsConfirm;
extern const std::span<const StringEntry> g_StringsTables;
extern const std::span<const StringEntry> g_StringsUpgrade;
extern const std::span<const StringEntry> g_StringsFiles;
