// The level and delay page offscreen with the real model and a recording view: its size and
// resources, the output columns, the extra input columns that have no input behind them,
// gains with link groups and the muted switch-on, the input channel and the input EQ page's
// pointer, the keyboard walk, the current-output marks and the lamps.
#include "LevelDelayPageFixture.h"
#include "pages/input/CInPutDlg.h"
#include "res/CDialogBuilder.h"
#include "res/CDialogTemplates.h"
#include "res/CSkinCatalogue.h"
#include "res/WinResTypes.h"

#include "ImagePixels.h"

#include <QPushButton>
#include <set>
#include <tuple>

namespace {

// A car with a speaker of every kind on outputs 1-8: front left tweeter, midrange and
// woofer, front right tweeter and woofer, centre tweeter and woofer, a subwoofer.
constexpr std::array<int, 12> kCar = {1, 2, 3, 7, 9, 19, 20, 24, 0, 0, 0, 0};

// ---- set-up and resources

class LevelDelayPageSetUp : public LevelDelayPageFixture
{
};

// The page has its background's size; every control it shows lies inside it; every
// owner-drawn id of the template is the page's own control.
TEST_F(LevelDelayPageSetUp, SizeControlsAndBinding)
{
    SetTypes(kCar);
    EXPECT_EQ(Page().size(), QSize(1248, 652));
    EXPECT_EQ(CSkinCatalogue::Size(IDB_LD_BACK_EN), QSize(1248, 652));
    EXPECT_EQ(CSkinCatalogue::Size(IDB_LD_BACK_CN), QSize(1248, 652));
    for (QWidget* pChild : Page().findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (pChild->isVisibleTo(&Page())) {
            EXPECT_TRUE(Page().rect().contains(pChild->geometry()))
                << CDialogBuilder::GetDlgCtrlId(pChild) << " at "
                << ::testing::PrintToString(pChild->geometry());
        }
    }
    for (const DlgControlDef& control : CDialogBuilder(IDD_LEVEL_DELAY_DLG).Template()->controls) {
        QWidget* pControl = CDialogBuilder::GetDlgItem(&Page(), control.nId);
        ASSERT_NE(pControl, nullptr) << control.nId;
        EXPECT_EQ(qobject_cast<QPushButton*>(pControl), nullptr) << control.nId;
        if (control.cls == DlgClass::Custom || (control.dwStyle & 0xF) == BS_OWNERDRAW) {
            EXPECT_NE(QString::fromLatin1(pControl->metaObject()->className()),
                      QStringLiteral("QWidget"))
                << control.nId;
        }
        EXPECT_EQ(Page().ControlOf(control.nId), pControl) << control.nId;
    }
    EXPECT_EQ(g_pLevelDelayPage, &Page());
}

// The page's own rows repeat no id that has a row elsewhere and draw at their sizes in both
// languages; every speaker type has its own label in each language, English type 30 and
// Chinese type 0 included.
TEST_F(LevelDelayPageSetUp, SkinRowsAndTypeLabels)
{
    const struct
    {
        std::span<const SkinDef> table;
        SkinType type;
    } tables[] = {{g_SkinsLevelDelay, SkinType::Bitmap}, {g_PngsLevelDelay, SkinType::Png}};
    for (const auto& t : tables) {
        std::set<UINT> ids;
        for (const SkinDef& skin : t.table) {
            EXPECT_TRUE(ids.insert(skin.nId).second) << "duplicate id " << skin.nId;
            EXPECT_EQ(CSkinCatalogue::Find(skin.nId, t.type), &skin)
                << skin.nId << " has a row elsewhere";
            for (bool bChinese : {false, true}) {
                const QImage image = CSkinCatalogue::Pixmap(skin.nId, t.type, bChinese).toImage();
                ASSERT_EQ(image.size(), QSize(skin.cx, skin.cy)) << skin.nId;
                EXPECT_GT(OpaquePixels(image), 0) << skin.nId;
            }
        }
    }
    // The reused rows are there.
    for (UINT nId : {357u, 358u, 282u, 526u, 530u, 4370u, 4385u, 4320u, 4338u, 800u, 803u})
        EXPECT_TRUE(CSkinCatalogue::Exists(nId)) << nId;
    for (UINT nId : {7100u, 7125u, 582u, 590u})
        EXPECT_TRUE(CSkinCatalogue::Exists(nId, SkinType::Png)) << nId;

    std::set<UINT> labels;
    for (int t = 0; t <= 30; ++t) {
        for (bool bChinese : {false, true}) {
            g_bChineseUi = bChinese ? 1 : 0;
            SetTypes({t, 1, 2, 3, 7, 9, 19, 24, 0, 0, 0, 0});
            const UINT nFace =
                Button(IDC_LD_TYPE_LABEL).FaceFor(true, false, false, false, false).nBitmap;
            const SkinDef* pRow = CSkinCatalogue::Find(nFace);
            ASSERT_NE(pRow, nullptr) << t;
            EXPECT_EQ(pRow->nTextId,
                      (bChinese ? IDS_SPEAKER_TYPE_CN : IDS_SPEAKER_TYPE_EN) + static_cast<UINT>(t))
                << t;
            EXPECT_EQ(pRow->lang, bChinese ? SkinLang::Chinese : SkinLang::English) << t;
            EXPECT_TRUE(labels.insert(nFace).second) << t;
        }
    }
    EXPECT_EQ(labels.size(), 62u);
}

// ---- columns

class LevelDelayPageColumns : public LevelDelayPageFixture
{
};

TEST_F(LevelDelayPageColumns, AnOutputWithoutTypeShowsOnlyItsBlankLabel)
{
    SetTypes({1, 0, 3, 7, 9, 19, 20, 24, 0, 0, 0, 0});
    for (UINT c = 0; c < 8; ++c) {
        const bool bTyped = c != 1;
        EXPECT_EQ(Shown(IDC_LD_GAIN + c), bTyped) << c;
        EXPECT_EQ(Shown(IDC_LD_GAIN_FADER + c), bTyped) << c;
        EXPECT_EQ(Shown(IDC_LD_ON + c), bTyped) << c;
        EXPECT_EQ(Shown(IDC_LD_PHASE + c), bTyped) << c;
        EXPECT_EQ(Shown(IDC_LD_LAMP + c), bTyped) << c;
        EXPECT_EQ(Shown(IDC_LD_BLANK_LABEL + c), !bTyped) << c;
    }
    // A type given later shows the column again.
    SetTypes(kCar);
    EXPECT_TRUE(Shown(IDC_LD_GAIN + 1));
    EXPECT_TRUE(Shown(IDC_LD_LAMP + 1));
    EXPECT_FALSE(Shown(IDC_LD_BLANK_LABEL + 1));
}

TEST_F(LevelDelayPageColumns, TheConfigurationShowsTheExtraInputColumns)
{
    const struct
    {
        int nConfig;
        bool bFifth, bSixth;
    } cases[] = {{0, true, true}, {1, true, false}, {2, false, false}, {7, false, false}};
    for (const auto& c : cases) {
        g_nInputConfig = c.nConfig;
        Page().ShowExtraInputs();
        for (const auto& [i, bShown] : {std::pair{4u, c.bFifth}, std::pair{5u, c.bSixth}}) {
            EXPECT_EQ(Shown(IDC_LD_LEVEL + i), bShown) << c.nConfig << " " << i;
            EXPECT_EQ(Shown(IDC_LD_LEVEL_FADER + i), bShown) << c.nConfig << " " << i;
            EXPECT_EQ(Shown(IDC_LD_INPUT_BUTTON + i), bShown) << c.nConfig << " " << i;
        }
        EXPECT_TRUE(Shown(IDC_LD_LEVEL + 3));
    }
}

// No music input stands behind the fifth and sixth columns: they stay disabled and blank,
// and their commits and fader messages change no input and no byte of the image.
TEST_F(LevelDelayPageColumns, TheExtraInputColumnsReachNothing)
{
    EXPECT_FALSE(Edit(IDC_LD_LEVEL + 4).isEnabled());
    EXPECT_TRUE(Edit(IDC_LD_LEVEL + 5).text().isEmpty());
    EXPECT_FALSE(Page().Fader(IDC_LD_LEVEL_FADER + 5).IsInputEnabled());
    const auto snapshot = [&] {
        std::vector<int> gains;
        for (int i = 0; i < 4; ++i)
            gains.push_back(Input(i).GetGain());
        return std::pair(
            gains, std::vector<BYTE>(g_ParamImage.Data(), g_ParamImage.Data() + ParamImage::SIZE));
    };
    const auto before = snapshot();
    Spin(IDC_LD_LEVEL_SPIN + 4).SetPos(100);
    Spin(IDC_LD_LEVEL_SPIN + 5).SetPos(200);
    for (UINT nId : {3004u, 3005u, 3014u, 3015u, 3016u})
        Command(nId);
    for (UINT nMsg : {static_cast<UINT>(WM_SLIDER_MOVED), static_cast<UINT>(WM_SLIDER_MOVING)}) {
        for (UINT nId : {3024u, 3025u})
            Page().SendMessage(nMsg, nId, 0);
    }
    Pump();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(Input(0).IsMainChanged());
}

// ---- gains

class LevelDelayPageGains : public LevelDelayPageFixture
{
protected:
    void SetUp() override
    {
        LevelDelayPageFixture::SetUp();
        ASSERT_TRUE(ShowActive(&Page()));
        // Outputs 1 and 2 (front left tweeter and midrange) form a link group.
        g_nLinkGroup[1] = 0;
        Load([&] {
            Out(0).SetGain(500);
            Out(1).SetGain(500);
            Out(2).SetOn(0);
        });
        SetTypes(kCar);
    }
};

TEST_F(LevelDelayPageGains, AGainChangeSwitchesAMutedOutputOn)
{
    EXPECT_FALSE(Button(IDC_LD_ON + 2).GetCheck());
    Type(Edit(IDC_LD_GAIN + 2), QStringLiteral("-10"));
    EXPECT_EQ(Out(2).GetGain(), 500);
    EXPECT_EQ(Out(2).GetOn(), 1);
    EXPECT_TRUE(Button(IDC_LD_ON + 2).GetCheck());
    EXPECT_EQ(Page().Fader(IDC_LD_GAIN_FADER + 2).GetValue(), 500);
    // The on switch alone does not copy to the link group.
    ClickOn(IDC_LD_ON + 0);
    EXPECT_EQ(Out(0).GetOn(), 0);
    EXPECT_EQ(Out(1).GetOn(), 1);
}

// Retyping the stored gain changes no model data, but the partners' controls are reloaded
// and their icons marked.
TEST_F(LevelDelayPageGains, RetypingTheStoredGainReloadsThePartners)
{
    Spin(IDC_LD_GAIN_SPIN + 1).SetPos(100);
    // Committed by Esc, which gives the page the focus without walking to another edit.
    CNumEdit& edit = Edit(IDC_LD_GAIN + 0);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("-10.0"));
    QTest::keyClick(&edit, Qt::Key_Escape);
    Pump();
    EXPECT_FALSE(Out(0).IsMainChanged());
    EXPECT_FALSE(Out(1).IsMainChanged());
    EXPECT_EQ(Spin(IDC_LD_GAIN_SPIN + 1).GetPos(), 500);
    EXPECT_TRUE(Icon(6041).GetCheck()) << "the partner's icon";
    EXPECT_TRUE(Icon(6040).GetCheck()) << "the edited output's own icon";
    EXPECT_FALSE(Icon(6042).GetCheck());
}

