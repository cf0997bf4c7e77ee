// What the response graph draws, read from its list of items: the "All Bypass" text, the
// selected band's area, handles and text per kind of element, the label colours and
// alignment, the curves of the other outputs, and the other displays. One test looks at
// the pixels, to see that the items reach the screen.
#include "GraphFixture.h"
#include "TextRecorder.h"

#include "controls/graph/CGraphPainter.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "res/ProgramColors.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);

const GraphLabel& LabelOf(const CGraphItems& items, int nBand)
{
    const auto it = std::find_if(items.labels.begin(), items.labels.end(),
                                 [nBand](const GraphLabel& label) { return label.nBand == nBand; });
    EXPECT_NE(it, items.labels.end()) << "no label for band " << nBand;
    return *it;
}

std::vector<int> RedLabels(const CGraphItems& items)
{
    std::vector<int> bands;
    for (const GraphLabel& label : items.labels) {
        if (label.clr == RED)
            bands.push_back(label.nBand);
    }
    return bands;
}

// A fresh output's 31 bands are bypassed (0 dB) and its crossover filters carry no gain.
TEST_F(GraphTest, AllBypassTextWhileEveryElementIsBypassed)
{
    EXPECT_TRUE(Items().bBypassText);
    EXPECT_EQ(Items().strBypassText, "All Bypass");
    // Half the plot width and a third of its height, from the client area's corner.
    EXPECT_EQ(Items().ptBypassText, CPoint(445, 80));

    Band(12).SetGainPos(230);
    Graph().Redraw(-1);
    EXPECT_FALSE(Items().bBypassText);

    // Bypass-all over every element, crossovers included, and back.
    Output(0).SetAllBypass(1);
    Graph().Redraw(-1);
    EXPECT_TRUE(Items().bBypassText);
    Output(0).SetAllBypass(0);
    Graph().Redraw(-1);
    EXPECT_FALSE(Items().bBypassText);

    g_bChineseUi = 1;
    Band(12).SetGainPos(200);
    Graph().Redraw(-1);
    EXPECT_EQ(Items().strBypassText, "直通");
}

// The language switch reaches the graph through RefreshLanguage: one paint of the plot, at
// once, with the bypass text and the selected low-pass's "OFF" in the new language, the
// selection kept; back in English the plot is the one painted before, pixel for pixel.
TEST_F(GraphTest, LanguageRefreshPaintsThePlotOnceWithTheNewTexts)
{
    Output(0).GetLowPass()->SetSlope(SLOPE_OFF, false);
    Graph().Redraw(32);
    ShowGraph();
    const auto plot = [&] {
        QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter dc(&image);
        Graph().Paint(dc, false);
        return image;
    };
    const QImage english = plot();
    struct Row
    {
        int bChinese;
        const char* pszBypass;
        const char* pszLowPass;
    };
    for (const Row& row : {Row{1, "直通", "关闭"}, Row{0, "All Bypass", "OFF"}}) {
        SCOPED_TRACE(row.pszBypass);
        KeepRunning(100);
        const int nBefore = Graph().GetPaintCount();
        g_bChineseUi = row.bChinese;
        Graph().RefreshLanguage();
        ASSERT_TRUE(WaitFor([&] { return Graph().GetPaintCount() > nBefore; }, 100));
        KeepRunning(100);
        EXPECT_EQ(Graph().GetPaintCount(), nBefore + 1);
        EXPECT_EQ(Graph().GetSelBand(), 32);
        EXPECT_EQ(Graph().GetCurFilter(), Output(0).GetLowPass());
        const CGraphItems& items = Items();
        EXPECT_EQ(items.strBypassText, row.pszBypass);
        EXPECT_EQ(items.strText, row.pszLowPass);
    }
    EXPECT_EQ(plot(), english);
}

