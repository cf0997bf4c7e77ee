// The input EQ page offscreen with the real model and a recording view: band edits from the
// fields, buttons and graph, the keyboard ring, the two layouts, the channels without a
// music input, the faders' binding, the selectors, the confirmed EQ commands, the
// input-EQ-disabled flag and the program-wide pointers.
#include "InputEqPageFixture.h"
#include "model/image/FreqTables.h"
#include "model/image/ProgramTexts.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CDialogTemplates.h"
#include "res/WinResTypes.h"

#include <QPushButton>
#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

namespace {

constexpr LPARAM kVkLeft = 0x25;
constexpr LPARAM kVkRight = 0x27;

// ---- bands

class InputEqPageBands : public InputEqPageFixture
{
};

// Committing 0.0 dB bypasses a band; its bypass button keeps a 0 dB band bypassed; a
// bypassed band shows 0.0 and fader 200 whatever its gain, and un-bypassing shows the gain
// again in the edit, the spin and the fader.
TEST_F(InputEqPageBands, ZeroGainBypassesAndUnbypassingShowsTheStoredGain)
{
    Load([&] {
        Input(0).SetGeqMode(0);
        Band(2).SetGainPos(230);
        Band(3).SetGainPos(260);
    });
    Page().LoadInput();
    ASSERT_TRUE(ShowActive(&Page()));
    ASSERT_FALSE(Band(2).IsBypassed());

    Type(GainEdit(2), QStringLiteral("0"));
    EXPECT_TRUE(Band(2).IsBypassed());
    EXPECT_TRUE(Page().Bypass(2).GetCheck());
    EXPECT_EQ(GainEdit(2).text(), QStringLiteral("0.0"));

    ClickOn(IDC_IN_BAND_BYPASS + 2);
    EXPECT_TRUE(Band(2).IsBypassed()) << "a 0 dB band stays bypassed";
    EXPECT_TRUE(Page().Bypass(2).GetCheck());

    ClickOn(IDC_IN_BAND_BYPASS + 3);
    EXPECT_TRUE(Band(3).IsBypassed());
    EXPECT_DOUBLE_EQ(Band(3).GetGain(), 6.0);
    EXPECT_EQ(GainEdit(3).text(), QStringLiteral("0.0"));
    EXPECT_EQ(GainSpin(3).GetPos(), 200);
    EXPECT_EQ(Page().Fader(3).GetValue(), 200);

    ClickOn(IDC_IN_BAND_BYPASS + 3);
    EXPECT_FALSE(Band(3).IsBypassed());
    EXPECT_FALSE(Page().Bypass(3).GetCheck());
    EXPECT_EQ(GainEdit(3).text(), QStringLiteral("6.0"));
    EXPECT_EQ(GainSpin(3).GetPos(), 260);
    EXPECT_EQ(Page().Fader(3).GetValue(), 260);
    EXPECT_TRUE(GainEdit(3).hasFocus());
    EXPECT_EQ(Page().LitLabel(), &Page().Label(3));
    // The fields, the fader and the spin steps reach the same band.
    Page().Fader(3).SetValue(280);
    Page().SendMessage(WM_SLIDER_MOVED, IDC_IN_BAND_FADER + 3, 0);
    EXPECT_EQ(Band(3).GetGainPos(), 280);
    EXPECT_EQ(GainSpin(3).GetPos(), 280);
    Type(FreqEdit(4), QStringLiteral("2500"));
    EXPECT_EQ(Band(4).GetFreq(), 2500);
    Type(QEdit(4), QStringLiteral("1.414"));
    EXPECT_EQ(QEdit(4).text(), QStringLiteral("1.414"));
    EXPECT_EQ(Band(4).GetBandwidthIndex(), Page().Spin(CInPutDlg::EDIT_Q, 4).GetPos());
}

// Gains of +18 dB (beyond the fields' +12) load clamped with one message; a graph tick on
// one of them clamps without one; the model keeps its values.
TEST_F(InputEqPageBands, GainsBeyondTheFieldsLoadClampedWithOneMessage)
{
    Load([&] {
        for (int b = 0; b < 5; ++b)
            Band(b).SetGainPos(380);
    });
    Page().LoadInput();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Set Pos Error!"));
    for (int b = 0; b < 5; ++b) {
        EXPECT_EQ(GainSpin(b).GetPos(), CInPutDlg::GAIN_POS_MAX) << b;
        EXPECT_EQ(Band(b).GetGainPos(), 380) << b;
    }
    m_boxes.clear();
    Page().SendMessage(WM_EQ_BAND_CHANGED, 1, 0);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(GainSpin(1).GetPos(), CInPutDlg::GAIN_POS_MAX);
    EXPECT_EQ(Band(1).GetGainPos(), 380);
}

// The graph's messages: another input's, and band indices above 30, change nothing; the
// shown input's band shows in its fields; the focus message marks the band.
TEST_F(InputEqPageBands, GraphMessagesFollowTheShownInputOnly)
{
    Load([&] { Band(5).SetGainPos(240); });
    const QString strBefore = GainEdit(5).text();
    Page().SendMessage(WM_EQ_BAND_CHANGED, 5, 1);
    Page().SendMessage(WM_EQ_BAND_CHANGED, 31, 0);
    Page().SendMessage(WM_EQ_BAND_CHANGED, 400, 0);
    Page().SendMessage(WM_EQ_BAND_FOCUS, 5, 2);
    Page().SendMessage(WM_EQ_BAND_FOCUS, 31, 0);
    EXPECT_EQ(GainEdit(5).text(), strBefore);
    EXPECT_EQ(Page().LitLabel(), nullptr);
    EXPECT_EQ(Page().LitEdit(), nullptr);

    Page().SendMessage(WM_EQ_BAND_CHANGED, 5, 0);
    EXPECT_EQ(GainEdit(5).text(), QStringLiteral("4.0"));
    EXPECT_EQ(Page().Fader(5).GetValue(), 240);
    EXPECT_EQ(Page().LitLabel(), &Page().Label(5));

    ASSERT_TRUE(ShowActive(&Page()));
    Page().SendMessage(WM_EQ_BAND_FOCUS, 12, 0);
    EXPECT_TRUE(GainEdit(12).hasFocus());
    EXPECT_EQ(Page().LitEdit(), &GainEdit(12));
    EXPECT_EQ(Page().Label(12).GetTextColor(), CInPutDlg::LABEL_RED);
    EXPECT_EQ(Page().Label(5).GetTextColor(), CInPutDlg::LABEL_BLACK);
}

// A band point dragged on the graph with the mouse: its fields and fader follow it, and
// once the button is up the gain edit takes the focus.
TEST_F(InputEqPageBands, DraggingABandPointMovesItsFieldsAndFader)
{
    Load([&] { Band(4).SetGainPos(240); });
    Page().LoadInput();
    ASSERT_TRUE(ShowActive(&Page()));
    CFStatic& graph = *Page().Graph();
    const CRect& rc = Band(4).GetMarkerRect();
    const QPoint ptStart((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    MoveTo(&graph, ptStart);
    LeftDown(&graph, ptStart);
    for (int dy = 4; dy <= 24; dy += 4)
        MoveTo(&graph, ptStart - QPoint(0, dy), Qt::LeftButton);
    LeftUp(&graph, ptStart - QPoint(0, 24));
    ASSERT_GT(Band(4).GetGainPos(), 240) << "the drag raised the band";
    ASSERT_TRUE(WaitFor([&] { return GainEdit(4).hasFocus(); }, 2000));
    EXPECT_EQ(GainSpin(4).GetPos(), std::min(Band(4).GetGainPos(), CInPutDlg::GAIN_POS_MAX));
    EXPECT_EQ(Page().Fader(4).GetValue(), Band(4).GetGainPos());
    EXPECT_FALSE(graph.m_bMouseReleased) << "the page took the release";
}

// ---- keyboard

class InputEqPageKeys : public InputEqPageFixture
{
protected:
    void Mode(bool bGeq)
    {
        Load([&] { Input(0).SetGeqMode(bGeq ? 1 : 0); });
        Page().LoadInput();
    }
    UINT FocusId() const
    {
        QWidget* pFocus = QApplication::focusWidget();
        return pFocus != nullptr ? CDialogBuilder::GetDlgCtrlId(pFocus) : 0;
    }
};

// The ring of the band fields, driven by the messages and by the keys themselves.
TEST_F(InputEqPageKeys, TheBandFieldsRing)
{
    ASSERT_TRUE(ShowActive(&Page()));
    struct Row
    {
        bool bGeq;
        UINT nMsg; // WM_EDIT_ARROW_NAV, WM_EDIT_ENTER_NAV, or 0 for a key
        int nKey;  // with nMsg 0
        LPARAM lParam;
        UINT nFrom, nTo;
    };
    const Row rows[] = {
        {false, WM_EDIT_ARROW_NAV, 0, kVkLeft, 3550, 3664},
        {false, WM_EDIT_ARROW_NAV, 0, kVkRight, 3664, 3550},
        {false, WM_EDIT_ARROW_NAV, 0, kVkLeft, 3600, 3564},
        {false, WM_EDIT_ARROW_NAV, 0, kVkRight, 3564, 3600},
        {false, WM_EDIT_ARROW_NAV, 0, kVkRight, 3614, 3650},
        {false, WM_EDIT_ENTER_NAV, 0, 0, 3664, 3550},
        {false, 0, Qt::Key_Return, 0, 3664, 3550},
        {false, 0, Qt::Key_Return, 0, 3552, 3602},
        {false, 0, Qt::Key_Return, 0, 3602, 3652},
        {false, 0, Qt::Key_Return, 0, 3652, 3553},
        {false, 0, Qt::Key_Tab, 0, 3552, 3553},
        {false, 0, Qt::Key_Tab, 0, 3664, 3550},
        {true, WM_EDIT_ARROW_NAV, 0, kVkRight, 3664, 3650},
        {true, WM_EDIT_ARROW_NAV, 0, kVkLeft, 3650, 3664},
        {true, 0, Qt::Key_Return, 0, 3652, 3653},
        {true, 0, Qt::Key_Return, 0, 3664, 3650},
        {true, 0, Qt::Key_Tab, 0, 3657, 3658},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << (row.bGeq ? "GEQ " : "PEQ ") << row.nFrom << " -> " << row.nTo);
        Mode(row.bGeq);
        auto* pFrom = qobject_cast<CNumEdit*>(Page().ControlOf(row.nFrom));
        ASSERT_NE(pFrom, nullptr);
        pFrom->setFocus(Qt::OtherFocusReason);
        Pump();
        ASSERT_EQ(FocusId(), row.nFrom);
        if (row.nMsg != 0)
            Page().PostMessage(row.nMsg, row.nFrom, row.lParam);
        else
            QTest::keyClick(pFrom, static_cast<Qt::Key>(row.nKey));
        Pump();
        EXPECT_EQ(FocusId(), row.nTo);
        const int nBand = static_cast<int>((row.nTo - IDC_IN_BAND_FREQ) % 50);
        EXPECT_EQ(Page().LitLabel(), &Page().Label(nBand));
    }
}

// Enter on a button presses nothing, Tab there walks nowhere, Esc gives the page the focus;
// a typed value is committed by the walk.
TEST_F(InputEqPageKeys, KeysElsewhereAndTheWalksCommit)
{
    Mode(false);
    ASSERT_TRUE(ShowActive(&Page()));
    for (UINT nId : {IDC_IN_ALL_BYPASS, IDC_IN_CHANNEL_FIRST + 2, IDC_IN_BAND_BYPASS + 1}) {
        QWidget* pButton = Page().ControlOf(nId);
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
            QTest::keyClick(pButton, key);
    }
    Pump();
    EXPECT_TRUE(m_host.m_commands.empty());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(g_byInputChannel, 0);

    FreqEdit(6).setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&FreqEdit(6), Qt::Key_Escape);
    Pump();
    EXPECT_TRUE(Page().hasFocus());

    FreqEdit(6).setFocus(Qt::OtherFocusReason);
    FreqEdit(6).selectAll();
    QTest::keyClicks(&FreqEdit(6), QStringLiteral("3150"));
    QTest::keyClick(&FreqEdit(6), Qt::Key_Return);
    Pump();
    EXPECT_EQ(Band(6).GetFreq(), 3150);
    EXPECT_EQ(FocusId(), IDC_IN_BAND_Q + 6);
}

// After a step, a pointer resting on the graph goes to its bottom-left corner; a pointer
// elsewhere stays.
TEST_F(InputEqPageKeys, ThePointerLeavesTheGraphAfterAStep)
{
    Mode(false);
    ASSERT_TRUE(ShowActive(&Page()));
    CFStatic& graph = *Page().Graph();
    const QPoint ptCorner = graph.mapToGlobal(QPoint(0, graph.height() - 1));
    QPoint ptPointer = graph.mapToGlobal(QPoint(300, 80));
    std::vector<QPoint> moves;
    Page().PointerSeam().pos = [&] { return ptPointer; };
    Page().PointerSeam().setPos = [&](const QPoint& pt) { moves.push_back(pt); };
    Page().SendMessage(WM_EDIT_ARROW_NAV, IDC_IN_BAND_FREQ + 2, kVkRight);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], ptCorner);

    ptPointer = graph.mapToGlobal(QPoint(-5, 80));
    Page().SendMessage(WM_EDIT_ARROW_NAV, IDC_IN_BAND_FREQ + 3, kVkRight);
    EXPECT_EQ(moves.size(), 1u);
}