TEST_F(LevelDelayPageGains, AGainOnALinkedOutputShowsInItsPartnersColumn)
{
    Type(Edit(IDC_LD_GAIN + 1), QStringLiteral("-20"));
    EXPECT_EQ(Out(1).GetGain(), 400);
    EXPECT_EQ(Out(0).GetGain(), 400);
    EXPECT_TRUE(Out(1).IsMainChanged());
    EXPECT_EQ(Spin(IDC_LD_GAIN_SPIN + 0).GetPos(), 400);
    EXPECT_EQ(Page().Fader(IDC_LD_GAIN_FADER + 0).GetValue(), 400);
    EXPECT_EQ(Edit(IDC_LD_GAIN + 0).text(), QStringLiteral("-20.0dB"));
    // The fader does the same.
    Page().Fader(IDC_LD_GAIN_FADER + 0).SetValue(300);
    Page().SendMessage(WM_SLIDER_MOVED, IDC_LD_GAIN_FADER + 0, 0);
    EXPECT_EQ(Out(1).GetGain(), 300);
    EXPECT_EQ(Spin(IDC_LD_GAIN_SPIN + 1).GetPos(), 300);
    EXPECT_TRUE(Edit(IDC_LD_GAIN + 0).hasFocus());
}

// The main volume, its on switch and a music input's level.
TEST_F(LevelDelayPageGains, VolumeAndInputLevels)
{
    g_byVolumeOn = 0;
    Page().RefreshAll();
    Type(Edit(IDC_LD_VOLUME), QStringLiteral("-6"));
    EXPECT_EQ(g_wMainVolume, 54);
    EXPECT_EQ(g_byVolumeOn, 1) << "a volume change unmutes";
    EXPECT_TRUE(Button(IDC_LD_VOLUME_ON).GetCheck());
    EXPECT_EQ(m_host.m_item5Requests, std::vector<BOOL>{TRUE});
    Type(Edit(IDC_LD_VOLUME), QStringLiteral("-6"));
    EXPECT_EQ(m_host.m_item5Requests.size(), 1u) << "the same volume sends nothing";
    ClickOn(IDC_LD_VOLUME_ON);
    EXPECT_EQ(g_byVolumeOn, 0);
    EXPECT_EQ(m_host.m_item5Requests.size(), 2u);

    Type(Edit(IDC_LD_LEVEL + 2), QStringLiteral("-3"));
    EXPECT_EQ(Input(2).GetGain(), 570);
    EXPECT_EQ(Page().Fader(IDC_LD_LEVEL_FADER + 2).GetValue(), 570);
}

