// The version dialog over the program connected to the simulator (the device's version,
// the buttons that do not match their words, the template's rectangles), without a device
// and in Chinese; the about dialog; the help command through the desktop opener's hook and
// through an opener command of the test's own, with the program started in a directory that
// is not the executable's.
#include "ConnectedViewFixture.h"
#include "FakeDesktopOpener.h"
#include "app/CAboutDlg.h"
#include "app/CVersionDlg.h"
#include "comm/LinkGlobals.h"
#include "model/image/SystemSettings.h"
#include "res/CDesktopOpener.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsSetup.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// Looks the control up by its id and returns its text if it is a label or a button; any other or
// absent control yields a placeholder naming the id, so a failed expectation shows which control
// was missing.
QString TextOf(QWidget& dialog, UINT nId)
{
    QWidget* pControl = CDialogBuilder::GetDlgItem(&dialog, nId);
    if (auto* pLabel = qobject_cast<QLabel*>(pControl))
        return pLabel->text();
    if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
        return pButton->text();
    return QStringLiteral("<no control %1>").arg(nId);
}

// Runs a dialog; the function drives it inside the modal hook.
int RunModal(CModalDialog& dialog, const std::function<void(QDialog&)>& drive)
{
    // The hook receives the dialog that DoModal shows, lets the caller's function drive it, and
    // hands back whatever result that function left on it, for example through done().
    CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
        drive(shown);
        return shown.result();
    });
    // The scoped hook must outlive this call; it is removed when RunModal returns.
    const int nResult = dialog.DoModal();
    return nResult;
}

using VersionDialogTest = ConnectedViewFixture;

TEST_F(VersionDialogTest, ShowsTheDeviceVersionAndOnlyQuitCloses)
{
    Connect(false);
    // Set to 1 beforehand so the check inside the hook shows that opening the version dialog
    // cleared it to 0.
    g_bUpgradeMode = 1;
    // Proves the hook ran at all; otherwise none of the expectations inside would run and the test
    // would pass anyway.
    bool bRan = false;
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        bRan = true;
        EXPECT_STREQ(dialog.metaObject()->className(), "CVersionDlg");
        EXPECT_EQ(g_bUpgradeMode, 0);
        EXPECT_EQ(dialog.windowTitle(), "About");
        EXPECT_EQ(TextOf(dialog, IDC_VERSION_DEVICE), "Device version RDKZ-DV1.03");
        EXPECT_EQ(TextOf(dialog, IDC_VERSION_SOFTWARE), "Software version MNKZ-DV1.01");
        EXPECT_EQ(TextOf(dialog, IDC_VERSION_EMPTY), "");
        EXPECT_EQ(TextOf(dialog, IDC_VERSION_HELP), "Help");
        EXPECT_EQ(TextOf(dialog, IDC_VERSION_QUIT), "Quit");
        // The link control exists in the template but is not shown.
        EXPECT_FALSE(CDialogBuilder::GetDlgItem(&dialog, IDC_VERSION_LINK)->isVisible());
        // Every control where the template puts it.
        CDialogBuilder builder(IDD_VERSION_DLG);
        // Each control's geometry must equal the rectangle the template gives for that id;
        // streaming nId labels whichever control differs.
        for (UINT nId :
             {IDC_VERSION_PICTURE, IDC_VERSION_LINK, IDC_VERSION_NOTICE, IDC_VERSION_HELP,
              IDC_VERSION_SOFTWARE, IDC_VERSION_DEVICE, IDC_VERSION_EMPTY, IDC_VERSION_QUIT})
            EXPECT_EQ(CDialogBuilder::GetDlgItem(&dialog, nId)->geometry(),
                      builder.ControlRect(nId))
                << nId;
        // The dialog's own size must match the template's client size, not only the controls
        // inside it.
        EXPECT_EQ(dialog.size(), builder.ClientSize());
        // "Help" leaves it open; "Quit" ends it with IDOK.
        auto* pHelp =
            static_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&dialog, IDC_VERSION_HELP));
        // Only checks that Help keeps the dialog open; what Help opens is covered by
        // HelpCommandTest.
        QTest::mouseClick(pHelp, Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        auto* pQuit =
            static_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&dialog, IDC_VERSION_QUIT));
        QTest::mouseClick(pQuit, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), IDOK);
        return dialog.result();
    });
    // The about command is expected to open CVersionDlg, which the class-name check inside the
    // hook confirms.
    View().OnCmdMsg(ID_ABOUT);
    EXPECT_TRUE(bRan);
}