// ---- layout

class InputEqPageLayout : public InputEqPageFixture
{
};

// PEQ shows the three fields and the 83-pixel faders under them; GEQ hides the frequency
// and Q fields, puts the gain fields on the frequency row and the 121-pixel faders from
// the Q row's top, and shows the gain row label.
TEST_F(InputEqPageLayout, PeqAndGeqLayouts)
{
    const CDialogBuilder page(IDD_INPUT_DLG);
    for (const bool bGeq : {false, true, false}) {
        SCOPED_TRACE(bGeq ? "GEQ" : "PEQ");
        Load([&] { Input(0).SetGeqMode(bGeq ? 1 : 0); });
        Page().LoadInput();
        EXPECT_EQ(Button(IDC_IN_EQ_MODE).GetCheck(), bGeq ? TRUE : FALSE);
        EXPECT_EQ(Page().ControlOf(IDC_IN_GAIN_ROW_LABEL)->isVisible(), bGeq);
        for (int b = 0; b < CInPutDlg::BANDS; ++b) {
            const UINT n = static_cast<UINT>(b);
            EXPECT_EQ(FreqEdit(b).isVisible(), !bGeq) << b;
            EXPECT_EQ(QEdit(b).isVisible(), !bGeq) << b;
            const QRect rcQ = page.ControlRect(IDC_IN_BAND_Q + n);
            const QPoint ptGain = bGeq ? page.ControlRect(IDC_IN_BAND_FREQ + n).topLeft()
                                       : page.ControlRect(IDC_IN_BAND_GAIN + n).topLeft();
            EXPECT_EQ(GainEdit(b).pos(), ptGain) << b;
            const QRect rcFader = Page().Fader(b).geometry();
            EXPECT_EQ(rcFader.height(), bGeq ? 121 : 83) << b;
            if (bGeq) {
                EXPECT_EQ(rcFader.top(), rcQ.top()) << b;
            } else {
                EXPECT_GT(rcFader.top(), GainEdit(b).geometry().bottom()) << b;
            }
            EXPECT_LT(rcFader.bottom(), Page().Bypass(b).geometry().top()) << b;
        }
    }
}