// ---- input channel

class CRecordingInputPage : public CInPutDlg
{
public:
    using CInPutDlg::CInPutDlg;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        m_received.push_back({nMsg, wParam, lParam});
        lResult = 0;
        return true;
    }
    std::vector<Received> m_received;
};

class LevelDelayPageInput : public LevelDelayPageFixture
{
protected:
    std::vector<bool> Checks()
    {
        std::vector<bool> checks;
        for (UINT i = 0; i < 6; ++i)
            checks.push_back(Button(IDC_LD_INPUT_BUTTON + i).GetCheck() != 0);
        return checks;
    }
};

// The current channel again: the input page hears of it, the EQ-disabled flag is cleared
// (item 5 sent only when it was set), no item 2.
TEST_F(LevelDelayPageInput, TheCurrentChannelAgain)
{
    CRecordingInputPage inputPage(m_host, m_pModel.get());
    g_pInputPage = &inputPage;
    g_byInputChannel = 1;
    g_byInputEqDisabled = 1;
    Page().RefreshInputButtons();
    EXPECT_EQ(Button(IDC_LD_INPUT_BUTTON + 1).FaceFor(false, true, false, false, false).nBitmap,
              IDB_LD_INPUT_EQ_OFF_EN + 1);
    ClickOn(IDC_LD_INPUT_BUTTON + 1);
    EXPECT_EQ(inputPage.m_received, (std::vector<Received>{{WM_INPUT_TYPE_CHANGED, 1, 1}}));
    EXPECT_EQ(g_byInputEqDisabled, 0);
    EXPECT_EQ(Items(), std::vector<int>{5});
    EXPECT_EQ(Button(IDC_LD_INPUT_BUTTON + 1).FaceFor(false, true, false, false, false).nBitmap,
              IDB_LD_INPUT_LIT_EN + 1);

    m_host.Clear();
    ClickOn(IDC_LD_INPUT_BUTTON + 1);
    EXPECT_EQ(inputPage.m_received.size(), 2u);
    EXPECT_TRUE(m_host.m_commands.empty());
    EXPECT_TRUE(m_host.m_channelNotices.empty()) << "the channel did not change";

    // Another channel: stored, checked alone, sent as item 2, and the view told once it is
    // stored.
    ClickOn(IDC_LD_INPUT_BUTTON + 3);
    EXPECT_EQ(g_byInputChannel, 3);
    EXPECT_EQ(Items(), std::vector<int>{2});
    EXPECT_EQ(m_host.m_channelNotices, std::vector<int>{3});
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, true, false, false}));
    g_pInputPage = nullptr;
}

