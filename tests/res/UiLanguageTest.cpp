// Qt's own texts and the interface language: Qt's Chinese catalogue installed while the
// interface is Chinese and removed for English, and a catalogue that cannot be loaded leaving
// Qt's English texts, logged once, with nothing else broken.
#include "FieldMenuTexts.h"
#include "model/image/ModelGlobals.h"
#include "platform/CLog.h"
#include "res/CUiLanguage.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The menu of a text field of its own.
QStringList FieldMenuTexts()
{
    QLineEdit edit;
    return FieldMenuTexts(edit);
}

class UiLanguageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousSink =
            CLog::SetSink([this](const std::string& strLine) { m_log.push_back(strLine); });
    }
    void TearDown() override
    {
        g_bChineseUi = 0;
        CUiLanguage::ApplyToQt();
        CLog::SetSink(std::move(m_previousSink));
    }

    bool Apply(bool bChinese)
    {
        g_bChineseUi = bChinese ? 1 : 0;
        return CUiLanguage::ApplyToQt();
    }

    std::vector<std::string> m_log;
    CLog::Sink m_previousSink;
};

TEST_F(UiLanguageTest, QtTextsFollowTheInterfaceLanguageBothWays)
{
    struct Row
    {
        bool bChinese;
        const QStringList* pMenu;
    };
    for (const Row& row : {Row{true, &kFieldMenuChinese}, Row{true, &kFieldMenuChinese},
                           Row{false, &kFieldMenuEnglish}, Row{true, &kFieldMenuChinese},
                           Row{false, &kFieldMenuEnglish}}) {
        SCOPED_TRACE(row.bChinese ? "Chinese" : "English");
        // scripts/setup-deps installs the catalogue: CI has it.
        EXPECT_TRUE(Apply(row.bChinese));
        EXPECT_EQ(FieldMenuTexts(), *row.pMenu);
    }
    EXPECT_TRUE(m_log.empty());
}

TEST_F(UiLanguageTest, AMissingCatalogueLeavesQtInEnglishAndIsLoggedOnce)
{
    ASSERT_TRUE(Apply(true));
    ASSERT_EQ(FieldMenuTexts(), kFieldMenuChinese);
    {
        QTemporaryDir empty;
        ASSERT_TRUE(empty.isValid());
        const CUiLanguage::ScopedQtFolder folder(empty.path());
        // The catalogue read from the folder before is no longer the one installed.
        EXPECT_EQ(FieldMenuTexts(), kFieldMenuEnglish);
        for (int nTry = 0; nTry < 3; ++nTry) {
            EXPECT_FALSE(Apply(true)) << nTry;
            EXPECT_EQ(FieldMenuTexts(), kFieldMenuEnglish) << nTry;
        }
        EXPECT_TRUE(Apply(false));
        EXPECT_FALSE(Apply(true));
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log[0].find("qtbase_zh_CN.qm"), std::string::npos) << m_log[0];
    }
    // Qt's own folder again.
    EXPECT_TRUE(Apply(true));
    EXPECT_EQ(FieldMenuTexts(), kFieldMenuChinese);
}

} // namespace