// Binding the graph started drawing "All Bypass" with its halo on a thread of its own; the
// plot painted with it equals the plot painted with the text drawn by the paint itself.
TEST_F(GraphTest, TheBypassTextDrawnAheadIsTheOneThePaintWouldDraw)
{
    const CGraphItems& items = Items();
    ASSERT_TRUE(items.bBypassText);
    const auto plot = [](const CGraphItems& shown) {
        QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter dc(&image);
        CGraphPainter painter;
        painter.PaintPlot(dc, shown);
        dc.end();
        return image;
    };
    const QImage ahead = plot(items);
    CGraphPainter::ForgetBypassTexts();
    const QImage drawn = plot(items);
    EXPECT_EQ(ahead, drawn);
    CGraphItems withoutText = items;
    withoutText.bBypassText = false;
    EXPECT_NE(drawn, plot(withoutText)) << "the text is in the plot";
}

TEST_F(GraphTest, NothingSelectedDrawsNoAreaNoHandlesNoText)
{
    const CGraphItems& items = Items();
    EXPECT_TRUE(items.bPlot);
    EXPECT_EQ(items.nSelBand, -1);
    EXPECT_TRUE(items.area.empty());
    EXPECT_TRUE(items.handles.empty());
    EXPECT_TRUE(items.strText.empty());
    EXPECT_TRUE(RedLabels(items).empty());
    // Every element labelled, from the last to the first (band 1's label ends on top).
    ASSERT_EQ(items.labels.size(), 33u);
    EXPECT_EQ(items.labels.front().strText, "L");
    EXPECT_EQ(items.labels[1].strText, "H");
    EXPECT_EQ(items.labels[2].strText, "31");
    EXPECT_EQ(items.labels.back().strText, "1");
    EXPECT_EQ(items.labels.back().rcMarker, Band(0).GetMarkerRect());
}

struct SelectionCase
{
    const char* pszName;
    int nBand;
    void (*pfnPrepare)(CKTV_OutData&);
    bool bHandles;
    std::string strText;
};

TEST_F(GraphTest, SelectedElementShowsAreaRedLabelTextAndHandlesByItsKind)
{
    const SelectionCase cases[] = {
        {"peaking band", 4, [](CKTV_OutData& o) { o.GetBand(4)->SetGainPos(250); }, true,
         "50Hz 2.201Q 5.0dB"},
        {"low shelf", 0,
         [](CKTV_OutData& o) {
             o.GetBand(0)->SetShelfType(1);
             o.GetBand(0)->SetGainPos(240);
         },
         false, "Lo 20Hz 6dB/Oct 4.0dB"},
        {"band in GEQ mode", 4,
         [](CKTV_OutData& o) {
             o.SetGeqMode(1);
             o.GetBand(4)->SetGainPos(170);
         },
         false, "-3.0dB"},
        {"high-pass", 31, [](CKTV_OutData& o) { o.GetHighPass()->SetFreq(80, false); }, false,
         "80Hz "},
        {"low-pass", 32, [](CKTV_OutData& o) { o.GetLowPass()->SetFreq(8000, false); }, false,
         "8000Hz "},
    };
    for (const SelectionCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.pfnPrepare(Output(0));
        Graph().Redraw(c.nBand);
        EXPECT_EQ(Graph().GetCurFilter(), &Band(c.nBand));
        EXPECT_EQ(Graph().GetCurBand(), c.nBand);
        const CGraphItems& items = Items();
        EXPECT_EQ(items.nSelBand, c.nBand);
        ASSERT_EQ(items.area.size(), 243u);
        EXPECT_EQ(items.area[100],
                  QPoint(Band(c.nBand).GetCurve()[100].x, Band(c.nBand).GetCurve()[100].y));
        EXPECT_EQ(RedLabels(items), std::vector<int>{c.nBand});
        EXPECT_EQ(items.handles.size(), c.bHandles ? 2u : 0u);
        if (c.bHandles) {
            EXPECT_EQ(items.handles[0], Band(c.nBand).GetLowHandleRect());
            EXPECT_EQ(items.clrHandlePen, RED);
        }
        EXPECT_EQ(items.strText, c.strText);
        EXPECT_EQ(items.rcText, Band(c.nBand).GetLabelRect());
        EXPECT_EQ(items.clrText, RED);
    }
}

