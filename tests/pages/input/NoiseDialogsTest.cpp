// The advanced settings dialog and the noise threshold dialog, run through the modal
// runner's hook with a recording view: what a commit stores and marks, the version-5
// layout, a refresh while open and after closing, the gate switch, and the keys that
// never close them.
#include "InputHostRecorder.h"
#include "controls/ControlTestSupport.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInputNoise.h"
#include "pages/input/CInputNoiseDlg.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Zero-fills the whole version buffer before copying, so a shorter version never keeps the tail of
// a longer one set earlier. The terminating '\0' itself is not copied; the zero fill supplies it.
void SetDeviceVersion(const char* pszVersion)
{
    std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.end(), BYTE{0});
    for (std::size_t i = 0; pszVersion[i] != '\0'; ++i)
        g_szDeviceVersion[i] = static_cast<BYTE>(pszVersion[i]);
}

// Clicks into a field, types and commits with Enter.
void Type(CNumEdit& edit, const QString& strText)
{
    // The click gives the field focus the way a user would, and selectAll makes the typed text
    // replace the old value instead of being inserted into it.
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    edit.selectAll();
    QTest::keyClicks(&edit, strText);
    // Return is the commit key for a CNumEdit; Pump then lets the queued events run so the globals
    // are written before the caller checks them.
    QTest::keyClick(&edit, Qt::Key_Return);
    Pump();
}

// Fixture shared by both dialogs: it resets the model globals around each test, reports a known
// device version, and records every message box text instead of showing it.
class NoiseDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        SetDeviceVersion("DSP-V1.4.2");
        // The handler answers IDOK to every box, so a report never blocks the test; the previous
        // handler is kept so TearDown can put it back.
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDOK;
        });
    }

    void TearDown() override
    {
        // Restores the handler first, because the one installed here captures this fixture and
        // must not outlive it.
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    // Runs a dialog; the body drives it while it is shown, then it is closed by its
    // caption's close button.
    template <class TDialog>
    void Run(TDialog& dialog, const std::function<void(TDialog&)>& body)
    {
        // Set only inside the hook, so the check after DoModal fails if the dialog never reached
        // the modal runner.
        bool bRan = false;
        // The scoped hook takes the place of the modal loop: DoModal calls it with the shown
        // dialog and takes its return value as the result. The hook is removed when modalHook
        // leaves scope.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            EXPECT_TRUE(ShowActive(&shown));
            // The body gets the dialog that was actually shown, cast back to its own type so it
            // can reach the typed controls.
            body(dynamic_cast<TDialog&>(shown));
            // close() stands in for the caption's close button; the next line checks that it
            // really hides the dialog.
            shown.close();
            EXPECT_FALSE(shown.isVisible()) << "the close button closes";
            bRan = true;
            return dynamic_cast<TDialog&>(shown).GetResult();
        });
        dialog.DoModal();
        EXPECT_TRUE(bRan);
    }

    // Records what the dialogs ask of the page, item-5 requests and direct commands, and is
    // cleared before each case that counts them.
    CInputHostRecorder m_host;
    std::vector<QString> m_boxes;
    MessageBoxHandler m_oldBoxes;
};

TEST_F(NoiseDialogsTest, NoiseCommitsStoreTheThresholdOrOffAndMarkItemFive)
{
    struct Case
    {
        const char* pszTyped;
        int nStored;
        const char* pszShown;
    };
    // Stored byte is the shown dBu plus 120, as in -50 giving 70 and -65 giving 55. -30 gives 80
    // shown as -40dBu, so the field stops at -40dBu. "OFF", -120 and -99.5 each store 0 and show
    // OFF.
    const Case cases[] = {
        {"OFF", 0, "OFF"},  {"-50", 70, "-50dBu"}, {"-30", 80, "-40dBu"},
        {"-120", 0, "OFF"}, {"-65", 55, "-65dBu"}, {"-99.5", 0, "OFF"},
    };
    for (const Case& c : cases) {
        // Each case starts from 45 so that every typed value, including OFF, is a change that must
        // be stored and marked.
        g_byNoiseThreshold = 45;
        m_host.Clear();
        CInputNoiseDlg dialog(m_host, nullptr);
        Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
            Type(*d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT),
                 QString::fromUtf8(c.pszTyped));
            EXPECT_EQ(g_byNoiseThreshold, c.nStored) << c.pszTyped;
            EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                      QString::fromUtf8(c.pszShown))
                << c.pszTyped;
            // Exactly one TRUE request per case: a single commit marks item 5 once.
            EXPECT_EQ(m_host.m_item5Requests, std::vector<BOOL>{TRUE}) << c.pszTyped;
            // Enter commits the field but must not also act as the dialog's default button.
            EXPECT_TRUE(d.isVisible()) << "Enter does not close";
        });
    }
}

