// Screenshot entries of the output page, its delay-unit bar and its curve toggles, cut
// from the main window connected to the simulator: output 3 current and tuned through the
// page (bands cut and boosted, crossovers set), band 8 selected, the curves of outputs 1
// and 6 shown beside it. And the main window with the low-pass filter selected at the top
// of the axis, where its text meets the plot's bottom right corner.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "controls/numeric/CNumSpin.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/FilterTypes.h"
#include "pages/output/COutputDlg.h"
#include "res/CWindowShots.h"
#include "res/ResourceIdsOutput.h"

#include <QCoreApplication>

namespace {

constexpr int kOutput = 2;

// A spin of the page by its id.
CNumSpin& Spin(const COutputDlg& page, UINT nId)
{
    return *static_cast<CNumSpin*>(page.ControlOf(nId));
}

// Band, frequency, bandwidth index and gain position, entered as the user would.
struct BandTune
{
    int nBand, nFreq, nQ, nGainPos;
};
constexpr BandTune kBands[] = {{2, 40, 60, 250},    {5, 63, 95, 140},    {7, 100, 40, 290},
                               {12, 315, 150, 170}, {17, 1000, 80, 230}, {22, 3150, 120, 120},
                               {26, 8000, 60, 260}};

void TuneThroughPage(CVXM350View& view)
{
    view.OnSelectChannel(kOutput, 0);
    COutputDlg& page = view.Outputs().Page();
    for (const BandTune& t : kBands) {
        const auto b = static_cast<std::size_t>(t.nBand);
        Spin(page, IDC_BAND_FREQ_SPIN + static_cast<UINT>(b)).SetPos(t.nFreq);
        page.OnBandFreq(t.nBand);
        Spin(page, IDC_BAND_Q_SPIN + static_cast<UINT>(b)).SetPos(t.nQ);
        page.OnBandQ(t.nBand);
        Spin(page, IDC_BAND_GAIN_SPIN + static_cast<UINT>(b)).SetPos(t.nGainPos);
        page.OnBandGain(t.nBand);
    }
    Spin(page, IDC_HP_FREQ_SPIN).SetPos(60);
    page.OnHighPassFreq();
    Spin(page, IDC_LP_FREQ_SPIN).SetPos(12000);
    page.OnLowPassFreq();
    for (int nOther : {0, 5})
        page.CurveToggles().OnCurveButton(nOther);
    page.RefreshChannel();
    page.FocusBandLabel(7);
    page.HighlightBandEdit(7, COutputDlg::EDIT_GAIN, TRUE);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The main window with the page tuned, cut to one widget of the page.
QImage DrawPart(const ShotContext& context, QWidget* (*pfnPart)(COutputDlg&))
{
    QRect rcPart;
    const QImage shot = DrawConnectedMainWindow(context, [&](CVXM350View& view) {
        TuneThroughPage(view);
        QWidget* pPart = pfnPart(view.Outputs().Page());
        rcPart = QRect(pPart->mapTo(pPart->window(), QPoint(0, 0)), pPart->size());
    });
    return rcPart.isEmpty() ? shot : CWindowShots::Crop(shot, rcPart);
}

QImage DrawPage(const ShotContext& context)
{
    return DrawPart(context, [](COutputDlg& page) -> QWidget* { return &page; });
}

QImage DrawBar(const ShotContext& context)
{
    return DrawPart(context, [](COutputDlg& page) -> QWidget* { return &page.DelayBar(); });
}

QImage DrawToggles(const ShotContext& context)
{
    return DrawPart(context, [](COutputDlg& page) -> QWidget* { return &page.CurveToggles(); });
}

// Output 1's low-pass at 24 dB per octave, its frequency entered at 20000 Hz as the user
// would: the graph shows its text.
QImage DrawLowPassSelected(const ShotContext& context)
{
    return DrawConnectedMainWindow(context, [](CVXM350View& view) {
        view.Model()->GetOutput(0)->GetLowPass()->SetSlope(SLOPE_24DB, false);
        COutputDlg& page = view.Outputs().Page();
        page.RefreshChannel();
        Spin(page, IDC_LP_FREQ_SPIN).SetPos(20000);
        page.OnLowPassFreq();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    });
}

const CWindowShots::Registrar s_page({"output-page", "the output page, output 3 tuned", &DrawPage});
const CWindowShots::Registrar s_lowPass({"main-low-pass",
                                         "the main window, the low-pass filter selected at 20 kHz",
                                         &DrawLowPassSelected});
const CWindowShots::Registrar s_bar({"delay-unit-bar", "the output page's delay-unit bar",
                                     &DrawBar});
const CWindowShots::Registrar s_toggles({"curve-toggles", "the output page's curve toggles",
                                         &DrawToggles});

} // namespace