// The page has its background's size; the strip lies whole inside it, every shown control
// above the strip; the bypass buttons of bands 3 on sit by their faders.
TEST_F(InputEqPageLayout, SizesAndPlaces)
{
    EXPECT_EQ(Page().size(), QSize(CInPutDlg::PAGE_WIDTH, CInPutDlg::PAGE_HEIGHT));
    const QRect rcStrip = Page().Strip()->geometry();
    EXPECT_EQ(rcStrip, QRect(CInPutDlg::STRIP_X, CInPutDlg::STRIP_Y, 860, 175));
    EXPECT_TRUE(Page().rect().contains(rcStrip));
    for (QWidget* pChild : Page().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild == Page().Strip() || !pChild->isVisible())
            continue;
        EXPECT_LT(pChild->geometry().bottom(), CInPutDlg::STRIP_Y)
            << CDialogBuilder::GetDlgCtrlId(pChild);
    }
    for (int b = 2; b < CInPutDlg::BAND_SETS; ++b)
        EXPECT_EQ(Page().Bypass(b).x(), Page().Fader(b).x() + (b == 10 ? 18 : 17)) << b;
    // The sets of bands 16-31 stay hidden and disabled.
    for (int b = CInPutDlg::BANDS; b < CInPutDlg::BAND_SETS; ++b) {
        EXPECT_FALSE(FreqEdit(b).isVisible()) << b;
        EXPECT_FALSE(FreqEdit(b).isEnabled()) << b;
        EXPECT_FALSE(Page().Fader(b).isVisible()) << b;
    }
}

// Every owner-drawn button of both templates is the page's or the strip's own control.
TEST_F(InputEqPageLayout, EveryOwnerDrawnIdIsBoundToItsClass)
{
    const struct
    {
        UINT nIdd;
        QWidget* pWindow;
    } templates[] = {{IDD_INPUT_DLG, &Page()}, {IDD_INMODE_DLG, Page().Strip()}};
    for (const auto& t : templates) {
        for (const DlgControlDef& control : CDialogBuilder(t.nIdd).Template()->controls) {
            QWidget* pControl = CDialogBuilder::GetDlgItem(t.pWindow, control.nId);
            ASSERT_NE(pControl, nullptr) << control.nId;
            EXPECT_EQ(qobject_cast<QPushButton*>(pControl), nullptr)
                << "owner-drawn " << control.nId << " left a plain button";
            if (control.cls == DlgClass::Custom || (control.dwStyle & 0xF) == BS_OWNERDRAW) {
                EXPECT_NE(QString::fromLatin1(pControl->metaObject()->className()),
                          QStringLiteral("QWidget"))
                    << control.nId;
            }
        }
    }
}

// ---- channels without a music input