// Channels 4 and 5 check their own buttons and none of the first four; a channel of 9
// from the device checks none. The input page's message (and the view's) brings the
// buttons to the model's channel, whatever channel it names.
TEST_F(LevelDelayPageInput, TheChecksFollowEveryChannel)
{
    ClickOn(IDC_LD_INPUT_BUTTON + 4);
    EXPECT_EQ(g_byInputChannel, 4);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false, true, false}));
    ClickOn(IDC_LD_INPUT_BUTTON + 5);
    EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(Items(), (std::vector<int>{2, 2}));
    // The levels of the columns with an input still work.
    Type(Edit(IDC_LD_LEVEL + 0), QStringLiteral("-1"));
    EXPECT_EQ(Input(0).GetGain(), 590);

    g_byInputChannel = 9;
    Page().RefreshInputButtons();
    EXPECT_EQ(Checks(), std::vector<bool>(6, false));
    const struct
    {
        int nModel;   // the channel the model holds when the message comes
        int nMessage; // the channel the message names
    } rows[] = {
        {2, 9}, // a channel from the device named: the model's stands
        {2, 2}, // the view tells of the channel it now has: the buttons follow it
        {5, 1}, // the input page names the channel it had before its change
        {9, 3}, // the model's channel has no button: none checked
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.nModel << " / " << row.nMessage);
        g_byInputChannel = static_cast<BYTE>(row.nModel);
        Page().SendMessage(WM_INPUT_TYPE_CHANGED, 0, row.nMessage);
        std::vector<bool> expected(6, false);
        if (row.nModel < 6)
            expected[static_cast<std::size_t>(row.nModel)] = true;
        EXPECT_EQ(Checks(), expected);
    }
}

