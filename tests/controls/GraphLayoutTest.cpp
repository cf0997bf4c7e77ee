// Layout of the response graph and its binding to the model: plot rectangle, grid, axis
// labels, the plot rectangle handed to the data objects (both sides must agree on where a
// frequency and a level lie), the source codes and the timer.
#include "GraphFixture.h"

#include "model/data/CKTV_MusicRoute.h"
#include "model/data/CMusic_InData.h"
#include "model/image/FreqTables.h"

#include <string>
#include <utility>

namespace {

struct GridCase
{
    int nIndex;
    int nHz;
    int nX; // 40 + trunc(log10(f / 20) * 296)
};

TEST_F(GraphTest, LayoutPlacesThePlotAndTheGridForTheWidgetSize)
{
    EXPECT_EQ(Graph().GetClientRect(), CRect(0, 0, 940, 270));
    EXPECT_EQ(Graph().GetPlotRect(), CRect(40, 10, 930, 250));
    const GridCase cases[] = {
        {0, 20, 40},     {1, 30, 92},     {8, 100, 246},    {9, 200, 336},
        {17, 1000, 542}, {18, 2000, 632}, {26, 10000, 838},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(Graph().GetGridX()[c.nIndex], c.nX) << c.nHz << " Hz";
    // 20 kHz gets a line only while the axis runs to 40 kHz.
    EXPECT_EQ(Graph().GetGridX()[27], 0);

    const CGraphItems& items = Items();
    ASSERT_EQ(items.gridX.size(), 26u); // 30 Hz .. 10 kHz
    EXPECT_EQ(items.gridX.front(), 92);
    EXPECT_EQ(items.gridX.back(), 838);
    // Rows every 30 pixels: +9 .. -9 dB, and -12 dB on the bottom edge.
    EXPECT_EQ(items.gridY, (std::vector<int>{40, 70, 100, 130, 160, 190, 220, 250}));
}

TEST_F(GraphTest, AxisLabelsSitLeftOfTheRowsAndUnderTheGridLines)
{
    struct LabelCase
    {
        const char* pszText;
        CPoint pt;
    };
    const LabelCase cases[] = {
        {"+12", {6, 5}},    {"+9", {6, 33}},     {"0dB", {6, 123}},   {"-9", {6, 213}},
        {"-12", {6, 240}},  {"20", {30, 250}},   {"30", {84, 250}},   {"100", {236, 250}},
        {"1K", {534, 250}}, {"10K", {828, 250}}, {"20K", {913, 250}},
    };
    const CGraphItems& items = Items();
    EXPECT_EQ(items.axisLabels.size(), 9u + 18u);
    for (const LabelCase& c : cases) {
        const auto it = std::find_if(items.axisLabels.begin(), items.axisLabels.end(),
                                     [&](const GraphText& t) { return t.strText == c.pszText; });
        ASSERT_NE(it, items.axisLabels.end()) << c.pszText;
        EXPECT_EQ(it->pt, c.pt) << c.pszText;
    }
}

// The model places markers and curves in the graph's pixels: a band at a grid frequency
// has its marker centred on that grid line, a band's level on its row, and the curve's
// points lie on the frequency axis as the grid does.
TEST_F(GraphTest, ModelShapesAgreeWithTheGrid)
{
    // Bands whose standard frequency has a grid line: {band, grid line}.
    const std::pair<int, int> onGrid[] = {{0, 0},   {3, 2},   {4, 3},   {6, 6},   {7, 8},
                                          {10, 9},  {13, 11}, {14, 12}, {16, 15}, {17, 17},
                                          {20, 18}, {23, 20}, {24, 21}, {26, 24}, {27, 26}};
    for (const auto& [nBand, nGrid] : onGrid)
        EXPECT_EQ(Band(nBand).GetMarkerRect().CenterPoint().x, Graph().GetGridX()[nGrid])
            << "band " << nBand;
    Band(17).SetGainPos(200 + 60); // +6 dB: the second row
    EXPECT_EQ(Band(17).GetMarkerRect().CenterPoint().y, Items().gridY[1]);

    // The flat curve of an output without EQ or crossover lies on the 0 dB row, from the left
    // edge of the plot.
    Band(17).SetGainPos(200);
    Output(0).GetHighPass()->SetFreq(20, false);
    Output(0).GetLowPass()->SetFreq(20000, false);
    const CGraphItems& items = Items();
    const GraphCurve& shown = items.curves.back();
    ASSERT_EQ(shown.points.size(), 241u);
    EXPECT_NEAR(shown.points.front().x(), 40 + FreqToXF(g_dFreqAxis48k[0], 890), 1e-3);
    for (const QPointF& pt : shown.points)
        ASSERT_NEAR(pt.y(), items.gridY[3], 0.5);
}

// The rebound graph still notifies: its timer waits idle (nothing wakes the program) until
// a drag changes a band, then runs and posts the change.
TEST_F(GraphTest, SecondBindDataHandsTheNewPlotToTheModelAndKeepsTheNotifications)
{
    Graph().resize(640, 230);
    Graph().BindData(m_pModel.get(), GDT_OUTPUT);
    EXPECT_EQ(Graph().GetPlotRect(), CRect(40, 10, 630, 210));
    EXPECT_EQ(Band(17).GetMarkerRect().CenterPoint().x, 40 + FreqToX(1000, 590));
    EXPECT_EQ(Band(17).GetMarkerRect().CenterPoint().x, Graph().GetGridX()[17]);
    EXPECT_FALSE(Graph().IsTimerRunning());

    ShowGraph();
    Grab(17);
    Move(Centre(Band(17).GetMarkerRect()) + QPoint(0, -30));
    ASSERT_TRUE(Graph().IsChangePending());
    EXPECT_TRUE(Graph().IsTimerRunning());
    ASSERT_TRUE(WaitFor([&] { return BandChanges() >= 1; }, 2000));
    EXPECT_EQ(m_pOwner->Messages().back(), (RecordedMessage{WM_EQ_BAND_CHANGED, 17, 768, false}));
    EXPECT_FALSE(Graph().IsTimerRunning()) << "nothing pending while the button is held";
    Release(Centre(Band(17).GetMarkerRect()));
}

// Type 3 hands the plot to the music inputs only, type 4 to the outputs only.
TEST_F(GraphTest, BindDataHandsThePlotToTheItemsOfItsType)
{
    CKTV_Data model;
    CFStatic graph;
    graph.resize(WIDTH, HEIGHT);
    graph.BindData(&model, GDT_MUSIC);
    const CFilter& music = *model.GetMusic(0)->GetBand(20);
    const CFilter& output = *model.GetOutput(0)->GetBand(20);
    EXPECT_EQ(music.GetMarkerRect().CenterPoint().x, XOf(music.GetFreq()));
    EXPECT_NE(output.GetMarkerRect().CenterPoint().x, XOf(output.GetFreq()));
}

TEST_F(GraphTest, EachItemShownHasItsSourceCode)
{
    struct ShowCase
    {
        const char* pszName;
        void (*pfnShow)(CFStatic&);
        GraphDisplayType eType;
        int nKind;
        int nCode;
    };
    const ShowCase cases[] = {
        {"effect", [](CFStatic& g) { g.ShowEffect(); }, GDT_EFFECT, 0, 0},
        {"microphone", [](CFStatic& g) { g.ShowMic(0); }, GDT_MIC, 1, 256},
        {"music 3", [](CFStatic& g) { g.ShowMusic(2); }, GDT_MUSIC, 2, 2},
        {"output 6", [](CFStatic& g) { g.ShowOutput(5); }, GDT_OUTPUT, 3, 768 + 5},
        {"output 12", [](CFStatic& g) { g.ShowOutput(11); }, GDT_OUTPUT, 3, 768 + 11},
    };
    for (const ShowCase& c : cases) {
        Graph().Redraw(4); // a current band that the new item must forget
        c.pfnShow(Graph());
        EXPECT_EQ(Graph().GetDisplayType(), c.eType) << c.pszName;
        EXPECT_EQ(Graph().GetSourceKind(), c.nKind) << c.pszName;
        EXPECT_EQ(Graph().GetSourceCode(), c.nCode) << c.pszName;
        EXPECT_EQ(Graph().GetCurFilter(), nullptr) << c.pszName;
        EXPECT_EQ(Graph().GetSelBand(), -1) << c.pszName;
    }
    EXPECT_EQ(Graph().GetShownOutput(), 11);
}

TEST_F(GraphTest, EnableGraphForgetsTheCurrentBand)
{
    Graph().Redraw(7);
    ASSERT_EQ(Graph().GetCurFilter(), &Band(7));
    Graph().Redraw(-1);
    Graph().EnableGraph(false);
    EXPECT_EQ(Graph().GetCurFilter(), nullptr);
    EXPECT_FALSE(Graph().isEnabled());
    const CGraphItems& items = Items();
    EXPECT_TRUE(items.handles.empty());
    EXPECT_TRUE(items.strText.empty());
    Graph().EnableGraph(true);
    EXPECT_TRUE(Graph().isEnabled());
}

} // namespace