class InputEqPageNoInput : public InputEqPageFixture
{
protected:
    // What the page could reach: every music input's bands and mode, and the image.
    auto Snapshot()
    {
        std::vector<std::tuple<int, int, int, bool, int>> bands;
        for (int i = 0; i < 4; ++i) {
            for (int b = 0; b < CInPutDlg::BAND_SETS; ++b) {
                const CFilter& band = *Input(i).GetBand(b);
                bands.emplace_back(band.GetFreq(), band.GetBandwidthIndex(), band.GetGainPos(),
                                   band.IsBypassed(), Input(i).GetGeqMode());
            }
        }
        return std::pair(
            bands, std::vector<BYTE>(g_ParamImage.Data(), g_ParamImage.Data() + ParamImage::SIZE));
    }
};

// Channels 4, 5 (chosen with their buttons) and 6 (none): the band area, the graph and the
// EQ commands are disabled and blank, and no handler reaches a music input or the image.
TEST_F(InputEqPageNoInput, ChannelsWithoutAMusicInputTouchNothing)
{
    Load([&] { Band(2).SetGainPos(260); });
    Page().LoadInput();
    for (const int nChannel : {4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "channel " << nChannel);
        m_host.Clear();
        if (nChannel < 6) {
            ClickOn(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(nChannel));
            EXPECT_EQ(Items(), std::vector<int>{2}) << "the channel itself is still sent";
        } else {
            g_byInputChannel = 6;
            Page().Refresh(0);
        }
        ASSERT_EQ(Page().ShownInput(), nullptr);
        const auto before = Snapshot();
        for (int b = 0; b < CInPutDlg::BAND_SETS; ++b) {
            for (int nKind : {CInPutDlg::EDIT_FREQ, CInPutDlg::EDIT_Q, CInPutDlg::EDIT_GAIN}) {
                EXPECT_FALSE(Page().Edit(nKind, b).isEnabled()) << b;
                EXPECT_TRUE(Page().Edit(nKind, b).text().isEmpty()) << b;
            }
            EXPECT_FALSE(Page().Fader(b).IsInputEnabled()) << b;
            EXPECT_FALSE(Page().Bypass(b).isEnabled()) << b;
        }
        for (UINT nId : {IDC_IN_ALL_BYPASS, IDC_IN_RESET_EQ, IDC_IN_EQ_MODE})
            EXPECT_FALSE(Button(nId).isEnabled()) << nId;
        CFStatic& graph = *Page().Graph();
        EXPECT_FALSE(graph.isEnabled());
        EXPECT_TRUE(graph.BuildItems().curves.empty());
        EXPECT_TRUE(graph.BuildItems().labels.empty());

        // Every handler that would reach an input, Yes to every question.
        m_answers.assign(10, IDYES);
        for (int b : {0, 2, 14, 20}) {
            const UINT n = static_cast<UINT>(b);
            for (UINT nFirst :
                 {IDC_IN_BAND_FREQ, IDC_IN_BAND_Q, IDC_IN_BAND_GAIN, IDC_IN_BAND_FREQ_SPIN,
                  IDC_IN_BAND_Q_SPIN, IDC_IN_BAND_GAIN_SPIN, IDC_IN_BAND_BYPASS})
                Command(nFirst + n);
            EXPECT_EQ(Page().SendMessage(WM_SLIDER_MOVING, IDC_IN_BAND_FADER + n, 0), 1);
            EXPECT_EQ(Page().SendMessage(WM_SLIDER_MOVED, IDC_IN_BAND_FADER + n, 0), 1);
            Page().SendMessage(WM_EQ_BAND_CHANGED, n, nChannel);
            Page().SendMessage(WM_EQ_BAND_FOCUS, n, nChannel);
        }
        for (UINT nId : {IDC_IN_ALL_BYPASS, IDC_IN_RESET_EQ, IDC_IN_EQ_MODE})
            Command(nId);
        Page().ApplyInputEqDisabled();
        Page().StartNavigation();
        Pump();
        EXPECT_FALSE(GainEdit(2).isEnabled()) << "clearing the flag enables no band area";
        EXPECT_TRUE(before == Snapshot());
        EXPECT_TRUE(m_host.m_inputBlocks.empty());
        EXPECT_TRUE(m_host.m_eqResets.empty());
        EXPECT_TRUE(m_boxes.empty());
        m_answers.clear();
    }

    // Back on a music input everything is there again.
    ClickOn(IDC_IN_CHANNEL_FIRST + 0);
    EXPECT_EQ(Page().ShownInput(), &Input(0));
    EXPECT_TRUE(GainEdit(2).isEnabled());
    EXPECT_EQ(GainEdit(2).text(), QStringLiteral("6.0"));
    EXPECT_TRUE(Button(IDC_IN_RESET_EQ).isEnabled());
    EXPECT_FALSE(Page().Graph()->BuildItems().curves.empty());
}

// A channel of 9 and a configuration of 5 from the device check no button and index
// nothing; the channel's name is that of none.
TEST_F(InputEqPageNoInput, ValuesFromTheDeviceOutsideTheirRanges)
{
    g_byInputChannel = 9;
    g_nInputConfig = 5;
    Page().Refresh(0);
    Page().ApplyLanguage();
    for (UINT i = 0; i < 6; ++i)
        EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + i).GetCheck()) << i;
    for (UINT k = 0; k < 3; ++k)
        EXPECT_FALSE(Button(IDC_IN_CONFIG_FIRST + k).GetCheck()) << k;
    for (UINT nId = CInMode_Dlg::kFirstButton; nId <= CInMode_Dlg::kLastButton; ++nId) {
        if (const CBtnPng* pButton = Page().Strip()->Button(nId)) {
            EXPECT_FALSE(pButton->GetCheck()) << nId;
        }
    }
    EXPECT_EQ(Button(IDC_IN_CHANNEL_NAME).CurrentFace().nBitmap, IDB_IN_CHANNEL_NAME_EN + 6);
    EXPECT_EQ(Page().ShownInput(), nullptr);
    // Messages with a channel outside 0..6 are ignored.
    Page().SendMessage(WM_INPUT_MODE_CHANGED, 0, 7);
    Page().SendMessage(WM_INPUT_TYPE_SELECT, 0, 8);
    Page().SendMessage(WM_INPUT_TYPE_CHANGED, 1, 9);
    EXPECT_EQ(g_byInputChannel, 9);
    EXPECT_TRUE(m_host.m_commands.empty());
}