// Without the input page nothing is posted and the rest is done; the page's own pointer
// goes with it.
TEST_F(LevelDelayPageInput, PointersGoWithTheirPages)
{
    {
        CRecordingInputPage inputPage(m_host, m_pModel.get());
        g_pInputPage = &inputPage;
    }
    EXPECT_EQ(g_pInputPage, nullptr);
    ClickOn(IDC_LD_INPUT_BUTTON + 2);
    EXPECT_EQ(g_byInputChannel, 2);
    EXPECT_EQ(Items(), std::vector<int>{2});
    m_pPage.reset();
    EXPECT_EQ(g_pLevelDelayPage, nullptr);
}

// ---- keys

class LevelDelayPageKeys : public LevelDelayPageFixture
{
protected:
    void SetUp() override
    {
        LevelDelayPageFixture::SetUp();
        SetTypes(kCar);
        ASSERT_TRUE(ShowActive(&Page()));
    }
    UINT Focused() const { return CDialogBuilder::GetDlgCtrlId(QApplication::focusWidget()); }
    void Key(UINT nId, Qt::Key key)
    {
        QWidget* pControl = Page().ControlOf(nId);
        pControl->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(pControl, key);
        Pump();
    }
};

TEST_F(LevelDelayPageKeys, EnterAndTabWalkTheVisibleEdits)
{
    Key(IDC_LD_GAIN + 7, Qt::Key_Return);
    EXPECT_EQ(Focused(), IDC_LD_VOLUME);
    Key(IDC_LD_VOLUME, Qt::Key_Tab);
    EXPECT_EQ(Focused(), IDC_LD_LEVEL + 0u);
    // Configuration 2 hides the extra columns; the car has no field 6003 (front right
    // tweeter is type 7: field 6003 is shown) but none of 6004, 6008..6013.
    g_nInputConfig = 2;
    Page().ShowExtraInputs();
    Key(IDC_LD_LEVEL + 3, Qt::Key_Enter);
    EXPECT_EQ(Focused(), 6000u);
    Key(6003, Qt::Key_Return);
    EXPECT_EQ(Focused(), 6005u) << "6004 is hidden";
    Key(6007, Qt::Key_Return);
    EXPECT_EQ(Focused(), 6014u) << "6008..6013 are hidden";
    // A gain edit reached by the keys marks its output.
    Key(6014, Qt::Key_Return);
    EXPECT_EQ(Focused(), IDC_LD_GAIN + 0u);
    EXPECT_EQ(Page().HighlightedOutput(), 0);
    EXPECT_TRUE(Icon(6040).GetCheck());
    // Backwards from the first edit: the last visible one.
    Page().FocusPrevEdit(IDC_LD_VOLUME);
    EXPECT_EQ(Focused(), IDC_LD_GAIN + 7u);
    Page().FocusPrevEdit(6000);
    EXPECT_EQ(Focused(), IDC_LD_LEVEL + 3u);
}

TEST_F(LevelDelayPageKeys, EnterOnAButtonPressesNothingAndEscGivesThePageTheFocus)
{
    const BYTE byOn = g_byVolumeOn;
    Key(IDC_LD_VOLUME_ON, Qt::Key_Return);
    Key(IDC_LD_ON + 0, Qt::Key_Enter);
    EXPECT_EQ(g_byVolumeOn, byOn);
    EXPECT_EQ(Out(0).GetOn(), 1);
    EXPECT_TRUE(m_host.m_item5Requests.empty());
    Key(IDC_LD_VOLUME, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &Page());
    // With the focus off every edit, EnsureEditFocus gives it to the volume.
    Page().EnsureEditFocus();
    EXPECT_EQ(Focused(), IDC_LD_VOLUME);
}