// An index past the band array selects nothing rather than reading beyond it.
TEST_F(GraphTest, SelectionOutsideTheBandArrayIsNone)
{
    for (int nBand : {33, 1000}) {
        Graph().Redraw(nBand);
        EXPECT_EQ(Graph().GetCurFilter(), nullptr) << nBand;
        EXPECT_TRUE(Items().area.empty()) << nBand;
        EXPECT_TRUE(Items().strText.empty()) << nBand;
        EXPECT_TRUE(RedLabels(Items()).empty()) << nBand;
    }
}

// A band under the pointer (no owner selection) is drawn as selected too.
TEST_F(GraphTest, CurrentBandWithoutOwnerSelectionIsHighlighted)
{
    ShowGraph();
    Hover(20);
    const CGraphItems& items = Items();
    EXPECT_EQ(items.nSelBand, 20);
    EXPECT_EQ(RedLabels(items), std::vector<int>{20});
    EXPECT_EQ(items.handles.size(), 2u);
}

TEST_F(GraphTest, OtherShownOutputsAreGreyUnderTheOutputShown)
{
    g_bShowCurve[0] = 1; // the output shown: never grey
    g_bShowCurve[2] = 1;
    g_bShowCurve[7] = 1;
    Graph().Redraw(-1);
    const CGraphItems& items = Items();
    ASSERT_EQ(items.curves.size(), 3u);
    EXPECT_EQ(items.curves[0].nSource, 2);
    EXPECT_EQ(items.curves[1].nSource, 7);
    for (int i : {0, 1}) {
        EXPECT_EQ(items.curves[i].clr, g_clrGraphGrey);
        EXPECT_EQ(items.curves[i].nWidth, 3);
    }
    EXPECT_EQ(items.curves[2].nSource, 0);
    EXPECT_EQ(items.curves[2].clr, g_clrGraphLine);
    EXPECT_EQ(items.curves[2].nWidth, 2);
    EXPECT_FALSE(items.curves[2].bBezier);

    Graph().ShowOutput(2);
    std::vector<int> sources;
    for (const GraphCurve& curve : Items().curves)
        sources.push_back(curve.nSource);
    EXPECT_EQ(sources, (std::vector<int>{0, 7, 2}));
}

// A drag step moves a band of the output shown: the other outputs' curves are not summed
// again until the owner redraws after a change of its own.
TEST_F(GraphTest, DragStepRecomputesOnlyTheOutputShown)
{
    ShowGraph();
    g_bShowCurve[3] = 1;
    Graph().Redraw(-1);
    const double yOther = Items().curves[0].points[120].y();
    const double yShown = Items().curves[1].points[120].y();
    Band(15, 3).SetGainPos(290); // the other output changes behind the graph's back

    Grab(15);
    Move(Centre(Band(15).GetMarkerRect()) + QPoint(20, -30));
    EXPECT_EQ(Items().curves[0].points[120].y(), yOther);
    EXPECT_LT(Items().curves[1].points[120].y(), yShown); // the shown output followed
    Release(Centre(Band(15).GetMarkerRect()));

    Graph().Redraw(-1);
    EXPECT_LT(Items().curves[0].points[120].y(), yOther);
}

TEST_F(GraphTest, LabelsAlignInsideTheirMarkersAtTheEdges)
{
    Output(0).GetHighPass()->SetFreq(20, false);
    Output(0).GetLowPass()->SetFreq(20000, false);
    const CGraphItems& items = Items();
    EXPECT_EQ(LabelOf(items, 0).eAlign, GraphLabelAlign::Right);  // 20 Hz
    EXPECT_EQ(LabelOf(items, 31).eAlign, GraphLabelAlign::Right); // high-pass at 20 Hz
    EXPECT_EQ(LabelOf(items, 30).eAlign, GraphLabelAlign::Left);  // marker on the right edge
    EXPECT_EQ(Band(30).GetMarkerRect().right, Graph().GetPlotRect().right);
    EXPECT_EQ(LabelOf(items, 32).eAlign, GraphLabelAlign::Left); // low-pass at the top frequency
    EXPECT_EQ(LabelOf(items, 1).eAlign, GraphLabelAlign::Centre);
    EXPECT_EQ(LabelOf(items, 29).eAlign, GraphLabelAlign::Centre);
}