// ---- the faders follow the shown input's bands

class InputEqPageFaders : public InputEqPageFixture
{
protected:
    // A drag step on a band, as the graph's mouse editing moves a band.
    static void DragBand(CFilter& band)
    {
        const CRect& rc = band.GetMarkerRect();
        const CPoint pt((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        band.BeginDrag(pt);
        band.DragMarker(CPoint(pt.x, pt.y - 30));
    }
};

TEST_F(InputEqPageFaders, TheFadersFollowTheShownInputOnly)
{
    EXPECT_EQ(Page().FaderInput(), &Input(0));
    ClickOn(IDC_IN_CHANNEL_FIRST + 2);
    ASSERT_EQ(Page().FaderInput(), &Input(2));
    const int nFader = Page().Fader(5).GetValue();
    DragBand(*Input(0).GetBand(5));
    Input(0).GetBand(5)->ResetBand(g_nEqFreq15[5]);
    Input(0).LoadFromImage(std::span<const BYTE>(g_ParamImage.Block(ParamImage::CLASS_MUSIC, 0)));
    EXPECT_EQ(Page().Fader(5).GetValue(), nFader);
    DragBand(*Input(2).GetBand(5));
    EXPECT_EQ(Page().Fader(5).GetValue(), Input(2).GetBand(5)->GetGainPos());

    // A channel without an input leaves them off every band.
    ClickOn(IDC_IN_CHANNEL_FIRST + 4);
    EXPECT_EQ(Page().FaderInput(), nullptr);
    const int nNow = Page().Fader(5).GetValue();
    DragBand(*Input(2).GetBand(6));
    EXPECT_EQ(Page().Fader(5).GetValue(), nNow);

    // Once the page is gone, the bands it showed move nothing.
    ClickOn(IDC_IN_CHANNEL_FIRST + 1);
    m_pPage.reset();
    DragBand(*Input(1).GetBand(5));
    Input(1).GetBand(5)->ResetBand(1000);
}

// ---- selectors

class InputEqPageSelect : public InputEqPageFixture
{
};

// A configuration change keeps the channel where the configuration has it, else makes it
// 3; the buttons of the channels it lacks hide; item 2 goes with both.
TEST_F(InputEqPageSelect, ConfigurationChangesRemapTheChannel)
{
    const struct
    {
        int nFromConfig, nFromChannel, nToConfig, nChannel;
        bool bHide4, bHide5;
    } rows[] = {
        {0, 5, 2, 3, true, true},  {2, 3, 0, 3, false, false}, {0, 4, 1, 4, false, true},
        {0, 5, 1, 3, false, true}, {1, 4, 2, 3, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message()
                     << row.nFromConfig << "/" << row.nFromChannel << " -> " << row.nToConfig);
        g_nInputConfig = row.nFromConfig;
        g_byInputChannel = static_cast<BYTE>(row.nFromChannel);
        Page().Refresh(0);
        m_host.Clear();
        ClickOn(IDC_IN_CONFIG_FIRST + static_cast<UINT>(row.nToConfig));
        EXPECT_EQ(g_nInputConfig, row.nToConfig);
        EXPECT_EQ(g_byInputConfig, row.nToConfig);
        EXPECT_EQ(g_byInputChannel, row.nChannel);
        EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST + 4).isHidden(), row.bHide4);
        EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST + 5).isHidden(), row.bHide5);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(Button(IDC_IN_CONFIG_FIRST + static_cast<UINT>(k)).GetCheck() != 0,
                      k == row.nToConfig);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(i)).GetCheck() != 0,
                      i == row.nChannel);
        EXPECT_EQ(Items(), std::vector<int>{2});
        EXPECT_EQ(m_host.m_nHoldTimers, 1);
    }
    // The same configuration again sends nothing.
    m_host.Clear();
    ClickOn(IDC_IN_CONFIG_FIRST + 1);
    ClickOn(IDC_IN_CONFIG_FIRST + 1);
    EXPECT_EQ(Items(), std::vector<int>{2});
}

// The source menu under the button, its items greyed by the allowed flags; a choice sends
// item 8 unless it is the current source; OFF is code 255.
TEST_F(InputEqPageSelect, TheSourceMenu)
{
    g_SourceSelect.SelectRow(0, 0);
    g_SourceSelect.m_nCurSource = 0;
    g_bySourceCode = 0;
    Page().Refresh(0);
    m_nMenuChoice = 0;
    ClickOn(IDC_IN_SOURCE);
    ASSERT_EQ(m_menus.size(), 1u);
    const std::vector<PopupMenuItem>& items = m_menus[0];
    ASSERT_EQ(items.size(), 7u);
    const char* pszTexts[] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(items[i].nId, ID_SOURCE_FIRST + i);
        EXPECT_EQ(items[i].strText, QString::fromLatin1(pszTexts[i]));
        EXPECT_EQ(items[i].bEnabled, g_SourceSelect.m_bAllowed[i] != 0) << i;
    }
    const QWidget& button = Button(IDC_IN_SOURCE);
    EXPECT_EQ(m_ptMenu, button.mapToGlobal(QPoint(0, button.height() + 2)));
    EXPECT_TRUE(m_host.m_commands.empty());

    m_nMenuChoice = ID_SOURCE_FIRST + 0; // the current one
    ClickOn(IDC_IN_SOURCE);
    EXPECT_TRUE(m_host.m_commands.empty());

    for (const int nSource : {1, 6}) {
        m_host.Clear();
        m_nMenuChoice = ID_SOURCE_FIRST + static_cast<UINT>(nSource);
        ClickOn(IDC_IN_SOURCE);
        EXPECT_EQ(Items(), std::vector<int>{8});
        EXPECT_EQ(g_SourceSelect.m_nCurSource, nSource);
        EXPECT_EQ(g_bySourceCode, nSource == 6 ? 255 : nSource);
        EXPECT_EQ(Button(IDC_IN_SOURCE).CurrentFace().nBitmap,
                  IDB_IN_SOURCE_EN + static_cast<UINT>(nSource));
    }
}

