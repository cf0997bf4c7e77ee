// The gain strip offscreen with a recording view: what its field shows and takes in both
// languages, one value for fader and field, what a drag and the mute tell the view, the
// keys that never close it, and its two hidden controls.
#include "InputHostRecorder.h"
#include "QtPrinters.h"
#include "WaitFor.h"
#include "controls/ControlTestSupport.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CGainDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramObjects.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Builds the record the view is expected to hold for a message from the strip: the message, the
// strip's dialog id as sender, and the lParam under test; equality with the recorder's entries
// decides each expectation.
RecordedMessage Posted(UINT nMsg, LPARAM lParam)
{
    return {nMsg, CGainDlg::IDD, lParam, false};
}

// The strip in a dialog (which would close on a stray Enter or Esc), set up as the view
// sets it up.
class GainStripTest : public ::testing::Test
{
protected:
    // The order matters: the model state and fonts are reset before the strip exists, the strip is
    // configured as the view configures it, and the dialog is shown and pumped before the host is
    // cleared.
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        m_pDialog = std::make_unique<QDialog>();
        m_pDialog->resize(120, 240);
        m_pStrip = std::make_unique<CGainDlg>(m_host, nullptr, m_pDialog.get());
        Strip().SetBackgroundBitmap(739);
        Strip().SetComboBitmap(1148, 1147);
        for (const char* pszUnit : {"毫秒", "厘米", "英寸"})
            Strip().AddComboString(QString::fromUtf8(pszUnit));
        Strip().SetComboCurSel(0);
        Strip().SetSliderChannelBitmap(357, 357, FALSE, 0xFF000000);
        Strip().SetSliderThumbBitmap(358, 282, FALSE, 0xFF000000);
        // The fader runs 0..66 and the field reads the level minus 60 as decibels, with 0 as off.
        // For example, 48 gives -12dB, 60 gives 0dB and 66 gives +6dB.
        Strip().SetSliderRange(0, 66, FALSE);
        Strip().move(6, 6);
        Strip().SetGain(60);
        ASSERT_TRUE(ShowActive(m_pDialog.get()));
        Pump();
        // Clearing after the pump drops everything setup posted, so each test sees only the
        // messages its own actions cause.
        m_host.Clear();
    }

    void TearDown() override
    {
        // The strip is a child of the dialog, so it goes first; deleting the dialog first would
        // have Qt delete the strip and the unique_ptr delete it again.
        m_pStrip.reset();
        m_pDialog.reset();
        ResetModelState();
    }

    CGainDlg& Strip() { return *m_pStrip; }
    // The field is looked up by id on every call, so it still resolves after the strip rebuilds or
    // relabels it.
    CNumEdit& Edit() { return *Strip().ControlOf<CNumEdit>(CGainDlg::IDC_GAIN_EDIT); }

    // Clicks into the field, types and commits with Enter.
    void Type(const QString& strText)
    {
        // The click itself makes the strip report its current level once, before anything is
        // typed; the typing test expects that extra report.
        QTest::mouseClick(&Edit(), Qt::LeftButton, Qt::NoModifier, Edit().rect().center());
        Edit().selectAll();
        QTest::keyClicks(&Edit(), strText);
        QTest::keyClick(&Edit(), Qt::Key_Return);
        Pump();
    }

    CInputHostRecorder m_host;
    std::unique_ptr<QDialog> m_pDialog;
    std::unique_ptr<CGainDlg> m_pStrip;
};

TEST_F(GainStripTest, ShowsTheLevelAsDecibelsAndOffInBothLanguages)
{
    struct Case
    {
        int nLevel;
        const char* pszEnglish;
        const char* pszChinese;
    };
    const Case cases[] = {
        {0, "OFF", "关闭"},  {1, "-59dB", "-59dB"}, {60, "0dB", "0dB"},
        {66, "6dB", "6dB"},  {70, "6dB", "6dB"}, // beyond the range: fader and field both show the top
        {-3, "OFF", "关闭"},
    };
    // The language flag changes no text by itself, so RefreshEditLanguage must run after each
    // SetGain for the field to show the off word in the current language.
    for (const int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        for (const Case& c : cases) {
            Strip().SetGain(c.nLevel);
            Strip().RefreshEditLanguage();
            EXPECT_EQ(Edit().text(), QString::fromUtf8(bChinese ? c.pszChinese : c.pszEnglish))
                << "level " << c.nLevel << " Chinese " << bChinese;
            // Fader and spin saturate at the range ends: 70 shows as 66 and -3 as 0. The field
            // follows the same clamp, showing 6dB and off.
            const int nShown = std::clamp(c.nLevel, 0, 66);
            EXPECT_EQ(Strip().GetSliderValue(), nShown) << "level " << c.nLevel;
            EXPECT_EQ(Strip().ControlOf<CNumSpin>(CGainDlg::IDC_GAIN_SPIN)->GetPos(), nShown)
                << "level " << c.nLevel;
        }
    }
    EXPECT_TRUE(m_host.m_view.Messages().empty()) << "showing a level posts nothing";
}