// A marker near an edge whose label is centred (above 20 Hz, below the top frequency) has
// its letters moved in until they lie inside the plot.
TEST_F(GraphTest, LabelsNearTheEdgesAreDrawnInsideThePlot)
{
    const CRect& plot = Graph().GetPlotRect();
    for (const int nFreq : {21, 22, 25}) {
        Output(0).GetHighPass()->SetFreq(nFreq, false);
        Output(0).GetLowPass()->SetFreq(19500, false);
        Graph().Redraw(-1);
        ASSERT_EQ(LabelOf(Items(), 31).eAlign, GraphLabelAlign::Centre) << nFreq;
        CTextRecorder recorder(QSize(WIDTH, HEIGHT));
        {
            QPainter dc(&recorder);
            Graph().Paint(dc, true);
        }
        int nSeen = 0;
        for (const DrawnText& text : recorder.Texts()) {
            if (text.strText != "H" && text.strText != "L")
                continue;
            ++nSeen;
            EXPECT_GE(text.rcInk.left(), plot.left - 0.5)
                << nFreq << " " << text.strText.toStdString();
            EXPECT_LE(text.rcInk.right(), plot.right + 0.5)
                << nFreq << " " << text.strText.toStdString();
        }
        EXPECT_EQ(nSeen, 2) << nFreq;
    }
}

// The selected band's text is written inside the plot and off its band's marker wherever
// the band stands: a crossover's label rectangle reaches from above its marker to below it
// (out of the plot at the bottom), a band's lies below it or above it near the bottom.
TEST_F(GraphTest, TheSelectedBandsTextLiesInsideThePlotAndOffItsMarker)
{
    struct TextCase
    {
        const char* pszName;
        int nBand;
        void (*pfnPrepare)(CKTV_OutData&);
    };
    const TextCase cases[] = {
        {"low-pass at the top frequency", 32,
         [](CKTV_OutData& o) { o.GetLowPass()->SetFreq(20000, false); }},
        {"low-pass in the middle", 32,
         [](CKTV_OutData& o) { o.GetLowPass()->SetFreq(800, false); }},
        {"high-pass at the lowest frequency", 31,
         [](CKTV_OutData& o) { o.GetHighPass()->SetFreq(20, false); }},
        {"high-pass near the top", 31,
         [](CKTV_OutData& o) { o.GetHighPass()->SetFreq(16000, false); }},
        {"band at the top right corner", 30,
         [](CKTV_OutData& o) { o.GetBand(30)->SetGainPos(320); }},
        {"band at the bottom left corner", 0,
         [](CKTV_OutData& o) {
             o.GetBand(0)->SetFreq(20, false);
             o.GetBand(0)->SetGainPos(80);
         }},
    };
    const QRectF rcPlot(Graph().GetPlotRect().left, Graph().GetPlotRect().top,
                        Graph().GetPlotRect().Width(), Graph().GetPlotRect().Height());
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        c.pfnPrepare(Output(0));
        Graph().Redraw(c.nBand);
        const CRect& rcMarker = Band(c.nBand).GetMarkerRect();
        CTextRecorder recorder(QSize(WIDTH, HEIGHT));
        {
            QPainter dc(&recorder);
            Graph().Paint(dc, true);
        }
        const QString strText = QString::fromStdString(Items().strText);
        ASSERT_FALSE(strText.isEmpty());
        int nSeen = 0;
        for (const DrawnText& text : recorder.Texts()) {
            if (text.strText != strText)
                continue;
            ++nSeen;
            EXPECT_TRUE(rcPlot.adjusted(0.5, 0.5, -0.5, -0.5).contains(text.rcInk))
                << "letters " << text.rcInk.left() << "," << text.rcInk.top() << " to "
                << text.rcInk.right() << "," << text.rcInk.bottom();
            EXPECT_FALSE(text.rcInk.intersects(
                QRectF(rcMarker.left, rcMarker.top, rcMarker.Width(), rcMarker.Height())))
                << "on the marker";
        }
        EXPECT_EQ(nSeen, 1);
    }
}