// Every way the page stores a channel tells the view once, after the channel is stored, so
// that the view's list and the gain strip show it; a choice that stores nothing tells
// nothing.
TEST_F(InputEqPageSelect, EveryStoredChannelIsToldToTheView)
{
    const struct
    {
        const char* pszWay;
        int nFrom;
        std::function<void(CInPutDlg&)> choose;
        std::vector<int> notices;
    } rows[] = {
        {"channel button", 0, [this](CInPutDlg&) { ClickOn(IDC_IN_CHANNEL_FIRST + 5); }, {5}},
        {"current channel button",
         2,
         [this](CInPutDlg&) { ClickOn(IDC_IN_CHANNEL_FIRST + 2); },
         {}},
        {"strip connector",
         1,
         [](CInPutDlg& page) {
             QTest::mouseClick(page.Strip()->Button(IDC_INMODE_AUX1), Qt::LeftButton,
                               Qt::NoModifier, QPoint(20, 20));
             Pump();
         },
         {3}},
        {"configuration", 5, [this](CInPutDlg&) { ClickOn(IDC_IN_CONFIG_FIRST + 2); }, {3}},
        {"WM_INPUT_TYPE_SELECT",
         0,
         [](CInPutDlg& page) { page.SendMessage(WM_INPUT_TYPE_SELECT, 0, 4); },
         {4}},
        {"SelectInput", 0, [](CInPutDlg& page) { page.SelectInput(1, 2); }, {2}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszWay);
        g_nInputConfig = 0;
        g_byInputConfig = 0;
        g_byInputChannel = static_cast<BYTE>(row.nFrom);
        Page().Refresh(0);
        m_host.Clear();
        row.choose(Page());
        EXPECT_EQ(m_host.m_channelNotices, row.notices);
    }
}

// The Chinese menu names 174-176 and 180 in Chinese.
TEST_F(InputEqPageSelect, TheSourceMenuInChinese)
{
    Stop();
    Start(true);
    ClickOn(IDC_IN_SOURCE);
    ASSERT_EQ(m_menus.size(), 1u);
    const char* pszTexts[] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(m_menus[0][i].strText, QString::fromUtf8(pszTexts[i])) << i;
}

// A channel that does not allow the current source turns it off (code 255, the OFF face);
// item 2 goes, item 8 does not.
TEST_F(InputEqPageSelect, AChannelThatDoesNotAllowTheSourceTurnsItOff)
{
    // Find a channel of configuration 0 that refuses some source another one allows.
    int nChannel = -1;
    int nSource = -1;
    CSourceSelect probe;
    probe.Init();
    for (int c = 1; c <= 5 && nChannel < 0; ++c) {
        probe.SelectRow(c, 0);
        for (int s = 0; s < 6 && nChannel < 0; ++s) {
            if (probe.m_bAllowed[s] == 0) {
                nChannel = c;
                nSource = s;
            }
        }
    }
    ASSERT_GE(nChannel, 0) << "the table refuses nothing";
    g_SourceSelect.m_nCurSource = nSource;
    g_bySourceCode = static_cast<BYTE>(nSource);
    Page().Refresh(0);
    m_host.Clear();
    ClickOn(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(nChannel));
    EXPECT_EQ(g_byInputChannel, nChannel);
    EXPECT_EQ(g_SourceSelect.m_nCurSource, SOURCE_OFF);
    EXPECT_EQ(g_bySourceCode, 255);
    EXPECT_EQ(Button(IDC_IN_SOURCE).CurrentFace().nBitmap, IDB_IN_SOURCE_EN + SOURCE_OFF);
    EXPECT_EQ(Items(), std::vector<int>{2});
}

// Each A/B change sends one item 8; the current choice sends nothing.
TEST_F(InputEqPageSelect, EachABChangeSendsOneItem8)
{
    g_wInputSelectAB = 0;
    Page().Refresh(0);
    ClickOn(IDC_IN_SELECT_A);
    EXPECT_TRUE(m_host.m_commands.empty());
    ClickOn(IDC_IN_SELECT_B);
    EXPECT_EQ(g_wInputSelectAB, 1);
    EXPECT_FALSE(Button(IDC_IN_SELECT_A).GetCheck());
    EXPECT_TRUE(Button(IDC_IN_SELECT_B).GetCheck());
    ClickOn(IDC_IN_SELECT_B);
    ClickOn(IDC_IN_SELECT_A);
    EXPECT_EQ(g_wInputSelectAB, 0);
    EXPECT_TRUE(Button(IDC_IN_SELECT_A).GetCheck());
    EXPECT_FALSE(Button(IDC_IN_SELECT_B).GetCheck());
    EXPECT_EQ(Items(), (std::vector<int>{8, 8}));
}

// The operations nothing in the program calls, and the message nothing posts.
TEST_F(InputEqPageSelect, OperationsNothingCalls)
{
    // StartNavigation: from outside the fields to the first field of the ring.
    ASSERT_TRUE(ShowActive(&Page()));
    for (const bool bGeq : {false, true}) {
        Load([&] { Input(0).SetGeqMode(bGeq ? 1 : 0); });
        Page().LoadInput();
        Page().setFocus(Qt::OtherFocusReason);
        Page().StartNavigation();
        Pump();
        EXPECT_TRUE((bGeq ? GainEdit(0) : FreqEdit(0)).hasFocus()) << bGeq;
        EXPECT_EQ(Page().LitLabel(), &Page().Label(0));
        GainEdit(3).setFocus(Qt::OtherFocusReason);
        Page().StartNavigation();
        Pump();
        EXPECT_TRUE(GainEdit(3).hasFocus()) << "a field that has the focus keeps it";
    }

    // WM_INPUT_TYPE_SELECT: another channel is shown, nothing is sent.
    Page().SendMessage(WM_INPUT_TYPE_SELECT, 0, 2);
    EXPECT_EQ(g_byInputChannel, 2);
    EXPECT_TRUE(Button(IDC_IN_CHANNEL_FIRST + 2).GetCheck());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 0).GetCheck());
    EXPECT_EQ(Page().ShownInput(), &Input(2));
    g_byInputChannel = 12;
    Page().SendMessage(WM_INPUT_TYPE_SELECT, 0, 1);
    EXPECT_EQ(g_byInputChannel, 12) << "from a channel above 6 nothing is selected";
    g_byInputChannel = 2;
    EXPECT_TRUE(m_host.m_commands.empty());

    // SelectInput: configuration and channel stored and sent; the buttons the old
    // configuration hid come back.
    Page().SelectInput(1, 4);
    EXPECT_TRUE(Button(IDC_IN_CHANNEL_FIRST + 5).isHidden());
    Page().SelectInput(2, 1);
    EXPECT_EQ(std::tuple(g_nInputConfig, int{g_byInputConfig}, int{g_byInputChannel}),
              std::tuple(2, 2, 1));
    EXPECT_TRUE(Button(IDC_IN_CHANNEL_FIRST + 4).isHidden());
    Page().SelectInput(0, 1);
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 4).isHidden());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 5).isHidden());
    EXPECT_EQ(Items(), (std::vector<int>{2, 2, 2}));

    // RefreshSelectors: A/B from the global, the hidden channel buttons shown, the
    // current channel's button unchecked.
    Page().SelectInput(2, 1);
    g_wInputSelectAB = 1;
    Button(IDC_IN_SELECT_A).SetCheck(TRUE);
    Page().RefreshSelectors();
    EXPECT_FALSE(Button(IDC_IN_SELECT_A).GetCheck());
    EXPECT_TRUE(Button(IDC_IN_SELECT_B).GetCheck());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 4).isHidden());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 1).GetCheck());
}

