// The confirmation dialogs driven through their real controls by the modal runner's hook:
// what each answer ends with and gives, the boot source chosen on the drop list, and every
// text in both languages (with the red warning title).
#include "DropListChoice.h"
#include "QtPrinters.h"
#include "WaitFor.h"
#include "WidgetState.h"
#include "app/CDefSourceDlg.h"
#include "app/CINIT.h"
#include "app/CReMap_Dlg.h"
#include "app/CSaveData_Dlg.h"
#include "controls/lists/CDropListBox.h"
#include "controls/lists/CDropWnd.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SystemSettings.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsConfirm.h"
#include "res/ResourceIdsStrip.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

// Fixture for the confirmation-dialog tests: program fonts exist and the model's globals start
// reset; helpers run a dialog under the modal hook and click or read its controls by resource id.
class ConfirmDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fonts are created before any test builds a dialog.
        CreateProgramFonts();
        ResetModelState();
    }
    void TearDown() override
    {
        // Clears the cursor-position source that ChooseInDropList sets, so no later test reads a
        // fixed global point; the model reset also drops the language and boot source the tests
        // change.
        CDropWnd::SetCursorPosSource({});
        ResetModelState();
    }

    // Runs the dialog; the hook drives it while it is shown.
    static int Run(CModalDialog& dialog, const std::function<void(QDialog&)>& drive)
    {
        // While the hook is installed, showing the dialog calls this lambda instead of waiting for
        // a user: drive acts on the shown dialog, then the result the dialog holds afterwards is
        // handed back, and the tests compare DoModal's return with IDOK or IDCANCEL.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            drive(shown);
            return shown.result();
        });
        return dialog.DoModal();
    }

    // An ASSERT in a void helper returns only from the helper, so a missing button is reported
    // with its id and the caller carries on.
    static void Click(QDialog& dialog, UINT nId)
    {
        auto* pButton = qobject_cast<QAbstractButton*>(CDialogBuilder::GetDlgItem(&dialog, nId));
        ASSERT_NE(pButton, nullptr) << nId;
        QTest::mouseClick(pButton, Qt::LeftButton);
    }

    // The control types are tried in this order; an id with no control, or a control of another
    // kind, yields "<no control N>", so the comparison fails and shows the id.
    static QString TextOf(QDialog& dialog, UINT nId)
    {
        QWidget* pControl = CDialogBuilder::GetDlgItem(&dialog, nId);
        if (auto* pStatic = qobject_cast<CFontStatic*>(pControl))
            return pStatic->GetStoredText();
        if (auto* pLabel = qobject_cast<QLabel*>(pControl))
            return pLabel->text();
        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl))
            return pButton->text();
        return QStringLiteral("<no control %1>").arg(nId);
    }
};

// Each answer is given through the dialog's own controls or keys; the row checks both how the
// dialog ended and the answer it reports.
TEST_F(ConfirmDialogTest, EachAnswerEndsTheDialogAndGivesItsResult)
{
    struct Row
    {
        const char* pszName;
        std::function<std::pair<int, int>()> run; // {DoModal's result, GetResult}
        // The expected DoModal result and the expected GetResult.
        int nEnd, nResult;
    };
    // Wraps an answer in a closure that builds a fresh dialog on every call, so no row sees
    // another row's dialog.
    auto remap = [](std::function<void(QDialog&)> answer) {
        return [answer] {
            CReMap_Dlg dialog;
            const int nEnd = Run(dialog, answer);
            return std::pair{nEnd, dialog.GetResult()};
        };
    };
    auto save = [](std::function<void(QDialog&)> answer) {
        return [answer] {
            CSaveData_Dlg dialog;
            const int nEnd = Run(dialog, answer);
            return std::pair{nEnd, dialog.GetResult()};
        };
    };
    auto click = [](UINT nId) { return [nId](QDialog& d) { Click(d, nId); }; };
    auto escape = [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); };
    // close() stands for the title bar's close box, which the row expects to end like Escape.
    auto closeBox = [](QDialog& d) { d.close(); };
    // Default ends with IDOK like Emptied, and NO ends with IDCANCEL like Cancel, so only
    // GetResult tells these pairs apart.
    const Row rows[] = {
        {"remap: Emptied", remap(click(IDOK)), IDOK, CReMap_Dlg::kEmptied},
        {"remap: Default", remap(click(IDC_REMAP_DEFAULT)), IDOK, CReMap_Dlg::kDefault},
        {"remap: Esc", remap(escape), IDCANCEL, CReMap_Dlg::kCancelled},
        {"remap: close box", remap(closeBox), IDCANCEL, CReMap_Dlg::kCancelled},
        {"save: YES", save(click(IDOK)), IDOK, CSaveData_Dlg::kYes},
        {"save: NO", save(click(IDC_SAVE_DATA_NO)), IDCANCEL, CSaveData_Dlg::kNo},
        {"save: Cancel", save(click(IDCANCEL)), IDCANCEL, CSaveData_Dlg::kCancelled},
        {"save: Esc", save(escape), IDCANCEL, CSaveData_Dlg::kCancelled},
    };
    for (const Row& row : rows) {
        const auto [nEnd, nResult] = row.run();
        EXPECT_EQ(nEnd, row.nEnd) << row.pszName;
        EXPECT_EQ(nResult, row.nResult) << row.pszName;
    }
}