TEST_F(GainStripTest, TypedLevelsAreReadAsDecibelsClampedAndReported)
{
    struct Case
    {
        const char* pszTyped;
        int nLevel;
        const char* pszShown;
    };
    // Typed text is read as decibels, rounded, offset by 60 and clamped. For example, -3.7 rounds
    // to -4 and gives level 56, 10 clamps to 66, and -70 clamps to 0. Unreadable text reads as 0
    // dB, giving level 60.
    const Case cases[] = {
        {"10", 66, "6dB"}, {"-70", 0, "OFF"},  {"-3.7", 56, "-4dB"},
        {"OFF", 0, "OFF"}, {"abc", 60, "0dB"}, {"-12dB", 48, "-12dB"},
    };
    for (const Case& c : cases) {
        // Starting each case from 30 makes the click's report a known value distinct from every
        // expected result.
        Strip().SetGain(30);
        m_host.Clear();
        Type(QString::fromUtf8(c.pszTyped));
        EXPECT_EQ(Strip().GetSliderValue(), c.nLevel) << c.pszTyped;
        EXPECT_EQ(Edit().text(), QString::fromUtf8(c.pszShown)) << c.pszTyped;
        // The click reports the unchanged level (the view then sends nothing), the commit
        // the new one.
        EXPECT_EQ(m_host.m_view.MessagesOf(WM_GAIN_CHANGED),
                  (std::vector<RecordedMessage>{Posted(WM_GAIN_CHANGED, 30),
                                                Posted(WM_GAIN_CHANGED, c.nLevel)}))
            << c.pszTyped;
        EXPECT_TRUE(Strip().hasFocus()) << "Enter gives the strip the focus";
    }
    // The Chinese off word the field showed itself, committed again.
    g_bChineseUi = 1;
    // Showing level 0 in Chinese puts the Chinese off word in the field, so the word is one the
    // field itself produced.
    Strip().SetGain(0);
    Strip().RefreshEditLanguage();
    Strip().SetGain(30);
    Edit().setFocus();
    // Setting the text directly and marking the field modified, then moving the focus away, makes
    // the field commit on focus loss without any typing.
    Edit().setText(QString::fromUtf8("关闭"));
    Edit().SetModified(TRUE);
    Strip().setFocus();
    Pump();
    EXPECT_EQ(Strip().GetSliderValue(), 0);
    EXPECT_EQ(Edit().text(), QString::fromUtf8("关闭"));
}

TEST_F(GainStripTest, AFaderDragReportsWhileMovingAndOnceOnReleaseWithTheFocusToTheField)
{
    CBitmapSlider& fader = *Strip().ControlOf<CBitmapSlider>(CGainDlg::IDC_GAIN_FADER);
    // The fader is vertical, so the thumb's y comes from Pos2Pixel of the current position and x
    // is the middle of the fader.
    const QPoint thumb(fader.width() / 2, fader.Pos2Pixel(fader.GetPos()));
    LeftDown(&fader, thumb);
    MoveTo(&fader, thumb + QPoint(0, 30), Qt::LeftButton);
    // Reports during the drag arrive through the event loop, so the test waits up to 500 ms for
    // each one instead of counting at once.
    ASSERT_TRUE(WaitFor([&] { return m_host.m_view.Count(WM_GAIN_CHANGED) >= 2; }, 500));
    MoveTo(&fader, thumb + QPoint(0, 50), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return m_host.m_view.Count(WM_GAIN_CHANGED) >= 3; }, 500));
    const std::size_t nWhileMoving = m_host.m_view.Count(WM_GAIN_CHANGED);
    LeftUp(&fader, thumb + QPoint(0, 50));
    Pump();
    const int nLevel = Strip().GetSliderValue();
    EXPECT_LT(nLevel, 60);
    const auto posted = m_host.m_view.MessagesOf(WM_GAIN_CHANGED);
    // Release adds exactly one report, carrying the final level.
    ASSERT_EQ(posted.size(), nWhileMoving + 1);
    EXPECT_EQ(posted.back(), Posted(WM_GAIN_CHANGED, nLevel));
    EXPECT_EQ(Strip().ControlOf<CNumSpin>(CGainDlg::IDC_GAIN_SPIN)->GetPos(), nLevel)
        << "the field follows the fader";
    EXPECT_TRUE(Edit().hasFocus());
}