// ---- bypass-all, reset and EQ mode

class InputEqPageCommands : public InputEqPageFixture
{
};

TEST_F(InputEqPageCommands, BypassAll)
{
    // Every band at 0 dB is bypassed on its own: bypass-all stays on, without a question.
    Page().LoadInput();
    ASSERT_TRUE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    ClickOn(IDC_IN_ALL_BYPASS);
    EXPECT_TRUE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    EXPECT_TRUE(Input(0).CheckAllBypass());
    EXPECT_TRUE(m_boxes.empty());

    Load([&] { Band(2).SetGainPos(230); });
    Page().LoadInput();
    ASSERT_FALSE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    const int nMarkedBefore = Input(0).GetBand(2)->IsChanged();
    // No: the input and the button as before, nothing sent.
    m_answers = {IDNO};
    ClickOn(IDC_IN_ALL_BYPASS);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, QStringLiteral("Whether ByPass All EQ?"));
    EXPECT_EQ(m_boxes[0].nType, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(m_boxes[0].nValue, -3);
    EXPECT_FALSE(Band(2).IsBypassed());
    EXPECT_FALSE(Input(0).CheckAllBypass());
    EXPECT_FALSE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    EXPECT_EQ(Input(0).GetBand(2)->IsChanged(), nMarkedBefore) << "nothing marked meanwhile";
    EXPECT_TRUE(m_host.m_inputBlocks.empty());

    // Yes: every band bypassed and shown so, the block sent once.
    m_answers = {IDYES};
    ClickOn(IDC_IN_ALL_BYPASS);
    EXPECT_TRUE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    EXPECT_TRUE(Band(2).IsBypassed());
    EXPECT_EQ(GainEdit(2).text(), QStringLiteral("0.0"));
    EXPECT_EQ((m_host.m_inputBlocks), (std::vector<std::pair<int, int>>{{0, 0}}));

    // And back: the question to restore, the band's gain shown again.
    m_answers = {IDYES};
    ClickOn(IDC_IN_ALL_BYPASS);
    EXPECT_EQ(m_boxes.back().strText, QStringLiteral("Whether Restore All EQ?"));
    EXPECT_FALSE(Button(IDC_IN_ALL_BYPASS).GetCheck());
    EXPECT_FALSE(Band(2).IsBypassed());
    EXPECT_EQ(GainEdit(2).text(), QStringLiteral("3.0"));
    EXPECT_EQ(m_host.m_inputBlocks.size(), 2u);
}

// The page's language passes on to its graph, which paints its bypass text again at once.
TEST_F(InputEqPageCommands, TheGraphsBypassTextFollowsTheLanguage)
{
    Page().LoadInput();
    CFStatic& graph = *Page().Graph();
    ASSERT_TRUE(graph.isVisible());
    for (const auto& [bChinese, pszText] : {std::pair{1, "直通"}, std::pair{0, "All Bypass"}}) {
        Pump();
        const int nBefore = graph.GetPaintCount();
        g_bChineseUi = bChinese;
        Page().ApplyLanguage();
        EXPECT_TRUE(WaitFor([&] { return graph.GetPaintCount() > nBefore; }, 100)) << pszText;
        EXPECT_EQ(graph.BuildItems().strBypassText, pszText);
    }
}

// Reset and EQ mode: No changes nothing; Yes asks the view once (the view resets the input).
TEST_F(InputEqPageCommands, ResetAndEqModeAskFirst)
{
    g_byInputChannel = 2;
    Load([&] {
        Input(2).SetGeqMode(0);
        Band(3).SetGainPos(250);
    });
    Page().Refresh(0);
    m_boxes.clear();
    for (UINT nId : {IDC_IN_RESET_EQ, IDC_IN_EQ_MODE}) {
        m_answers = {IDNO};
        ClickOn(nId);
    }
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, FromUtf8(g_strResetAllEqEn));
    EXPECT_EQ(m_boxes[1].strText, QStringLiteral("Whether the PEQ Mode convert to GEQ Mode?"));
    EXPECT_EQ(Input(2).GetGeqMode(), 0);
    EXPECT_FALSE(Button(IDC_IN_EQ_MODE).GetCheck());
    EXPECT_TRUE(FreqEdit(0).isVisible());
    EXPECT_EQ(Band(3).GetGainPos(), 250);
    EXPECT_TRUE(m_host.m_eqResets.empty());

    m_answers = {IDYES};
    ClickOn(IDC_IN_RESET_EQ);
    EXPECT_EQ(m_host.m_eqResets, std::vector<int>{2});
    m_answers = {IDYES};
    ClickOn(IDC_IN_EQ_MODE);
    EXPECT_EQ(m_host.m_eqResets, (std::vector<int>{2, 2}));
    EXPECT_EQ(Input(2).GetGeqMode(), 1);
    EXPECT_TRUE(Button(IDC_IN_EQ_MODE).GetCheck());
    EXPECT_FALSE(FreqEdit(0).isVisible());
    m_answers = {IDYES};
    ClickOn(IDC_IN_EQ_MODE);
    EXPECT_EQ(m_boxes.back().strText, QStringLiteral("Whether the GEQ Mode convert to PEQ Mode?"));
    EXPECT_EQ(Input(2).GetGeqMode(), 0);
}

