// One output strip offscreen, driven through its real widgets, a message recorder standing
// in for the view: what each control posts and shows, the formats of its edits, the keys
// that never leave the strip, and the speaker-type menu over maps built with the model's
// rules.
#include "QtPrinters.h"
#include "StripControls.h"
#include "StripTestHost.h"
#include "controls/ControlTestSupport.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CMenu.h"
#include "res/CSkinCatalogue.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The strip's channel: the select bitmaps in SetUp are offset by three per channel, and every
// posted message carries 3 as its wParam.
constexpr int kChannel = 3;
// Passed as the colour argument of both fader bitmaps.
constexpr COLORREF kOpaqueBlack = 0xFF000000;

// Builds an expected record with its last flag false, the form every message these tests expect
// takes.
RecordedMessage Posted(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return {nMsg, wParam, lParam, false};
}

// The map as the model's rules make it for these output types (the others untyped).
void BuildSpeakerMap(const std::map<int, int>& types)
{
    ClearSpeakerMap();
    for (int o = 0; o < OUTPUT_CHANNELS; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
    for (const auto& [nOutput, nType] : types)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput] = static_cast<BYTE>(nType);
    RecalcSpeakerMap();
}

// One strip at (4, 4), 91 x 210, in a 120 x 240 dialog: channel 3 with only its own mask bit, gain
// 600 (0 dB), phase 20 (0 degrees), delay 0 and mute 1. Boxes are recorded and answered IDOK.
class StripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        BuildSpeakerMap({});
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDOK;
        });
        m_pDialog = std::make_unique<QDialog>();
        m_pDialog->resize(120, 240);
        m_pStrip = std::make_unique<COutRoute_Dlg>(m_host, m_pDialog.get());
        Strip().SetBackgroundBitmap(1152);
        // Select faces 826, 827 and 828 for channel 3: three consecutive ids per channel.
        Strip().SetSelectButtonBitmaps(818 + 3 * kChannel, 817 + 3 * kChannel, 819 + 3 * kChannel);
        Strip().SetFaderChannelBitmap(281, 281, FALSE, kOpaqueBlack);
        Strip().SetFaderThumbBitmap(358, 280, FALSE, kOpaqueBlack);
        Strip().setGeometry(4, 4, 91, 210);
        Strip().SetChannel(kChannel);
        Strip().SetChannelMask(1 << kChannel);
        Strip().ShowSpeakerTypeName();
        Strip().SetGain(600);
        Strip().SetPhase(20);
        Strip().SetDelay(0);
        // Mute 1 means the output is on: the mute test starts on the "on" faces, and its first
        // click posts 0.
        Strip().SetMute(1);
        // The focus and key tests need the dialog shown and active; setup stops here if it cannot
        // be.
        ASSERT_TRUE(ShowActive(m_pDialog.get()));
        Pump();
        // Messages caused by the setup setters are dropped, so each test sees only its own.
        Recorder().Clear();
    }

    void TearDown() override
    {
        // The strip is destroyed before its parent dialog, then the previous box handler comes
        // back.
        m_pStrip.reset();
        m_pDialog.reset();
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    COutRoute_Dlg& Strip() { return *m_pStrip; }
    CMessageRecorder& Recorder() { return m_host.m_recorder; }

    // Types text into an edit and leaves it with Tab, as a user commits a value.
    void TypeInto(CNumEdit& edit, const QString& strText)
    {
        edit.setFocus(Qt::MouseFocusReason);
        Pump();
        // Select-all makes the typed text replace the value shown, and the Tab below commits it.
        edit.selectAll();
        QTest::keyClicks(&edit, strText);
        QTest::keyClick(&edit, Qt::Key_Tab);
        Pump();
    }

    // Normal, pressed and hover faces of a button at rest (unchecked).
    static std::vector<UINT> Faces(const CBitButton& button)
    {
        // Bitmap ids in the order normal, pressed, hover, all for the unchecked state; tests
        // compare them with fixed triples.
        return {button.FaceFor(false, false, false, false, false).nBitmap,
                button.FaceFor(false, false, false, true, true).nBitmap,
                button.FaceFor(false, false, false, true, false).nBitmap};
    }

    CStripTestHost m_host;
    std::unique_ptr<QDialog> m_pDialog;
    std::unique_ptr<COutRoute_Dlg> m_pStrip;
    std::vector<QString> m_boxes;
    MessageBoxHandler m_oldBoxes;
};

