// A mix source column with the real model, driven through its real widgets offscreen: the
// restore levels, the default mixes, what a press posts and in which order, the keys that
// never leave the column, and the tool tips in both languages.
#include "QtPrinters.h"
#include "WaitFor.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/input/CRouteMixCom.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/ProgramObjects.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

constexpr int kChannel = 3;

RecordedMessage Posted(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return {nMsg, wParam, lParam, false};
}

RecordedMessage Switch(int nChannel, int nRow, int nLevel)
{
    return Posted(WM_MIX_SOURCE_SWITCH, PackMixSourceSwitch({nChannel, nRow}), nLevel);
}

// The column of output 3 in a dialog (which would close on a stray Enter or Esc), the
// panel a message recorder, message boxes counted.
class MixColumnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        g_nCurOutput = kChannel;
        g_bDeviceSynced = 1;
        m_pModel = std::make_unique<CKTV_Data>();
        m_pModel->LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDOK;
        });
        m_pDialog = std::make_unique<QDialog>();
        m_pDialog->resize(200, 460);
        m_pColumn = std::make_unique<CRouteMixCom>();
        Column().SetColumn(kChannel, Output(), &m_panel);
        Column().Create(m_pDialog.get());
        Column().move(4, 4);
        Column().InitColumn();
        Column().LoadLevels();
        ASSERT_TRUE(ShowActive(m_pDialog.get()));
        Pump();
        m_panel.Clear();
    }

    void TearDown() override
    {
        m_pColumn.reset();
        m_pDialog.reset();
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    CRouteMixCom& Column() { return *m_pColumn; }
    CKTV_OutData* Output() const { return m_pModel->GetOutput(kChannel); }

    // Sets a level as the device or a file would have put it, and shows it.
    void Load(int nRow, int nLevel)
    {
        const int bSynced = g_bDeviceSynced;
        g_bDeviceSynced = 0;
        Output()->SetMixLevel(nRow, static_cast<BYTE>(nLevel));
        g_bDeviceSynced = bSynced;
        Output()->SetMixAChanged(0);
        Output()->SetMixBChanged(0);
        Column().LoadLevels();
    }

    void ClickToggle(int nRow)
    {
        QTest::mouseClick(&Column().Toggle(nRow), Qt::LeftButton);
        Pump();
    }

public:
    // What row r shows in each control, and what the data object holds.
    struct RowState
    {
        QString strEdit;
        int nSpin, nFader, nRestore, nData;
        bool bOn;
        bool operator==(const RowState&) const = default;
    };
    RowState StateOf(int nRow)
    {
        return {Column().Edit(nRow).text(),      Column().Spin(nRow).GetPos(),
                Column().Fader(nRow).GetValue(), Column().RestoreLevel(nRow),
                Output()->GetMixLevel(nRow),     Column().Toggle(nRow).GetCheck() != 0};
    }
    static RowState Shows(int nLevel, int nRestore, int nData, bool bOn)
    {
        return {QString::number(nLevel), nLevel, nLevel, nRestore, nData, bOn};
    }

protected:
    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<QDialog> m_pDialog;
    std::unique_ptr<CRouteMixCom> m_pColumn;
    CMessageRecorder m_panel;
    std::vector<QString> m_boxes;
    MessageBoxHandler m_oldBoxes;
};

void PrintTo(const MixColumnTest::RowState& s, std::ostream* pOut)
{
    *pOut << "{edit " << s.strEdit.toStdString() << ", spin " << s.nSpin << ", fader " << s.nFader
          << ", restore " << s.nRestore << ", data " << s.nData << ", " << (s.bOn ? "on" : "off")
          << "}";
}