TEST(VersionDialogTexts, WithoutADeviceAndInChinese)
{
    // Reset at the start and at the end so language, device version and other program globals from
    // other tests neither affect nor outlive this one.
    CVXM350App::ResetProgramState();
    CreateProgramFonts();
    struct Row
    {
        int bChinese;
        const char* pszCaption;
        const char* pszDevice;
        const char* pszSoftware;
        const char* pszHelp;
        const char* pszQuit;
    };
    // With no device connected, the device line is only its prefix with a trailing blank, while
    // the software version is the same in both languages.
    const Row rows[] = {
        {0, "About", "Device version ", "Software version MNKZ-DV1.01", "Help", "Quit"},
        {1, "关于", "设备版本 ", "软件版本 MNKZ-DV1.01", "帮助", "退出"},
    };
    for (const Row& row : rows) {
        g_bChineseUi = row.bChinese;
        CVersionDlg dialog;
        RunModal(dialog, [&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), row.pszCaption);
            EXPECT_EQ(TextOf(shown, IDC_VERSION_DEVICE), row.pszDevice);
            EXPECT_EQ(TextOf(shown, IDC_VERSION_SOFTWARE), row.pszSoftware);
            EXPECT_EQ(TextOf(shown, IDC_VERSION_HELP), row.pszHelp);
            EXPECT_EQ(TextOf(shown, IDC_VERSION_QUIT), row.pszQuit);
            EXPECT_FALSE(TextOf(shown, IDC_VERSION_NOTICE).isEmpty());
            // Closing with IDCANCEL ends DoModal so the loop moves on to the next language.
            shown.done(IDCANCEL);
        });
    }
    // A version the device refused (eleven blanks) trims to nothing.
    g_bChineseUi = 0;
    // Fills the first eleven bytes of the device version with blanks; DeviceVersionText must trim
    // them and leave only the prefix.
    std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.begin() + 11, BYTE(' '));
    EXPECT_EQ(CVersionDlg::DeviceVersionText(false), "Device version ");
    // Restores the version buffer changed above.
    CVXM350App::ResetProgramState();
}

TEST(AboutDialogTexts, BothLanguages)
{
    CVXM350App::ResetProgramState();
    CreateProgramFonts();
    for (int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        CAboutDlg dialog;
        RunModal(dialog, [&](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), bChinese ? "帮助" : "About");
            // The version line is the same in both languages; only the caption and the OK text
            // change.
            EXPECT_EQ(TextOf(shown, IDC_ABOUT_VERSION), "ZT-300 Version 1.0");
            EXPECT_EQ(TextOf(shown, IDOK), bChinese ? "确定" : "OK");
            auto* pOk = static_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&shown, IDOK));
            QTest::mouseClick(pOk, Qt::LeftButton);
            EXPECT_EQ(shown.result(), IDOK);
        });
    }
    CVXM350App::ResetProgramState();
}

// The help command of the started program: the start directory is a scratch folder, not
// the executable's.
class HelpCommandTest : public AppFixture
{
protected:
    // Changes the current directory to the scratch folder after the fixture is set up, so the help
    // command must look for its file there and not next to the executable.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_strSavedDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        // Records every message box (its text, caption, timeout and visible buttons) instead of
        // showing it, and answers IDOK.
        m_boxHook.emplace([this](CMessageBox& box) {
            QStringList buttons;
            for (QPushButton* pButton : {box.OkButton(), box.CancelButton()}) {
                if (pButton != nullptr && !pButton->isHidden())
                    buttons << pButton->text();
            }
            m_boxes.push_back(
                {box.TextLabel()->text(), box.windowTitle(), box.TimeoutMs(), buttons});
            return IDOK;
        });
        // Records each URL handed to the desktop opener and answers with m_bOpenerAnswer, which a
        // row sets to false to make the desktop refuse.
        m_openerHook.emplace([this](const QUrl& url) {
            m_opened.push_back(url);
            return m_bOpenerAnswer;
        });
    }
    void TearDown() override
    {
        // The hooks are released before the fixture's teardown, and the saved directory is
        // restored last.
        m_openerHook.reset();
        m_boxHook.reset();
        AppFixture::TearDown();
        QDir::setCurrent(m_strSavedDir);
    }

    struct Box
    {
        QString strText, strCaption;
        int nTimeoutMs;
        QStringList buttons; // the buttons shown
    };

    QTemporaryDir m_dir;
    QString m_strSavedDir;
    std::optional<CMessageBox::ScopedHook> m_boxHook;
    std::optional<CDesktopOpener::ScopedHook> m_openerHook;
    std::vector<Box> m_boxes;
    std::vector<QUrl> m_opened;
    bool m_bOpenerAnswer = true;
};