// The view gives the strip 91 x 210 pixels; every control shown must lie inside them.
TEST_F(StripTest, ShownControlsFitTheStrip)
{
    EXPECT_EQ(Strip().size(), QSize(91, 210));
    int nShown = 0;
    for (const QWidget* pChild : Strip().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild->isHidden())
            continue;
        ++nShown;
        EXPECT_TRUE(QRect(0, 0, 91, 210).contains(pChild->geometry()))
            << pChild->objectName().toStdString();
    }
    // Counts only direct children not hidden; all eight must fit inside the strip's rectangle.
    EXPECT_EQ(nShown, 8) << "select, type, fader, gain, phase, polarity, mute, delay";
}

TEST_F(StripTest, MuteClickedTwicePostsOffThenOnAndSwapsItsFaces)
{
    // Face triples for the two states; clicking twice must return to the first and post the new
    // on-state each time: 0, then 1.
    const std::vector<UINT> on{526, 527, IDB_STRIP_MUTE_ON_HOVER};
    const std::vector<UINT> muted{528, 530, IDB_STRIP_MUTED_HOVER};
    EXPECT_EQ(Faces(MuteButtonOf(Strip())), on);
    QTest::mouseClick(&MuteButtonOf(Strip()), Qt::LeftButton);
    EXPECT_EQ(Faces(MuteButtonOf(Strip())), muted);
    QTest::mouseClick(&MuteButtonOf(Strip()), Qt::LeftButton);
    EXPECT_EQ(Faces(MuteButtonOf(Strip())), on);
    EXPECT_EQ(Recorder().Messages(),
              (std::vector<RecordedMessage>{Posted(WM_STRIP_MUTE_CHANGED, kChannel, 0),
                                            Posted(WM_STRIP_MUTE_CHANGED, kChannel, 1)}));
}

TEST_F(StripTest, PolarityAndSelectPostTheirChannel)
{
    // The first click inverts (posts 1). The style call after it chooses which face set shows the
    // inverted state; the second click posts 0 and shows the 0-degree word faces.
    QTest::mouseClick(&PolarityButtonOf(Strip()), Qt::LeftButton);
    // English faces: 0 degrees 4370, inverted 4373 (word faces 4380/4383 in Chinese).
    Strip().SetPolarityButtonStyle(0);
    EXPECT_EQ(Faces(PolarityButtonOf(Strip())), (std::vector<UINT>{4373, 4374, 4375}));
    Strip().SetPolarityButtonStyle(1);
    EXPECT_EQ(Faces(PolarityButtonOf(Strip())), (std::vector<UINT>{4383, 4384, 4385}));
    QTest::mouseClick(&PolarityButtonOf(Strip()), Qt::LeftButton);
    EXPECT_EQ(Faces(PolarityButtonOf(Strip())), (std::vector<UINT>{4380, 4381, 4382}));
    QTest::mouseClick(&SelectButtonOf(Strip()), Qt::LeftButton);
    EXPECT_EQ(Recorder().Messages(),
              (std::vector<RecordedMessage>{Posted(WM_STRIP_POLARITY_CHANGED, kChannel, 1),
                                            Posted(WM_STRIP_POLARITY_CHANGED, kChannel, 0),
                                            Posted(WM_SELECT_OUTPUT_CHANNEL, kChannel, 0)}));
    // The select click only posts the channel; the button stays unchecked until the view checks
    // it.
    EXPECT_FALSE(Strip().GetSelectButtonCheck()) << "the view checks the select button";
}