TEST_F(MixColumnTest, ToggleRestoresTheLevelASourceHadOrAFullOne)
{
    Load(5, 37);
    EXPECT_EQ(StateOf(5), Shows(37, 37, 37, true));
    ClickToggle(5);
    EXPECT_EQ(StateOf(5), Shows(0, 37, 0, false)) << "off keeps the level to come back to";
    ClickToggle(5);
    EXPECT_EQ(StateOf(5), Shows(37, 37, 37, true));

    Load(9, 0);
    ClickToggle(9);
    EXPECT_EQ(StateOf(9), Shows(100, 100, 100, true)) << "a source without a level comes at 100";

    // The fader dragged to its left end switches the source off; on again gives 100.
    Load(2, 60);
    CBitmapSlider& fader = Column().Fader(2);
    const QPoint thumb(fader.Pos2Pixel(fader.GetPos()), fader.height() / 2);
    LeftDown(&fader, thumb);
    MoveTo(&fader, QPoint(0, thumb.y()), Qt::LeftButton);
    LeftUp(&fader, QPoint(0, thumb.y()));
    Pump();
    EXPECT_EQ(StateOf(2), Shows(0, 0, 0, false));
    ClickToggle(2);
    EXPECT_EQ(StateOf(2), Shows(100, 100, 100, true));

    // Up in the field steps the level and reports it; the toggle stays off.
    Load(14, 0);
    m_panel.Clear();
    Column().Edit(14).setFocus();
    QTest::keyClick(&Column().Edit(14), Qt::Key_Up);
    ASSERT_TRUE(WaitFor([&] { return m_panel.Count(WM_MIX_SOURCE_SWITCH) > 0; }, 1000));
    EXPECT_EQ(StateOf(14), Shows(1, 1, 1, false));
    EXPECT_EQ(m_panel.MessagesOf(WM_MIX_SOURCE_SWITCH),
              std::vector<RecordedMessage>{Switch(kChannel, 14, 1)});
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MixColumnTest, LevelsAboveTheRangeShowAsFullWithOneReportPerRefresh)
{
    // Two rows beyond the range in one refresh: one box.
    g_bDeviceSynced = 0;
    Output()->SetMixLevel(11, 200);
    g_bDeviceSynced = 1;
    Load(3, 150);
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("Set Pos Error!")});
    EXPECT_EQ(StateOf(3), Shows(100, 100, 150, true)) << "the object keeps its byte";
    EXPECT_EQ(StateOf(11), Shows(100, 100, 200, true));

    // Off and on again sends the level shown, never the byte from the image.
    ClickToggle(3);
    ClickToggle(3);
    EXPECT_EQ(StateOf(3), Shows(100, 100, 100, true));
    EXPECT_EQ(m_boxes.size(), 1u);
}

// Sources at level 100 by speaker type (all others at 0).
std::set<int> ExpectedSources(int nType)
{
    if (nType == 0)
        return {};
    if ((nType >= 1 && nType <= 6) || nType == 22)
        return {1, 11, 13, 15};
    if ((nType >= 7 && nType <= 12) || nType == 23)
        return {2, 12, 14, 16};
    if ((nType >= 13 && nType <= 15) || (nType >= 25 && nType <= 27))
        return {3, 11, 13, 15};
    if ((nType >= 16 && nType <= 18) || nType >= 28)
        return {4, 12, 14, 16};
    return {1, 2, 11, 12, 13, 14, 15, 16}; // centre 19..21, subwoofer 24
}

TEST_F(MixColumnTest, DefaultMixOfEverySpeakerType)
{
    for (const int bSynced : {1, 0}) {
        g_bDeviceSynced = bSynced;
        for (int nType = 0; nType <= 30; ++nType) {
            // A user's mix before: source 1 at 37, source 16 off with 55 to come back to.
            Load(1, 37);
            Load(16, 55);
            ClickToggle(16);
            Output()->SetMixAChanged(0);
            Output()->SetMixBChanged(0);
            std::array<int, 16> before{};
            for (int r = 1; r <= 16; ++r)
                before[r - 1] = Output()->GetMixLevel(r);

            Column().SetDefaultMix(nType);
            const std::set<int> on = ExpectedSources(nType);
            bool bChangedA = false, bChangedB = false;
            for (int r = 1; r <= 16; ++r) {
                const int nLevel = on.count(r) ? 100 : 0;
                EXPECT_EQ(StateOf(r), Shows(nLevel, nLevel, nLevel, nLevel != 0))
                    << "type " << nType << " row " << r;
                (r <= 8 ? bChangedA : bChangedB) |= before[r - 1] != nLevel;
            }
            EXPECT_EQ(Output()->IsMixAChanged() != 0, bSynced && bChangedA) << "type " << nType;
            EXPECT_EQ(Output()->IsMixBChanged() != 0, bSynced && bChangedB) << "type " << nType;
        }
    }

    // A type beyond 30 changes nothing: the source the user switched off stays off.
    g_bDeviceSynced = 1;
    Load(1, 37);
    Load(16, 55);
    ClickToggle(16);
    Output()->SetMixBChanged(0);
    std::vector<RowState> before;
    for (int r = 1; r <= 16; ++r)
        before.push_back(StateOf(r));
    Column().SetDefaultMix(31);
    Column().SetDefaultMix(-1);
    for (int r = 1; r <= 16; ++r)
        EXPECT_EQ(StateOf(r), before[r - 1]) << "row " << r;
    EXPECT_EQ(Output()->IsMixAChanged(), 0);
    EXPECT_EQ(Output()->IsMixBChanged(), 0);
    EXPECT_TRUE(m_panel.Messages().empty()) << "a default mix posts nothing";
}