// ---- current-output marks

class LevelDelayPageHighlight : public LevelDelayPageFixture
{
};

TEST_F(LevelDelayPageHighlight, TheTypeIconTable)
{
    const std::pair<int, UINT> rows[] = {{0, 0},     {1, 6040},  {6, 6045},  {12, 6051}, {13, 6055},
                                         {14, 6056}, {15, 6057}, {16, 6058}, {17, 6059}, {18, 6060},
                                         {19, 6052}, {20, 6053}, {21, 6054}, {22, 6061}, {23, 6062},
                                         {24, 6063}, {25, 0},    {30, 0},    {31, 0},    {-1, 0}};
    for (const auto& [nType, nIcon] : rows)
        EXPECT_EQ(CLevel_Delay_Dlg::IconOfType(nType), nIcon) << nType;
}

// The mark moves with the output and its link group; -1 clears the marks and keeps the
// output, so a following gain change of that output marks its group but not itself.
TEST_F(LevelDelayPageHighlight, MarksFollowTheOutputAndItsLinkGroup)
{
    g_nLinkGroup[2] = 0;
    SetTypes(kCar);
    EXPECT_EQ(Page().HighlightedOutput(), -1);
    Page().HighlightOutput(0);
    EXPECT_TRUE(Icon(6040).GetCheck());
    Page().HighlightOutput(3);
    EXPECT_FALSE(Icon(6040).GetCheck());
    EXPECT_TRUE(Icon(6046).GetCheck());
    Page().HighlightNewOutput(3);
    EXPECT_TRUE(Icon(6046).GetCheck());

    Page().HighlightOutput(0);
    Page().RefreshLinkedGains(0);
    EXPECT_TRUE(Icon(6042).GetCheck());
    Page().HighlightOutput(-1);
    EXPECT_FALSE(Icon(6040).GetCheck());
    EXPECT_FALSE(Icon(6042).GetCheck());
    EXPECT_EQ(Page().HighlightedOutput(), 0);
    Spin(IDC_LD_GAIN_SPIN + 0).SetPos(450);
    Command(IDC_LD_GAIN_SPIN + 0);
    EXPECT_TRUE(Icon(6042).GetCheck());
    EXPECT_FALSE(Icon(6040).GetCheck());

    // An output without an icon marks nothing; a hover on a phase button marks its output.
    Page().MarkIcon(8);
    Page().SendMessage(WM_CONTROL_HOVER, 0, IDC_LD_PHASE + 4);
    EXPECT_EQ(Page().HighlightedOutput(), 4);
    EXPECT_TRUE(Icon(6048).GetCheck());
}

// ---- lamps

class LevelDelayPageLamps : public LevelDelayPageFixture
{
};

TEST_F(LevelDelayPageLamps, StatusBytesLightTheColumnsLamps)
{
    const int nStatus[8] = {0x00, 0x03, 0x09, 0x0F, 0x40, 0x20, 0x10, 0x75};
    for (int c = 0; c < 8; ++c)
        g_nDeviceStatus[6 + c] = nStatus[c];
    g_nDeviceStatus[5] = 0x09;
    g_nDeviceStatus[14] = 0x09;
    Page().ShowMeters();
    const auto lit = [&](int c) {
        std::vector<int> cells;
        for (int k = 0; k < CSLamp::kCells; ++k) {
            if (Page().Lamp(c).IsLit(k))
                cells.push_back(k);
        }
        return cells;
    };
    EXPECT_EQ(lit(0), std::vector<int>{});
    EXPECT_EQ(lit(1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lit(2), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(lit(3), std::vector<int>{}) << "15 leaves the bar as it was";
    EXPECT_EQ(lit(4), std::vector<int>{9});
    EXPECT_EQ(lit(5), std::vector<int>{10});
    EXPECT_EQ(lit(6), std::vector<int>{11});
    EXPECT_EQ(lit(7), (std::vector<int>{0, 1, 2, 3, 4, 9, 10, 11}));
    Page().ResetMeters();
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(lit(c), std::vector<int>{}) << c;
}

} // namespace
