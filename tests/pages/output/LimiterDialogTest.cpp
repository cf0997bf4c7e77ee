// The limiter and compressor dialog with the real model, run through the modal runner's
// hook: the seven families of controls, what each commit stores, the level limits, the
// ratio steps, linked outputs, the display-only attack and release, the keys that never
// close it, and loading values beyond the ranges.
#include "QtPrinters.h"
#include "controls/graph/CCOM_EXT_LIMStatic.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "pages/output/CCurSYSDlg.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsOutput.h"

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using D = CCurSYSDlg;

// Each test gets a new CKTV_Data, and every message box is answered and recorded rather than
// shown; all checks on the dialog run inside Run while it is modal.
class LimiterDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ResetModelState runs before each test and again in TearDown, so the globals set below
        // (link groups, language, device sync) are bracketed per test.
        ResetModelState();
        CreateProgramFonts();
        m_pModel = std::make_unique<CKTV_Data>();
        // Every box is answered IDOK and its text appended to m_boxes, so a test can assert that
        // no message appeared, or exactly one.
        SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDOK;
        });
    }
    void TearDown() override
    {
        // The handler captures this, so it is removed before the fixture goes away; a later box
        // would otherwise write into a destroyed vector.
        SetMessageBoxHandler({});
        ResetModelState();
    }

    // The hook receives the dialog once DoModal shows it, runs the checks there, and hands back
    // IDCANCEL as its result; the dialog is local, so each Run builds a fresh dialog that reads
    // the model again.
    void Run(const std::function<void(D&)>& drive)
    {
        D dialog(m_pModel.get());
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            // The shown dialog is made the active window so that focus changes and key clicks sent
            // by Type and Step reach its edits.
            QApplication::setActiveWindow(&shown);
            // A reference dynamic_cast throws std::bad_cast if the shown dialog is not a
            // CCurSYSDlg.
            drive(dynamic_cast<D&>(shown));
            return IDCANCEL;
        });
        dialog.DoModal();
    }

    // Output indices are zero-based: the controls for index 8 are the ones for output 9.
    CKTV_OutData& Output(int i) { return *m_pModel->GetOutput(i); }
    template <class T>
    static T& Control(QWidget& parent, UINT nId)
    {
        // qobject_cast yields null both when no child has the id and when the child is of another
        // class; the failure message carries the id.
        T* pControl = qobject_cast<T*>(CDialogBuilder::GetDlgItem(&parent, nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    static CNumEdit& Edit(D& d, int f, int c)
    {
        // Each family's controls are numbered from its kFamilies base with one id per output, so
        // channel c is base + c; Spin uses the same scheme.
        return Control<CNumEdit>(d, D::kFamilies[static_cast<std::size_t>(f)].nEdit +
                                        static_cast<UINT>(c));
    }
    static CNumSpin& Spin(D& d, int f, int c)
    {
        return Control<CNumSpin>(d, D::kFamilies[static_cast<std::size_t>(f)].nSpin +
                                        static_cast<UINT>(c));
    }
    // A value typed into an edit and committed by Enter (which gives the dialog the focus).
    static void Type(D& d, CNumEdit& edit, const QString& strText)
    {
        // selectAll makes the typed text replace the current value rather than extend it; the two
        // checks after Enter are part of every Type call.
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(edit.hasFocus());
    }
    // A spin step as its arrow key gives it.
    static void Step(CNumEdit& edit, bool bUp)
    {
        // No Enter follows: the arrow key alone is expected to move the spin, as the ratio and
        // link tests read it back through GetPos.
        edit.setFocus();
        QTest::keyClick(&edit, bUp ? Qt::Key_Up : Qt::Key_Down);
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    // Texts of the message boxes in the order shown, filled by the handler installed in SetUp.
    std::vector<QString> m_boxes;
};

TEST_F(LimiterDialogTest, FamiliesOfTwoChannelsAndWhatTheirCommitsStore)
{
    Output(1).SetLimitAttack(50);  // the phase byte: 44 ms by the attack's kind
    Output(1).SetLimitRelease(20); // the phase frequency: 70 ms
    Output(6).SetLimitAttack(200);
    Output(6).SetLimitRelease(6000); // beyond the release field: shown empty
    Run([&](D& d) {
        EXPECT_TRUE(m_boxes.empty()) << "no message at opening";
        // One row per control family: the edit's display kind and the range its spin reports.
        struct Family
        {
            int f;
            NumEditKind kind;
            int nMin, nMax;
        };
        const Family families[] = {
            {D::LIMIT_LEVEL, NK_DBU, 0, 420},          {D::LIMIT_ATTACK, NK_TIME_MS, 0, 206},
            {D::LIMIT_RELEASE, NK_INT_UNIT, 50, 5000}, {D::COMP_LEVEL, NK_DBU, 0, 360},
            {D::COMP_RATIO, NK_RATIO, 1, 191},         {D::COMP_ATTACK, NK_TIME_MS, 0, 206},
            {D::COMP_RELEASE, NK_INT_UNIT, 50, 5000},
        };
        // Channels 1 and 6 are sampled; every family is checked on both.
        for (int c : {1, 6}) {
            for (const Family& family : families) {
                EXPECT_EQ(Edit(d, family.f, c).GetKind(), family.kind) << family.f;
                int nMin = 0;
                int nMax = 0;
                Spin(d, family.f, c).GetRange32(nMin, nMax);
                EXPECT_EQ(nMin, family.nMin) << family.f;
                EXPECT_EQ(nMax, family.nMax) << family.f;
                // Each spin stands inside its edit's old rectangle, beside the edit.
                EXPECT_FALSE(
                    Spin(d, family.f, c).geometry().intersects(Edit(d, family.f, c).geometry()));
            }
        }
        // Attack and release show the phase bytes by their kinds, disabled, never written.
        EXPECT_EQ(Edit(d, D::LIMIT_ATTACK, 1).text(), QStringLiteral("44ms"));
        // Output 6's release of 6000 lies beyond the 50..5000 range its spin reports, so its edit
        // shows no text.
        EXPECT_EQ(Edit(d, D::LIMIT_RELEASE, 1).text(), QStringLiteral("70ms"));
        EXPECT_EQ(Edit(d, D::LIMIT_RELEASE, 6).text(), QString());
        for (int f : {D::LIMIT_ATTACK, D::LIMIT_RELEASE}) {
            EXPECT_FALSE(Edit(d, f, 1).isEnabled());
            EXPECT_EQ(Edit(d, f, 1).focusPolicy(), Qt::NoFocus);
            // A WM_COMMAND carrying the channel-1 spin id imitates that spin's notification; the
            // model's attack and release must still read 50 and 20 afterwards.
            CQtMessageTarget::Send(&d, WM_COMMAND,
                                   D::kFamilies[static_cast<std::size_t>(f)].nSpin + 1, 0);
        }
        EXPECT_EQ(Output(1).GetLimitAttack(), 50);
        EXPECT_EQ(Output(1).GetLimitRelease(), 20);

        // The threshold is stored; the compressor column stores nothing.
        Type(d, Edit(d, D::LIMIT_LEVEL, 6), QStringLiteral("-5"));
        // Typed -5 is stored as 250; with 200 shown as -10.0dBu and 0 stored as 300 elsewhere,
        // each stored unit is 0.1 dB.
        EXPECT_EQ(Output(6).GetLimitThreshold(), 250);
        Type(d, Edit(d, D::COMP_ATTACK, 6), QStringLiteral("20"));
        // The edit settles on 26, not the typed 20, and keeps it only on screen: the model's
        // compressor attack stays 0.
        EXPECT_EQ(Edit(d, D::COMP_ATTACK, 6).GetValue(), 26);
        Type(d, Edit(d, D::COMP_RELEASE, 6), QStringLiteral("10"));
        // 10 lies below the release spin's minimum of 50, so the field shows 50ms.
        EXPECT_EQ(Edit(d, D::COMP_RELEASE, 6).text(), QStringLiteral("50ms"));
        EXPECT_EQ(Output(6).GetCompAttack(), 0);
        EXPECT_EQ(Output(6).GetCompRelease(), 0);
        // Outputs 9..12 appear nowhere.
        EXPECT_EQ(CDialogBuilder::GetDlgItem(&d, IDC_LIMIT_LEVEL + 8), nullptr);
        // Neither the level edit nor the curve exists for output index 8, so the dialog builds no
        // controls from there on.
        EXPECT_EQ(CDialogBuilder::GetDlgItem(&d, IDC_LIMIT_CURVE + 8), nullptr);
    });
    // Reopened: the compressor reads 0 (release 50 ms) again.
    Run([&](D& d) {
        // The compressor fields come back from the model, not from the last dialog, while the
        // committed threshold 250 persists.
        EXPECT_EQ(Edit(d, D::COMP_ATTACK, 6).GetValue(), 0);
        EXPECT_EQ(Edit(d, D::COMP_RELEASE, 6).text(), QStringLiteral("50ms"));
        EXPECT_EQ(Edit(d, D::LIMIT_LEVEL, 6).GetValue(), 250);
    });
}

TEST_F(LimiterDialogTest, TheCompressorLevelNeverExceedsTheThreshold)
{
    // 200 shows as -10.0dBu; typing 0 into the compressor level, which would be 300, is held at
    // the threshold's 200, so spin and text both match the limiter.
    Output(0).SetLimitThreshold(200);
    Run([&](D& d) {
        EXPECT_EQ(Edit(d, D::LIMIT_LEVEL, 0).text(), QStringLiteral("-10.0dBu"));
        Type(d, Edit(d, D::COMP_LEVEL, 0), QStringLiteral("0"));
        EXPECT_EQ(Spin(d, D::COMP_LEVEL, 0).GetPos(), 200);
        EXPECT_EQ(Edit(d, D::COMP_LEVEL, 0).text(), QStringLiteral("-10.0dBu"));
    });
}

TEST_F(LimiterDialogTest, RatioShowsAndStepsByItsKind)
{
    Run([&](D& d) {
        CNumEdit& ratio = Edit(d, D::COMP_RATIO, 2);
        // A fresh model shows the ratio at position 1 as 1:1.
        EXPECT_EQ(ratio.text(), QStringLiteral("1:1"));
        Step(ratio, false); // stops at 1
        EXPECT_EQ(Spin(d, D::COMP_RATIO, 2).GetPos(), 1);
        // From position 1 the up arrow moves by one through 11, then by five: 11, 16, 21.
        const int expected[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 21};
        for (const int nValue : expected) {
            Step(ratio, true);
            EXPECT_EQ(Spin(d, D::COMP_RATIO, 2).GetPos(), nValue);
        }
        // SetPos jumps straight to the top of the range; position 191 is shown as 20.0:1.
        Spin(d, D::COMP_RATIO, 2).SetPos(191);
        EXPECT_EQ(ratio.text(), QStringLiteral("20.0:1"));
        Step(ratio, true); // stops at 191
        EXPECT_EQ(Spin(d, D::COMP_RATIO, 2).GetPos(), 191);
    });
}

TEST_F(LimiterDialogTest, LinkedOutputsShowTheirOwnValuesAgain)
{
    // Outputs are counted from 1 in the comments here and from 0 in code.
    g_nLinkGroup[2] = 0; // outputs 1 and 3 linked
    Output(2).SetLimitThreshold(333);
    Run([&](D& d) {
        auto& curve3 = Control<CCOM_EXT_LIMStatic>(d, IDC_LIMIT_CURVE + 2);
        // The draw count is taken before the commit, so the later check proves that output 3's
        // curve was redrawn by a commit on output 1.
        const int nDraws = curve3.GetDrawCount();
        // SetPos changes only what the spin shows; the model still holds 333 for output 3.
        Spin(d, D::LIMIT_LEVEL, 2).SetPos(111); // shown, not committed
        Type(d, Edit(d, D::LIMIT_LEVEL, 0), QStringLiteral("0"));
        // The threshold is not copied across the link: output 3 keeps 333 and its spin is reloaded
        // from the model, replacing the 111 set above.
        EXPECT_EQ(Output(0).GetLimitThreshold(), 300);
        EXPECT_EQ(Output(2).GetLimitThreshold(), 333);
        EXPECT_EQ(Spin(d, D::LIMIT_LEVEL, 2).GetPos(), 333);
        EXPECT_GT(curve3.GetDrawCount(), nDraws);
        // The ratio: linked outputs show the value just entered.
        Step(Edit(d, D::COMP_RATIO, 0), true);
        // Unlike the threshold, the ratio step does reach linked output 3, while unlinked output 2
        // stays at 1.
        EXPECT_EQ(Spin(d, D::COMP_RATIO, 2).GetPos(), 2);
        EXPECT_EQ(Spin(d, D::COMP_RATIO, 1).GetPos(), 1);
    });
}

TEST_F(LimiterDialogTest, EnterAndEscNeverCloseItButTheCloseBoxDoes)
{
    Run([&](D& d) {
        CNumEdit& edit = Edit(d, D::LIMIT_LEVEL, 4);
        edit.setFocus();
        edit.selectAll();
        // Typed 6 is 6 dBu, stored as 360 with 300 at 0 dBu and ten units per dB.
        QTest::keyClicks(&edit, QStringLiteral("6"));
        QTest::keyClick(&edit, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(Output(4).GetLimitThreshold(), 360); // Esc also commits: the focus left it
        // Return and Escape sent to the dialog itself are also swallowed; only close() hides it.
        QTest::keyClick(&d, Qt::Key_Return);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        d.close();
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(LimiterDialogTest, ThresholdsBeyondTheScaleLoadWithOneMessage)
{
    // Both values exceed the limiter spin's top of 420, so both spins show 420.
    Output(0).SetLimitThreshold(500);
    Output(5).SetLimitThreshold(1000);
    Run([&](D& d) {
        EXPECT_EQ(Spin(d, D::LIMIT_LEVEL, 0).GetPos(), 420);
        EXPECT_EQ(Spin(d, D::LIMIT_LEVEL, 5).GetPos(), 420);
    });
    // Two out-of-range outputs give a single message, and loading does not write the clamped value
    // back: output 6 still holds 1000.
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("Set Pos Error!")});
    EXPECT_EQ(Output(5).GetLimitThreshold(), 1000);
}

TEST_F(LimiterDialogTest, NoiseGateCommitsToMusicInputOneEvenUnchanged)
{
    m_pModel->GetMusic(0)->SetNoiseGate(50);
    // Device sync on and the changed flag cleared, so the flag seen afterwards can only come from
    // the dialog.
    g_bDeviceSynced = 1;
    m_pModel->GetMusic(0)->SetNoiseGateChanged(0);
    Run([&](D& d) {
        auto& gate = Control<CNumEdit>(d, IDC_NOISE_GATE);
        // Stored 50 shows as -70.0dB and typing -60 stores 60, so the shown value is the stored
        // value minus 120.
        EXPECT_EQ(gate.text(), QStringLiteral("-70.0dB"));
        // A bare command from the gate id, with no new value, already marks music input 1 as
        // changed.
        CQtMessageTarget::Send(&d, WM_COMMAND, IDC_NOISE_GATE, 0);
        EXPECT_TRUE(m_pModel->GetMusic(0)->IsNoiseGateChanged());
        Type(d, gate, QStringLiteral("-60"));
        EXPECT_EQ(m_pModel->GetMusic(0)->GetNoiseGate(), 60);
    });
    // The sync flag is set back to 0 once the dialog has closed.
    g_bDeviceSynced = 0;
}

TEST_F(LimiterDialogTest, CaptionFollowsTheLanguageAndGroupCaptionsStayEnglish)
{
    // Both settings of the language flag; only the window title is expected to change.
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        Run([&](D& d) {
            EXPECT_EQ(d.windowTitle(),
                      bChinese ? QStringLiteral("系统") : QStringLiteral("System"));
            // The title is compared as raw text, so the doubled ampersand is part of the expected
            // string.
            EXPECT_EQ(Control<QGroupBox>(d, IDC_LIMIT_GROUP_BOX).title(),
                      QStringLiteral("CH1  Limiter &&Compression"));
        });
    }
}

} // namespace
