// display_layout: where the display tests find things in the program's main window.
//
// Starts the program offscreen against an in-process simulator with the demo tuning, as the
// screenshot tool draws the main window, and prints one JSON object: the main window's
// size, and in its pixels the graph and its plot, the marker centre of every band and
// crossover filter of the output shown with its frequency and gain, the centre of the
// fields the tests type into (band gain edits, crossover frequency edits), of output strip
// 0's mute button (and its rectangle), of every strip's gain field and of the header's
// lock, delay and exit buttons, the rectangles of the page area (the tab control) and of
// the twelve output strips together, the rectangle of the header's Mix toggle, a point of
// bare background that drags the window, the centres of the preset and settings menu
// buttons with the size of each popup and the rectangle of every item in it (in the popup's
// pixels), and the place of every visible widget. The program under Xvfb, started against a
// simulator with the same tuning, lays its window out alike, so the tests add these to the
// window's place on the X screen.
//
//     display_layout [--ratio R]
//
// All in logical pixels; --ratio R lays the window out as on a screen scaled by R (R
// device pixels to a logical pixel), where every figure must come out the same.
//
// display_layout --grab X,Y,W,H (on the X display, QT_QPA_PLATFORM=xcb) prints the mean
// red, green and blue of that rectangle of the screen: what a face shows there.
#include "app/CConnectionRole.h"
#include "app/CPresetsRole.h"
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

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// "[a, b, ...]", built by appending: GCC 12 at -O3 warns (falsely) of an overlapping copy in
// "text" + a temporary string.
std::string JsonArray(std::initializer_list<int> values)
{
    std::string str = "[";
    for (const int n : values) {
        if (str.size() > 1)
            str += ", ";
        str += std::to_string(n);
    }
    return str + "]";
}

std::string Json(const QRect& rc)
{
    return JsonArray({rc.x(), rc.y(), rc.width(), rc.height()});
}

