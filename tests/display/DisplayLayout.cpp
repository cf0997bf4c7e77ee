// display_layout: where the display tests find things in the program's main window.
//
// Starts the program offscreen against an in-process simulator with the demo tuning, as
// the screenshot tool draws the main window, and prints one JSON object: the main
// window's size, and in its pixels the graph and its plot, the marker centre of every
// band and crossover filter of the output shown with its frequency and gain, the centre
// of the fields the tests type into (band gain edits, crossover frequency edits) and of
// output strip 0's mute button. The program under Xvfb, started against a simulator with
// the same tuning, lays its window out alike, so the tests add these to the window's
// place on the X screen.
#include "app/CVXM350App.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "controls/graph/CFStatic.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/CMemorySettingsStore.h"
#include "res/CDialogBuilder.h"
#include "res/CDisplaySetup.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsOutput.h"
#include "res/ResourceIdsStrip.h"

#include <QApplication>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Json(const QRect& rc)
{
    return "[" + std::to_string(rc.x()) + ", " + std::to_string(rc.y()) + ", " +
           std::to_string(rc.width()) + ", " + std::to_string(rc.height()) + "]";
}

std::string Json(const QPoint& pt)
{
    return "[" + std::to_string(pt.x()) + ", " + std::to_string(pt.y()) + "]";
}

// The descendant of pParent bound to control id nId, or nullptr.
QWidget* ControlById(QWidget* pParent, UINT nId)
{
    for (QWidget* pChild : pParent->findChildren<QWidget*>()) {
        if (CDialogBuilder::GetDlgCtrlId(pChild) == nId)
            return pChild;
    }
    return nullptr;
}

QPoint CentreInWindow(const QWidget* pWidget)
{
    return pWidget->mapTo(pWidget->window(), pWidget->rect().center());
}

QRect RectInWindow(const QWidget* pWidget)
{
    return QRect(pWidget->mapTo(pWidget->window(), QPoint()), pWidget->size());
}

std::string Collect(CVXM350View& view)
{
    QWidget* pWindow = view.window();
    auto* pGraph = view.findChild<CFStatic*>();
    auto* pPage = view.findChild<COutputDlg*>();
    std::vector<COutRoute_Dlg*> strips;
    for (COutRoute_Dlg* pStrip : view.findChildren<COutRoute_Dlg*>())
        strips.push_back(pStrip);
    std::sort(strips.begin(), strips.end(), [](const QWidget* a, const QWidget* b) {
        return a->mapTo(a->window(), QPoint()).x() < b->mapTo(b->window(), QPoint()).x();
    });
    if (pGraph == nullptr || pPage == nullptr || strips.empty())
        return {};

    const QPoint graphAt = pGraph->mapTo(pWindow, QPoint());
    const CRect& plot = pGraph->GetPlotRect();
    std::string strOut = "{\n";
    strOut += "  \"window\": " + Json(QRect(QPoint(), pWindow->size())) + ",\n";
    strOut += "  \"output\": " + std::to_string(pGraph->GetShownOutput()) + ",\n";
    strOut += "  \"graph\": " + Json(QRect(graphAt, pGraph->size())) + ",\n";
    strOut +=
        "  \"plot\": " +
        Json(QRect(graphAt + QPoint(plot.left, plot.top), QSize(plot.Width(), plot.Height()))) +
        ",\n";
    strOut += "  \"bands\": [\n";
    // The output shown: its 31 bands, then the high-pass and the low-pass filter.
    CKTV_OutData* pOutput = g_pLinkOutput[pGraph->GetShownOutput()];
    const int nBands = COutputDlg::BANDS + 2;
    for (int i = 0; i < nBands; ++i) {
        const CFilter* pBand = pOutput->GetBand(i);
        const CPoint centre = pBand->GetMarkerRect().CenterPoint();
        strOut += "    {\"band\": " + std::to_string(i) +
                  ", \"marker\": " + Json(graphAt + QPoint(centre.x, centre.y)) +
                  ", \"freq\": " + std::to_string(pBand->GetFreq()) +
                  ", \"gain\": " + std::to_string(pBand->GetGain()) + "}" +
                  (i + 1 < nBands ? ",\n" : "\n");
    }
    strOut += "  ],\n";
    strOut += "  \"gain_edits\": [";
    for (int b = 0; b < COutputDlg::BANDS; ++b) {
        QWidget* pEdit = pPage->ControlOf(IDC_BAND_GAIN + b);
        strOut += (pEdit != nullptr ? Json(CentreInWindow(pEdit)) : std::string("null")) +
                  (b + 1 < COutputDlg::BANDS ? ", " : "");
    }
    strOut += "],\n";
    QWidget* pHp = pPage->ControlOf(IDC_HP_FREQ);
    QWidget* pLp = pPage->ControlOf(IDC_LP_FREQ);
    QWidget* pMute = ControlById(strips.front(), IDC_STRIP_MUTE);
    QWidget* pConnect = ControlById(&view, IDC_MAIN_CONNECT);
    QWidget* pCaption = ControlById(&view, IDC_MAIN_LINK_CAPTION);
    strOut += "  \"hp_freq\": " + (pHp ? Json(CentreInWindow(pHp)) : "null") + ",\n";
    strOut += "  \"lp_freq\": " + (pLp ? Json(CentreInWindow(pLp)) : "null") + ",\n";
    strOut += "  \"strip0_mute\": " + (pMute ? Json(CentreInWindow(pMute)) : "null") + ",\n";
    strOut += "  \"connect_button\": " + (pConnect ? Json(RectInWindow(pConnect)) : "null") + ",\n";
    strOut += "  \"link_caption\": " + (pCaption ? Json(RectInWindow(pCaption)) : "null") + "\n";
    strOut += "}\n";
    return strOut;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi();
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CDisplaySetup::ApplyProgramLook(app);

    CMemorySettingsStore settings;
    settings.WriteString(CViewSettings::kDspMcuSection, "Language", "English");
    theApp.SetSettingsStore(&settings);
    theApp.SetCommandLine({});
    g_bChineseUi = 0;
    CreateProgramFonts();

    std::string strLayout;
    ShotContext context;
    DrawConnectedMainWindow(context, [&](CVXM350View& view) { strLayout = Collect(view); });
    DestroyProgramObjects();
    theApp.SetSettingsStore(nullptr);
    if (strLayout.empty()) {
        std::fprintf(stderr, "display_layout: the main window was not drawn\n");
        return 1;
    }
    std::fputs(strLayout.c_str(), stdout);
    return 0;
}
