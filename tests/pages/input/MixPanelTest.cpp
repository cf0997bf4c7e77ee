// The mix panel with the real model and a recording view, offscreen: where its twelve
// columns lie, the one highlighted legend row, the legend's font and colours in both
// languages, the messages it forwards to the view, one report for a bad refresh, and
// columns built only when first needed that show what a panel built at once shows.
#include "InputHostRecorder.h"
#include "QtPrinters.h"
#include "controls/ControlTestSupport.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/input/CMixInPutCom.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/ProgramObjects.h"

#include <QImage>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

RecordedMessage Posted(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    return {nMsg, wParam, lParam, false};
}

// The program's state, its fonts and a recording message box around each test.
class MixPanelFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetModelState();
        CreateProgramFonts();
        g_bDeviceSynced = 1;
        m_oldBoxes = SetMessageBoxHandler([this](const QString& strText, UINT, int) {
            m_boxes.push_back(strText);
            return IDOK;
        });
    }

    void TearDown() override
    {
        SetMessageBoxHandler(m_oldBoxes);
        ResetModelState();
    }

    static std::unique_ptr<CKTV_Data> NewModel()
    {
        auto pModel = std::make_unique<CKTV_Data>();
        pModel->LoadFromImage(g_ParamImage, CKTV_Data::KIND_LIVE);
        return pModel;
    }

    // A panel over the model at the page area's size, its columns' places given to the host.
    std::unique_ptr<CMixInPutCom> NewPanel(CKTV_Data* pModel)
    {
        auto pPanel = std::make_unique<CMixInPutCom>(m_host, pModel, nullptr);
        pPanel->resize(1280, 449);
        pPanel->CreateColumns();
        return pPanel;
    }

    CInputHostRecorder m_host;
    std::vector<QString> m_boxes;
    MessageBoxHandler m_oldBoxes;
};

class MixPanelTest : public MixPanelFixture
{
protected:
    void SetUp() override
    {
        MixPanelFixture::SetUp();
        m_pModel = NewModel();
        m_pPanel = NewPanel(m_pModel.get());
        ASSERT_TRUE(ShowActive(m_pPanel.get()));
        Pump();
        m_host.Clear();
    }

    void TearDown() override
    {
        m_pPanel.reset();
        MixPanelFixture::TearDown();
    }

    CMixInPutCom& Panel() { return *m_pPanel; }

    // The legend rows drawn with red pixels.
    std::vector<int> RedRows()
    {
        const QImage image = m_pPanel->grab().toImage();
        std::vector<int> rows;
        for (int r = 1; r <= 16; ++r) {
            const QPoint pos = CMixInPutCom::LegendPos(r);
            bool bRed = false;
            for (int y = pos.y(); y < pos.y() + 18 && !bRed; ++y)
                for (int x = pos.x(); x < 107 && !bRed; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    bRed = c.red() > 200 && c.green() < 60 && c.blue() < 60;
                }
            if (bRed)
                rows.push_back(r);
        }
        return rows;
    }

    std::unique_ptr<CKTV_Data> m_pModel;
    std::unique_ptr<CMixInPutCom> m_pPanel;
};

TEST_F(MixPanelTest, TwelveColumnsAtTheirPlacesAndTheViewsRectangles)
{
    constexpr int kX[12] = {107, 205, 302, 400, 497, 595, 692, 790, 887, 985, 1082, 1179};
    for (int i = 0; i < 12; ++i) {
        const CRouteMixCom& column = Panel().Column(i);
        EXPECT_EQ(column.geometry(), QRect(kX[i], 4, 92, 441)) << "column " << i;
        EXPECT_TRUE(column.isVisible()) << "column " << i;
        EXPECT_EQ(column.GetMixOutput(), i);
        EXPECT_EQ(column.Output(), m_pModel->GetOutput(i));
        const CRect& rc = m_host.m_rcMixColumns[i];
        EXPECT_EQ(QRect(rc.left, rc.top, rc.Width(), rc.Height()), QRect(kX[i], 4, 92, 441))
            << "rectangle " << i;
        EXPECT_EQ(rc.bottom, 445);
    }
}

TEST_F(MixPanelTest, OneHighlightedRowForThePanelFollowingTheLatestColumn)
{
    EXPECT_EQ(RedRows(), std::vector<int>{});
    // Row 12 of column 0 (current), then row 3 of column 9 (another output).
    CNumEdit& edit = Panel().Column(0).Edit(12);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    Pump();
    EXPECT_EQ(Panel().GetSelectedRow(), 12);
    EXPECT_EQ(RedRows(), std::vector<int>{12});

    CNumEdit& other = Panel().Column(9).Edit(3);
    QTest::mouseClick(&other, Qt::LeftButton, Qt::NoModifier, other.rect().center());
    Pump();
    EXPECT_EQ(Panel().GetSelectedRow(), 3) << "the press cleared the row, the field set its own";
    EXPECT_EQ(RedRows(), std::vector<int>{3});

    // A press on another column's background clears it.
    QTest::mouseClick(&Panel().Column(5), Qt::LeftButton, Qt::NoModifier, QPoint(46, 437));
    Pump();
    EXPECT_EQ(Panel().GetSelectedRow(), 0);
    EXPECT_EQ(RedRows(), std::vector<int>{});

    // The legend repaints up to the first column, past the widest English text.
    EXPECT_EQ(CMixInPutCom::LegendRect(), QRect(QPoint(10, 10), QPoint(106, 447)));
    EXPECT_LT(QFontMetrics(CMixInPutCom::LegendFont()).horizontalAdvance("Bluetooth-L") + 12, 107);
}