// A toggle clicked and left under the pointer shows its new state at once: the face it
// shows then (its hover face) is one of the new state's, as are its other faces.
TEST_F(StripTest, AToggleClickedUnderThePointerShowsItsNewStateHoverFaceIncluded)
{
    // A button getter and a predicate over a skin definition that says whether a face shows the
    // state one click from rest sets.
    struct Case
    {
        const char* pszName;
        CBitButton& (*pfnButton)(COutRoute_Dlg&);
        bool (*pfnShowsSet)(const SkinDef&); // the face shows the state a click sets
    };
    const Case cases[] = {
        {"mute", [](COutRoute_Dlg& s) -> CBitButton& { return MuteButtonOf(s); },
         [](const SkinDef& face) { return face.tone == SkinTone::Alert; }}, // muted
        {"polarity", [](COutRoute_Dlg& s) -> CBitButton& { return PolarityButtonOf(s); },
         [](const SkinDef& face) { return face.nTextId == IDS_SKIN_POLARITY_INVERTED; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        CBitButton& button = c.pfnButton(Strip());
        const QPoint pt = button.rect().center();
        // The first click goes from rest to muted or inverted (true), the second back to rest
        // (false), so every face checked must follow bSet.
        for (const bool bSet : {true, false}) {
            QTest::mouseMove(&button, pt);
            QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, pt);
            Pump();
            // Maps the shown bitmap id to its skin definition; a null result stops the case, since
            // no state can be read from it.
            const SkinDef* pShown = CSkinCatalogue::Find(button.CurrentFace().nBitmap);
            ASSERT_NE(pShown, nullptr);
            EXPECT_EQ(pShown->state, SkinState::Hover) << "the pointer is on the button";
            EXPECT_EQ(c.pfnShowsSet(*pShown), bSet) << "face " << pShown->nId;
            for (const UINT nFace : Faces(button))
                EXPECT_EQ(c.pfnShowsSet(*CSkinCatalogue::Find(nFace)), bSet) << "face " << nFace;
        }
    }
}

// Gain steps are 0.1 dB with 600 at 0 dB, so -10 dB is 600 - 100 = 500. One message is posted, the
// fader moves to 500, and only channel 3 is marked edited.
TEST_F(StripTest, TypedGainPostsOnceMovesTheFaderAndMarksTheChannelEdited)
{
    TypeInto(GainEditOf(Strip()), QStringLiteral("-10"));
    EXPECT_EQ(Recorder().Messages(),
              (std::vector<RecordedMessage>{Posted(WM_STRIP_GAIN_CHANGED, kChannel, 500)}));
    EXPECT_EQ(FaderOf(Strip()).GetValue(), 500);
    EXPECT_EQ(m_host.m_bEdited[kChannel], 1);
    EXPECT_EQ(m_host.m_bEdited[kChannel + 1], 0);
}

// The edits show longer texts than a user may type: the limit holds for typing only.
TEST_F(StripTest, TypingStopsAtTheEditsLimit)
{
    const struct
    {
        CNumEdit* pEdit;
        int nLimit;
    } rows[] = {{&GainEditOf(Strip()), 6}, {&PhaseEditOf(Strip()), 6}, {&DelayEditOf(Strip()), 5}};
    for (const auto& row : rows) {
        row.pEdit->setFocus(Qt::MouseFocusReason);
        Pump();
        row.pEdit->selectAll();
        QTest::keyClicks(row.pEdit, QStringLiteral("123456789"));
        EXPECT_EQ(row.pEdit->text().size(), row.nLimit)
            << row.pEdit->accessibleName().toStdString();
        // Escape leaves the edit without committing, so the next row starts clean.
        QTest::keyClick(row.pEdit, Qt::Key_Escape);
        Pump();
    }
    // "-60.0dB" is seven characters, longer than the gain edit's six, and is still shown whole.
    Strip().SetGain(0);
    EXPECT_EQ(GainEditOf(Strip()).text(), QStringLiteral("-60.0dB")) << "shown whole";
}

// The press lands on the thumb's centre. Each move down by 10, 20 and 30 pixels must post within
// 200 ms, and the release exactly one more, carrying the fader's final value.
TEST_F(StripTest, FaderDragPostsEveryStepAndOnceMoreOnRelease)
{
    CBitmapSlider& fader = FaderOf(Strip());
    const QPoint ptThumb = fader.ThumbTopLeft() +
                           QPoint(fader.ThumbSize().width() / 2, fader.ThumbSize().height() / 2);
    LeftDown(&fader, ptThumb);
    for (int dy : {10, 20, 30}) {
        const std::size_t nBefore = Recorder().Count(WM_STRIP_GAIN_CHANGED);
        MoveTo(&fader, ptThumb + QPoint(0, dy), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return Recorder().Count(WM_STRIP_GAIN_CHANGED) > nBefore; }, 200))
            << dy;
    }
    const std::size_t nDrag = Recorder().Count(WM_STRIP_GAIN_CHANGED);
    LeftUp(&fader, ptThumb + QPoint(0, 30));
    ASSERT_TRUE(WaitFor([&] { return Recorder().Count(WM_STRIP_GAIN_CHANGED) == nDrag + 1; }, 200));
    const RecordedMessage last = Recorder().MessagesOf(WM_STRIP_GAIN_CHANGED).back();
    EXPECT_EQ(last, Posted(WM_STRIP_GAIN_CHANGED, kChannel, fader.GetValue()));
    EXPECT_LT(fader.GetValue(), 600) << "dragged down from 0 dB";
    // The edit's spin position follows the dragged fader value.
    EXPECT_EQ(GainSpinOf(Strip()).GetPos(), fader.GetValue()) << "the edit shows the fader";
    EXPECT_EQ(m_host.m_bEdited[kChannel], 1);
}