TEST_F(NoiseDialogsTest, StoredThresholdsBelowTheFieldShowOffWithTheSpinAtTwenty)
{
    // 20 is the lowest value the spin holds; 20 and anything below it show OFF with the spin
    // parked at 20, while 21 shows -99dBu and 80 shows -40dBu.
    for (const int nStored : {0, 1, 19, 20, 21, 80}) {
        g_byNoiseThreshold = static_cast<BYTE>(nStored);
        CInputNoiseDlg dialog(m_host, nullptr);
        Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
            const bool bOff = nStored <= 20;
            EXPECT_EQ(d.ControlOf<CNumSpin>(CInputNoiseDlg::IDC_NOISE_SPIN)->GetPos(),
                      bOff ? 20 : nStored)
                << nStored;
            EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                      bOff ? QStringLiteral("OFF") : QStringLiteral("%1dBu").arg(nStored - 120))
                << nStored;
        });
        // Filling the controls from a stored byte must not write it back, not even when the byte
        // shows as OFF.
        EXPECT_EQ(g_byNoiseThreshold, nStored) << "opening writes nothing";
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(NoiseDialogsTest, AttenuationCommitsAndUnchangedValuesMarkNothing)
{
    struct Case
    {
        const char* pszTyped;
        int nStored;
        const char* pszShown;
    };
    // Stored attenuation is 100 minus the shown percent: 30 stores 70, and 0% stores 100. 150 is
    // clamped to 100% and stores 0.
    for (const Case& c : {Case{"30", 70, "30%"}, Case{"150", 0, "100%"}, Case{"0%", 100, "0%"}}) {
        g_byAdvLevel = 50;
        // g_bSendItem8 is the mark for an attenuation change; cleared so each case can check that
        // its commit sets it.
        g_bSendItem8 = 0;
        CInputNoiseDlg dialog(m_host, nullptr);
        Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
            Type(*d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT),
                 QString::fromUtf8(c.pszTyped));
            EXPECT_EQ(g_byAdvLevel, c.nStored) << c.pszTyped;
            EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->text(),
                      QString::fromUtf8(c.pszShown))
                << c.pszTyped;
            EXPECT_EQ(g_bSendItem8, 1) << c.pszTyped;
        });
    }

    // The stored values typed again: nothing is marked.
    g_byAdvLevel = 70;
    // 55 is -65dBu and 70 is 30%, so the values typed below equal what is already stored.
    g_byNoiseThreshold = 55;
    g_bSendItem8 = 0;
    m_host.Clear();
    CInputNoiseDlg dialog(m_host, nullptr);
    Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
        Type(*d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT), "30");
        Type(*d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), "-65");
        // Up then Down steps the threshold away and back again; each step is a real change, which
        // makes the two TRUE requests expected below.
        QTest::keyClick(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), Qt::Key_Up);
        QTest::keyClick(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), Qt::Key_Down);
    });
    EXPECT_EQ(g_bSendItem8, 0);
    EXPECT_EQ(g_byAdvLevel, 70);
    EXPECT_EQ(g_byNoiseThreshold, 55);
    // The two retyped values add no request; only the two arrow steps do.
    EXPECT_EQ(m_host.m_item5Requests, (std::vector<BOOL>{TRUE, TRUE})) << "only the two steps";
}

