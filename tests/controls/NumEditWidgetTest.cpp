// The numeric edit, its spin and its knob on an offscreen page that records what its
// controls tell it.
#include "ImagePixels.h"
#include "QtPrinters.h"
#include "WaitFor.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "controls/numeric/CSpinBtn.h"
#include "controls/numeric/ILinkedSlider.h"
#include "controls/numeric/IMixColumn.h"
#include "model/image/DelayDistance.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CMsgWnd.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Distinct ids for the edit, the second edit, the spin and the knob; the read callback and the
// checks on LastCommand().nId tell the controls apart by them.
constexpr UINT kEditId = 4002;
constexpr UINT kOtherId = 4005;
constexpr UINT kSpinId = 4003;
constexpr UINT kKnobId = 4090;

// A page: records every WM_COMMAND with the value its handler reads from the control,
// as pages do, and every WM_SPIN_DELTA.
class CRecordingPage : public CMsgWnd<QWidget>
{
public:
    // One WM_COMMAND as the page saw it: the sender's id and the value read from that control at
    // the moment the message arrived, not later.
    struct Command
    {
        UINT nId;
        int nValue;
    };
    std::vector<Command> m_commands;
    // Each WM_SPIN_DELTA's wParam and lParam, in arrival order; the distance checks expect the
    // spin id and a signed step of 1 or -1.
    std::vector<std::pair<WPARAM, LPARAM>> m_deltas;
    // Set by the fixture to read the sender's current value; while empty, commands are recorded
    // with 0. A test may swap it to act from inside the handler.
    std::function<int(UINT)> m_readValue;

    // Takes WM_COMMAND and WM_SPIN_DELTA as handled by returning true and leaves every other
    // message to the base by returning false; lResult is 0 in each case.
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        lResult = 0;
        if (nMsg == WM_COMMAND) {
            // The low word of wParam carries the control id, as in the Win32 WM_COMMAND layout;
            // the high word is not used here.
            const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
            // Reading during the notification is what lets a check prove that the control
            // committed its value before it told the page.
            m_commands.push_back({nId, m_readValue ? m_readValue(nId) : 0});
            return true;
        }
        if (nMsg == WM_SPIN_DELTA) {
            m_deltas.emplace_back(wParam, lParam);
            return true;
        }
        return false;
    }
};

// Stands in for the slider an edit can be linked to; it only remembers whether the edit last asked
// it to show its focus rectangle.
class CFakeSlider : public ILinkedSlider
{
public:
    void SetFocusRect(BOOL bFocus) override { m_bShown = bFocus != FALSE; }
    bool m_bShown = false;
};

// A parent whose GetMixOutput returns a set number, so the edits under it can be compared against
// g_nCurOutput without a real column.
class CStubMixColumn : public QWidget, public IMixColumn
{
public:
    int GetMixOutput() const override { return m_nOutput; }
    int m_nOutput = 0;
};

// An edit whose clicks only end editing.
class CLockedEdit : public CNumEdit
{
public:
    using CNumEdit::CNumEdit;
    // False puts the edit in the state where a click only ends editing; the checks show it then
    // drops the focus, sends nothing and draws light grey.
    void SetEditable(bool bEditable) { m_bEditable = bEditable; }
};

// A visible spin whose held-button timer and auto-repeat the test drives by hand.
class CHandSpin : public CNumSpin
{
public:
    using CNumSpin::CNumSpin;
    // Runs one auto-repeat step of nDelta at once, without waiting for the held-button repeat
    // delay.
    void AutoRepeat(int nDelta) { OnDeltaPos(nDelta); }
    // Fires the notify timer by hand; the held-arrow checks show it sends a WM_COMMAND only when a
    // step is pending since the last one it sent.
    void NotifyTimer() { OnTimer(kNotifyTimerId); }
    // True while an arrow is held; the release-cannot-come checks expect it to turn false when the
    // hold ends another way.
    bool Held() const { return m_bHeld; }
};

// One edit's setup as Configure applies it. The unit string is empty for kinds that add their own
// suffix, as NK_FREQ_RANGE shows 1000Hz with an empty unit.
struct EditConfig
{
    NumEditKind nKind;
    int nMin;
    int nMax;
    double dScale;
    double dOffset;
    const char* pszUnit;
    int nValue;
};

// A plain integer edit over 20..20000 starting at 1000; Configure with it shows "1000".
constexpr EditConfig kBandFreq{NK_INT, 20, 20000, 0, 0, "", 1000};
// Output gain, where the checks bear out shown = value × 0.1 − 60: value 600 shows 0.0dB, value 4
// shows -59.6dB, value 480 shows -12, and value 20 shows the off word instead of a number.
constexpr EditConfig kOutputGain{NK_DB_OFF_20, 0, 600, 0.1, 60.0, "", 600};

class NumEditWidget : public ::testing::Test
{
protected:
    // Builds a fresh page with two edits for every case; the model globals are reset first so the
    // language and the current output start from known values.
    void SetUp() override
    {
        ResetModelState(); // English, output 0
        m_pPage = std::make_unique<CRecordingPage>();
        m_pPage->resize(300, 200);
        // Controls are created with new and the page as Qt parent, so destroying the page deletes
        // them; only controls a case makes and deletes itself are freed by hand.
        m_pEdit = MakeEdit(new CNumEdit(m_pPage.get()), kEditId, {20, 20, 80, 18});
        m_pOther = MakeEdit(new CNumEdit(m_pPage.get()), kOtherId, {20, 60, 80, 18});
        // Reads the spin's position for spin commands and the edit's value otherwise; m_pSpin is
        // checked because it stays null until AttachSpin runs, and cases that delete a spin set it
        // back to null.
        m_pPage->m_readValue = [this](UINT nId) {
            if (nId == kSpinId && m_pSpin != nullptr)
                return m_pSpin->GetPos();
            return nId == kOtherId ? m_pOther->GetValue() : m_pEdit->GetValue();
        };
    }

    // The page goes first, taking its child controls with it, and only then are the globals a case
    // changed (language, current output) put back.
    void TearDown() override
    {
        m_pPage.reset();
        ResetModelState();
    }

    // Gives a new control its dialog id and geometry and hands the same pointer back, so creation
    // fits in one expression.
    template <class TEdit>
    static TEdit* MakeEdit(TEdit* pEdit, UINT nId, QRect rc)
    {
        CDialogBuilder::SetDlgCtrlId(pEdit, nId);
        pEdit->setGeometry(rc);
        return pEdit;
    }

    // The order matters: SetRange resets the value to the minimum without touching the text, and
    // scale and offset only store, so the kind and scale must be in place before SetValue, which
    // goes last and formats the text.
    static void Configure(CNumEdit* pEdit, const EditConfig& c)
    {
        pEdit->SetRange(c.nMin, c.nMax);
        pEdit->SetScale(c.dScale);
        pEdit->SetOffset(c.dOffset);
        pEdit->SetKind(c.nKind, QString::fromUtf8(c.pszUnit));
        pEdit->SetValue(c.nValue);
    }