// WM_SLIDER_MOVED and WM_SLIDER_MOVING with id 4004 return TRUE and mark the channel edited, but
// post nothing and leave the fader at 600.
TEST_F(StripTest, SliderMessageOfAnotherControlOnlyMarksTheChannelEdited)
{
    for (UINT nMsg : {WM_SLIDER_MOVED, WM_SLIDER_MOVING}) {
        m_host.m_bEdited[kChannel] = 0;
        LRESULT lResult = Strip().SendMessage(nMsg, 4004, 300);
        EXPECT_EQ(lResult, TRUE);
        EXPECT_EQ(m_host.m_bEdited[kChannel], 1);
    }
    EXPECT_TRUE(Recorder().Messages().empty());
    EXPECT_EQ(FaderOf(Strip()).GetValue(), 600);
}

// Typed delay 10 is posted and kept as 480. Phase is stored as 20 plus half the degrees, so 90
// degrees posts 20 + 45 = 65.
TEST_F(StripTest, DelayAndPhaseEditsPostWhatWasTyped)
{
    TypeInto(DelayEditOf(Strip()), QStringLiteral("10"));
    TypeInto(PhaseEditOf(Strip()), QStringLiteral("90"));
    EXPECT_EQ(Recorder().Messages(),
              (std::vector<RecordedMessage>{Posted(WM_STRIP_DELAY_CHANGED, kChannel, 480),
                                            Posted(WM_STRIP_PHASE_CHANGED, kChannel, 65)}));
    EXPECT_EQ(Strip().ShownDelay(), 480);
}