// Each answer runs on a new dialog; Escape is expected to end with IDCANCEL, the same as the Quit
// button.
TEST_F(ConfirmDialogTest, FactoryResetWarningEndsWithOkOrCancel)
{
    for (auto [nId, nEnd] : {std::pair{IDOK, IDOK}, std::pair{IDCANCEL, IDCANCEL}}) {
        CINIT dialog;
        EXPECT_EQ(Run(dialog, [nId](QDialog& d) { Click(d, nId); }), nEnd) << nId;
    }
    CINIT dialog;
    EXPECT_EQ(Run(dialog, [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }), IDCANCEL);
}

TEST_F(ConfirmDialogTest, EveryTextInBothLanguages)
{
    using Texts = std::map<UINT, const char*>;
    struct Row
    {
        const char* pszName;
        std::function<std::unique_ptr<CModalDialog>()> make;
        // Copied into g_bChineseUi before the dialog is made.
        int bChinese;
        const char* pszCaption;
        Texts texts;
    };
    // The boot-source dialog takes a callback with an int; this test ignores it.
    auto defSource = [] { return std::make_unique<CDefSourceDlg>([](int) {}); };
    auto init = [] { return std::make_unique<CINIT>(); };
    auto remap = [] { return std::make_unique<CReMap_Dlg>(); };
    auto save = [] { return std::make_unique<CSaveData_Dlg>(); };
    // Texts are compared exactly, leading spaces and the embedded newline included.
    const Row rows[] = {
        {"boot source",
         defSource,
         0,
         "Boot default source",
         {{IDC_DEF_SOURCE_TEXT, "Please select the default source \nfor powering up:"}}},
        {"boot source",
         defSource,
         1,
         "开机默认音源",
         {{IDC_DEF_SOURCE_TEXT, "请选择开机默认音源："}}},
        {"factory reset",
         init,
         0,
         "Restore factory settings",
         {{IDC_INIT_TITLE, "Warning! "},
          {IDC_INIT_TEXT, "   This operation will restore factory Settings"},
          {IDOK, "OK"},
          {IDCANCEL, "Quit"}}},
        {"factory reset",
         init,
         1,
         "恢复出厂设置",
         {{IDC_INIT_TITLE, "警告!"},
          {IDC_INIT_TEXT, "   该操作将引起设备重启并恢复到出厂时的状态"},
          {IDOK, "确定"},
          {IDCANCEL, "取消"}}},
        {"remap",
         remap,
         0,
         "Prompting",
         {{IDC_REMAP_TEXT, "The output map emptied or restore default"},
          {IDOK, "Emptied"},
          {IDC_REMAP_DEFAULT, "Default"},
          {IDCANCEL, "Cancel"}}},
        {"remap",
         remap,
         1,
         "提示",
         {{IDC_REMAP_TEXT, "输出配置清空或恢复默认"},
          {IDOK, "清空"},
          {IDC_REMAP_DEFAULT, "默认"},
          {IDCANCEL, "取消"}}},
        {"save",
         save,
         0,
         "Prompting",
         {{IDC_SAVE_DATA_TEXT, "Whether to save the current Presets file?"},
          {IDOK, "YES"},
          {IDC_SAVE_DATA_NO, "NO"},
          {IDCANCEL, "Cancel"}}},
        {"save",
         save,
         1,
         "提示",
         {{IDC_SAVE_DATA_TEXT, "是否保存当前场景文件?"},
          {IDOK, "是"},
          {IDC_SAVE_DATA_NO, "否"},
          {IDCANCEL, "取消"}}},
    };
    for (const Row& row : rows) {
        // The language is set before make() so the new dialog is built in it.
        g_bChineseUi = row.bChinese;
        std::unique_ptr<CModalDialog> pDialog = row.make();
        Run(*pDialog, [&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(row.pszCaption)) << row.pszName;
            for (const auto& [nId, pszText] : row.texts)
                EXPECT_EQ(TextOf(d, nId), QString::fromUtf8(pszText)) << row.pszName << " " << nId;
            // Once checked, rejecting ends the run so the loop moves to the next row.
            d.reject();
        });
    }
}