TEST_F(GraphTest, OutputDisplayDrawsOnlyInViewModesOneAndTwo)
{
    for (int nMode : {0, 3}) {
        g_nAppMode = nMode;
        Graph().Redraw(5);
        EXPECT_FALSE(Items().bPlot) << nMode;
        EXPECT_TRUE(Items().curves.empty()) << nMode;
        EXPECT_EQ(Graph().GetCurFilter(), nullptr) << nMode;
    }
    g_nAppMode = 2;
    Graph().Redraw(5);
    EXPECT_TRUE(Items().bPlot);
    EXPECT_EQ(Graph().GetCurFilter(), &Band(5));
}

TEST_F(GraphTest, OverlayDrawsFrameAndGridOnly)
{
    Graph().SetDisplayType(GDT_OVERLAY);
    Graph().Redraw(5);
    const CGraphItems& items = Items();
    EXPECT_TRUE(items.bPlot);
    EXPECT_EQ(items.clrPlotBrush, RGB(0, 0, 0));
    EXPECT_EQ(items.clrFramePen, WHITE);
    EXPECT_EQ(items.gridX.size(), 26u);
    EXPECT_TRUE(items.curves.empty());
    EXPECT_TRUE(items.labels.empty());
    EXPECT_TRUE(items.area.empty());
    EXPECT_TRUE(items.strText.empty());
}

TEST_F(GraphTest, MusicDisplayLabelsByViewModeAndDrawsABezierChain)
{
    Graph().BindData(m_pModel.get(), GDT_MUSIC);
    Graph().ShowMusic(1);
    EXPECT_EQ(Items().labels.size(), 14u);
    EXPECT_EQ(Items().labels.back().strText, "1");
    g_nAppMode = 2;
    Graph().Redraw(-1);
    EXPECT_EQ(Items().labels.size(), 32u); // all but the low-pass
    EXPECT_EQ(Items().labels.front().strText, "H");

    const CGraphItems& items = Items();
    EXPECT_EQ(items.clrPlotBrush, RGB(0, 0, 0));
    EXPECT_EQ(items.clrFramePen, RGB(149, 149, 149));
    ASSERT_EQ(items.curves.size(), 1u);
    EXPECT_TRUE(items.curves[0].bBezier);
    EXPECT_EQ(items.curves[0].clr, g_clrGraphLine);
    // Only the 31 bands count for the bypass text of a music input.
    EXPECT_TRUE(items.bBypassText);
}

TEST_F(GraphTest, EffectAndMicrophoneDisplaysKeepWhiteLabelsAndTheirOwnHandleColour)
{
    Graph().ShowMic(0);
    CFilter& micBand = *m_pModel->GetMic(0)->GetBand(4);
    micBand.SetGainPos(240);
    Graph().Redraw(4);
    // The owner's band is not made current here: no handles without a current band.
    EXPECT_EQ(Graph().GetCurFilter(), nullptr);
    CGraphItems items = Items();
    EXPECT_EQ(items.clrFramePen, RGB(0, 180, 0));
    EXPECT_TRUE(RedLabels(items).empty());
    EXPECT_TRUE(items.handles.empty());
    EXPECT_EQ(items.strText, micBand.FormatLabel());
    EXPECT_EQ(items.clrText, WHITE);
    EXPECT_EQ(items.curves.at(0).clr, m_pModel->GetMic(0)->GetCurveColor());
    EXPECT_FALSE(items.bBypassText);

    Graph().ShowEffect();
    EXPECT_EQ(Items().labels.size(), 5u);
    EXPECT_EQ(Items().curves.at(0).clr, m_pModel->GetEffect()->GetCurveColor());
}