// Gain text is (value - 600) / 10 dB: 19 gives -58.1 and 21 gives -57.9, while exactly 20 shows
// OFF and 0 shows -60.0. Phase 20, 110 and 200 show 0, 180 and 360 degrees.
TEST_F(StripTest, EditsShowTheirValuesInTheFormOfTheirKind)
{
    const struct
    {
        int nGain;
        const char* pszEnglish;
        const char* pszChinese;
    } gains[] = {
        {600, "0.0dB", "0.0dB"},    {0, "-60.0dB", "-60.0dB"},  {20, "OFF", "关闭"},
        {19, "-58.1dB", "-58.1dB"}, {21, "-57.9dB", "-57.9dB"},
    };
    for (int bChinese : {0, 1}) {
        g_bChineseUi = bChinese;
        Strip().RefreshLanguage();
        for (const auto& row : gains) {
            Strip().SetGain(static_cast<WORD>(row.nGain));
            EXPECT_EQ(GainEditOf(Strip()).text(),
                      QString::fromUtf8(bChinese ? row.pszChinese : row.pszEnglish))
                << row.nGain << (bChinese ? " zh" : " en");
            EXPECT_EQ(FaderOf(Strip()).GetValue(), row.nGain);
        }
    }
    const struct
    {
        int nPhase;
        const char* pszText;
    } phases[] = {{20, "0°"}, {110, "180°"}, {200, "360°"}};
    for (const auto& row : phases) {
        Strip().SetPhase(static_cast<BYTE>(row.nPhase));
        EXPECT_EQ(PhaseEditOf(Strip()).text(), QString::fromUtf8(row.pszText)) << row.nPhase;
    }
    EXPECT_TRUE(Recorder().Messages().empty()) << "setters post nothing";
    EXPECT_TRUE(m_boxes.empty());
}

// Units 2, 3 and 1 choose cm, inch and ms; 0, 4 and -1 keep whatever kind is set, as the second 0
// row shows by staying on ms.
TEST_F(StripTest, DelayUnitChoosesTheKindAndOtherUnitsKeepIt)
{
    const struct
    {
        int nUnit;
        NumEditKind kind;
    } rows[] = {{2, NK_DELAY_CM},    {0, NK_DELAY_CM}, {4, NK_DELAY_CM}, {3, NK_DELAY_INCH},
                {-1, NK_DELAY_INCH}, {1, NK_DELAY_MS}, {0, NK_DELAY_MS}};
    for (const auto& row : rows) {
        Strip().SetDelayUnit(row.nUnit);
        EXPECT_EQ(DelayEditOf(Strip()).GetKind(), row.kind) << row.nUnit;
    }
}

// Return, Enter, Escape and Tab in each edit hand focus to the strip; the dialog stays visible,
// although QDialog would otherwise accept on Enter or reject on Escape.
TEST_F(StripTest, StopKeysInAnyEditGiveTheStripTheFocusAndCloseNothing)
{
    for (CNumEdit* pEdit : {&GainEditOf(Strip()), &PhaseEditOf(Strip()), &DelayEditOf(Strip())}) {
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab}) {
            pEdit->setFocus(Qt::MouseFocusReason);
            Pump();
            QTest::keyClick(pEdit, key);
            Pump();
            EXPECT_TRUE(m_pDialog->isVisible()) << pEdit->accessibleName().toStdString();
            EXPECT_TRUE(Strip().isVisible());
            EXPECT_TRUE(Strip().hasFocus()) << pEdit->accessibleName().toStdString() << " " << key;
        }
    }
    EXPECT_TRUE(Recorder().Messages().empty()) << "nothing was typed";
}

// Gain 450 shows (450 - 600) / 10 = -15.0 dB. Ctrl+C and Ctrl+V in the edit, and Ctrl+V on the
// strip, change neither the position nor the text, and post nothing.
TEST_F(StripTest, CopyAndPasteKeysChangeNothing)
{
    Strip().SetGain(450);
    GainEditOf(Strip()).setFocus(Qt::MouseFocusReason);
    Pump();
    QTest::keyClick(&GainEditOf(Strip()), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&GainEditOf(Strip()), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&Strip(), Qt::Key_V, Qt::ControlModifier);
    Pump();
    Strip().setFocus();
    Pump();
    EXPECT_EQ(GainSpinOf(Strip()).GetPos(), 450);
    EXPECT_EQ(GainEditOf(Strip()).text(), QStringLiteral("-15.0dB"));
    EXPECT_TRUE(Recorder().Messages().empty());
}

