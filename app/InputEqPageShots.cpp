// Screenshot entries of the input EQ page, which nothing in the program opens: the page is
// built as its owner builds it (construct, Create, SetData, ApplyLanguage, Refresh) on the
// view of the program connected to the simulator with the demo tuning, channel 1 (Hi.Level)
// chosen through the page's own button, its EQ reset through the page (the question answered
// Yes), a few bands tuned through the page and band 3 marked. The tuned processor keeps its
// inputs in GEQ mode; the first entry sets music input 1 to PEQ in memory first.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "pages/input/CInPutDlg.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CWindowShots.h"

#include <QCoreApplication>

namespace {

constexpr int kChannel = 1;
constexpr int kMarkedBand = 2; // band 3

// Band, frequency, bandwidth index and gain position, entered as the user would (the
// frequency and Q only in PEQ mode); band 8 is then bypassed with its button.
struct BandTune
{
    int nBand, nFreq, nQ, nGainPos;
};
constexpr BandTune kBands[] = {{1, 40, 80, 250},    {2, 63, 60, 270},    {4, 160, 95, 150},
                               {6, 400, 120, 230},  {7, 630, 60, 290},   {9, 1600, 150, 170},
                               {11, 4000, 80, 240}, {13, 10000, 60, 120}};
constexpr int kBypassedBand = 7;

void Enter(CInPutDlg& page, UINT nSpin, int nBand, int nValue)
{
    page.Spin(static_cast<int>((nSpin - IDC_IN_BAND_FREQ_SPIN) / 50), nBand).SetPos(nValue);
    page.SendMessage(WM_COMMAND, nSpin + static_cast<UINT>(nBand), 0);
}

QImage DrawPage(const ShotContext& context, bool bPeq)
{
    QImage image;
    DrawConnectedMainWindow(context, [&](CVXM350View& view) {
        // The simulator's factory music blocks carry no crossover (a low-pass at 0 Hz, which
        // leaves no curve to see): input 1's pass filters are opened in memory.
        CMusic_InData& input = *view.Model()->GetMusic(kChannel);
        for (const auto& [pFilter, nHz] :
             {std::pair{input.GetHighPass(), 20}, std::pair{input.GetLowPass(), 20000}}) {
            pFilter->SetFreq(nHz, false);
            pFilter->SetSlope(SLOPE_OFF, false);
        }
        if (bPeq)
            input.SetGeqMode(0);
        input.SetChangedFlags(0);
        CInPutDlg page(view.Inputs(), nullptr);
        page.Create(nullptr);
        page.SetData(view.Model());
        page.ApplyLanguage();
        page.Refresh(0);
        page.SendMessage(WM_COMMAND, IDC_IN_CHANNEL_FIRST + kChannel, 0);
        const MessageBoxHandler old =
            SetMessageBoxHandler([](const QString&, UINT, int) { return IDYES; });
        page.SendMessage(WM_COMMAND, IDC_IN_RESET_EQ, 0);
        SetMessageBoxHandler(old);
        for (const BandTune& t : kBands) {
            if (bPeq) {
                Enter(page, IDC_IN_BAND_FREQ_SPIN, t.nBand, t.nFreq);
                Enter(page, IDC_IN_BAND_Q_SPIN, t.nBand, t.nQ);
            }
            Enter(page, IDC_IN_BAND_GAIN_SPIN, t.nBand, t.nGainPos);
        }
        page.SendMessage(WM_COMMAND, IDC_IN_BAND_BYPASS + kBypassedBand, 0);
        page.FocusBand(kMarkedBand);
        page.HighlightEdit(kMarkedBand, CInPutDlg::EDIT_GAIN, TRUE);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        image = CWindowShots::Grab(page);
    });
    return image;
}

QImage DrawPeqPage(const ShotContext& context)
{
    return DrawPage(context, true);
}

QImage DrawGeqPage(const ShotContext& context)
{
    return DrawPage(context, false);
}

const CWindowShots::Registrar s_peq({"input-eq-page",
                                     "the input EQ page (opened by nothing), Hi.Level in PEQ mode",
                                     &DrawPeqPage});
const CWindowShots::Registrar s_geq({"input-eq-page-geq",
                                     "the input EQ page (opened by nothing), Hi.Level in GEQ mode",
                                     &DrawGeqPage});

} // namespace
