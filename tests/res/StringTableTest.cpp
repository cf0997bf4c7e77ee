/*
 * Checks the bilingual string table. Every entry must have a unique id and non-empty Chinese and
 * English texts, and the speaker type names must sit at fixed offsets from their English and
 * Chinese base ids. Text takes the language from the global g_bChineseUi flag unless one is passed
 * explicitly, and an id without an entry gives a null Find and an empty Text.
 */
#include "model/image/ModelGlobals.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(StringTable, EveryEntryHasBothLanguagesAndAUniqueId)
{
    // A repeated id makes the set insertion return false, which flags the duplicate.
    std::set<UINT> ids;
    for (const StringEntry& entry : CStringTable::Entries()) {
        EXPECT_TRUE(ids.insert(entry.nId).second) << "duplicate id " << entry.nId;
        EXPECT_FALSE(QString::fromUtf8(entry.pszChinese).isEmpty()) << entry.nId;
        EXPECT_FALSE(QString::fromUtf8(entry.pszEnglish).isEmpty()) << entry.nId;
    }
    // The speaker types, the menus of the view and the application title are there.
    for (UINT t = 0; t <= 30; ++t) {
        EXPECT_NE(CStringTable::Find(IDS_SPEAKER_TYPE_EN + t), nullptr) << t;
        EXPECT_NE(CStringTable::Find(IDS_SPEAKER_TYPE_CN + t), nullptr) << t;
    }
    for (UINT id :
         {6100u, 6106u, 6110u, 6114u, 6120u, 6126u, 6130u, 6134u, 57344u, 61446u, 61447u, 105u})
        EXPECT_NE(CStringTable::Find(id), nullptr) << id;
}

TEST(StringTable, SpeakerTypeNames)
{
    struct Case
    {
        UINT nType;
        const char* pszEnglish;
        const char* pszChinese;
    };
    const Case cases[] = {
        {0, "NULL", "空"},
        {4, "FL-M && T", "前置左中高频"},
        {14, "RL-Woofer", "后置左低频"},
        {24, "Subwoofer", "超低频"},
        {25, "RL-Midrange", "后置左中频"},
        {30, "RR-M && WF", "后置右中低频"},
    };
    for (const Case& c : cases) {
        // The language is passed explicitly, so g_bChineseUi plays no part. For example, type 14
        // reads IDS_SPEAKER_TYPE_EN + 14 and gives "RL-Woofer".
        EXPECT_EQ(CStringTable::Text(IDS_SPEAKER_TYPE_EN + c.nType, false),
                  QString::fromUtf8(c.pszEnglish))
            << c.nType;
        EXPECT_EQ(CStringTable::Text(IDS_SPEAKER_TYPE_CN + c.nType, true),
                  QString::fromUtf8(c.pszChinese))
            << c.nType;
    }
}

TEST(StringTable, FollowsTheInterfaceLanguageAndGivesNothingForAnUnknownId)
{
    // g_bChineseUi is a process-wide flag that Text consults when no language is passed; the test
    // leaves it at 0, in English.
    g_bChineseUi = 1;
    EXPECT_EQ(CStringTable::Text(IDS_BTN_QUIT), QString::fromUtf8("退出"));
    EXPECT_EQ(CStringTable::Text(6100), QString::fromUtf8("加载 机器预置场景(&E)"));
    g_bChineseUi = 0;
    EXPECT_EQ(CStringTable::Text(IDS_BTN_QUIT), QStringLiteral("Quit"));
    EXPECT_EQ(CStringTable::Text(6100), QStringLiteral("Load Machine Preset(&E)"));

    // 19999 has no entry, so Find gives null and Text falls back to an empty string.
    EXPECT_EQ(CStringTable::Find(19999), nullptr);
    EXPECT_TRUE(CStringTable::Text(19999).isEmpty());
}

} // namespace
