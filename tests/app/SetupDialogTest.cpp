// The setup dialog and its administrator password over the program connected to the
// simulator: the password right and wrong, preset recall at the device, the highlights the
// view's messages give, the pages, close and the progress of the next bulk send, and the
// language button; the password dialog's keys.
#include "ConnectedViewFixture.h"
#include "app/AppGlobals.h"
#include "app/CAddSet_Dlg.h"
#include "app/CAdd_PW_Dlg.h"
#include "app/CViewSetupHost.h"
#include "controls/buttons/CBitButton.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ResourceIdsSetup.h"

#include <QLineEdit>
#include <QTest>
#include <functional>

namespace {

// Looks a control up by its resource id and dereferences the cast without a check, so the id must
// name a CBitButton of that dialog.
CBitButton& ButtonOf(QWidget& dialog, UINT nId)
{
    return *qobject_cast<CBitButton*>(CDialogBuilder::GetDlgItem(&dialog, nId));
}

// A real mouse click, so the button's own click handling runs as it would for a user.
void Click(QWidget& dialog, UINT nId)
{
    QTest::mouseClick(&ButtonOf(dialog, nId), Qt::LeftButton);
}

// The tests use the fixture's connected view, its message-box record m_boxes, the simulator's
// received frames and WaitFor, which keeps events flowing while it polls.
class SetupDialogTest : public ConnectedViewFixture
{
protected:
    // Runs the setup dialog over the view; drive works on it, password on the password
    // dialog when one is opened.
    int RunSetup(const std::function<void(CAddSet_Dlg&)>& drive,
                 const std::function<void(CAdd_PW_Dlg&)>& password = {})
    {
        CViewSetupHost host(View());
        CAddSet_Dlg dialog(host, &View());
        // The hook replaces every modal loop. The password dialog goes to password, if one is
        // given; any other dialog shown is taken to be the setup dialog and goes to drive.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            if (auto* pPassword = dynamic_cast<CAdd_PW_Dlg*>(&shown)) {
                if (password)
                    password(*pPassword);
            } else {
                // While the setup dialog runs, g_pAddSetDlg points at it; once DoModal returns it
                // is null again.
                EXPECT_EQ(g_pAddSetDlg, &dialog);
                drive(static_cast<CAddSet_Dlg&>(shown));
            }
            // The result set by EndDialog or by a button becomes DoModal's return, for example
            // IDCANCEL.
            return shown.result();
        });
        const int nResult = dialog.DoModal();
        EXPECT_EQ(g_pAddSetDlg, nullptr);
        return nResult;
    }

    static void Type(CAdd_PW_Dlg& dialog, const QString& strText)
    {
        auto* pEdit =
            qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(&dialog, IDC_ADMIN_PASSWORD));
        QTest::keyClicks(pEdit, strText);
        // Return accepts the password dialog, so every call to Type closes it.
        QTest::keyClick(pEdit, Qt::Key_Return);
    }
};

TEST_F(SetupDialogTest, AdministratorPasswordWrongThenRight)
{
    Connect(false);
    int nPasswordRuns = 0;
    bool bStillOpen = false;
    RunSetup(
        [&](CAddSet_Dlg& dialog) {
            // The first click opens the password dialog, where 000000 is typed: a "Password
            // error!" box for 2000 ms follows and the setup dialog stays open. The second click
            // types g_strAdminPassword, which sets administrator to 1 and closes the setup dialog.
            Click(dialog, IDC_SETUP_ADMIN);
            // Wrong: the message, the password dialog closed, the setup dialog open.
            bStillOpen = dialog.isVisible() && dialog.IsAdministrator() == 0;
            // A failed ASSERT here returns only from this lambda; the test then fails on the
            // counts checked after RunSetup.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].strText, "Password error!");
            EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
            Click(dialog, IDC_SETUP_ADMIN);
            EXPECT_EQ(dialog.IsAdministrator(), 1);
            EXPECT_FALSE(dialog.isVisible());
        },
        [&](CAdd_PW_Dlg& password) {
            ++nPasswordRuns;
            auto* pEdit =
                qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(&password, IDC_ADMIN_PASSWORD));
            EXPECT_EQ(pEdit->echoMode(), QLineEdit::Password);
            EXPECT_EQ(pEdit->maxLength(), 6);
            EXPECT_TRUE(pEdit->text().isEmpty());
            // Esc leaves it open.
            QTest::keyClick(pEdit, Qt::Key_Escape);
            EXPECT_TRUE(password.isVisible());
            Type(password, nPasswordRuns == 1 ? QStringLiteral("000000")
                                              : QString::fromStdString(g_strAdminPassword));
            EXPECT_FALSE(password.isVisible());
            EXPECT_EQ(password.result(), IDOK);
            // Both entries end the dialog with IDOK; only PasswordMatched tells a wrong password
            // from a right one, and the field is emptied after each.
            EXPECT_EQ(password.PasswordMatched(), nPasswordRuns == 1 ? 0 : 1);
            EXPECT_TRUE(pEdit->text().isEmpty());
        });
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(nPasswordRuns, 2);
}

