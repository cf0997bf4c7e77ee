// The main view as it is built: the form's controls bound to their classes, the pages on
// the tab area, the gain strip and the twelve output strips at their places and bound to
// their outputs, the settings it keeps, the input lists and the preset popup.
#include "AppFixture.h"
#include "FileModesBind.h"
#include "app/CEncryption.h"
#include "app/CUpgradeCommands.h"
#include "app/CVXM350Doc.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CMixInPutCom.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CDialogTemplates.h"
#include "res/CFileDialogRunner.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"
#include "tables/CProgramDlg.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// View returns the global view that Start creates; each test calls it only after Start has
// succeeded.
class ViewLayoutTest : public AppFixture
{
protected:
    CVXM350View& View()
    {
        EXPECT_NE(g_pView, nullptr);
        return *g_pView;
    }
};

TEST_F(ViewLayoutTest, EveryOwnerDrawnControlOfTheFormIsBoundToItsSkinnedClass)
{
    ASSERT_TRUE(Start());
    const DlgTemplateDef* pForm = CDialogTemplates::Find(IDD_MAIN_FORM);
    ASSERT_NE(pForm, nullptr);
    int nOwnerDrawn = 0;
    // Each control in the main form template must resolve to a widget by its id.
    for (const DlgControlDef& control : pForm->controls) {
        QWidget* pWidget = CDialogBuilder::GetDlgItem(&View(), control.nId);
        ASSERT_NE(pWidget, nullptr) << control.nId;
        // The low four bits of a button style hold its type, so this matches owner-drawn buttons
        // only. Each such button must have been built as a skinned class and not as a plain
        // QPushButton.
        if ((control.dwStyle & 0xF) == BS_OWNERDRAW && control.cls == DlgClass::Button) {
            ++nOwnerDrawn;
            EXPECT_EQ(qobject_cast<QPushButton*>(pWidget), nullptr)
                << "owner-drawn " << control.nId << " left a plain button";
        }
    }
    // A floor on the count, so the check above cannot pass by finding no owner-drawn buttons at
    // all.
    EXPECT_GT(nOwnerDrawn, 20);
    EXPECT_EQ(CDialogBuilder::GetDlgItem(&View(), 1413),
              View().ControlOf<CXPButton>(IDC_MAIN_CONNECT));
    EXPECT_EQ(CDialogBuilder::GetDlgItem(&View(), 1368),
              View().ControlOf<CEnTabCtrl>(IDC_MAIN_TAB));
    EXPECT_EQ(CDialogBuilder::GetDlgItem(&View(), 2824),
              View().ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND));
    EXPECT_EQ(CDialogBuilder::GetDlgItem(&View(), 2905),
              static_cast<QWidget*>(View().ControlOf<CBitmapSlider>(IDC_MAIN_LINK_LAMP)));
    // The four preset buttons have consecutive ids, 2066 to 2069, counted from
    // IDC_MAIN_PRESET_FIRST.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(CDialogBuilder::GetDlgItem(&View(), 2066 + i),
                  View().ControlOf<CXPButton>(IDC_MAIN_PRESET_FIRST + i));
}