TEST_F(StripTest, TypeCaptionIsTheNameOfTheTypeInTheInterfaceLanguage)
{
    const struct
    {
        int nType;
        int bChinese;
        const char* pszCaption;
    } rows[] = {{4, 0, "FL-M & T"}, {1, 0, "FL-Tweeter"}, {0, 0, "NULL"}, {30, 0, "RR-M & WF"}};
    for (const auto& row : rows) {
        g_bChineseUi = row.bChinese;
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + kChannel] = static_cast<BYTE>(row.nType);
        Strip().ShowSpeakerTypeName();
        EXPECT_EQ(TypeButtonOf(Strip()).accessibleName(), QString::fromUtf8(row.pszCaption))
            << row.nType;
    }
    g_bChineseUi = 1;
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + kChannel] = 1;
    Strip().ShowSpeakerTypeName();
    // In Chinese, type 1 shows a non-empty caption that differs from the English one.
    EXPECT_NE(TypeButtonOf(Strip()).accessibleName(), QStringLiteral("FL-Tweeter"));
    EXPECT_FALSE(TypeButtonOf(Strip()).accessibleName().isEmpty());
}

// ---- the speaker-type menu ----------------------------------------------------------------

struct ItemState
{
    // Check and enable state of one type item, as the menu hook reported it.
    bool bChecked;
    bool bEnabled;
    bool operator==(const ItemState&) const = default;
};
// Found by googletest through argument-dependent lookup, so failing comparisons print the state in
// words.
void PrintTo(const ItemState& s, std::ostream* pOut)
{
    *pOut << (s.bChecked ? "checked" : "unchecked") << "/" << (s.bEnabled ? "enabled" : "greyed");
}
// Unchecked and enabled: a type the channel may take.
constexpr ItemState kFree{false, true};
// Checked and enabled: the channel's own type.
constexpr ItemState kOwn{true, true};
// Checked and greyed: a type another output has.
constexpr ItemState kInUse{true, false};
// Unchecked and greyed: a type that another output's type rules out.
constexpr ItemState kBlocked{false, false};

class StripMenuTest : public StripTest
{
protected:
    // Opens the menu; the hook records the items and answers nChoose.
    std::vector<PopupMenuItem> OpenMenu(UINT nChoose = 0)
    {
        std::vector<PopupMenuItem> seen;
        CPopupMenuRunner::ScopedHook menuHook(
            [&](const std::vector<PopupMenuItem>& items, const QPoint& ptScreen) {
                seen = items;
                m_ptShown = ptScreen;
                ++m_nShown;
                return nChoose;
            });
        QTest::mouseClick(&TypeButtonOf(Strip()), Qt::LeftButton);
        Pump();
        return seen;
    }

    // Finds a type item by its id, kFirstTypeItem plus the type; nullopt when absent, which fails
    // any comparison with a state.
    static std::optional<ItemState> StateOf(const std::vector<PopupMenuItem>& items, int nType)
    {
        for (const PopupMenuItem& item : items) {
            if (item.nId == COutRoute_Dlg::kFirstTypeItem + static_cast<UINT>(nType))
                return ItemState{item.bChecked, item.bEnabled};
        }
        return std::nullopt;
    }

    QPoint m_ptShown;
    int m_nShown = 0;
};