TEST_F(NoiseDialogsTest, AVersionFiveProcessorHasNoAttenuationAndTheLayoutFollowsARefresh)
{
    struct Case
    {
        const char* pszVersion;
        bool bVersion5;
        QSize size;
    };
    // Version 1.4.2 gives the full 247x139 layout with attenuation; 1.5.0 gives the version-5
    // layout of 240x88 without it.
    for (const Case& c :
         {Case{"DSP-V1.4.2", false, QSize(247, 139)}, Case{"DSP-V1.5.0", true, QSize(240, 88)}}) {
        SetDeviceVersion(c.pszVersion);
        CInputNoiseDlg dialog(m_host, nullptr);
        Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
            EXPECT_EQ(d.IsVersion5Layout(), c.bVersion5) << c.pszVersion;
            EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->isVisible(),
                      !c.bVersion5)
                << c.pszVersion;
            EXPECT_TRUE(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->isVisible());
            EXPECT_EQ(d.size(), c.size) << c.pszVersion;
            // Both layouts keep the gate switch hidden; it belongs to the other template.
            EXPECT_FALSE(d.ControlOf<CBitButton>(CInputNoiseDlg::IDC_NOISE_GATE)->isVisible());
        });
    }

    // Opened before the version arrived; the device's data comes in while it is open.
    SetDeviceVersion("");
    // With both bytes at 0, attenuation shows 100% (100 minus 0) and the threshold shows OFF.
    g_byAdvLevel = 0;
    g_byNoiseThreshold = 0;
    CInputNoiseDlg dialog(m_host, nullptr);
    Run<CInputNoiseDlg>(dialog, [&](CInputNoiseDlg& d) {
        // While it is open, the dialog publishes itself in g_pAdvancedDlg, and RefreshValues
        // through that pointer is how device data reaches it.
        EXPECT_EQ(g_pAdvancedDlg, &d);
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->text(),
                  QStringLiteral("100%"));
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                  QStringLiteral("OFF"));
        SetDeviceVersion("DSP-V1.5.1");
        g_byAdvLevel = 25;
        g_byNoiseThreshold = 70;
        // The refresh rereads the version as well as the bytes: 25 shows 75%, 70 shows -50dBu, and
        // the attenuation field is hidden because the device is now version 5.
        g_pAdvancedDlg->RefreshValues();
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->text(),
                  QStringLiteral("75%"));
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                  QStringLiteral("-50dBu"));
        EXPECT_FALSE(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_ATTEN_EDIT)->isVisible());
        // The layout switch hides the field but does not shrink the window to the 240x88 of a
        // dialog opened on version 5.
        EXPECT_EQ(d.size(), QSize(247, 139)) << "the window keeps its size";
        // A device byte beyond a field: one report for the refresh.
        g_byAdvLevel = 200;
        // 200 is beyond the attenuation range and 99 (-21dBu) is beyond the -40dBu top of the
        // threshold field, yet the refresh raises a single report, and the threshold shows clamped
        // to -40dBu.
        g_byNoiseThreshold = 99;
        g_pAdvancedDlg->RefreshValues();
        EXPECT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                  QStringLiteral("-40dBu"));
    });
    // Closing clears the pointer, so a later refresh has no dialog to reach.
    EXPECT_EQ(g_pAdvancedDlg, nullptr) << "a refresh after closing reaches nothing";
    // The clamp only affects what is shown; the out-of-range byte stays in the global.
    EXPECT_EQ(g_byAdvLevel, 200) << "the globals keep their bytes";
}

TEST_F(NoiseDialogsTest, EnterAndEscOnlyTakeTheFocus)
{
    g_byNoiseThreshold = 55;
    CInputNoiseDlg advanced(m_host, nullptr);
    Run<CInputNoiseDlg>(advanced, [&](CInputNoiseDlg& d) {
        QTest::mouseClick(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), Qt::LeftButton);
        QTest::keyClicks(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), "-60");
        // Esc in the edit commits "-60", stored as 60, and the check below shows it does not also
        // close the dialog.
        QTest::keyClick(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT), Qt::Key_Escape);
        EXPECT_EQ(g_byNoiseThreshold, 60) << "Esc commits the typed value";
        // At dialog level none of Esc, Return or Enter closes it; each only moves the focus to the
        // dialog itself.
        for (const int nKey : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(&d, static_cast<Qt::Key>(nKey));
            Pump();
            EXPECT_TRUE(d.isVisible()) << "key " << nKey;
            EXPECT_TRUE(d.hasFocus()) << "key " << nKey;
        }
    });
    CInputNoise noise(m_host);
    Run<CInputNoise>(noise, [&](CInputNoise& d) {
        for (const int nKey : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            // The gate switch gets the focus each time so the key goes to a button that could
            // toggle; the same key then goes to the dialog as well.
            d.ControlOf<CBitButton>(CInputNoise::IDC_NOISE_GATE)->setFocus();
            QTest::keyClick(d.ControlOf<CBitButton>(CInputNoise::IDC_NOISE_GATE),
                            static_cast<Qt::Key>(nKey));
            QTest::keyClick(&d, static_cast<Qt::Key>(nKey));
            Pump();
            EXPECT_TRUE(d.isVisible()) << "key " << nKey;
        }
        // 60 carries over from the advanced dialog above; had a key toggled the gate, the byte
        // would now be 0 or 1.
        EXPECT_EQ(g_byNoiseThreshold, 60) << "no key switched the gate";
    });
}