TEST_F(ViewLayoutTest, PagesShareTheTabAreaAndTheStripsLieBelowIt)
{
    ASSERT_TRUE(Start());
    CVXM350View& view = View();
    EXPECT_EQ(view.size(), QSize(1278, 728));

    // The pages fill the tab control's client area, which reaches down to the strips.
    const QRect rcTab = view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB)->geometry();
    // The tab area must end at or above row 515, because the strips begin at 516.
    EXPECT_LE(rcTab.bottom(), 515);
    for (QWidget* pPage : {static_cast<QWidget*>(&view.Outputs().Page()),
                           static_cast<QWidget*>(view.findChild<CEncryption*>()),
                           static_cast<QWidget*>(&view.Inputs().MixPanel())}) {
        EXPECT_EQ(pPage->parentWidget(), view.ControlOf<CEnTabCtrl>(IDC_MAIN_TAB));
        // Each page sits 2 px inside the tab area on every side. For example, a tab 1274 wide
        // gives a page 1270 wide, which is the minimum width checked next.
        EXPECT_EQ(pPage->geometry(), QRect(2, 2, rcTab.width() - 4, rcTab.height() - 4));
        EXPECT_GE(pPage->height(), 450);
        EXPECT_GE(pPage->width(), 1270);
    }
    // Page 1 (the output page) shows; the overlay and the mix panel are hidden.
    EXPECT_TRUE(view.Outputs().Page().isVisible());
    EXPECT_FALSE(view.findChild<CEncryption*>()->isVisible());
    EXPECT_FALSE(view.Inputs().MixPanel().isVisible());
    EXPECT_EQ(view.Outputs().Page().Model(), &view.GetDocument()->m_KTVData);

    // The gain strip is a child of the view itself, not of the tab area, like the output strips.
    EXPECT_EQ(view.Inputs().GainStrip().geometry(), QRect(6, 516, 94, 203));
    EXPECT_EQ(view.Inputs().GainStrip().parentWidget(), &view);
    EXPECT_TRUE(view.Inputs().GainStrip().isVisible());
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        COutRoute_Dlg* pStrip = &view.Outputs().Strip(i);
        ASSERT_NE(pStrip, nullptr);
        // Strip i starts at x = 111 + 97 * i. Strip 11 starts at 1178 and is 91 wide, so its right
        // edge + 1 is 1269, as checked after the loop.
        EXPECT_EQ(pStrip->geometry(), QRect(111 + 97 * i, 516, 91, 210));
        EXPECT_EQ(pStrip->parentWidget(), &view);
        EXPECT_EQ(pStrip->Channel(), i);
        // One bit per output; strip 3, for example, has mask 8.
        EXPECT_EQ(pStrip->ChannelMask(), 1 << i);
        EXPECT_EQ(pStrip->OutData(), view.Model()->GetOutput(i));
        EXPECT_EQ(view.GetOutputStrip(i), pStrip);
    }
    // There are only twelve strips, so index 12 yields nullptr.
    EXPECT_EQ(view.GetOutputStrip(12), nullptr);
    // The last strip ends at 1269, inside the view.
    EXPECT_EQ(view.Outputs().Strip(11).geometry().right() + 1, 1269);
}

TEST_F(ViewLayoutTest, FirstStartWritesTheFoldersAndTheLineSetting)
{
    ASSERT_TRUE(Start());
    // Index 4 is the documents folder; a first start writes it into all four PC-file values and
    // the firmware path.
    const std::string strDocs = View().ViewSettings().FilePath(4);
    EXPECT_FALSE(strDocs.empty());
    for (const char* pszValue : {"File_Path", "AllFile_Path", "Map_Path", "Hex"})
        EXPECT_EQ(m_settings.GetString(CViewSettings::kPcFileSection, pszValue), strDocs)
            << pszValue;
    EXPECT_EQ(m_settings.GetString(CViewSettings::kLineSetSection, "Line_Set"), "1");
    EXPECT_EQ(m_settings.GetString(CViewSettings::kDspMcuSection, "Path"), strDocs);
}

TEST_F(ViewLayoutTest, FolderAndLineSettingsReadBackSafely)
{
    // The folder's path is taken and then the folder is removed, which gives a path known not to
    // exist.
    QTemporaryDir gone;
    const std::string strGone = gone.path().toStdString();
    gone.remove();
    m_settings.WriteString(CViewSettings::kPcFileSection, "Map_Path", strGone);
    // A value that is not a number, which Start reads back as line setting 0.
    m_settings.WriteString(CViewSettings::kLineSetSection, "Line_Set", "abc");
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nLineSet, 0);
    // A folder deleted since reads back as the documents folder and is written again.
    EXPECT_EQ(View().LoadFilePath(3), 1);
    EXPECT_EQ(View().ViewSettings().FilePath(3), View().ViewSettings().FilePath(4));
    EXPECT_EQ(m_settings.GetString(CViewSettings::kPcFileSection, "Map_Path"),
              View().ViewSettings().FilePath(4));
    Stop();
    // After a restart a valid number is read back as it was written.
    m_settings.WriteString(CViewSettings::kLineSetSection, "Line_Set", "7");
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_nLineSet, 7);
}