    // A hidden spin as the pages have: the buddy's kind is set before the range unless
    // bKindAfterRange.
    CNumSpin* AttachSpin(CNumSpin* pSpin, const EditConfig& c, bool bKindAfterRange = false)
    {
        // Stored so the fixture's read callback can report the spin's position when the spin sends
        // a command.
        m_pSpin = pSpin;
        CDialogBuilder::SetDlgCtrlId(pSpin, kSpinId);
        pSpin->setGeometry(110, 20, 16, 24);
        // The buddy is linked before the kind and range so the spin sees the edit's kind when
        // SetRange32 runs; with bKindAfterRange the spin keeps mode 0 and steps by one, as
        // SpinWithItsRangeSetBeforeTheKindStepsByOne checks.
        pSpin->SetBuddy(m_pEdit);
        m_pEdit->SetScale(c.dScale);
        m_pEdit->SetOffset(c.dOffset);
        if (!bKindAfterRange)
            m_pEdit->SetKind(c.nKind, QString::fromUtf8(c.pszUnit));
        pSpin->SetRange32(c.nMin, c.nMax);
        if (bKindAfterRange)
            m_pEdit->SetKind(c.nKind, QString::fromUtf8(c.pszUnit));
        // The position is set last and is written through the spin into the buddy edit, so the
        // edit starts at the config's value.
        pSpin->SetPos(c.nValue);
        return pSpin;
    }

    // Key and focus events only reach the page once it is the active window, so this waits up to
    // two seconds for that before going on.
    void ShowPage()
    {
        m_pPage->show();
        QApplication::setActiveWindow(m_pPage.get());
        ASSERT_TRUE(WaitFor([&] { return m_pPage->isActiveWindow(); }, 2000));
    }

    // Gives the widget the focus anew (the page gives its first edit the focus when shown).
    void Focus(QWidget* pWidget)
    {
        // Focus-in is only sent on a change, so a widget that already has the focus first gives it
        // to the page; it then gets a real focus-in and, for an edit, selects its whole text anew.
        if (pWidget->hasFocus())
            m_pPage->setFocus(Qt::OtherFocusReason);
        pWidget->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(pWidget->hasFocus());
    }

    // Count and last entry of the page's command log; LastCommand needs at least one entry, so the
    // count is asserted before it is used.
    size_t Commands() const { return m_pPage->m_commands.size(); }
    CRecordingPage::Command LastCommand() const { return m_pPage->m_commands.back(); }

    // Owns the page and, through Qt parenting, every control the fixture makes; the raw pointers
    // below are valid only while it lives.
    std::unique_ptr<CRecordingPage> m_pPage;
    CNumEdit* m_pEdit = nullptr;
    CNumEdit* m_pOther = nullptr;
    CNumSpin* m_pSpin = nullptr;
};

// ---- the edit ------------------------------------------------------------------------

TEST_F(NumEditWidget, TypingAndTabbingAwayNotifiesOnceWithTheCommittedValue)
{
    // One typed entry: the config, the keys typed over the selected text, and the value and text
    // expected after tabbing away.
    struct Case
    {
        const char* pszName;
        EditConfig config;
        const char* pszTyped;
        int nValue;
        const char* pszText;
    };
    // Below the range and non-numbers settle on the minimum 20; -59.6 with scale 0.1 and offset 60
    // is value 4; 0.104 ms is 5 samples, as 48 samples show 1.000; a phase typed as 91 is stored
    // as 65 and shown back as 90°.
    const Case cases[] = {
        {"integer", kBandFreq, "35", 35, "35"},
        {"integer below the range", kBandFreq, "5", 20, "20"},
        {"integer not a number", kBandFreq, "abc", 20, "20"},
        {"output gain", kOutputGain, "-59.6", 4, "-59.6dB"},
        {"output gain off word", kOutputGain, "OFF", 20, "OFF"},
        {"delay ms", {NK_DELAY_MS, 0, 960, 0, 0, "MS", 0}, "0.104", 5, "0.104MS"},
        {"delay cm", {NK_DELAY_CM, 0, 960, 0, 0, "CM", 0}, "100", 139, "100CM"},
        {"Q", {NK_BAND_Q, 0, 295, 0, 0, "", 0}, "28.85", 0, "28.85"},
        {"phase", {NK_PHASE, 20, 200, 1.0, 20.0, "", 20}, "91", 65, "90°"},
    };
    ShowPage();
    for (const Case& c : cases) {
        // Each case starts from an empty log so the count checks only this case's notifications.
        m_pPage->m_commands.clear();
        Configure(m_pEdit, c.config);
        Focus(m_pEdit);
        // The fresh focus selects the whole text, so the typed keys replace it rather than add to
        // it.
        EXPECT_EQ(m_pEdit->selectedText(), m_pEdit->text()) << c.pszName;
        QTest::keyClicks(m_pEdit, QString::fromUtf8(c.pszTyped));
        // Tab both commits and moves the focus to the second edit; exactly one command must
        // result, carrying the value already committed when the page reads it.
        QTest::keyClick(m_pEdit, Qt::Key_Tab);
        EXPECT_TRUE(m_pOther->hasFocus()) << c.pszName;
        ASSERT_EQ(Commands(), 1u) << c.pszName;
        EXPECT_EQ(LastCommand().nId, kEditId) << c.pszName;
        EXPECT_EQ(LastCommand().nValue, c.nValue) << c.pszName;
        EXPECT_EQ(m_pEdit->text(), QString::fromUtf8(c.pszText)) << c.pszName;
        EXPECT_EQ(m_pEdit->GetValue(), c.nValue) << c.pszName;
        EXPECT_FALSE(m_pEdit->IsHighlighted()) << c.pszName;
    }
}

TEST_F(NumEditWidget, LeavingWithoutTypingNotifiesNothing)
{
    // One config per kind, each with a value inside its range; focusing and leaving without keys
    // must leave the text, the value and the log unchanged for every kind.
    const EditConfig configs[] = {
        {NK_DELAY_MS, 0, 960, 0, 0, "MS", 100},     {NK_DELAY_CM, 0, 960, 0, 0, "CM", 100},
        {NK_DELAY_INCH, 0, 960, 0, 0, "INCH", 100}, kBandFreq,
        {NK_FREQ_RANGE, 20, 20000, 0, 0, "", 1000}, {NK_DB, 80, 320, 0.1, 20.0, "", 232},
        {NK_BAND_Q, 0, 295, 0, 0, "", 95},          kOutputGain,
        {NK_DB_OFF_MIN, 0, 66, 1.0, 60.0, "", 0},   {NK_INT_CLAMPED, 0, 100, 1.0, 0, "", 50},
        {NK_PHASE, 20, 200, 1.0, 20.0, "", 65},     {NK_DB_INVERTED, 0, 100, 1.0, 100.0, "%", 37},
        {NK_RATIO, 1, 191, 0, 0, "", 11},
    };
    ShowPage();
    for (const EditConfig& c : configs) {
        Configure(m_pEdit, c);
        const QString strBefore = m_pEdit->text();
        Focus(m_pEdit);
        Focus(m_pOther);
        EXPECT_EQ(Commands(), 0u) << "kind " << c.nKind;
        EXPECT_EQ(m_pEdit->text(), strBefore) << "kind " << c.nKind;
        EXPECT_EQ(m_pEdit->GetValue(), c.nValue) << "kind " << c.nKind;
    }
}