TEST_F(GainStripTest, MuteTwiceTurnsTheMainVolumeOffAndOnAndHasItemFiveSent)
{
    // Starting with the volume on makes the first click mute and the second unmute.
    g_byVolumeOn = 1;
    std::vector<int> volume;
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(Strip().ControlOf<CBitButton>(CGainDlg::IDC_MUTE), Qt::LeftButton);
        Pump();
        volume.push_back(g_byVolumeOn);
        EXPECT_EQ(Strip().GetMuteCheck(), g_byVolumeOn == 0 ? TRUE : FALSE);
    }
    EXPECT_EQ(volume, (std::vector<int>{0, 1}));
    // Each click asks the host for item 5 and starts one hold timer, and posts nothing to the
    // view.
    EXPECT_EQ(m_host.m_item5Requests, (std::vector<BOOL>{TRUE, TRUE}));
    EXPECT_EQ(m_host.m_nHoldTimers, 2);
    EXPECT_TRUE(m_host.m_view.Messages().empty());
}

// The mute clicked and left under the pointer shows its new state at once: the face shown
// then (the hover face) is one of the new state's, as are the state's other faces.
TEST_F(GainStripTest, MuteClickedUnderThePointerShowsItsNewStateHoverFaceIncluded)
{
    g_byVolumeOn = 1;
    auto& mute = *Strip().ControlOf<CBitButton>(CGainDlg::IDC_MUTE);
    const QPoint pt = mute.rect().center();
    const auto muted = [](UINT nFace) { return CSkinCatalogue::Find(nFace)->nArg != 0; };
    for (const bool bMuted : {true, false}) {
        // Moving the pointer onto the button first leaves it hovered, so the face shown after the
        // click is a hover face.
        QTest::mouseMove(&mute, pt);
        QTest::mouseClick(&mute, Qt::LeftButton, Qt::NoModifier, pt);
        Pump();
        ASSERT_EQ(g_byVolumeOn == 0, bMuted);
        const UINT nShown = mute.CurrentFace().nBitmap;
        EXPECT_EQ(CSkinCatalogue::Find(nShown)->state, SkinState::Hover);
        EXPECT_EQ(muted(nShown), bMuted) << "face " << nShown;
        for (const bool bPressed : {false, true})
            EXPECT_EQ(muted(mute.FaceFor(false, bMuted, false, !bPressed, bPressed).nBitmap),
                      bMuted);
        EXPECT_EQ(muted(mute.FaceFor(false, bMuted, false, false, false).nBitmap), bMuted);
    }
}

TEST_F(GainStripTest, EnterAndEscNeverCloseTheStripAndTheHiddenControlsKeepTheirHandlers)
{
    // Return and Enter are the main and keypad keys. Each key goes to both the field and the
    // strip, since either could otherwise close the dialog.
    for (const int nKey : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        Edit().setFocus();
        QTest::keyClick(&Edit(), static_cast<Qt::Key>(nKey));
        QTest::keyClick(&Strip(), static_cast<Qt::Key>(nKey));
        Pump();
        EXPECT_TRUE(m_pDialog->isVisible()) << "key " << nKey;
        EXPECT_TRUE(Strip().isVisible()) << "key " << nKey;
    }

    EXPECT_FALSE(Strip().ControlOf<CComBoxBtn>(CGainDlg::IDC_DELAY_UNIT)->isVisible());
    EXPECT_FALSE(Strip().ControlOf<CBitButton>(CGainDlg::IDC_MIX_PANEL)->isVisible());
    m_host.Clear();
    Strip().SetComboCurSel(2);
    // The unit message carries the selected index plus one, so index 2 posts 3.
    Strip().OnDropListSelected(CGainDlg::IDC_DELAY_UNIT, 2);
    // Each toggle flips the panel state, so two toggles post 1 and then 0.
    Strip().OnMixPanelToggle();
    Strip().OnMixPanelToggle();
    EXPECT_EQ(
        m_host.m_view.Messages(),
        (std::vector<RecordedMessage>{Posted(WM_DELAY_UNIT_CHANGED, 3),
                                      Posted(WM_SHOW_MIX_PANEL, 1), Posted(WM_SHOW_MIX_PANEL, 0)}));
}

} // namespace