// The items reach the screen: the frame, a flat curve on the 0 dB row in the line colour,
// the grid, and the plot's own background elsewhere.
TEST_F(GraphTest, PaintDrawsTheItems)
{
    Output(0).GetHighPass()->SetFreq(20, false);
    Output(0).GetLowPass()->SetFreq(20000, false);
    Band(20).SetGainPos(250);
    Graph().Redraw(-1);
    QImage image(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter dc(&image);
        Graph().Paint(dc, true);
    }
    // Anti-aliased: within a few steps of the line colour.
    const auto nearLine = [](QColor c) {
        const QColor line = ArgbToQColor(g_clrGraphLine);
        return std::abs(c.red() - line.red()) < 12 && std::abs(c.green() - line.green()) < 12 &&
               std::abs(c.blue() - line.blue()) < 12;
    };
    EXPECT_TRUE(nearLine(image.pixelColor(300, 130))); // flat curve on the 0 dB row
    EXPECT_TRUE(
        nearLine(image.pixelColor(Band(20).GetMarkerRect().CenterPoint().x, YOf(5.0)))); // the peak
    EXPECT_EQ(image.pixelColor(40, 200), QColor(149, 149, 149));                         // frame
    EXPECT_EQ(image.pixelColor(92, 200), QColor(100, 100, 100)); // 30 Hz grid line
    EXPECT_EQ(image.pixelColor(300, 200), QColor(44, 44, 44));   // plot background
    EXPECT_EQ(image.pixelColor(2, 2), QColor(44, 44, 44));       // around the plot
}

// The grey curves are kept in layers between paints. Whatever changes (one other output
// again and again, then none, then others, then a band of the output shown), each paint
// looks as a fresh graph's paint of the same outputs does, on a screen of one pixel per
// logical pixel and on one scaled by 2 (where a layer kept at the wrong ratio shows).
TEST_F(GraphTest, KeptGreyCurvesPaintAsAFreshGraphDoes)
{
    std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 1);
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
        Band(3 + j, j).SetGainPos(200 + 7 * j - 40);
    qreal dRatio = 1.0;
    auto paint = [&dRatio](CFStatic& graph) {
        QImage image((QSizeF(WIDTH, HEIGHT) * dRatio).toSize(),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dRatio);
        QPainter dc(&image);
        graph.Paint(dc, true);
        return image;
    };
    auto fresh = [&] {
        CFStatic graph;
        graph.resize(WIDTH, HEIGHT);
        graph.BindData(m_pModel.get(), GDT_OUTPUT);
        graph.ShowOutput(0);
        graph.SetDisplayType(GDT_OUTPUT);
        graph.Redraw(-1);
        return paint(graph);
    };
    // Layers blend in steps of 1/255: a pixel may differ by a step or two, a curve by far more.
    auto largestDifference = [](const QImage& a, const QImage& b) {
        int nLargest = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y);
                const QRgb q = b.pixel(x, y);
                nLargest =
                    std::max({nLargest, std::abs(qRed(p) - qRed(q)),
                              std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        return nLargest;
    };
    const struct Step
    {
        const char* pszWhat;
        std::vector<std::pair<int, int>> edits; // output, gain position of its band 4
    } steps[] = {
        {"output 5", {{5, 260}}},
        {"output 5 again", {{5, 150}}},
        {"nothing", {}},
        {"output 5 after a pause", {{5, 280}}},
        {"outputs 2 and 9", {{2, 120}, {9, 290}}},
        {"output 11", {{11, 100}}},
        {"output 1", {{1, 300}}},
        {"the output shown", {{0, 250}}},
        {"nothing again", {}},
    };
    std::vector<int> startPos;
    for (int j = 0; j < OUTPUT_CHANNELS; ++j)
        startPos.push_back(Band(4, j).GetGainPos());
    for (qreal dScreenRatio : {1.0, 2.0}) {
        SCOPED_TRACE(dScreenRatio);
        dRatio = dScreenRatio;
        for (int j = 0; j < OUTPUT_CHANNELS; ++j)
            Band(4, j).SetGainPos(startPos[static_cast<std::size_t>(j)]);
        Graph().Redraw(-1);
        QImage last = paint(Graph());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.pszWhat);
            for (const auto& [nOutput, nPos] : step.edits)
                Band(4, nOutput).SetGainPos(nPos);
            Graph().Redraw(-1);
            const QImage image = paint(Graph());
            // At ratio 2 more pixels blend over each other: a step more.
            EXPECT_LE(largestDifference(image, fresh()), dRatio == 1.0 ? 2 : 3);
            if (!step.edits.empty()) {
                EXPECT_GT(largestDifference(image, last), 40); // the edit shows
            }
            last = image;
        }
    }
}

} // namespace