std::string Json(const QPoint& pt)
{
    return JsonArray({pt.x(), pt.y()});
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

// Every visible widget of the window, in the order of the widget tree: its class, name and
// rectangle in the window.
std::string WidgetPlaces(QWidget& window)
{
    std::string strOut;
    const QList<QWidget*> widgets = window.findChildren<QWidget*>();
    for (const QWidget* pWidget : widgets) {
        if (!pWidget->isVisibleTo(&window))
            continue;
        if (!strOut.empty())
            strOut += ",\n";
        strOut += "    [\"" + std::string(pWidget->metaObject()->className()) + "\", \"" +
                  pWidget->objectName().toStdString() + "\", " +
                  Json(QRect(pWidget->mapTo(&window, QPoint()), pWidget->size())) + "]";
    }
    return strOut + "\n";
}

// A point of the view's bare background (no child control there, nor within 6 pixels),
// in the window: a press there drags the window. The header band is searched first.
QPoint BarePoint(CVXM350View& view)
{
    const auto bare = [&](const QPoint& pt) {
        for (int dy = -6; dy <= 6; dy += 6)
            for (int dx = -6; dx <= 6; dx += 6)
                if (!view.rect().contains(pt + QPoint(dx, dy)) ||
                    view.childAt(pt + QPoint(dx, dy)) != nullptr)
                    return false;
        return true;
    };
    for (int y = 10; y < view.height() - 10; y += 4)
        for (int x = 300; x < view.width() - 10; x += 4)
            if (bare(QPoint(x, y)))
                return view.mapTo(view.window(), QPoint(x, y));
    return {};
}

// A popup menu as it opens: its size and, for every command item, its id and rectangle.
std::string MenuPlaces(QMenu* pMenu)
{
    if (pMenu == nullptr)
        return "null";
    pMenu->ensurePolished();
    std::string strOut = "{\"size\": [" + std::to_string(pMenu->sizeHint().width()) + ", " +
                         std::to_string(pMenu->sizeHint().height()) + "], \"items\": [";
    bool bFirst = true;
    for (QAction* pAction : pMenu->actions()) {
        const UINT nId = CMenu::CommandId(pAction);
        if (nId == 0)
            continue;
        strOut += std::string(bFirst ? "" : ", ") + "[" + std::to_string(nId) + ", " +
                  Json(pMenu->actionGeometry(pAction)) + "]";
        bFirst = false;
    }
    return strOut + "]}";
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
    QWidget* pStripGain = ControlById(strips.front(), IDC_STRIP_GAIN);
    strOut +=
        "  \"strip0_gain\": " + (pStripGain ? Json(CentreInWindow(pStripGain)) : "null") + ",\n";
    strOut += "  \"strip_gains\": [";
    for (std::size_t i = 0; i < strips.size(); ++i) {
        QWidget* pGain = ControlById(strips[i], IDC_STRIP_GAIN);
        strOut += (pGain != nullptr ? Json(CentreInWindow(pGain)) : std::string("null")) +
                  (i + 1 < strips.size() ? ", " : "");
    }
    strOut += "],\n";
    QWidget* pExit = ControlById(&view, IDC_MAIN_EXIT);
    strOut += "  \"exit_button\": " + (pExit ? Json(CentreInWindow(pExit)) : "null") + ",\n";
    QWidget* pTab = view.ControlOf<QWidget>(IDC_MAIN_TAB);
    strOut += "  \"page_area\": " + (pTab ? Json(RectInWindow(pTab)) : "null") + ",\n";
    QRect rcStrips;
    for (const COutRoute_Dlg* pStrip : strips)
        rcStrips |= RectInWindow(pStrip);
    strOut += "  \"strip_area\": " + Json(rcStrips) + ",\n";
    strOut += "  \"connect_button\": " + (pConnect ? Json(RectInWindow(pConnect)) : "null") + ",\n";
    strOut += "  \"link_caption\": " + (pCaption ? Json(RectInWindow(pCaption)) : "null") + ",\n";
    QWidget* pLock = view.ControlOf<QWidget>(IDC_MAIN_LOCK);
    QWidget* pDelay = view.ControlOf<QWidget>(IDC_MAIN_DELAY_PANEL);
    strOut += "  \"lock_button\": " + (pLock ? Json(CentreInWindow(pLock)) : "null") + ",\n";
    strOut += "  \"delay_button\": " + (pDelay ? Json(CentreInWindow(pDelay)) : "null") + ",\n";
    strOut += "  \"strip0_mute_rect\": " +
              (pMute ? Json(QRect(pMute->mapTo(pWindow, QPoint()), pMute->size())) : "null") +
              ",\n";
    QWidget* pMix = view.ControlOf<QWidget>(IDC_MAIN_MIX_PANEL);
    strOut += "  \"mix_toggle_rect\": " +
              (pMix ? Json(QRect(pMix->mapTo(pWindow, QPoint()), pMix->size())) : "null") + ",\n";
    strOut += "  \"bare_point\": " + Json(BarePoint(view)) + ",\n";
    QWidget* pPresetMenu = view.ControlOf<QWidget>(IDC_MAIN_PRESET_MENU);
    QWidget* pSettingsMenu = view.ControlOf<QWidget>(IDC_MAIN_SETTINGS_MENU);
    strOut +=
        "  \"preset_menu_button\": " + (pPresetMenu ? Json(CentreInWindow(pPresetMenu)) : "null") +
        ",\n";
    strOut += "  \"settings_menu_button\": " +
              (pSettingsMenu ? Json(CentreInWindow(pSettingsMenu)) : "null") + ",\n";
    strOut += "  \"preset_menu\": " + MenuPlaces(view.Presets().PresetMenu().GetSubMenu(0)) + ",\n";
    strOut += "  \"settings_menu\": " + MenuPlaces(view.Connection().SettingsMenu().GetSubMenu(0)) +
              ",\n";
    strOut +=
        "  \"pixel_ratio\": " + QString::number(pWindow->devicePixelRatioF()).toStdString() + ",\n";
    strOut += "  \"widgets\": [\n" + WidgetPlaces(*pWindow) + "  ]\n";
    strOut += "}\n";
    return strOut;
}

} // namespace

// The mean colour of a rectangle of the screen, as "R G B".
int PrintMeanColour(const char* pszRect)
{
    int x = 0, y = 0, w = 0, h = 0;
    if (std::sscanf(pszRect, "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
        return 2;
    QScreen* pScreen = QGuiApplication::primaryScreen();
    const QImage image =
        pScreen != nullptr ? pScreen->grabWindow(0, x, y, w, h).toImage() : QImage();
    if (image.isNull())
        return 1;
    long long sum[3] = {0, 0, 0};
    for (int j = 0; j < image.height(); ++j) {
        for (int i = 0; i < image.width(); ++i) {
            const QRgb rgb = image.pixel(i, j);
            sum[0] += qRed(rgb);
            sum[1] += qGreen(rgb);
            sum[2] += qBlue(rgb);
        }
    }
    const long long n = static_cast<long long>(image.width()) * image.height();
    std::printf("%lld %lld %lld\n", sum[0] / n, sum[1] / n, sum[2] / n);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--grab") == 0) {
        QGuiApplication app(argc, argv);
        return PrintMeanColour(argv[2]);
    }
    double dRatio = 1.0;
    if (argc == 3 && std::strcmp(argv[1], "--ratio") == 0)
        dRatio = std::strtod(argv[2], nullptr);
    else if (argc != 1)
        dRatio = 0;
    if (!(dRatio >= 1 && dRatio <= 8)) {
        std::fprintf(stderr,
                     "usage: display_layout [--ratio R | --grab X,Y,W,H]   (R from 1 to 8)\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    CDisplaySetup::Force96Dpi(dRatio);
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