TEST_F(MixColumnTest, TheOutputStripSwitchesASourceWithTheRestoreLevelAndLeavesTheToggle)
{
    struct Case
    {
        int nLoaded;  // the row's level before
        bool bToggle; // the toggle switched the row off first
        BOOL bOn;
        int nReturned, nShown, nRestore;
        bool bToggleOn;
    };
    const Case cases[] = {
        {37, false, FALSE, 0, 0, 37, true},      {37, true, TRUE, 37, 37, 37, false},
        {0, false, TRUE, 100, 100, 100, false},  {0, false, FALSE, 0, 0, 0, false},
        {150, false, TRUE, 100, 100, 100, true},
    };
    for (const Case& c : cases) {
        Load(6, c.nLoaded);
        if (c.bToggle)
            ClickToggle(6);
        m_panel.Clear();
        EXPECT_EQ(Column().SwitchFromStrip(6, c.bOn), c.nReturned) << c.nLoaded;
        const RowState state = StateOf(6);
        EXPECT_EQ(state.nSpin, c.nShown) << c.nLoaded;
        EXPECT_EQ(state.nFader, c.nShown) << c.nLoaded;
        EXPECT_EQ(state.strEdit, QString::number(c.nShown)) << c.nLoaded;
        EXPECT_EQ(state.nRestore, c.nRestore) << c.nLoaded;
        EXPECT_EQ(state.bOn, c.bToggleOn) << c.nLoaded;
        EXPECT_TRUE(m_panel.Messages().empty());
    }
    EXPECT_EQ(Column().SwitchFromStrip(17, TRUE), 0);
    m_boxes.clear();
}