TEST_F(SetupDialogTest, PagesShowTheirButtons)
{
    Connect(false);
    RunSetup([&](CAddSet_Dlg& dialog) {
        const auto shown = [&] {
            std::vector<UINT> ids;
            // Relies on every id from IDC_SETUP_CONNECT to IDC_SETUP_LANGUAGE naming a CBitButton,
            // since ButtonOf does not check.
            for (UINT nId = IDC_SETUP_CONNECT; nId <= IDC_SETUP_LANGUAGE; ++nId) {
                if (!ButtonOf(dialog, nId).isHidden())
                    ids.push_back(nId);
            }
            return ids;
        };
        const std::vector<UINT> page0 = {IDC_SETUP_CONNECT, IDC_SETUP_MINIMISE, IDC_SETUP_CLOSE,
                                         IDC_SETUP_ADMIN,   IDC_SETUP_PAGE1,    IDC_SETUP_LANGUAGE};
        std::vector<UINT> page1 = {IDC_SETUP_CONNECT, IDC_SETUP_MINIMISE, IDC_SETUP_CLOSE};
        // Page 1 shows six preset buttons at consecutive ids from IDC_SETUP_PRESET_FIRST.
        for (UINT i = 0; i < 6; ++i)
            page1.push_back(IDC_SETUP_PRESET_FIRST + i);
        page1.push_back(IDC_SETUP_PAGE0);
        EXPECT_EQ(dialog.Page(), 0);
        EXPECT_EQ(shown(), page0);
        Click(dialog, IDC_SETUP_PAGE1);
        EXPECT_EQ(dialog.Page(), 1);
        EXPECT_EQ(shown(), page1);
        Click(dialog, IDC_SETUP_PAGE0);
        EXPECT_EQ(shown(), page0);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(SetupDialogTest, PresetRecallAndTheHighlightsOfTheViewsMessages)
{
    Connect(false);
    RunSetup([&](CAddSet_Dlg& dialog) {
        Click(dialog, IDC_SETUP_PAGE1);
        EXPECT_EQ(dialog.LitPreset(), -1);
        // The dialog's own messages: 0 and 11 change nothing, 3 lights button 3.
        for (WPARAM n : {WPARAM(0), WPARAM(11)}) {
            // Message 3 lights button index 2 and message 5 lights index 4, one less than the
            // number sent; 0 and 11 leave nothing lit.
            dialog.SendMessage(WM_DEVICE_IMAGE_RECEIVED, n, 0);
            EXPECT_EQ(dialog.LitPreset(), -1) << n;
        }
        dialog.SendMessage(WM_DEVICE_IMAGE_RECEIVED, 3, 0);
        EXPECT_EQ(dialog.LitPreset(), 2);
        EXPECT_EQ(ButtonOf(dialog, IDC_SETUP_PRESET_FIRST + 2).GetCheck(), 1);
        // The view forwards its own to the open dialog.
        View().PostMessage(WM_DEVICE_IMAGE_RECEIVED, 5, 0);
        ASSERT_TRUE(WaitFor([&] { return dialog.LitPreset() == 4; }, 5000));
        EXPECT_EQ(ButtonOf(dialog, IDC_SETUP_PRESET_FIRST + 2).GetCheck(), 0);
        // Preset 2 read from the device.
        const std::size_t nFrom = Received().size();
        // The second button (index 1) asks the device for preset 2; the test looks for a frame
        // with opcode 0xA2 carrying preset 2.
        Click(dialog, IDC_SETUP_PRESET_FIRST + 1);
        EXPECT_EQ(dialog.LitPreset(), 1);
        ASSERT_TRUE(WaitFor(
            [&] {
                const std::vector<SimFrame> frames = Received();
                return std::any_of(
                    frames.begin() + static_cast<std::ptrdiff_t>(nFrom), frames.end(),
                    [](const SimFrame& f) { return f.nOpcode == 0xA2 && f.nPreset == 2; });
            },
            20000));
        ASSERT_TRUE(WaitFor([&] { return g_bTransferBusy == 0; }, 20000));
        // Losing the link unlights the preset and unchecks the connect button.
        dialog.SendMessage(WM_LINK_LOST, 0, 0);
        EXPECT_EQ(dialog.LitPreset(), -1);
        EXPECT_EQ(ButtonOf(dialog, IDC_SETUP_CONNECT).GetCheck(), 0);
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(SetupDialogTest, PresetWithoutAConnectionSaysSo)
{
    // The program runs with no device link, so a preset click has nothing to recall from.
    ASSERT_TRUE(Start());
    for (int bChinese : {0, 1}) {
        // The failure text below depends on g_bChineseUi, so each language gets its own run.
        g_bChineseUi = bChinese;
        m_boxes.clear();
        RunSetup([&](CAddSet_Dlg& dialog) {
            Click(dialog, IDC_SETUP_PAGE1);
            Click(dialog, IDC_SETUP_PRESET_FIRST);
            EXPECT_EQ(dialog.LitPreset(), -1);
            dialog.EndDialog(IDCANCEL);
        });
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].strText,
                  bChinese ? "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!"
                           : "Connection failure!");
        EXPECT_EQ(m_boxes[0].nTimeoutMs, 2000);
    }
}

TEST_F(SetupDialogTest, CloseKeepsTheProgressWindowForTheNextSend)
{
    Connect(false);
    // Connecting creates the progress window; closing the setup dialog returns IDCANCEL and keeps
    // the same window, hidden, and the next SendPreset shows it again.
    CDisplayDlg* pProgress = g_pDisplayDlg;
    ASSERT_NE(pProgress, nullptr);
    const int nResult = RunSetup([&](CAddSet_Dlg& dialog) { Click(dialog, IDC_SETUP_CLOSE); });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_EQ(g_pDisplayDlg, pProgress);
    EXPECT_FALSE(pProgress->isVisible());
    View().SendPreset(0, FALSE);
    ASSERT_TRUE(WaitFor([&] { return g_pDisplayDlg->isVisible(); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return g_bTransferBusy == 0; }, 20000));
}

TEST_F(SetupDialogTest, ConnectAndLanguageButtons)
{
    Connect(false);
    RunSetup([&](CAddSet_Dlg& dialog) {
        // Face bitmap 926 while the interface is English, 924 once it is Chinese; each click also
        // saves the language at once.
        EXPECT_EQ(
            ButtonOf(dialog, IDC_SETUP_LANGUAGE).FaceFor(false, false, false, false, false).nBitmap,
            926u);
        Click(dialog, IDC_SETUP_LANGUAGE);
        EXPECT_EQ(g_bChineseUi, 1);
        EXPECT_EQ(SavedLanguage(), "Chinese");
        EXPECT_EQ(
            ButtonOf(dialog, IDC_SETUP_LANGUAGE).FaceFor(false, false, false, false, false).nBitmap,
            924u);
        Click(dialog, IDC_SETUP_LANGUAGE);
        EXPECT_EQ(g_bChineseUi, 0);
        EXPECT_EQ(SavedLanguage(), "English");
        // Connect toggles the view's link: off, then on again.
        Click(dialog, IDC_SETUP_CONNECT);
        EXPECT_FALSE(View().IsConnected());
        EXPECT_EQ(ButtonOf(dialog, IDC_SETUP_CONNECT).GetCheck(), 0);
        dialog.EndDialog(IDCANCEL);
    });
}

} // namespace