TEST_F(MixPanelTest, LegendFontAndTextsFollowTheLanguageWithTheSameRowHighlighted)
{
    Panel().PostMessage(WM_MIX_ROW_SELECTED, 15, 0);
    Pump();
    struct Case
    {
        int bChinese;
        const CFont* pFont;
    };
    for (const Case& c : {Case{1, &g_fontBold16}, Case{0, &g_fontText15}}) {
        g_bChineseUi = c.bChinese;
        Panel().ApplyLanguage();
        EXPECT_EQ(CMixInPutCom::LegendFont(), c.pFont->Font()) << "Chinese " << c.bChinese;
        EXPECT_EQ(RedRows(), std::vector<int>{15}) << "Chinese " << c.bChinese;
        EXPECT_EQ(Panel().Column(4).Edit(13).toolTip(),
                  c.bChinese ? QString::fromUtf8("数字左") : QStringLiteral("SPDIF-L"));
    }
    EXPECT_EQ(g_fontBold16.Weight(), 700);
    EXPECT_EQ(g_fontText15.Height(), 15);
}

TEST_F(MixPanelTest, ForwardsTheColumnsMessagesUnchangedAndInOrder)
{
    m_pModel->GetOutput(5)->SetMixLevel(12, 40);
    Panel().LoadColumnLevels();
    m_host.Clear();
    // A press into row 12's field of output 5 (not current), then a typed level.
    CNumEdit& edit = Panel().Column(5).Edit(12);
    QTest::mouseClick(&edit, Qt::LeftButton, Qt::NoModifier, edit.rect().center());
    QTest::keyClicks(&edit, "37");
    QTest::keyClick(&edit, Qt::Key_Return);
    Pump();
    EXPECT_EQ(m_host.m_view.Messages(),
              (std::vector<RecordedMessage>{
                  Posted(WM_MIX_SELECT_CHANNEL_FWD, 5, 0),
                  Posted(WM_MIX_SOURCE_SWITCH_FWD, PackMixSourceSwitch({5, 12}), 40),
                  Posted(WM_MIX_SOURCE_SWITCH_FWD, PackMixSourceSwitch({5, 12}), 37)}));
    EXPECT_EQ(m_pModel->GetOutput(5)->GetMixLevel(12), 37);
    EXPECT_NE(m_pModel->GetOutput(5)->IsMixBChanged(), 0);

    // Posted straight to the panel: the same parameters arrive.
    m_host.Clear();
    Panel().PostMessage(WM_MIX_SOURCE_SWITCH, PackMixSourceSwitch({11, 16}), 0);
    Panel().PostMessage(WM_MIX_SELECT_CHANNEL, 11, 0);
    Pump();
    EXPECT_EQ(m_host.m_view.Messages(),
              (std::vector<RecordedMessage>{
                  Posted(WM_MIX_SOURCE_SWITCH_FWD, PackMixSourceSwitch({11, 16}), 0),
                  Posted(WM_MIX_SELECT_CHANNEL_FWD, 11, 0)}));
}

TEST_F(MixPanelTest, ARefreshWithLevelsBeyondTheRangeReportsOnceForTheWholePanel)
{
    g_bDeviceSynced = 0;
    m_pModel->GetOutput(0)->SetMixLevel(1, 150);
    m_pModel->GetOutput(7)->SetMixLevel(9, 255);
    m_pModel->GetOutput(11)->SetMixLevel(16, 101);
    Panel().LoadColumnLevels();
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("Set Pos Error!")});
    EXPECT_EQ(Panel().Column(7).Edit(9).text(), QStringLiteral("100"));
    EXPECT_EQ(Panel().Column(7).RestoreLevel(9), 100);
    EXPECT_EQ(m_pModel->GetOutput(7)->GetMixLevel(9), 255) << "the object keeps its byte";
    Panel().LoadColumnLevels();
    EXPECT_EQ(m_boxes.size(), 2u) << "one box per refresh";
}

