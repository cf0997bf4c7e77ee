// Screenshot entries of the output page, its delay-unit bar and its curve toggles: the
// page as the view shows it, with a tuned current output (bands cut and boosted, the
// crossovers set, band 7 selected) and two other outputs' curves shown.
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/output/CNullOutputHost.h"
#include "pages/output/COutputDlg.h"
#include "res/CWindowShots.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>

namespace {

// Output 2 tuned; outputs 0 and 5 tuned lightly and shown beside it.
void Tune(CKTV_Data& model)
{
    // One band's settings; nQ and nGainPos are passed unchanged to SetBandwidthIndex and
    // SetGainPos.
    struct BandTune
    {
        int nBand, nFreq, nQ, nGainPos;
    };
    constexpr BandTune kBands[] = {{2, 40, 60, 250},    {5, 63, 95, 140},    {7, 100, 40, 290},
                                   {12, 315, 150, 170}, {17, 1000, 80, 230}, {22, 3150, 120, 120},
                                   {26, 8000, 60, 260}};
    // Output 2 is the current output (g_nCurOutput = 2 in MakePage), which the page labels output
    // 3.
    CKTV_OutData& out = *model.GetOutput(2);
    // Every band first takes its frequency from g_nIsoFreq31, so the bands not in kBands keep
    // those frequencies and only the seven listed get their own frequency, bandwidth and gain.
    for (int b = 0; b < CKTV_OutData::BAND_COUNT; ++b)
        out.GetBand(b)->SetFreq(g_nIsoFreq31[b], false);
    for (const BandTune& t : kBands) {
        CFilter& band = *out.GetBand(t.nBand);
        band.SetFreq(t.nFreq, false);
        band.SetBandwidthIndex(t.nQ);
        band.SetGainPos(t.nGainPos);
    }
    // Both crossovers are set up and then have bypass cleared, so their curves count in output 2's
    // response.
    CFilter& high = *out.GetHighPass();
    high.SetFreq(60, false);
    high.SetFamily(FAMILY_LINK_RIL, false);
    high.SetSlope(SLOPE_24DB, false);
    high.SetBypass(false);
    CFilter& low = *out.GetLowPass();
    low.SetFreq(12000, false);
    low.SetFamily(FAMILY_BUTTER_W, false);
    low.SetSlope(SLOPE_12DB, false);
    low.SetBypass(false);
    // Output 0 changes band 10 (gain position 270) and output 5 changes band 15 (130), each with
    // its own crossover frequencies; g_bShowCurve marks both curves as shown.
    for (int nOther : {0, 5}) {
        CKTV_OutData& other = *model.GetOutput(nOther);
        other.GetBand(10 + nOther)->SetGainPos(nOther == 0 ? 270 : 130);
        other.GetHighPass()->SetFreq(nOther == 0 ? 200 : 30, false);
        other.GetLowPass()->SetFreq(nOther == 0 ? 16000 : 5000, false);
        g_bShowCurve[nOther] = 1;
    }
}

// Members are destroyed in reverse order, so the page goes first, before the model it was given a
// pointer to and the host it was given by reference.
struct ShotPage
{
    CNullOutputHost host;
    std::unique_ptr<CKTV_Data> pModel;
    std::unique_ptr<COutputDlg> pPage;
};

// The page set up as the view sets it up, over the visible area the view gives it.
std::unique_ptr<ShotPage> MakePage()
{
    // The globals are reset first, so every entry draws from the same start however many entries
    // ran before it.
    ResetParamImage();
    g_nAppMode = 1;
    g_nCurOutput = 2;
    auto pShot = std::make_unique<ShotPage>();
    pShot->pModel = std::make_unique<CKTV_Data>();
    Tune(*pShot->pModel);
    // The page is given the host and the model; the calls that follow set the page up as the view
    // does before it is grabbed.
    pShot->pPage = std::make_unique<COutputDlg>(pShot->host, pShot->pModel.get(), nullptr);
    COutputDlg& page = *pShot->pPage;
    page.SetChannelArray(pShot->pModel.get());
    page.setFixedSize(1280, 450);
    page.RefreshPage();
    page.ApplyLanguage();
    page.ShowPage(SW_SHOW);
    page.RefreshChannel();
    // The toggles of outputs 0 and 5 are checked to match the curves that Tune marked as shown.
    for (int nOther : {0, 5})
        page.m_dlgCurveToggles.m_btnCurve[static_cast<std::size_t>(nOther)].SetCheck(TRUE);
    // Band 7 gets the focus and its gain edit is highlighted, so the image shows a selected band.
    page.FocusBandLabel(7);
    page.HighlightBandEdit(7, COutputDlg::EDIT_GAIN, TRUE);
    // A few passes of the event loop let posted layout and paint events run before the page is
    // grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return pShot;
}

QImage DrawPage(const ShotContext&)
{
    // Each entry builds its own page; pShot keeps the page alive until the grab has returned.
    const auto pShot = MakePage();
    return CWindowShots::Grab(*pShot->pPage);
}

QImage DrawBar(const ShotContext&)
{
    const auto pShot = MakePage();
    // The whole page is grabbed and the bar's rectangle, CDelayDlg::kPlace in page coordinates, is
    // cut out of it.
    return CWindowShots::Grab(*pShot->pPage).copy(CDelayDlg::kPlace);
}

QImage DrawToggles(const ShotContext&)
{
    const auto pShot = MakePage();
    return CWindowShots::Grab(*pShot->pPage).copy(CChangnal_Line::kPlace);
}

// Each registrar is built during static initialization with a name, a description and its draw
// function.
const CWindowShots::Registrar s_page({"output-page", "the output page, output 3 tuned", &DrawPage});
const CWindowShots::Registrar s_bar({"delay-unit-bar", "the output page's delay-unit bar",
                                     &DrawBar});
const CWindowShots::Registrar s_toggles({"curve-toggles", "the output page's curve toggles",
                                         &DrawToggles});

} // namespace