// ---- the input-EQ-disabled flag and the level and delay page

class CRecordingLevelPage : public CLevel_Delay_Dlg
{
public:
    using CLevel_Delay_Dlg::CLevel_Delay_Dlg;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        m_received.push_back({nMsg, wParam, lParam});
        lResult = 0;
        return true;
    }
    std::vector<Received> m_received;
};

class InputEqPageEqDisabled : public InputEqPageFixture
{
};

// Set by the device, the flag disables the band area and shows the channel buttons' EQ-off
// look; a click on the current channel clears it, sends item 5 (not item 2), enables the
// area again and tells the level and delay page.
TEST_F(InputEqPageEqDisabled, ACurrentChannelClickClearsTheFlag)
{
    CRecordingLevelPage levelPage(m_host, m_pModel.get());
    g_pLevelDelayPage = &levelPage;
    g_byInputEqDisabled = 1;
    Page().ApplyInputEqDisabled();
    EXPECT_FALSE(GainEdit(0).isEnabled());
    EXPECT_FALSE(Page().Fader(0).IsInputEnabled());
    EXPECT_FALSE(Button(IDC_IN_ALL_BYPASS).isEnabled());
    EXPECT_FALSE(Page().Graph()->isEnabled());
    EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST).FaceFor(false, true, false, false, false).nBitmap,
              IDB_IN_CHANNEL_EQ_OFF_EN);

    ClickOn(IDC_IN_CHANNEL_FIRST + 0);
    EXPECT_EQ(g_byInputEqDisabled, 0);
    EXPECT_EQ(Items(), std::vector<int>{5});
    EXPECT_TRUE(GainEdit(0).isEnabled());
    EXPECT_TRUE(Page().Fader(0).IsInputEnabled());
    EXPECT_TRUE(Button(IDC_IN_ALL_BYPASS).isEnabled());
    EXPECT_TRUE(Page().Graph()->isEnabled());
    EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST).FaceFor(false, true, false, false, false).nBitmap,
              IDB_IN_CHANNEL_LIT_EN);
    Pump();
    EXPECT_EQ(levelPage.m_received, (std::vector<Received>{{WM_INPUT_TYPE_CHANGED, 1, 0}}));

    // Without the flag a click on the current channel sends nothing and still tells the page.
    m_host.Clear();
    ClickOn(IDC_IN_CHANNEL_FIRST + 0);
    Pump();
    EXPECT_TRUE(m_host.m_commands.empty());
    EXPECT_EQ(levelPage.m_received.size(), 2u);
    g_pLevelDelayPage = nullptr;
}

// The level and delay page's message: the flag disables the area; another channel's
// button is unchecked and the page refreshes.
TEST_F(InputEqPageEqDisabled, TheLevelPagesMessage)
{
    g_byInputEqDisabled = 1;
    Button(IDC_IN_SOURCE).SetCheck(TRUE);
    g_byInputChannel = 1;
    Page().SendMessage(WM_INPUT_TYPE_CHANGED, 1, 0);
    EXPECT_FALSE(Button(IDC_IN_SOURCE).GetCheck());
    EXPECT_FALSE(Button(IDC_IN_CHANNEL_FIRST + 0).GetCheck());
    EXPECT_TRUE(Button(IDC_IN_CHANNEL_FIRST + 1).GetCheck());
    EXPECT_EQ(Page().ShownInput(), &Input(1));
    EXPECT_FALSE(GainEdit(0).isEnabled());
    EXPECT_TRUE(m_host.m_commands.empty());
}

// The view's message after a channel came from the device or a file names the channel the
// model now holds; the page shows it, the one it showed before notwithstanding.
TEST_F(InputEqPageEqDisabled, TheMessageShowsTheModelsChannelWhateverItNames)
{
    const struct
    {
        int nModel, nMessage;
    } rows[] = {{2, 2}, {5, 0}, {3, 9}, {0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nModel << " / " << row.nMessage);
        g_byInputChannel = static_cast<BYTE>(row.nModel);
        Page().SendMessage(WM_INPUT_TYPE_CHANGED, 0, row.nMessage);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(Button(IDC_IN_CHANNEL_FIRST + static_cast<UINT>(i)).GetCheck() != 0,
                      i == row.nModel);
        EXPECT_TRUE(Page().Strip()->Button(CInMode_Dlg::ButtonOf(row.nModel, 0))->GetCheck());
        EXPECT_EQ(Page().ShownInput(), row.nModel < 4 ? &Input(row.nModel) : nullptr);
    }
    EXPECT_TRUE(m_host.m_commands.empty());
    EXPECT_TRUE(m_host.m_channelNotices.empty()) << "the page changed nothing";
}

// ---- lifetimes

class InputEqPageLifetime : public InputEqPageFixture
{
};

TEST_F(InputEqPageLifetime, PointersGoWithTheirPages)
{
    EXPECT_EQ(g_pInputPage, &Page());
    {
        CRecordingLevelPage levelPage(m_host, m_pModel.get());
        g_pLevelDelayPage = &levelPage;
    }
    EXPECT_EQ(g_pLevelDelayPage, nullptr);
    g_byInputEqDisabled = 1;
    ClickOn(IDC_IN_CHANNEL_FIRST + 3);
    EXPECT_EQ(g_byInputChannel, 3);
    EXPECT_EQ(Items(), (std::vector<int>{5, 2}));

    // A page built and gone; and one that was never created leaves the pointer alone.
    m_pPage.reset();
    EXPECT_EQ(g_pInputPage, nullptr);
    CInPutDlg other(m_host, m_pModel.get());
    EXPECT_EQ(g_pInputPage, nullptr);
    EXPECT_EQ(other.Strip(), nullptr);
    other.Refresh(0);
    other.ApplyLanguage();
    other.SendMessage(WM_COMMAND, IDC_IN_ALL_BYPASS, 0);
}

} // namespace