// Two panels over two equal models: one panel whose columns are built at once, one that has
// not been shown yet. What happens to the hidden panel and its model must leave it, once
// shown, as the other.
class MixPanelBuildTest : public MixPanelFixture
{
protected:
    void SetUp() override
    {
        MixPanelFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            m_models[i] = NewModel();
            m_panels[i] = NewPanel(m_models[i].get());
        }
        m_panels[0]->Column(0); // built now
    }

    void TearDown() override
    {
        for (auto& pPanel : m_panels)
            pPanel.reset();
        MixPanelFixture::TearDown();
    }

    void SetMixLevel(int nOutput, int nSource, BYTE byLevel)
    {
        for (auto& pModel : m_models)
            pModel->GetOutput(nOutput)->SetMixLevel(nSource, byLevel);
    }

    // Every control of every column, the models and the drawn panels alike.
    void ExpectSamePanels()
    {
        CMixInPutCom& built = *m_panels[0];
        CMixInPutCom& late = *m_panels[1];
        // Each drawn while it is the active window, its first field holding the focus.
        ASSERT_TRUE(ShowActive(&built));
        const QImage imageBuilt = built.grab().toImage();
        ASSERT_TRUE(ShowActive(&late));
        const QImage imageLate = late.grab().toImage();
        EXPECT_TRUE(imageLate == imageBuilt);
        for (int i = 0; i < 12; ++i) {
            CRouteMixCom& a = built.Column(i);
            CRouteMixCom& b = late.Column(i);
            EXPECT_EQ(b.geometry(), a.geometry()) << "column " << i;
            EXPECT_EQ(b.RestoreLevels(), a.RestoreLevels()) << "column " << i;
            for (int r = 1; r <= 16; ++r) {
                SCOPED_TRACE(testing::Message() << "column " << i << " row " << r);
                EXPECT_EQ(m_models[1]->GetOutput(i)->GetMixLevel(r),
                          m_models[0]->GetOutput(i)->GetMixLevel(r));
                EXPECT_EQ(b.Edit(r).text(), a.Edit(r).text());
                EXPECT_EQ(b.Edit(r).toolTip(), a.Edit(r).toolTip());
                EXPECT_EQ(b.Spin(r).GetPos(), a.Spin(r).GetPos());
                EXPECT_EQ(b.Fader(r).GetValue(), a.Fader(r).GetValue());
                EXPECT_EQ(b.Fader(r).geometry(), a.Fader(r).geometry());
                EXPECT_EQ(b.Toggle(r).GetCheck(), a.Toggle(r).GetCheck());
            }
        }
    }

    std::array<std::unique_ptr<CKTV_Data>, 2> m_models;
    std::array<std::unique_ptr<CMixInPutCom>, 2> m_panels;
};

TEST_F(MixPanelBuildTest, AHiddenPanelBuildsItsColumnsWhenShownWithWhatChangedMeanwhile)
{
    EXPECT_FALSE(m_panels[1]->HasColumns());
    // Loaded levels, a speaker type's default mix, another current output, the language.
    SetMixLevel(2, 5, 40);
    SetMixLevel(9, 14, 0);
    for (auto& pPanel : m_panels)
        pPanel->LoadColumnLevels();
    for (auto& pPanel : m_panels)
        pPanel->SetDefaultMix(4, 3);
    for (auto& pPanel : m_panels)
        pPanel->ResetColumnSkins();
    g_nCurOutput = 6;
    for (auto& pPanel : m_panels)
        pPanel->UpdateColumnSkins();
    g_bChineseUi = 1;
    for (auto& pPanel : m_panels)
        pPanel->ApplyLanguage();
    EXPECT_FALSE(m_panels[1]->HasColumns());
    EXPECT_EQ(m_models[1]->GetOutput(4)->GetMixLevel(1), 100) << "the default mix is in the model";

    ExpectSamePanels();
    EXPECT_EQ(m_panels[1]->Column(2).Edit(5).text(), QStringLiteral("40"));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(MixPanelBuildTest, ALevelBeyondTheRangeIsReportedOnceBeforeTheColumnsAreBuiltAndNotAgain)
{
    SetMixLevel(7, 9, 255);
    SetMixLevel(11, 16, 101);
    m_panels[1]->LoadColumnLevels();
    EXPECT_EQ(m_boxes, std::vector<QString>{QStringLiteral("Set Pos Error!")});
    m_panels[1]->LoadColumnLevels();
    EXPECT_EQ(m_boxes.size(), 2u) << "one box per refresh";
    m_panels[0]->LoadColumnLevels();
    m_boxes.clear();

    ExpectSamePanels();
    EXPECT_TRUE(m_boxes.empty()) << "building the columns reports nothing more";
    EXPECT_EQ(m_panels[1]->Column(7).Edit(9).text(), QStringLiteral("100"));
    EXPECT_EQ(m_models[1]->GetOutput(7)->GetMixLevel(9), 255) << "the object keeps its byte";
}

TEST_F(MixPanelBuildTest, APanelShownBeforeItsColumnsAreLaidOutBuildsThemThere)
{
    auto pPanel = std::make_unique<CMixInPutCom>(m_host, m_models[1].get(), nullptr);
    pPanel->resize(1280, 449);
    ASSERT_TRUE(ShowActive(pPanel.get()));
    pPanel->CreateColumns();
    EXPECT_TRUE(pPanel->HasColumns());
    EXPECT_TRUE(pPanel->Column(11).isVisible());
}

} // namespace
