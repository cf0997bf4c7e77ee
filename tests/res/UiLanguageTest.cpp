// Qt's own texts and the interface language: Qt's Chinese catalogue installed while the
// interface is Chinese and removed for English, and a catalogue that cannot be loaded leaving
// Qt's English texts, logged once, with nothing else broken; the file list's types, the
// program's own words, in each language and without Qt's catalogue.
#include "FieldMenuTexts.h"
#include "model/image/ModelGlobals.h"
#include "platform/CLog.h"
#include "res/CFileTypeProvider.h"
#include "res/CUiLanguage.h"

#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The menu of a text field of its own.
QStringList FieldMenuTexts()
{
    QLineEdit edit;
    return FieldMenuTexts(edit);
}

// A folder with one entry of every type the file list names.
struct TypedEntries
{
    QTemporaryDir dir;
    bool bMade = false;

    TypedEntries()
    {
        QDir folder(dir.path());
        QFile suffixed(folder.filePath("Club.kzas"));
        QFile plain(folder.filePath("README"));
        bMade = dir.isValid() && folder.mkdir("Presets") && suffixed.open(QIODevice::WriteOnly) &&
                plain.open(QIODevice::WriteOnly) &&
                QFile::link(folder.filePath("gone"), folder.filePath("Gone.kzas")) &&
                ::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600) == 0;
    }
    QString Path(const char* pszName) const { return QDir(dir.path()).filePath(pszName); }
};

struct TypeRow
{
    const char* pszEntry; // in TypedEntries' folder; "/" the root
    const char* pszEnglish;
    const char* pszChinese;
};
const TypeRow kTypeRows[] = {
    {"/", "Drive", "驱动器"},
    {"Presets", "Folder", "文件夹"},
    {"Club.kzas", "kzas File", "kzas 文件"},
    {"README", "File", "文件"},
    {"Gone.kzas", "Shortcut", "快捷方式"}, // a link to nothing
    {"pipe", "Unknown", "未知"},
};

// The types the file dialogs' list shows, and the folder's and the drive's as any Qt file list
// names them, in the language now.
void ExpectTypes(const TypedEntries& entries, bool bChinese)
{
    const CFileTypeProvider& provider = CFileTypeProvider::Shared();
    const QFileIconProvider qtOwn;
    for (const TypeRow& row : kTypeRows) {
        const QFileInfo info(row.pszEntry[0] == '/' ? QString(row.pszEntry)
                                                    : entries.Path(row.pszEntry));
        const char* pszExpected = bChinese ? row.pszChinese : row.pszEnglish;
        EXPECT_EQ(provider.type(info).toStdString(), pszExpected) << row.pszEntry;
        if (!info.isFile()) {
            EXPECT_EQ(qtOwn.type(info).toStdString(), pszExpected) << row.pszEntry;
        }
    }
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

TEST_F(UiLanguageTest, FileListTypesFollowTheInterfaceLanguageBothWays)
{
    const TypedEntries entries;
    ASSERT_TRUE(entries.bMade);
    for (const bool bChinese : {false, true, true, false, true, false}) {
        SCOPED_TRACE(bChinese ? "Chinese" : "English");
        EXPECT_TRUE(Apply(bChinese));
        ExpectTypes(entries, bChinese);
    }
}

TEST_F(UiLanguageTest, AMissingCatalogueLeavesQtInEnglishAndIsLoggedOnce)
{
    const TypedEntries entries;
    ASSERT_TRUE(entries.bMade);
    ASSERT_TRUE(Apply(true));
    ASSERT_EQ(FieldMenuTexts(), kFieldMenuChinese);
    {
        QTemporaryDir empty;
        ASSERT_TRUE(empty.isValid());
        const CUiLanguage::ScopedQtFolder folder(empty.path());
        // The catalogue read from the folder before is no longer the one installed; the
        // program's words for the file list are.
        EXPECT_EQ(FieldMenuTexts(), kFieldMenuEnglish);
        ExpectTypes(entries, true);
        for (int nTry = 0; nTry < 3; ++nTry) {
            EXPECT_FALSE(Apply(true)) << nTry;
            EXPECT_EQ(FieldMenuTexts(), kFieldMenuEnglish) << nTry;
        }
        ExpectTypes(entries, true);
        EXPECT_TRUE(Apply(false));
        ExpectTypes(entries, false);
        EXPECT_FALSE(Apply(true));
        ExpectTypes(entries, true);
        ASSERT_EQ(m_log.size(), 1u);
        EXPECT_NE(m_log[0].find("qtbase_zh_CN.qm"), std::string::npos) << m_log[0];
    }
    // Qt's own folder again.
    EXPECT_TRUE(Apply(true));
    EXPECT_EQ(FieldMenuTexts(), kFieldMenuChinese);
}

} // namespace