// The remembered folder of each file dialog (the three PC-file kinds and the firmware's
// Browse) changes only with the dialog's OK: one the user cannot read, where the dialog does
// not start (it starts in the documents folder), stays as it was when the dialog is
// cancelled, and through a language switch, which writes the firmware's settings; OK stores
// the chosen file's folder.
TEST_F(ViewLayoutTest, ARememberedFolderIsStoredOnlyAfterADialogsOk)
{
    ASSERT_TRUE(Start());
    QTemporaryDir shut;
    QTemporaryDir chosen;
    const std::string strShut = shut.path().toStdString();
    // The folder's mode is 0 for this scope, so the file dialog cannot start there.
    const CScopedMode mode(strShut, 0);
    const CFileModesBind bind;
    // Skips, with the reason given by the binding, when file modes cannot be bound on this thread.
    if (!bind.Bound())
        GTEST_SKIP() << "file modes cannot bind this thread: " << bind.Why();
    const std::string strDocs = CViewSettings::MyDocuments();
    struct Row
    {
        const char* pszSection;
        const char* pszValue;
        const char* pszFile; // the file chosen on OK
        // Opens the row's file dialog; the hook below answers it.
        std::function<void()> run;
    };
    const Row rows[] = {
        {CViewSettings::kPcFileSection, "File_Path", "p.kzas", [&] { View().SavePresetFile(); }},
        {CViewSettings::kPcFileSection, "AllFile_Path", "a.kzaa",
         [&] { View().ChooseAllPresetsFile(); }},
        {CViewSettings::kPcFileSection, "Map_Path", "m.jnvc", [&] { View().SaveOutputMapFile(); }},
        {CViewSettings::kDspMcuSection, "Path", "fw.bin",
         [&] {
             // Reads the firmware settings first, so the browse starts from the value just
             // written.
             View().ViewSettings().ReadDspMcuSettings();
             CUpgradeCommands(View()).BrowseFirmwareFile();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszValue);
        // Each row starts with the unreadable folder remembered.
        m_settings.WriteString(row.pszSection, row.pszValue, strShut);
        QStringList startedIn;
        QString strAnswer; // empty: Cancel
        CFileDialogRunner::ScopedHook hook([&](const FileDialogRequest& request) {
            startedIn << request.strFolder;
            return strAnswer;
        });
        row.run();
        // Cancel leaves the remembered value untouched.
        EXPECT_EQ(m_settings.GetString(row.pszSection, row.pszValue), strShut);
        strAnswer = QDir(chosen.path()).filePath(QString::fromLatin1(row.pszFile));
        row.run();
        // OK stores the folder of the chosen file, not the file's path.
        EXPECT_EQ(m_settings.GetString(row.pszSection, row.pszValue), chosen.path().toStdString());
        const QString strDocsShown = QString::fromStdString(strDocs);
        // Both runs started in the documents folder because the remembered folder could not be
        // read.
        EXPECT_EQ(startedIn, (QStringList{strDocsShown, strDocsShown}));
    }
    m_settings.WriteString(CViewSettings::kDspMcuSection, "Path", strShut);
    View().ViewSettings().ReadDspMcuSettings();
    // A language switch writes the firmware settings but keeps the remembered path.
    View().OnLanguage();
    EXPECT_EQ(m_settings.GetString(CViewSettings::kDspMcuSection, "Path"), strShut);
}

TEST_F(ViewLayoutTest, InputKindAndSourceListsShowTheDeviceCodes)
{
    ASSERT_TRUE(Start());
    CVXM350View& view = View();
    struct Case
    {
        int nKind;
        int nKindEntry; // -1: the selection stays
        int nSourceCode;
        int nSourceEntry;
    };
    // Kinds 0 to 3 show entries 2, 0, 3 and 1. Kind 9 is out of range and leaves the kind
    // selection as it was. Source codes map to the same entries as the kinds, and codes 255 and 7
    // show entry 4.
    const Case cases[] = {
        {0, 2, 0, 2}, {1, 0, 1, 0}, {2, 3, 2, 3}, {3, 1, 3, 1}, {9, -1, 255, 4}, {1, 0, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.nKind << " source " << c.nSourceCode);
        const int nBefore = view.ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->GetCurSel();
        g_bySourceCode = static_cast<BYTE>(c.nSourceCode);
        view.SelectInputSource(c.nKind, FALSE);
        EXPECT_EQ(view.ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_KIND)->GetCurSel(),
                  c.nKindEntry >= 0 ? c.nKindEntry : nBefore);
        EXPECT_EQ(view.ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE)->GetCurSel(), c.nSourceEntry);
        // The flag is 1 exactly when the input channel equals the source code just set.
        EXPECT_EQ(g_bSourceIsCurrent, g_byInputChannel == g_bySourceCode ? 1 : 0);
    }
    // Refilling the list keeps source code 7 on entry 4.
    view.FillInputSourceList();
    EXPECT_EQ(view.ControlOf<CComBoxBtn>(IDC_MAIN_INPUT_SOURCE)->GetCurSel(),
              4); // code 7 shows "OFF"
}