TEST_F(NumEditWidget, EnterCommitsInPlaceOnce)
{
    Configure(m_pEdit, kBandFreq);
    ShowPage();
    Focus(m_pEdit);
    QTest::keyClicks(m_pEdit, "250");
    // Return commits without leaving the edit: one command with the new value, the focus stays and
    // the committed text is selected again.
    QTest::keyClick(m_pEdit, Qt::Key_Return);
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand().nValue, 250);
    EXPECT_TRUE(m_pEdit->hasFocus());
    EXPECT_EQ(m_pEdit->selectedText(), QStringLiteral("250"));
    // The page read the value, so leaving tells it nothing new.
    Focus(m_pOther);
    EXPECT_EQ(Commands(), 1u);
}

TEST_F(NumEditWidget, AHandlerThatMovesTheFocusDoesNotCommitTwice)
{
    Configure(m_pEdit, kBandFreq);
    ShowPage();
    Focus(m_pEdit);
    // This page does not read the value and bounces the focus through the edit, as a
    // message box shown from the handler would.
    bool bBounced = false;
    // Moves the focus from inside the first notification, into the edit and out again; the edit
    // must not treat that nested focus loss as a second commit.
    m_pPage->m_readValue = [&](UINT) {
        if (!bBounced) {
            bBounced = true;
            m_pEdit->setFocus();
            m_pOther->setFocus();
        }
        return 0;
    };
    QTest::keyClicks(m_pEdit, "35");
    // The first focus loss commits and calls the handler above; neither the bounce inside it nor
    // this leave may add a second command.
    Focus(m_pOther);
    EXPECT_TRUE(bBounced);
    EXPECT_EQ(Commands(), 1u);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("35"));
    EXPECT_FALSE(m_pEdit->IsHighlighted());
}

TEST_F(NumEditWidget, ClickNotifiesTakesTheFocusAndSelectsAll)
{
    // The linked slider shows its focus rectangle while the edit has the focus and hides it when
    // the edit loses it.
    CFakeSlider slider;
    Configure(m_pEdit, kBandFreq);
    m_pEdit->SetLinkedSlider(&slider);
    ShowPage();
    Focus(m_pOther);

    // (40, 9) lies inside the 80 × 18 edit; a click coming from another control notifies the page
    // with the unchanged value, takes the focus, selects all and highlights.
    QTest::mouseClick(m_pEdit, Qt::LeftButton, Qt::NoModifier, QPoint(40, 9));
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand().nId, kEditId);
    EXPECT_EQ(LastCommand().nValue, 1000);
    EXPECT_TRUE(m_pEdit->hasFocus());
    EXPECT_EQ(m_pEdit->selectedText(), QStringLiteral("1000"));
    EXPECT_TRUE(m_pEdit->IsHighlighted());
    EXPECT_TRUE(slider.m_bShown);

    // A second click tells the parent again and places the caret.
    QTest::mouseClick(m_pEdit, Qt::LeftButton, Qt::NoModifier, QPoint(40, 9));
    // A click on the already focused edit notifies again but clears the selection, leaving just a
    // caret.
    EXPECT_EQ(Commands(), 2u);
    EXPECT_FALSE(m_pEdit->hasSelectedText());

    // Leaving after only clicks sends no command, since nothing was typed.
    Focus(m_pOther);
    EXPECT_FALSE(slider.m_bShown);
    EXPECT_FALSE(m_pEdit->IsHighlighted());
    EXPECT_EQ(Commands(), 2u);
}

TEST_F(NumEditWidget, ClickOnALockedEditOnlyEndsEditing)
{
    auto* pLocked = MakeEdit(new CLockedEdit(m_pPage.get()), 4007, {20, 100, 80, 18});
    Configure(pLocked, kBandFreq);
    ShowPage();
    Focus(pLocked);
    // Locked only after it holds the focus, so the click below is the one that ends editing.
    pLocked->SetEditable(false);
    QTest::mouseClick(pLocked, Qt::LeftButton, Qt::NoModifier, QPoint(40, 9));
    // Lets the focus change caused by the click settle before it is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(pLocked->hasFocus());
    EXPECT_EQ(Commands(), 0u);
    // The light grey of a field whose click only ends editing.
    EXPECT_EQ(pLocked->TextColour(), QColor(200, 200, 200));
}