TEST_F(HelpCommandTest, OpensTheFileOfTheLanguageOrSaysItIsMissing)
{
    // If the scratch folder were the executable's directory, the test could not tell which
    // directory the command searched.
    ASSERT_NE(QDir(m_dir.path()).canonicalPath(),
              QDir(QCoreApplication::applicationDirPath()).canonicalPath());
    ASSERT_TRUE(Start());
    struct Row
    {
        const char* pszName;
        int bChinese;
        bool bFilePresent;
        bool bOpenerAnswer;
        bool bOpened;
        const char* pszBox; // nullptr: no box
        const char* pszCaption;
        const char* pszButton;
    };
    // The refused row keeps the file present and still expects one open attempt, but the desktop's
    // refusal must produce the same box as a missing file.
    const Row rows[] = {
        {"present", 0, true, true, true, nullptr, nullptr, nullptr},
        {"present, Chinese", 1, true, true, true, nullptr, nullptr, nullptr},
        {"absent", 0, false, true, false, "Not find help file!", "Help", "Quit"},
        {"absent, Chinese", 1, false, true, false, "没有发现帮助文件!", "帮助", "退出"},
        {"refused by the desktop", 0, true, false, true, "Not find help file!", "Help", "Quit"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const QString strFile =
            QDir(m_dir.path()).filePath(row.bChinese ? "CH_Help.chm" : "EN_Help.chm");
        // Removes what an earlier row left, so a row without the file really lacks it.
        QFile::remove(strFile);
        if (row.bFilePresent) {
            // Creates an empty file; it is closed when the QFile leaves scope.
            QFile file(strFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        g_bChineseUi = row.bChinese;
        m_bOpenerAnswer = row.bOpenerAnswer;
        m_boxes.clear();
        m_opened.clear();
        g_pView->OnCmdMsg(ID_HELP_FILE);
        if (row.bOpened) {
            ASSERT_EQ(m_opened.size(), 1u);
            // The command must open the file of the current language in the current directory, as
            // a local-file URL.
            EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(strFile));
        } else {
            EXPECT_TRUE(m_opened.empty());
        }
        if (row.pszBox == nullptr) {
            EXPECT_TRUE(m_boxes.empty());
            continue;
        }
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].strText, row.pszBox);
        EXPECT_EQ(m_boxes[0].strCaption, row.pszCaption);
        // The box must have no timeout and show exactly one button, whose word depends on the
        // language.
        EXPECT_EQ(m_boxes[0].nTimeoutMs, 0);
        EXPECT_EQ(m_boxes[0].buttons, QStringList{row.pszButton});
    }
}

// The help file is there, but the desktop's own opener decides: when it ends in failure
// (nothing on the desktop opens the file's type), the user is told as when the file is
// missing. The opener is a script of the test's own, found through PATH.
TEST_F(HelpCommandTest, AHelpFileThatNothingOpensIsReportedAsMissing)
{
    ASSERT_TRUE(Start());
    // Without the hook the command reaches the real desktop opener, which is the test's script; a
    // null script in a row means no opener is present.
    m_openerHook.reset(); // the desktop's opener, not a hook
    struct Row
    {
        const char* pszName;
        int bChinese;
        const char* pszOpener;
        const char* pszBox; // nullptr: no box
    };
    const Row rows[] = {
        {"a program opens it", 0, "exit 0", nullptr},
        {"nothing opens it", 0, "exit 3", "Not find help file!"},
        {"nothing opens it, Chinese", 1, "exit 3", "没有发现帮助文件!"},
        {"no opener on the desktop", 0, nullptr, "Not find help file!"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The file is created in every row and never removed, so any box can only come from the
        // opener failing.
        QFile file(QDir(m_dir.path()).filePath(row.bChinese ? "CH_Help.chm" : "EN_Help.chm"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        // The script body runs as the opener; exit 0 counts as opened and a non-zero exit as
        // failure.
        CFakeDesktopOpener opener(row.pszOpener);
        g_bChineseUi = row.bChinese;
        m_boxes.clear();
        g_pView->OnCmdMsg(ID_HELP_FILE);
        // The opener's end is heard later than the command returns.
        ASSERT_TRUE(WaitFor(
            [] { return QCoreApplication::instance()->findChildren<QProcess*>().isEmpty(); },
            10000));
        KeepRunning(10);
        if (row.pszBox == nullptr) {
            // The streamed message is only built when the expectation fails, that is when a box
            // was recorded, so m_boxes[0] then exists and its text is printed.
            EXPECT_TRUE(m_boxes.empty()) << m_boxes[0].strText.toStdString();
            continue;
        }
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].strText, row.pszBox);
        EXPECT_EQ(m_boxes[0].nTimeoutMs, 0);
    }
}

} // namespace
