// Screenshot entries of the output page, its delay-unit bar and its curve toggles, cut
// from the main window connected to the simulator: output 3 current and tuned through the
// page (bands cut and boosted, crossovers set), band 8 selected, the curves of outputs 1
// and 6 shown beside it.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "controls/numeric/CNumSpin.h"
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

const CWindowShots::Registrar s_page({"output-page", "the output page, output 3 tuned", &DrawPage});
const CWindowShots::Registrar s_bar({"delay-unit-bar", "the output page's delay-unit bar",
                                     &DrawBar});
const CWindowShots::Registrar s_toggles({"curve-toggles", "the output page's curve toggles",
                                         &DrawToggles});

} // namespace