TEST_F(MixColumnTest, APressPostsTheChannelFirstThenTheRowsAndTheSwitchesInOrder)
{
    Load(5, 20);
    Load(7, 70);
    // Another output is current: a press in this column's field selects this output and
    // clears the legend before the field reports its row.
    g_nCurOutput = 0;
    CNumEdit& edit5 = Column().Edit(5);
    QTest::mouseClick(&edit5, Qt::LeftButton, Qt::NoModifier, edit5.rect().center());
    Pump();
    EXPECT_EQ(m_panel.Messages(),
              (std::vector<RecordedMessage>{
                  Posted(WM_MIX_SELECT_CHANNEL, kChannel, 0), Posted(WM_MIX_ROW_SELECTED, 0, 0),
                  Posted(WM_MIX_ROW_SELECTED, 5, 0), Switch(kChannel, 5, 20)}));
    EXPECT_TRUE(edit5.hasFocus());

    // Typed into row 5, then a press into row 7: row 5 commits first, with its level.
    m_panel.Clear();
    g_nCurOutput = kChannel;
    QTest::keyClicks(&edit5, "42");
    CNumEdit& edit7 = Column().Edit(7);
    QTest::mouseClick(&edit7, Qt::LeftButton, Qt::NoModifier, edit7.rect().center());
    Pump();
    EXPECT_EQ(m_panel.Messages(), (std::vector<RecordedMessage>{
                                      Posted(WM_MIX_ROW_SELECTED, 5, 0), Switch(kChannel, 5, 42),
                                      Posted(WM_MIX_ROW_SELECTED, 7, 0), Switch(kChannel, 7, 70)}));
    EXPECT_EQ(Output()->GetMixLevel(5), 42);

    // A press on the background or on a toggle of another output's column selects it and
    // clears the legend; a fader press reports its row.
    g_nCurOutput = 0;
    m_panel.Clear();
    QTest::mouseClick(&Column(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 437));
    Pump();
    EXPECT_EQ(m_panel.Messages(),
              (std::vector<RecordedMessage>{Posted(WM_MIX_SELECT_CHANNEL, kChannel, 0),
                                            Posted(WM_MIX_ROW_SELECTED, 0, 0)}));
    m_panel.Clear();
    ClickToggle(7);
    EXPECT_EQ(m_panel.Messages(),
              (std::vector<RecordedMessage>{Posted(WM_MIX_SELECT_CHANNEL, kChannel, 0),
                                            Posted(WM_MIX_ROW_SELECTED, 0, 0)}));
    EXPECT_FALSE(Column().Toggle(7).GetCheck());
    g_nCurOutput = kChannel;
    m_panel.Clear();
    CBitmapSlider& fader = Column().Fader(12);
    const QPoint thumb(fader.Pos2Pixel(fader.GetPos()), fader.height() / 2);
    LeftDown(&fader, thumb);
    LeftUp(&fader, thumb);
    Pump();
    ASSERT_FALSE(m_panel.Messages().empty());
    EXPECT_EQ(m_panel.Messages().front(), Posted(WM_MIX_ROW_SELECTED, 12, 0));
    EXPECT_EQ(m_panel.Messages().back(), Switch(kChannel, 12, Output()->GetMixLevel(12)));
}

TEST_F(MixColumnTest, EnterEscAndTabCommitTheFieldAndStayInTheColumn)
{
    int nLevel = 10;
    for (const int nKey : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Tab}) {
        CNumEdit& edit = Column().Edit(12);
        QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
        ++nLevel;
        QTest::keyClicks(&edit, QString::number(nLevel));
        m_panel.Clear();
        QTest::keyClick(&edit, static_cast<Qt::Key>(nKey));
        Pump();
        EXPECT_EQ(Output()->GetMixLevel(12), nLevel) << "key " << nKey;
        EXPECT_EQ(m_panel.MessagesOf(WM_MIX_SOURCE_SWITCH),
                  std::vector<RecordedMessage>{Switch(kChannel, 12, nLevel)})
            << "key " << nKey;
        EXPECT_TRUE(Column().hasFocus()) << "key " << nKey;
        EXPECT_TRUE(Column().isVisible());
        EXPECT_TRUE(m_pDialog->isVisible()) << "the key never reaches the dialog";
    }
    // A typed level beyond the range is clamped by the field.
    CNumEdit& edit = Column().Edit(12);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    QTest::keyClicks(&edit, "250");
    QTest::keyClick(&edit, Qt::Key_Return);
    Pump();
    EXPECT_EQ(StateOf(12), Shows(100, 100, 100, true));
}

TEST_F(MixColumnTest, ToolTipsFollowTheLanguageAndFieldsTheCurrentOutput)
{
    g_bChineseUi = 1;
    Column().ApplyLanguage();
    EXPECT_EQ(Column().Edit(13).toolTip(), QString::fromUtf8("数字左"));
    EXPECT_EQ(Column().Fader(13).toolTip(), QString::fromUtf8("数字左"));
    g_bChineseUi = 0;
    Column().ApplyLanguage();
    EXPECT_EQ(Column().Edit(13).toolTip(), QStringLiteral("SPDIF-L"));
    EXPECT_EQ(Column().Fader(16).toolTip(), QStringLiteral("Bluetooth-R"));

    EXPECT_EQ(Column().GetMixOutput(), kChannel);
    Column().setFocus(); // no field highlighted
    EXPECT_EQ(Column().Edit(1).TextColour(), QColor(255, 255, 255));
    g_nCurOutput = 4;
    EXPECT_EQ(Column().Edit(1).TextColour(), QColor(128, 128, 128));
}

} // namespace