// A field that takes no input looks it: light grey text while it is disabled (the GEQ
// page's frequencies and Qs) or while a click only ends editing, whatever else holds; white
// while it takes input, a read-only one too (its knob steps it); black while highlighted.
// Checked on the colour the paint picks and on the pixels it draws over a dark page.
TEST_F(NumEditWidget, AFieldThatTakesNoInputLooksIt)
{
    // A dark window colour so that both white and light grey text stand apart from the page when
    // the drawn pixels are sampled.
    QPalette dark = m_pPage->palette();
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    m_pPage->setPalette(dark);
    ShowPage();
    const QColor white(255, 255, 255);
    const QColor grey(200, 200, 200);
    // One state per row: a setter applied to a new edit and the text colour the paint must pick
    // for it.
    struct Row
    {
        const char* pszState;
        std::function<void(CLockedEdit&)> set;
        QColor colour;
    };
    const Row rows[] = {
        {"enabled", [](CLockedEdit&) {}, white},
        {"disabled", [](CLockedEdit& e) { e.EnableWindow(FALSE); }, grey},
        {"read-only", [](CLockedEdit& e) { e.SetReadOnly(TRUE); }, white},
        {"clicks only end editing", [](CLockedEdit& e) { e.SetEditable(false); }, grey},
        {"disabled, highlighted",
         [](CLockedEdit& e) {
             e.EnableWindow(FALSE);
             e.SetHighlight(TRUE);
         },
         grey},
        {"disabled, drawn, enabled again",
         [](CLockedEdit& e) {
             // Drawing once while disabled must not leave the grey behind once the edit is enabled
             // again.
             e.EnableWindow(FALSE);
             (void)TextInk(e);
             e.EnableWindow(TRUE);
         },
         white},
        {"highlighted", [](CLockedEdit& e) { e.SetHighlight(TRUE); }, QColor(0, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszState);
        // A new edit per row with id 4007, deleted at the end of the loop, so no state carries
        // from one row to the next.
        auto* pEdit = MakeEdit(new CLockedEdit(m_pPage.get()), 4007, {20, 100, 80, 18});
        Configure(pEdit, kBandFreq);
        pEdit->show();
        row.set(*pEdit);
        EXPECT_EQ(pEdit->TextColour(), row.colour);
        // Under a highlight the light blue box differs from the page more than black text.
        if (!pEdit->IsHighlighted() || !pEdit->isEnabled()) {
            const QColor ink = TextInk(*pEdit);
            EXPECT_NEAR(ink.red(), row.colour.red(), 8);
            EXPECT_NEAR(ink.green(), row.colour.green(), 8);
            EXPECT_NEAR(ink.blue(), row.colour.blue(), 8);
        }
        delete pEdit;
    }
}

TEST_F(NumEditWidget, NonAsciiInputIsRefusedWhole)
{
    // Value 20 of the output gain shows the off word, here in Chinese after the language switch.
    Configure(m_pEdit, kOutputGain);
    m_pEdit->SetValue(20);
    g_bChineseUi = 1;
    m_pEdit->RefreshLanguage();
    ASSERT_EQ(m_pEdit->text(), QStringLiteral("关闭"));
    ShowPage();
    Focus(m_pEdit);
    // Caret to the end without a selection, so a refused key cannot be mistaken for one that
    // replaced selected text.
    m_pEdit->end(false);

    // A key press carrying a non-ASCII character: the text and the modified flag must stay as they
    // were.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("关"));
    QApplication::sendEvent(m_pEdit, &key);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("关闭"));
    EXPECT_FALSE(m_pEdit->GetModified());

    // An input-method commit mixing a non-ASCII sign with an ASCII digit is refused whole: the 1
    // does not get in either.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("°1"));
    QApplication::sendEvent(m_pEdit, &commit);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("关闭"));

    // A paste holding one non-ASCII character is likewise refused whole, not filtered down to the
    // 5.
    QGuiApplication::clipboard()->setText(QStringLiteral("5关"));
    m_pEdit->end(false);
    QTest::keyClick(m_pEdit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("关闭"));
    EXPECT_FALSE(m_pEdit->GetModified());

    // ASCII still goes in, over the off word.
    m_pEdit->selectAll();
    // Typed over the selected off word; -12 with scale 0.1 and offset 60 is value 480, the value
    // the page reads when the focus leaves.
    QTest::keyClicks(m_pEdit, "-12");
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("-12"));
    Focus(m_pOther);
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand().nValue, 480);
}

TEST_F(NumEditWidget, LanguageSwitchSwapsTheOffWordAndTheUnitWords)
{
    Configure(m_pEdit, kOutputGain);
    m_pEdit->SetValue(20);
    // English is the default after ResetModelState, so value 20 shows the English off word.
    ASSERT_EQ(m_pEdit->text(), QStringLiteral("OFF"));
    g_bChineseUi = 1;
    m_pEdit->RefreshLanguage();
    // RefreshLanguage swaps only the text; the stored value stays 20 both ways.
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("关闭"));
    EXPECT_EQ(m_pEdit->GetValue(), 20);
    g_bChineseUi = 0;
    m_pEdit->RefreshLanguage();
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("OFF"));
    EXPECT_EQ(m_pEdit->GetValue(), 20);

    // A shown number stays; delay edits take the other language's unit word.
    m_pEdit->SetValue(600);
    g_bChineseUi = 1;
    m_pEdit->RefreshLanguage();
    // A number is not translated: 600 still shows 0.0dB after the switch.
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("0.0dB"));
    // Configured while Chinese is on, so this delay edit takes the Chinese unit word from the
    // start; 48 samples show 1.000.
    Configure(m_pOther, {NK_DELAY_MS, 0, 960, 0, 0, "MS", 48});
    EXPECT_EQ(m_pOther->text(), QStringLiteral("1.000毫秒"));
    g_bChineseUi = 0;
    m_pOther->RefreshLanguage();
    EXPECT_EQ(m_pOther->text(), QStringLiteral("1.000MS"));
    EXPECT_EQ(m_pOther->GetValue(), 48);
}

TEST_F(NumEditWidget, RangeAndValueSettersKeepTheTextAsItWas)
{
    Configure(m_pEdit, {NK_FREQ_RANGE, 20, 20000, 0, 0, "", 1000});
    ASSERT_EQ(m_pEdit->text(), QStringLiteral("1000Hz"));
    // Setting a range resets the value to its minimum but leaves the text, so 1000Hz stays on
    // screen while GetValue returns 20.
    m_pEdit->SetRange(20, 20000);
    EXPECT_EQ(m_pEdit->GetValue(), 20);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("1000Hz"));
    m_pEdit->SetValue(500);
    // 20001 is above the range and leaves both the value 500 and its text as they were.
    m_pEdit->SetValue(20001);
    EXPECT_EQ(m_pEdit->GetValue(), 500);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("500Hz"));
    // Scale and offset only store.
    m_pEdit->SetScale(3.0);
    m_pEdit->SetOffset(7.0);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("500Hz"));
}

TEST_F(NumEditWidget, ShowWindowRemembersTheRequest)
{
    // SW_SHOWNA after a hide leaves the edit hidden; only SW_SHOW makes it visible.
    m_pEdit->ShowWindow(SW_HIDE);
    EXPECT_TRUE(m_pEdit->isHidden());
    m_pEdit->ShowWindow(SW_SHOWNA);
    EXPECT_TRUE(m_pEdit->isHidden());
    m_pEdit->ShowWindow(SW_SHOW);
    EXPECT_FALSE(m_pEdit->isHidden());
    // Someone else hid it: a repeated show repairs it.
    m_pEdit->hide();
    // A show request is applied again even when it repeats the last one, so a hide done directly
    // through Qt is undone.
    m_pEdit->ShowWindow(SW_SHOW);
    EXPECT_FALSE(m_pEdit->isHidden());
}

TEST_F(NumEditWidget, MixColumnEditsAreWhiteOnlyForTheCurrentOutput)
{
    // A column for output 3; edits under it with ids 2818 and 2880 are white only while
    // g_nCurOutput matches and grey (128) otherwise, while 2862 stays white either way.
    CStubMixColumn column;
    column.m_nOutput = 3;
    CNumEdit* pLevel = MakeEdit(new CNumEdit(&column), 2818, {0, 0, 40, 18});
    CNumEdit* pLast = MakeEdit(new CNumEdit(&column), 2880, {0, 20, 40, 18});
    CNumEdit* pNotALevel = MakeEdit(new CNumEdit(&column), 2862, {0, 40, 40, 18});
    // Same id as pLevel but parented to the page, which is no mix column.
    CNumEdit* pOrphan = MakeEdit(new CNumEdit(m_pPage.get()), 2818, {0, 0, 40, 18});
    const QColor white(255, 255, 255);
    const QColor grey(128, 128, 128);

    g_nCurOutput = 3;
    EXPECT_EQ(pLevel->TextColour(), white);
    EXPECT_EQ(pLast->TextColour(), white);
    g_nCurOutput = 4;
    EXPECT_EQ(pLevel->TextColour(), grey);
    EXPECT_EQ(pLast->TextColour(), grey);
    EXPECT_EQ(pNotALevel->TextColour(), white);
    // A source-level id under a parent that is no mix column draws white.
    EXPECT_EQ(pOrphan->TextColour(), white);
    // The highlight's black wins over the output check: pLevel was grey for output 4 before it.
    pLevel->SetHighlight(TRUE);
    EXPECT_EQ(pLevel->TextColour(), QColor(0, 0, 0));
}