// Each row builds a map, opens the menu and compares item states, then requires the map bytes to
// be unchanged: the states are worked out without writing the program's map.
TEST_F(StripMenuTest, ItemStatesFollowTheMapAsIfTheChannelHadNoType)
{
    const struct
    {
        const char* pszName;
        std::map<int, int> types;
        std::vector<std::pair<int, ItemState>> expected;
    } rows[] = {
        {"empty map",
         {},
         {{0, kFree}, {1, kFree}, {6, kFree}, {19, kFree}, {24, kFree}, {30, kFree}}},
        {"own type, its byte in use",
         {{kChannel, 1}},
         {{1, kOwn}, {4, kFree}, {6, kFree}, {7, kFree}}},
        {"own full range: the partial types it blocks are offered",
         {{kChannel, 6}},
         {{6, kOwn}, {1, kFree}, {5, kFree}, {7, kFree}, {12, kFree}}},
        {"a type another output uses",
         {{0, 24}},
         {{24, kInUse}, {22, kBlocked}, {19, kFree}, {0, kFree}}},
        {"blocked by another output's full range, mirrored on the right",
         {{0, 6}},
         {{6, kInUse}, {1, kBlocked}, {4, kBlocked}, {7, kBlocked}, {11, kBlocked}, {12, kFree}}},
        {"another output's tweeter: its partner side takes the mirrored choice",
         {{0, 1}},
         {{1, kInUse}, {4, kBlocked}, {6, kBlocked}, {7, kFree}, {10, kBlocked}, {12, kBlocked}}},
        {"own tweeter beside another output's woofer",
         {{kChannel, 1}, {5, 3}},
         {{1, kOwn}, {3, kInUse}, {6, kBlocked}, {9, kFree}}},
        {"rear midranges sit between the rear tweeters and woofers",
         {{0, 25}},
         {{25, kInUse}, {28, kFree}, {15, kBlocked}, {18, kBlocked}}},
    };
    for (const auto& row : rows) {
        BuildSpeakerMap(row.types);
        BYTE byBefore[SPEAKER_MAP_SIZE];
        std::memcpy(byBefore, g_bySpeakerMap, sizeof byBefore);
        const std::vector<PopupMenuItem> items = OpenMenu();
        ASSERT_FALSE(items.empty()) << row.pszName;
        for (const auto& [nType, state] : row.expected)
            EXPECT_EQ(StateOf(items, nType), state) << row.pszName << ", type " << nType;
        // Byte-for-byte comparison of the whole map with the copy taken before the menu opened.
        EXPECT_EQ(std::memcmp(byBefore, g_bySpeakerMap, sizeof byBefore), 0)
            << row.pszName << ": opening the menu rewrote the map";
    }
    EXPECT_TRUE(Recorder().Messages().empty());
}

// Taking the snapshot on a copy gives the states of the release and take the menu would
// run on the program's map: for the maps the program makes, the rules are reversible.
TEST_F(StripMenuTest, ReleaseAndTakeOfTheChannelsTypeRestoreTheMap)
{
    const std::vector<std::map<int, int>> maps = {
        {},
        {{kChannel, 1}},
        {{kChannel, 1}, {5, 5}},
        {{kChannel, 4}, {1, 3}, {2, 10}},
        {{kChannel, 6}, {7, 12}},
        {{kChannel, 13}, {8, 25}, {9, 14}, {10, 16}, {11, 28}, {1, 17}},
        {{kChannel, 24}, {0, 19}, {1, 20}},
        {{0, 1}, {1, 2}, {2, 3}, {kChannel, 7}, {4, 8}, {5, 9}},
    };
    for (std::size_t m = 0; m < maps.size(); ++m) {
        BuildSpeakerMap(maps[m]);
        BYTE byBefore[SPEAKER_MAP_SIZE];
        std::memcpy(byBefore, g_bySpeakerMap, sizeof byBefore);
        // The channel's type is released and its byte zeroed before type 0 is taken, then the
        // steps are reversed with the old type; every map must come back byte for byte.
        const int nIndex = SPEAKER_MAP_OUTPUTS + kChannel;
        const BYTE byOld = g_bySpeakerMap[nIndex];
        ReleaseSpeakerType(byOld, kChannel);
        g_bySpeakerMap[nIndex] = 0;
        TakeSpeakerType(0, 0);
        ReleaseSpeakerType(0, kChannel);
        g_bySpeakerMap[nIndex] = byOld;
        TakeSpeakerType(byOld, 0);
        EXPECT_EQ(std::memcmp(byBefore, g_bySpeakerMap, sizeof byBefore), 0) << "map " << m;
    }
}