// The list is read while the dialog is shown, in both languages, and then the entry preselected
// from g_byBootSource is checked.
TEST_F(ConfirmDialogTest, BootSourceListShowsTheSourcesAndTheirEntries)
{
    const struct
    {
        int bChinese;
        // Entries in list order; their positions are the same in both languages.
        std::vector<const char*> entries;
    } languages[] = {{0, {"Hi.Level", "AUX", "S/PDIF"}}, {1, {"高电平", "低电平", "数字"}}};
    for (const auto& language : languages) {
        g_bChineseUi = language.bChinese;
        CDefSourceDlg dialog([](int) {});
        Run(dialog, [&](QDialog&) {
            CDropListBox* pBox = dialog.m_cbSource.GetListBox();
            ASSERT_EQ(pBox->count(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(pBox->item(i)->text(), QString::fromUtf8(language.entries[i]));
            static_cast<QDialog&>(dialog).reject();
        });
    }
    // 1 Hi.Level, 3 AUX, 0 S/PDIF; anything else selects nothing.
    const struct
    {
        BYTE bySource;
        int nEntry;
    } selected[] = {{1, 0}, {3, 1}, {0, 2}, {2, -1}, {255, -1}};
    g_bChineseUi = 0;
    for (const auto& row : selected) {
        // Set before the dialog is made; the shown selection follows it, e.g. 3 selects entry 1
        // (AUX), while 2 and 255 leave GetCurSel at -1.
        g_byBootSource = row.bySource;
        CDefSourceDlg dialog([](int) {});
        Run(dialog, [&](QDialog&) {
            EXPECT_EQ(dialog.m_cbSource.GetCurSel(), row.nEntry) << int(row.bySource);
            static_cast<QDialog&>(dialog).reject();
        });
    }
    // The dialog's client area is exactly the size of its background skin.
    EXPECT_EQ(CDialogBuilder(IDD_DEF_SOURCE_DLG).ClientSize(),
              CSkinCatalogue::Size(IDB_DEF_SOURCE_BACK));
}

TEST_F(ConfirmDialogTest, BootSourceChosenOnTheListIsStoredAndSentOnlyWhenItChanges)
{
    // Source 3 shows as AUX, entry 1 of the list.
    g_byBootSource = 3;
    std::vector<int> sent;
    CDefSourceDlg dialog([&](int nItem) { sent.push_back(nItem); });
    Run(dialog, [&](QDialog& d) {
        EXPECT_EQ(dialog.m_cbSource.text(), QStringLiteral("AUX"));
        // Choosing the entry already shown leaves the stored source at 3 and calls the callback
        // not at all.
        ChooseInDropList(dialog.m_cbSource, 1); // AUX again
        EXPECT_EQ(g_byBootSource, 3);
        EXPECT_TRUE(sent.empty());
        // Choosing S/PDIF stores source 0 and calls the callback once, with 8.
        ChooseInDropList(dialog.m_cbSource, 2); // S/PDIF
        EXPECT_EQ(g_byBootSource, 0);
        EXPECT_EQ(sent, std::vector<int>{8});
        // A choice does not close the dialog; another list's notification does nothing.
        EXPECT_TRUE(d.isVisible());
        // A selection notification carrying another list's id is ignored: the stored source stays
        // 0.
        dialog.SendMessage(WM_DROPLIST_SELECTED, IDN_DEF_SOURCE_LIST + 1, 0);
        EXPECT_EQ(g_byBootSource, 0);
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Ending with Escape sent nothing more than the one change.
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ConfirmDialogTest, WarningTitleIsRedAndTheControlsLieInsideTheirDialogs)
{
    CINIT dialog;
    Run(dialog, [&](QDialog& d) {
        // Only the title is drawn in pure red; the body text must use another colour.
        EXPECT_EQ(dialog.m_stTitle.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_NE(dialog.m_stText.palette().color(QPalette::WindowText), QColor(255, 0, 0));
        d.reject();
    });
    // For each of the four dialog templates, every control's rectangle must lie within the client
    // rectangle from (0, 0).
    for (UINT nIdd : {IDD_DEF_SOURCE_DLG, IDD_INIT_DLG, IDD_REMAP_DLG, IDD_SAVE_DATA_DLG}) {
        const CDialogBuilder builder(nIdd);
        // A template that fails to load stops the test here, before its controls are read.
        ASSERT_TRUE(builder.IsValid()) << nIdd;
        for (const DlgControlDef& control : builder.Template()->controls)
            EXPECT_TRUE(QRect(QPoint(0, 0), builder.ClientSize())
                            .contains(builder.ControlRect(control.nId)))
                << nIdd << " control " << control.nId;
    }
}

} // namespace