// ---- the spin ------------------------------------------------------------------------

TEST_F(NumEditWidget, ArrowKeysStepFrequenciesAlongTheAxis)
{
    struct Case
    {
        int nStart;
        Qt::Key key;
        int nExpected;
    };
    // Up and down from 1000 give 1030 and 972, from 100 give 105 and 96; the ends hold at 20 and
    // 20000, and 19999 up lands on 20000.
    const Case cases[] = {
        {1000, Qt::Key_Up, 1030},   {1000, Qt::Key_Down, 972},    {100, Qt::Key_Up, 105},
        {100, Qt::Key_Down, 96},    {20, Qt::Key_Down, 20},       {20, Qt::Key_Up, 21},
        {20000, Qt::Key_Up, 20000}, {20000, Qt::Key_Down, 19585}, {19999, Qt::Key_Up, 20000},
    };
    // Kind before range, so the spin takes NK_FREQ_RANGE as its mode; it is hidden, and keys on
    // the buddy edit still step it.
    AttachSpin(new CNumSpin(m_pPage.get()), {NK_FREQ_RANGE, 20, 20000, 0, 0, "", 1000});
    m_pSpin->hide();
    ASSERT_EQ(m_pSpin->GetMode(), NK_FREQ_RANGE);
    for (const Case& c : cases) {
        m_pPage->m_commands.clear();
        m_pSpin->SetPos(c.nStart);
        // An arrow key on the buddy moves the spin, which writes the edit and sends one command
        // with the spin's id and its new position.
        QTest::keyClick(m_pEdit, c.key);
        EXPECT_EQ(m_pEdit->GetValue(), c.nExpected) << c.nStart;
        ASSERT_EQ(Commands(), 1u) << c.nStart;
        EXPECT_EQ(LastCommand().nId, kSpinId);
        EXPECT_EQ(LastCommand().nValue, c.nExpected) << c.nStart;
    }
}

TEST_F(NumEditWidget, SpinWithItsRangeSetBeforeTheKindStepsByOne)
{
    // Kind set after the range: the mode stays 0 and Up moves 1000 to 1001.
    AttachSpin(new CNumSpin(m_pPage.get()), kBandFreq, true);
    EXPECT_EQ(m_pSpin->GetMode(), 0);
    QTest::keyClick(m_pEdit, Qt::Key_Up);
    EXPECT_EQ(m_pEdit->GetValue(), 1001);
    // Typed text is where the next step starts.
    ShowPage();
    Focus(m_pEdit);
    // Typed but not committed; Down starts from the typed 2000, giving 1999 both in the text and
    // in the command.
    QTest::keyClicks(m_pEdit, "2000");
    QTest::keyClick(m_pEdit, Qt::Key_Down);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("1999"));
    EXPECT_EQ(LastCommand().nValue, 1999);
}

TEST_F(NumEditWidget, DistanceModeStepsWholeCentimetresAndInches)
{
    struct Case
    {
        const char* pszName;
        EditConfig config;
        std::vector<int> values;
        std::vector<const char*> texts;
    };
    // In ms mode each Up is one sample, 1/48 ms shown as 0.021; in cm and inch modes each Up jumps
    // to the next whole unit, so the sample counts go 1, 3 and 4, 7.
    const Case cases[] = {
        {"ms: one sample", {NK_DELAY_MS, 0, 960, 0, 0, "MS", 0}, {1, 2}, {"0.021MS", "0.042MS"}},
        {"cm: whole centimetres", {NK_DELAY_CM, 0, 960, 0, 0, "CM", 0}, {1, 3}, {"1CM", "2CM"}},
        {"inch: whole inches",
         {NK_DELAY_INCH, 0, 960, 0, 0, "INCH", 0},
         {4, 7},
         {"1INCH", "2INCH"}},
    };
    for (const Case& c : cases) {
        auto* pSpin = AttachSpin(new CNumSpin(m_pPage.get()), c.config);
        pSpin->SetMode(CNumSpin::MODE_DISTANCE);
        m_pPage->m_commands.clear();
        m_pPage->m_deltas.clear();
        for (size_t k = 0; k < c.values.size(); ++k) {
            QTest::keyClick(m_pEdit, Qt::Key_Up);
            EXPECT_EQ(m_pEdit->GetValue(), c.values[k]) << c.pszName;
            EXPECT_EQ(m_pEdit->text(), QString::fromUtf8(c.texts[k])) << c.pszName;
        }
        // Events are processed before counting so any queued delta has arrived; each Up gives one
        // command and one delta of +1 from the spin id.
        QCoreApplication::processEvents();
        EXPECT_EQ(Commands(), c.values.size()) << c.pszName;
        ASSERT_EQ(m_pPage->m_deltas.size(), c.values.size()) << c.pszName;
        EXPECT_EQ(m_pPage->m_deltas[0], (std::pair<WPARAM, LPARAM>(kSpinId, 1))) << c.pszName;
        QTest::keyClick(m_pEdit, Qt::Key_Down);
        QCoreApplication::processEvents();
        // Down gives a delta of -1.
        EXPECT_EQ(m_pPage->m_deltas.back().second, -1) << c.pszName;
        // The spin is deleted and m_pSpin cleared so the read callback never touches it in the
        // next case.
        delete pSpin;
        m_pSpin = nullptr;
    }
}

TEST_F(NumEditWidget, RatioStepsByOneUpToTenAndByFiveAbove)
{
    struct Case
    {
        int nStart;
        Qt::Key key;
        int nExpected;
    };
    // By one up to ten: 10 goes to 11 and down to 9; above ten by five: 11 up is 16, 15 down is
    // 10; 0 stays at the bottom and 190 up stops at the maximum 191.
    const Case cases[] = {{10, Qt::Key_Up, 11},  {11, Qt::Key_Up, 16}, {15, Qt::Key_Down, 10},
                          {10, Qt::Key_Down, 9}, {0, Qt::Key_Down, 0}, {190, Qt::Key_Up, 191}};
    AttachSpin(new CNumSpin(m_pPage.get()), {NK_RATIO, 0, 191, 0, 0, "", 1});
    ASSERT_EQ(m_pSpin->GetMode(), CNumSpin::MODE_RATIO);
    for (const Case& c : cases) {
        m_pSpin->SetPos(c.nStart);
        QTest::keyClick(m_pEdit, c.key);
        EXPECT_EQ(m_pSpin->GetPos(), c.nExpected) << c.nStart;
    }
}

