// Gallery section of the frequency-response graph: an output tuned as an installer would
// leave a front mid-bass (crossover and a handful of cuts and boosts), with the right
// channel and the tweeter shown behind it and one band selected; and an output whose EQ is
// all bypassed, with its high-pass selected.
#include "controls/gallery/CGallery.h"
#include "controls/graph/CFStatic.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "res/CFont.h"

#include <QLabel>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kGraphWidth = CGallery::kContentWidth;
constexpr int kCaptionH = 18;
constexpr int kGap = 10;

// The model the section's graphs show, and the show-curve flags it sets for them; both
// live as long as the section's widgets.
class CGalleryModel : public QObject
{
public:
    explicit CGalleryModel(QObject* pParent) : QObject(pParent)
    {
        std::copy(std::begin(g_bShowCurve), std::end(g_bShowCurve), std::begin(m_bSavedShowCurve));
        std::fill(std::begin(g_bShowCurve), std::end(g_bShowCurve), 0);
    }
    ~CGalleryModel() override
    {
        m_pModel.reset();
        std::copy(std::begin(m_bSavedShowCurve), std::end(m_bSavedShowCurve),
                  std::begin(g_bShowCurve));
    }
    CKTV_Data& Model() { return *m_pModel; }

private:
    std::unique_ptr<CKTV_Data> m_pModel = std::make_unique<CKTV_Data>();
    int m_bSavedShowCurve[OUTPUT_CHANNELS] = {};
};

struct BandSetting
{
    int nBand;
    double dGainDb;
    double dOctaves;
};

void Tune(CKTV_OutData& output, int nHighPass, int nLowPass,
          std::initializer_list<BandSetting> bands)
{
    CFilter& highPass = *output.GetHighPass();
    highPass.SetFamily(FAMILY_LINK_RIL, false);
    highPass.SetSlope(SLOPE_24DB, false);
    highPass.SetFreq(nHighPass, false);
    CFilter& lowPass = *output.GetLowPass();
    lowPass.SetFamily(FAMILY_BUTTER_W, false);
    lowPass.SetSlope(SLOPE_24DB, false);
    lowPass.SetFreq(nLowPass, false);
    for (int i = 0; i < CKTV_OutData::BAND_COUNT; ++i)
        output.GetBand(i)->SetGainPos(200);
    for (const BandSetting& band : bands) {
        CFilter& filter = *output.GetBand(band.nBand);
        filter.SetBandwidthIndex(static_cast<int>(std::lround((band.dOctaves - 0.05) / 0.01)));
        filter.SetGainPos(static_cast<int>(std::lround(200 + band.dGainDb * 10)));
    }
}

CFStatic* AddGraph(QWidget* pContent, CKTV_Data& model, int nOutput, int nSelBand, int nHeight,
                   int& y, const QString& strCaption)
{
    auto* pGraph = new CFStatic(pContent);
    pGraph->setGeometry(0, y, kGraphWidth, nHeight);
    pGraph->BindData(&model, GDT_OUTPUT);
    pGraph->ShowOutput(nOutput);
    pGraph->SetDisplayType(GDT_OUTPUT);
    pGraph->Redraw(nSelBand);
    auto* pCaption = new QLabel(strCaption, pContent);
    pCaption->setFont(CFont::MakeFont(-11, 400));
    pCaption->setGeometry(0, y + nHeight + 2, kGraphWidth, kCaptionH - 2);
    y += nHeight + kCaptionH + kGap;
    return pGraph;
}

void BuildGraphs(QWidget* pContent)
{
    auto* pHolder = new CGalleryModel(pContent);
    CKTV_Data& model = pHolder->Model();
    // Front left and right mid-bass (bands: 63 Hz, 100, 160, 250, 400, 630, 1 k, 1.6 k, 2.5 k).
    Tune(*model.GetOutput(0), 45, 3500,
         {{5, 2.5, 1.0},
          {7, -1.5, 1.6},
          {9, -4.0, 0.6},
          {11, 1.0, 1.2},
          {13, -3.0, 0.25},
          {15, -2.0, 0.8},
          {17, 1.5, 1.0},
          {19, -2.5, 0.5},
          {21, 3.0, 0.9}});
    Tune(*model.GetOutput(1), 45, 3500,
         {{5, 1.5, 1.0},
          {8, -3.0, 0.7},
          {10, -2.0, 0.9},
          {13, -4.5, 0.3},
          {17, 2.0, 1.0},
          {20, -1.5, 0.6}});
    // Front left tweeter (5 k, 8 k, 12.5 k).
    Tune(*model.GetOutput(2), 3500, 20000, {{24, -2.0, 0.7}, {26, 1.5, 1.0}, {28, 2.5, 1.2}});
    g_bShowCurve[1] = 1;
    g_bShowCurve[2] = 1;
    // Output 4 keeps its bypassed EQ; its crossover from 80 Hz.
    Tune(*model.GetOutput(3), 80, 20000, {});

    int y = 0;
    AddGraph(
        pContent, model, 0, 9, 200, y,
        CGallery::Text("Output 1 tuned, band 10 (160 Hz) selected; outputs 2 and 3 shown in grey",
                       "输出 1 已调音, 选中第 10 段 (160 Hz); 输出 2 和 3 以灰色显示"));
    // The height of the output page's graph.
    AddGraph(pContent, model, 3, CKTV_OutData::HIGH_PASS, 174, y,
             CGallery::Text("Every EQ band bypassed; the high-pass selected",
                            "所有均衡段直通; 选中高通"));
    pContent->setFixedSize(kGraphWidth, y - kGap);
}

const CGallery::Registrar s_graphs({400, "Frequency-response graph", "频率响应曲线图",
                                    &BuildGraphs});

} // namespace