TEST_F(NoiseDialogsTest, TheGateSwitchStoresOneOrZeroAndQueuesItemFiveAtOnce)
{
    // Covers both starting states: 0 shows the gate unchecked and 55 checked.
    for (const int nStored : {0, 55}) {
        g_byNoiseThreshold = static_cast<BYTE>(nStored);
        m_host.Clear();
        CInputNoise dialog(m_host);
        Run<CInputNoise>(dialog, [&](CInputNoise& d) {
            EXPECT_EQ(d.ControlOf<CBitButton>(CInputNoise::IDC_NOISE_GATE)->GetCheck() != 0,
                      nStored != 0)
                << nStored;
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Input noise threshold set"));
            std::vector<int> stored;
            // Two clicks toggle the gate twice: from 55 it goes to 0 then 1, from 0 to 1 then 0.
            // After each click the check state equals the stored byte.
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(d.ControlOf<CBitButton>(CInputNoise::IDC_NOISE_GATE),
                                  Qt::LeftButton);
                Pump();
                stored.push_back(g_byNoiseThreshold);
                EXPECT_EQ(d.ControlOf<CBitButton>(CInputNoise::IDC_NOISE_GATE)->GetCheck(),
                          g_byNoiseThreshold)
                    << nStored;
            }
            EXPECT_EQ(stored, nStored ? (std::vector<int>{0, 1}) : (std::vector<int>{1, 0}));
            // Each click sends command 5 to the host directly, once per click, instead of queuing
            // an item-5 request as the advanced dialog does.
            EXPECT_EQ(m_host.m_commands, (std::vector<std::pair<int, int>>{{5, 0}, {5, 0}}));
            EXPECT_TRUE(m_host.m_item5Requests.empty());
            // The noise threshold edit is not shown in this template; the gate switch is its only
            // control here.
            EXPECT_FALSE(d.ControlOf<CNumEdit>(CInputNoise::IDC_NOISE_EDIT)->isVisible());
        });
    }
}

TEST_F(NoiseDialogsTest, CaptionsAndOwnerDrawnButtonsOfBothTemplates)
{
    g_bChineseUi = 1;
    CInputNoiseDlg advanced(m_host, nullptr);
    Run<CInputNoiseDlg>(advanced, [&](CInputNoiseDlg& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("高级设置"));
        // Reads the byte left by ResetModelState through the same 120 offset as above, so the
        // Chinese caption does not change the value text.
        EXPECT_EQ(d.ControlOf<CNumEdit>(CInputNoiseDlg::IDC_NOISE_EDIT)->text(),
                  QString::fromUtf8("-65dBu"));
    });
    CInputNoise noise(m_host);
    Run<CInputNoise>(noise, [&](CInputNoise& d) {
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("噪声门限设置"));
    });
    g_bChineseUi = 0;
    // Both dialogs are closed by now but still exist, so their controls can still be looked up by
    // ID.
    for (QDialog* pDialog : {static_cast<QDialog*>(&advanced), static_cast<QDialog*>(&noise)}) {
        const UINT nIdd = pDialog == &advanced ? CInputNoiseDlg::IDD : CInputNoise::IDD;
        for (const DlgControlDef& control : CDialogBuilder(nIdd).Template()->controls) {
            // The low four bits of a button's style hold its kind; only button-class controls of
            // the owner-drawn kind are checked.
            if ((control.dwStyle & 0xF) != BS_OWNERDRAW || control.cls != DlgClass::Button)
                continue;
            // An owner-drawn button must be built as a drawn control, never as a plain
            // QPushButton.
            EXPECT_EQ(qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(pDialog, control.nId)),
                      nullptr)
                << "owner-drawn " << control.nId << " left a plain button";
        }
    }
}

} // namespace