TEST_F(NumEditWidget, SetPosOutsideTheRangeReportsAndClamps)
{
    struct Box
    {
        QString strText;
        int nValue;
    };
    std::vector<Box> boxes;
    // Replaces the message box with a recorder answering IDOK; the previous handler is put back
    // before the assertions, so a failing ASSERT cannot return with the recorder still installed.
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&](const QString& strText, UINT, int nValue) {
            boxes.push_back({strText, nValue});
            return IDOK;
        });
    AttachSpin(new CNumSpin(m_pPage.get()), kBandFreq);
    // 20001 is above and, after the switch to Chinese, 10 is below the 20..20000 range; each call
    // shows one box in the current language and clamps, leaving 20, with no command sent.
    m_pSpin->SetPos(20001);
    g_bChineseUi = 1;
    m_pSpin->SetPos(10);
    SetMessageBoxHandler(previous);

    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].strText, QStringLiteral("Set Pos Error!"));
    EXPECT_EQ(boxes[0].nValue, -3);
    EXPECT_EQ(boxes[1].strText, QStringLiteral("设定Pos错误!"));
    EXPECT_EQ(boxes[1].nValue, -2);
    EXPECT_EQ(m_pSpin->GetPos(), 20);
    EXPECT_EQ(Commands(), 0u);
}

// A refresh of many spins from loaded data: inside a batch the spins clamp silently and
// the outermost batch shows one box at its end (none when it is silent or nothing was
// clamped); inner batches join it.
TEST_F(NumEditWidget, SetPosErrorsInsideABatchGiveOneBoxAtTheOutermostEnd)
{
    std::vector<std::pair<QString, int>> boxes;
    const MessageBoxHandler previous =
        SetMessageBoxHandler([&](const QString& strText, UINT, int nValue) {
            boxes.emplace_back(strText, nValue);
            return IDOK;
        });
    // A dB spin over 80..320; each case's last position decides what the spin holds after the
    // batch.
    AttachSpin(new CNumSpin(m_pPage.get()), {NK_DB, 80, 320, 0.1, 20.0, "", 200});
    struct Case
    {
        const char* pszName;
        CSetPosErrorBatch::Mode outer;
        std::vector<int> positions; // the last one stays in the spin
        size_t nBoxes;
        int nShown;
    };
    // 350, 30, 400 and 321 fall outside 80..320 yet give one box and leave 320, the last clamped;
    // all inside give none; a silent outer batch gives none although 350 and 10 clamp, leaving 80.
    const Case cases[] = {
        {"five beyond the range", CSetPosErrorBatch::Report, {350, 350, 30, 400, 321}, 1, 320},
        {"all inside", CSetPosErrorBatch::Report, {80, 320, 250}, 0, 250},
        {"silent", CSetPosErrorBatch::Silent, {350, 10}, 0, 80},
    };
    for (const Case& c : cases) {
        boxes.clear();
        {
            CSetPosErrorBatch batch(c.outer);
            for (size_t i = 0; i < c.positions.size(); ++i) {
                // Every other position through a nested batch, which must not report.
                std::optional<CSetPosErrorBatch> inner;
                // The optional lives for one iteration, so each inner batch opens and closes
                // around a single SetPos while the outer one stays open.
                if (i % 2 == 1)
                    inner.emplace(CSetPosErrorBatch::Report);
                m_pSpin->SetPos(c.positions[i]);
            }
            // Nothing is shown while the outer batch is open; its end at the closing brace is
            // where any box appears.
            EXPECT_TRUE(boxes.empty()) << c.pszName;
        }
        EXPECT_EQ(boxes.size(), c.nBoxes) << c.pszName;
        EXPECT_EQ(m_pSpin->GetPos(), c.nShown) << c.pszName;
    }
    // Every batch has closed at its scope end, nested ones included.
    ASSERT_FALSE(CSetPosErrorBatch::IsOpen());
    g_bChineseUi = 1;
    boxes.clear();
    {
        // A default batch reports: one clamp is counted inside it and its end shows one box, the
        // same box the unbatched call after it shows at once.
        CSetPosErrorBatch batch;
        m_pSpin->SetPos(500);
        EXPECT_EQ(CSetPosErrorBatch::ClampedCount(), 1);
    }
    m_pSpin->SetPos(500); // no batch open: the box at once
    SetMessageBoxHandler(previous);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], std::make_pair(QStringLiteral("设定Pos错误!"), -2));
    EXPECT_EQ(boxes[1], boxes[0]);
}

TEST_F(NumEditWidget, HeldArrowTellsTheParentAtMostPerTickAndOnRelease)
{
    // Distance mode, yet a press on the up arrow moves one sample: the edit goes from 0 to 1 and
    // nobody is told until a tick or the release.
    auto* pSpin = new CHandSpin(m_pPage.get());
    AttachSpin(pSpin, {NK_DELAY_CM, 0, 960, 0, 0, "CM", 0});
    pSpin->SetMode(CNumSpin::MODE_DISTANCE);
    ShowPage();

    // A press on the up arrow moves one sample, even in distance mode; nobody is told yet.
    QTest::mousePress(pSpin, Qt::LeftButton, Qt::NoModifier, QPoint(8, 4));
    EXPECT_EQ(m_pEdit->GetValue(), 1);
    EXPECT_EQ(Commands(), 0u);
    // (8, 4) and (8, 20) fall in the upper and lower halves of the 16 × 24 spin. Repeats step
    // silently; one tick sends the pending 3, and a second tick with nothing new sends nothing.
    pSpin->AutoRepeat(1);
    pSpin->AutoRepeat(1);
    EXPECT_EQ(m_pEdit->GetValue(), 3);
    EXPECT_EQ(Commands(), 0u);
    pSpin->NotifyTimer();
    ASSERT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand().nValue, 3);
    pSpin->NotifyTimer();
    EXPECT_EQ(Commands(), 1u);
    pSpin->AutoRepeat(1);
    // The release sends the value reached since the last tick, 4.
    QTest::mouseRelease(pSpin, Qt::LeftButton, Qt::NoModifier, QPoint(8, 4));
    ASSERT_EQ(Commands(), 2u);
    EXPECT_EQ(LastCommand().nValue, 4);
    // Nothing pending: the next tick or release says nothing; held steps post no delta.
    pSpin->NotifyTimer();
    // Held steps post no WM_SPIN_DELTA, unlike the key steps in distance mode.
    QCoreApplication::processEvents();
    EXPECT_EQ(Commands(), 2u);
    EXPECT_TRUE(m_pPage->m_deltas.empty());

    // The down arrow, pressed and released at once.
    QTest::mouseClick(pSpin, Qt::LeftButton, Qt::NoModifier, QPoint(8, 20));
    // A click on the lower half steps down to 3 and, pressed and released together, sends one
    // command.
    EXPECT_EQ(m_pEdit->GetValue(), 3);
    EXPECT_EQ(Commands(), 3u);
}