TEST_F(ViewLayoutTest, PresetPopupGreysDeviceItemsWhileUnconnected)
{
    ASSERT_TRUE(Start());
    std::vector<PopupMenuItem> seen;
    QPoint ptSeen;
    CPopupMenuRunner::ScopedHook menuHook(
        [&](const std::vector<PopupMenuItem>& items, const QPoint& pt) {
            seen = items;
            ptSeen = pt;
            return 0u;
        });
    for (BOOL bConnected : {FALSE, TRUE}) {
        SCOPED_TRACE(bConnected);
        // The connected flag is set directly, so no device is needed for either pass.
        View().Session().SetConnected(bConnected != FALSE);
        View().OnPresetMenuButton();
        // Nine entries in both states.
        ASSERT_EQ(seen.size(), 9u);
        for (int nPos : {0, 1, 2, 7, 8})
            EXPECT_EQ(seen[nPos].bEnabled, bConnected != FALSE) << nPos;
        for (int nPos : {4, 5})
            EXPECT_TRUE(seen[nPos].bEnabled) << nPos;
    }
    const QWidget* pButton = View().ControlOf<CXPButton>(IDC_MAIN_PRESET_MENU);
    // The popup opens 2 px below the button's bottom-left corner, in global coordinates.
    EXPECT_EQ(ptSeen, pButton->mapToGlobal(QPoint(0, pButton->height() + 2)));
    // Restores the unconnected state for teardown.
    View().Session().SetConnected(false);
}

TEST_F(ViewLayoutTest, PlaceholderDialogsEndAtOnceAndLeaveNoRegistration)
{
    ASSERT_TRUE(Start());
    int nHookCalls = 0;
    std::vector<std::string> shown;
    // Records each dialog's class and ends it with IDOK without showing it; the comma expression
    // counts the call and then returns IDOK.
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        shown.push_back(dialog.metaObject()->className());
        return ++nHookCalls, IDOK;
    });
    // The parameter table runs through the runner.
    View().OpenDataView();
    EXPECT_EQ(shown, std::vector<std::string>{"CDataViewDlg"});
    shown.clear();
    // The hidden system button runs the limiter dialog.
    View().OnSystemButton();
    EXPECT_EQ(shown, std::vector<std::string>{"CCurSYSDlg"});
    nHookCalls = 0;
    // The advanced settings dialog and the machine-preset dialog are built: they run
    // through the runner and are unregistered once they have ended.
    View().OnAdvanced();
    View().OnLoadMachinePreset();
    EXPECT_EQ(nHookCalls, 2);
    // Both globals must be null again once their dialogs have ended.
    EXPECT_EQ(g_pAdvancedDlg, nullptr);
    EXPECT_EQ(g_pProgramDlg, nullptr);
}

} // namespace