// Output 0 always has type 24. A type is posted only when it differs from the channel's own and is
// free; in every row the channel's byte stays as it was, since only the view assigns the type.
TEST_F(StripMenuTest, AChoicePostsTheTypeUnlessTheChannelHasIt)
{
    const struct
    {
        const char* pszName;
        int nOwnType;
        int nChoose;
        std::vector<RecordedMessage> posted;
    } rows[] = {
        {"own type", 2, 2, {}},
        {"NULL on an untyped channel", 0, 0, {}},
        {"NULL on a typed channel", 2, 0, {Posted(WM_SET_OUTPUT_TYPE, kChannel, 0)}},
        {"a free type", 0, 21, {Posted(WM_SET_OUTPUT_TYPE, kChannel, 21)}},
        {"a type in use elsewhere", 0, 24, {}},
        {"closed without a choice", 2, -1, {}},
    };
    for (const auto& row : rows) {
        std::map<int, int> types{{0, 24}};
        if (row.nOwnType != 0)
            types[kChannel] = row.nOwnType;
        BuildSpeakerMap(types);
        Recorder().Clear();
        const UINT nChoose =
            row.nChoose < 0 ? 0 : COutRoute_Dlg::kFirstTypeItem + static_cast<UINT>(row.nChoose);
        OpenMenu(nChoose);
        EXPECT_EQ(Recorder().Messages(), row.posted) << row.pszName;
        EXPECT_EQ(g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + kChannel], row.nOwnType)
            << row.pszName << ": the view gives the type";
    }
}

TEST_F(StripMenuTest, OpensBelowTheButtonInTheInterfaceLanguage)
{
    g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + kChannel] = 1;
    Strip().ShowSpeakerTypeName();
    std::vector<PopupMenuItem> items = OpenMenu();
    EXPECT_EQ(m_nShown, 1);
    // The menu opens at the button's left edge, two pixels below its bottom, in screen
    // coordinates.
    EXPECT_EQ(m_ptShown,
              TypeButtonOf(Strip()).mapToGlobal(QPoint(0, TypeButtonOf(Strip()).height() + 2)));
    auto TextOf = [&](int nType) {
        for (const PopupMenuItem& item : items) {
            if (item.nId == COutRoute_Dlg::kFirstTypeItem + static_cast<UINT>(nType))
                return item.strText;
        }
        return QString();
    };
    EXPECT_EQ(TextOf(1), QStringLiteral("Tweeter"));
    EXPECT_EQ(TextOf(4), QStringLiteral("Midrange Tweeter"));
    EXPECT_EQ(TextOf(0), QStringLiteral("NULL"));
    EXPECT_EQ(TypeButtonOf(Strip()).accessibleName(), QStringLiteral("FL-Tweeter"));

    g_bChineseUi = 1;
    items = OpenMenu();
    EXPECT_NE(TextOf(1), QStringLiteral("Tweeter"));
    EXPECT_FALSE(TextOf(1).isEmpty());
    // Opening the menu with the Chinese interface loads the Chinese speaker-menu resource as the
    // main menu.
    EXPECT_EQ(g_hMainMenu.GetMenuId(), IDR_SPEAKER_MENU_CN);
}

// For types 0 through SPEAKER_TYPE_MAX, the submenu and position helpers must find an action whose
// command id is kFirstTypeItem plus the type; type 31 gets no submenu and position 0.
TEST_F(StripMenuTest, TypeItemsSitWhereTheLayoutSays)
{
    LoadMainMenu(IDR_SPEAKER_MENU_EN);
    QMenu* pPopup = g_hMainMenu.GetSubMenu(0);
    ASSERT_NE(pPopup, nullptr);
    for (int t = 0; t <= SPEAKER_TYPE_MAX; ++t) {
        QMenu* pMenu = COutRoute_Dlg::GetTypeSubmenu(*pPopup, t);
        ASSERT_NE(pMenu, nullptr) << t;
        const int nPos = COutRoute_Dlg::GetTypeItemPosition(t);
        ASSERT_LT(nPos, pMenu->actions().size()) << t;
        EXPECT_EQ(CMenu::CommandId(pMenu->actions()[nPos]), COutRoute_Dlg::kFirstTypeItem + t) << t;
    }
    EXPECT_EQ(COutRoute_Dlg::GetTypeSubmenu(*pPopup, 31), nullptr);
    EXPECT_EQ(COutRoute_Dlg::GetTypeItemPosition(31), 0);
}

} // namespace