// A held arrow steps only while the button is down: when its release cannot come (the
// button went up elsewhere, the spin was hidden), the steps stop as on a release and the
// parent hears the last one.
TEST_F(NumEditWidget, AHeldArrowLetsGoWhenItsReleaseCannotCome)
{
    auto* pSpin = new CHandSpin(m_pPage.get());
    AttachSpin(pSpin, {NK_INT, 0, 960, 0, 0, "", 0});
    ShowPage();
    // Two ways the release can fail to arrive: a move reporting no button down, and hiding the
    // spin.
    const std::function<void()> endings[] = {
        [&] {
            QMouseEvent move(QEvent::MouseMove, QPointF(8, 4), pSpin->mapToGlobal(QPointF(8, 4)),
                             Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(pSpin, &move);
        },
        [&] { pSpin->hide(); },
    };
    for (const auto& end : endings) {
        pSpin->show();
        const std::size_t nBefore = Commands();
        QTest::mousePress(pSpin, Qt::LeftButton, Qt::NoModifier, QPoint(8, 4));
        // One step while held, so nHeld is the value the ending must report.
        pSpin->AutoRepeat(1);
        ASSERT_TRUE(pSpin->Held());
        const int nHeld = m_pEdit->GetValue();
        end();
        EXPECT_FALSE(pSpin->Held());
        ASSERT_EQ(Commands(), nBefore + 1);
        EXPECT_EQ(LastCommand().nValue, nHeld);
        // Waits long enough for a repeat to have fired had the hold not ended; the value must not
        // move.
        KeepRunning(2000); // the repeat's first delay is well inside this
        EXPECT_EQ(m_pEdit->GetValue(), nHeld);
        // A late release after the hold has ended adds no step.
        QTest::mouseRelease(pSpin, Qt::LeftButton, Qt::NoModifier, QPoint(8, 4));
        EXPECT_EQ(m_pEdit->GetValue(), nHeld);
    }
}

TEST_F(NumEditWidget, SpinIgnoresALockedBuddy)
{
    auto* pLocked = MakeEdit(new CLockedEdit(m_pPage.get()), 4007, {20, 100, 80, 18});
    auto* pSpin = new CNumSpin(m_pPage.get());
    pSpin->SetBuddy(pLocked);
    pLocked->SetKind(NK_INT);
    pSpin->SetRange32(0, 100);
    pSpin->SetPos(50);
    pLocked->SetEditable(false);
    // Arrow keys on a locked buddy are ignored: no step and no command.
    QTest::keyClick(pLocked, Qt::Key_Up);
    EXPECT_EQ(pLocked->GetValue(), 50);
    EXPECT_EQ(Commands(), 0u);
    // The knob's step does not ask.
    pSpin->ApplyDelta(1);
    EXPECT_EQ(pLocked->GetValue(), 51);
    EXPECT_EQ(Commands(), 1u);
}

// ---- the knob ------------------------------------------------------------------------

class KnobWidget : public NumEditWidget
{
protected:
    // Widens the edit to 110 pixels, creates its knob and drives it through a hidden spin in mode
    // 0, so each knob step is one; the edit is read-only and the focus starts on the other edit,
    // leaving the knob inactive.
    void SetUp() override
    {
        NumEditWidget::SetUp();
        m_pEdit->setGeometry(20, 20, 110, 20);
        m_pEdit->CreateKnob(kKnobId);
        AttachSpin(new CNumSpin(m_pPage.get()), kBandFreq, true);
        m_pSpin->hide();
        m_pEdit->AttachKnob(kKnobId, m_pSpin);
        m_pEdit->SetReadOnly(true);
        m_pKnob = m_pEdit->GetKnob();
        ShowPage();
        Focus(m_pOther);
    }

    void Move(const QPoint& pt)
    {
        // Carries m_buttons as the held buttons, so a move can report the left button down once a
        // case sets it.
        QMouseEvent move(QEvent::MouseMove, pt, m_pKnob->mapToGlobal(pt), Qt::NoButton, m_buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(m_pKnob, &move);
    }

    // x = 100 lies in the up zone and x = 5 in the down zone of the 110-pixel knob.
    const QPoint kUp{100, 10};
    const QPoint kDown{5, 10};
    Qt::MouseButtons m_buttons = Qt::NoButton;
    CSpinBtn* m_pKnob = nullptr;
};

TEST_F(KnobWidget, ZonesSplitTheWidthBy5Point5)
{
    // The knob takes the edit's width; 110 / 5.5 = 20, so x below 20 is down, x from 90 = 110 − 20
    // is up, the rest middle, and points outside clamp to the nearer end zone.
    ASSERT_EQ(m_pKnob->width(), 110);
    EXPECT_FALSE(m_pKnob->isHidden());
    EXPECT_EQ(m_pKnob->text(), QStringLiteral("1000"));
    struct Case
    {
        int x;
        int nZone;
    };
    const Case cases[] = {{0, CSpinBtn::ZONE_DOWN},    {19, CSpinBtn::ZONE_DOWN},
                          {20, CSpinBtn::ZONE_MIDDLE}, {89, CSpinBtn::ZONE_MIDDLE},
                          {90, CSpinBtn::ZONE_UP},     {109, CSpinBtn::ZONE_UP},
                          {-30, CSpinBtn::ZONE_DOWN},  {500, CSpinBtn::ZONE_UP}};
    for (const Case& c : cases)
        EXPECT_EQ(m_pKnob->ZoneAt(QPoint(c.x, 10)), c.nZone) << c.x;
}

TEST_F(KnobWidget, InactiveKnobShowsTheIdleLookWhateverTheMouseDoes)
{
    // With the edit unfocused the knob is inactive and a hover leaves no zone; focusing the edit
    // activates it in the middle look, and only then does a hover light the up zone.
    Move(kUp);
    EXPECT_EQ(m_pKnob->GetZone(), CSpinBtn::ZONE_NONE);
    Focus(m_pEdit);
    EXPECT_TRUE(m_pKnob->IsActive());
    EXPECT_EQ(m_pKnob->GetZone(), CSpinBtn::ZONE_MIDDLE);
    Move(kUp);
    EXPECT_EQ(m_pKnob->GetZone(), CSpinBtn::ZONE_UP);
    Focus(m_pOther);
    EXPECT_FALSE(m_pKnob->IsActive());
    EXPECT_EQ(m_pKnob->GetZone(), CSpinBtn::ZONE_NONE);
}

TEST_F(KnobWidget, SingleClickDoesNothingDoubleClickStepsOnce)
{
    // The first click gives the edit the focus (and tells the page), the knob turns active.
    QTest::mouseClick(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    // Lets the focus change settle; the click alone must not step.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_pEdit->hasFocus());
    EXPECT_TRUE(m_pKnob->IsActive());
    EXPECT_EQ(m_pEdit->GetValue(), 1000);
    EXPECT_EQ(Commands(), 1u);
    EXPECT_EQ(LastCommand().nId, kEditId);

    // The second press of a double click, then the double click itself.
    QTest::mousePress(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    // Press, double click and release as a real double click delivers them; exactly one spin
    // command with 1001 must result.
    QTest::mouseDClick(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    QTest::mouseRelease(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pEdit->GetValue(), 1001);
    EXPECT_EQ(m_pEdit->text(), QStringLiteral("1001"));
    EXPECT_EQ(m_pKnob->text(), QStringLiteral("1001"));
    const auto& commands = m_pPage->m_commands;
    EXPECT_EQ(std::count_if(commands.begin(), commands.end(),
                            [](const auto& c) { return c.nId == kSpinId && c.nValue == 1001; }),
              1);

    // A double click on the down zone steps back to 1000.
    QTest::mouseDClick(m_pKnob, Qt::LeftButton, Qt::NoModifier, kDown);
    EXPECT_EQ(m_pEdit->GetValue(), 1000);
}

TEST_F(KnobWidget, HoldStepsAfterTheHoverAndStopsOnReleaseOrLeave)
{
    Focus(m_pEdit);
    // Steps begin only once the pointer hovers over the zone with the button down; the wait allows
    // up to five seconds for three steps.
    QTest::mousePress(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    m_buttons = Qt::LeftButton;
    Move(kUp);
    ASSERT_TRUE(WaitFor([&] { return m_pEdit->GetValue() >= 1003; }, 5000));
    QTest::mouseRelease(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    const int nAfterRelease = m_pEdit->GetValue();
    // Three seconds after the release the value must not have moved.
    KeepRunning(3000);
    EXPECT_EQ(m_pEdit->GetValue(), nAfterRelease);

    // Held on the down zone, then the pointer leaves: the middle look, no more steps.
    QTest::mousePress(m_pKnob, Qt::LeftButton, Qt::NoModifier, kDown);
    Move(kDown);
    ASSERT_TRUE(WaitFor([&] { return m_pEdit->GetValue() < nAfterRelease; }, 5000));
    // A leave while held ends the press and falls back to the middle look; no further steps
    // follow.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pKnob, &leave);
    EXPECT_FALSE(m_pKnob->IsPressed());
    EXPECT_EQ(m_pKnob->GetZone(), CSpinBtn::ZONE_MIDDLE);
    const int nAfterLeave = m_pEdit->GetValue();
    KeepRunning(3000);
    EXPECT_EQ(m_pEdit->GetValue(), nAfterLeave);
    QTest::mouseRelease(m_pKnob, Qt::LeftButton, Qt::NoModifier, kDown);
}

TEST_F(KnobWidget, WheelNeverChangesTheValue)
{
    // Wheel deltas of both signs and a half notch, sent at the up zone.
    const auto roll = [&] {
        for (int nDelta : {120, 240, -120, 60}) {
            QWheelEvent wheel(kUp, m_pKnob->mapToGlobal(kUp), QPoint(), QPoint(0, nDelta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(m_pKnob, &wheel);
        }
    };
    // Focused (the press took the focus; the edit has not taken it back yet) and not.
    QTest::mousePress(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    // The press gave the knob the focus until the edit takes it back.
    ASSERT_TRUE(m_pKnob->hasFocus());
    roll();
    QTest::mouseRelease(m_pKnob, Qt::LeftButton, Qt::NoModifier, kUp);
    QCoreApplication::processEvents();
    // After the release the knob is active but no longer focused; the wheel is tried in that state
    // too.
    ASSERT_TRUE(m_pKnob->IsActive());
    roll();
    EXPECT_EQ(m_pEdit->GetValue(), 1000);
}

TEST(KnobSkins, EachZoneLightsItsOwnPart)
{
    // Two skin sets, each four images in a row: idle, down zone, middle and up zone.
    for (UINT nFirst : {800u, 804u}) {
        const QImage idle = CSkinCatalogue::Image(nFirst);
        const QImage down = CSkinCatalogue::Image(nFirst + 1);
        const QImage middle = CSkinCatalogue::Image(nFirst + 2);
        const QImage up = CSkinCatalogue::Image(nFirst + 3);
        ASSERT_TRUE(CSkinCatalogue::Exists(nFirst + 3));
        ASSERT_EQ(up.size(), idle.size());
        // Sampled at mid height, 3 pixels in from the left edge and 4 from the right.
        const QPoint left(3, idle.height() / 2);
        const QPoint right(idle.width() - 4, idle.height() / 2);
        // Against the middle image, down lights only the left part and up only the right; idle
        // differs from middle.
        EXPECT_NE(down.pixel(left), middle.pixel(left)) << nFirst;
        EXPECT_EQ(down.pixel(right), middle.pixel(right)) << nFirst;
        EXPECT_NE(up.pixel(right), middle.pixel(right)) << nFirst;
        EXPECT_EQ(up.pixel(left), middle.pixel(left)) << nFirst;
        EXPECT_NE(idle, middle) << nFirst;
    }
}

} // namespace

// The 30-pixel edit's text room is its contents width less 4; every value must fit, at a pixel
// size of at least 8, and a text that already fits in the page's font keeps that font exactly.
TEST_F(NumEditWidget, ATextWiderThanTheEditIsFittedAndAShortOneKeepsThePagesFont)
{
    // A band's frequency edit: 30 pixels wide, the page's 12-pixel font.
    QFont given = m_pEdit->font();
    given.setPixelSize(12);
    m_pEdit->setFont(given);
    m_pEdit->setGeometry(20, 20, 30, 14);
    Configure(m_pEdit, kBandFreq);
    const auto room = [&] { return m_pEdit->contentsRect().width() - 4; };
    const auto width = [&] {
        return QFontMetricsF(m_pEdit->font()).horizontalAdvance(m_pEdit->text());
    };
    for (int nValue : {20, 1000, 10000, 20000, 12500, 40}) {
        SCOPED_TRACE(nValue);
        m_pEdit->SetValue(nValue);
        EXPECT_EQ(m_pEdit->text(), QString::number(nValue));
        EXPECT_LE(width(), room());
        EXPECT_GE(m_pEdit->font().pixelSize(), 8);
        if (QFontMetricsF(given).horizontalAdvance(m_pEdit->text()) <= room()) {
            EXPECT_EQ(m_pEdit->font(), given);
        }
    }
    // A font the page gives later is the one fitted from then on.
    QFont larger = given;
    larger.setPixelSize(14);
    m_pEdit->setFont(larger);
    // After the page sets a 14-pixel font, a short text keeps that font: it becomes the base for
    // later fitting.
    m_pEdit->SetValue(20);
    EXPECT_EQ(m_pEdit->font(), larger);
}
