// Screenshot entries of the output strips and their dialogs: one strip, the row of twelve
// with varied values, the speaker-type menu open over strip 3, the output page after a
// reset to the factory map and the left/right link question (the output-map reset question
// is with the confirmation dialogs).
#include "app/CReMap_Dlg.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "res/CMenu.h"
#include "res/CModalRunner.h"
#include "res/CPopupMenuRunner.h"
#include "res/CWindowShots.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QMenu>
#include <QPainter>
#include <cstdio>

namespace {

// Where the view lies in the drawn main window (set while the program runs).
QPoint g_ptView;
// What the menu entry adds over the strips, in view coordinates.
struct MenuLayer
{
    QImage image;
    QPoint ptView;
};
std::vector<MenuLayer> g_menuLayers;

struct StripValues
{
    int nGain, nPhase, nDelay;
    BYTE byOn, byPolarity;
};

// Twelve outputs as an installer leaves them: the factory map, varied levels, output 2
// muted, output 5 inverted, outputs 0 and 1 a linked pair with output 0 current.
void PrepareStrips(CVXM350View& view)
{
    g_ptView = view.mapTo(view.window(), QPoint(0, 0));
    constexpr StripValues kValues[CVXM350View::kOutputs] = {
        {600, 20, 0, 1, 0},   {600, 20, 0, 1, 0},  {520, 20, 48, 0, 0},  {555, 110, 96, 1, 0},
        {480, 56, 144, 1, 0}, {575, 200, 0, 1, 1}, {20, 20, 240, 1, 0},  {590, 38, 0, 1, 0},
        {450, 20, 960, 1, 0}, {600, 74, 12, 1, 0}, {300, 20, 480, 1, 0}, {0, 20, 0, 1, 0},
    };
    for (int o = 0; o < CVXM350View::kOutputs; ++o)
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + o];
    RecalcSpeakerMap();
    g_nLinkGroup[1] = 0;
    for (int o = 0; o < CVXM350View::kOutputs; ++o) {
        const StripValues& v = kValues[o];
        COutRoute_Dlg* pStrip = &view.Outputs().Strip(o);
        if (CKTV_OutData* pOut = view.Model()->GetOutput(o)) {
            pOut->SetGain(static_cast<WORD>(v.nGain));
            pOut->SetOn(v.byOn);
            pOut->SetPolarity(v.byPolarity);
            pOut->SetDelay(static_cast<WORD>(v.nDelay));
            pOut->SetLimitAttack(static_cast<BYTE>(v.nPhase));
        }
        pStrip->SetGain(static_cast<WORD>(v.nGain));
        pStrip->SetPhase(static_cast<BYTE>(v.nPhase));
        pStrip->SetDelay(static_cast<WORD>(v.nDelay));
        pStrip->SetMute(v.byOn);
        pStrip->SetPolarity(v.byPolarity);
        pStrip->ShowSpeakerTypeName();
        pStrip->SetSelectButtonCheck(g_nLinkGroup[o] == g_nLinkGroup[g_nCurOutput]);
    }
}

QRect StripRowRect()
{
    const QRect first = COutputRole::StripRect(0);
    const QRect last = COutputRole::StripRect(CVXM350View::kOutputs - 1);
    return QRect(first.topLeft(), last.bottomRight()).adjusted(-4, -4, 4, 4);
}

QImage Crop(const QImage& shot, const QRect& rcView)
{
    return shot.isNull() ? shot : CWindowShots::Crop(shot, rcView.translated(g_ptView));
}

QImage DrawOutputStrips(const ShotContext& context)
{
    std::fprintf(stderr, "output-strips: drawn unconnected, values set on the strips\n");
    return Crop(DrawMainWindow(context, &PrepareStrips), StripRowRect());
}

QImage DrawStrip(const ShotContext& context)
{
    std::fprintf(stderr, "strip: output 4 of the row, drawn unconnected\n");
    return Crop(DrawMainWindow(context, &PrepareStrips),
                COutputRole::StripRect(3).adjusted(-2, -2, 2, 2));
}

// The menu as strip 3 opens it; its "Front" and "Left" submenus drawn open beside it.
void PrepareTypeMenu(CVXM350View& view)
{
    PrepareStrips(view);
    g_menuLayers.clear();
    COutRoute_Dlg* pStrip = &view.Outputs().Strip(3);
    {
        CPopupMenuRunner::ScopedHook menuHook(
            [](const std::vector<PopupMenuItem>&, const QPoint&) { return 0u; });
        pStrip->OnTypeButton();
    }
    QMenu* pPopup = g_hMainMenu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    const QWidget& typeButton = *pStrip->ControlOf(IDC_STRIP_TYPE);
    QPoint pt = typeButton.mapTo(&view, QPoint(0, typeButton.height() + 2));
    QMenu* pMenu = pPopup;
    for (int nItem : {1, 0, -1}) {
        pMenu->setAttribute(Qt::WA_DontShowOnScreen);
        pMenu->adjustSize();
        const QImage image = CWindowShots::Grab(*pMenu);
        pMenu->hide();
        g_menuLayers.push_back({image, pt});
        if (nItem < 0)
            break;
        QAction* pItem = pMenu->actions().value(nItem);
        QMenu* pSub = pItem != nullptr ? pItem->menu() : nullptr;
        if (pSub == nullptr)
            break;
        pt += QPoint(pMenu->width() - 4, pMenu->actionGeometry(pItem).top());
        pMenu = pSub;
    }
}

QImage DrawTypeMenu(const ShotContext& context)
{
    std::fprintf(stderr, "speaker-type-menu: strip 3's menu with its Front/Left submenus\n");
    QImage shot = DrawMainWindow(context, &PrepareTypeMenu);
    if (shot.isNull())
        return shot;
    {
        QPainter painter(&shot);
        for (const MenuLayer& layer : g_menuLayers)
            painter.drawImage(layer.ptView + g_ptView, layer.image);
    }
    const QRect rcView(COutputRole::StripRect(2).left() - 4, 380, 560, 348);
    return Crop(shot, rcView);
}

// The output page after a reset to the factory map: the position buttons of the mapped
// types on the car plan, the current output's checked.
void PreparePositions(CVXM350View& view)
{
    g_ptView = view.mapTo(view.window(), QPoint(0, 0));
    view.SelectPage(1, TRUE);
    CModalRunner::ScopedHook modalHook([](QDialog& dialog) {
        dynamic_cast<CReMap_Dlg&>(dialog).OnDefault();
        return dialog.result();
    });
    view.OnResetOutputMap();
}

QImage DrawPositions(const ShotContext& context)
{
    std::fprintf(stderr, "output-page-positions: drawn unconnected, after a reset to Default\n");
    return Crop(DrawMainWindow(context, &PreparePositions), CVXM350View::kTabRect);
}

// A dialog as its modal run shows it, drawn by the runner's hook.
template <class Dialog>
QImage DrawDialog()
{
    CreateProgramFonts();
    QImage image;
    CModalRunner::ScopedHook modalHook([&](QDialog& dialog) {
        image = CWindowShots::Grab(dialog);
        return static_cast<int>(IDCANCEL);
    });
    Dialog dialog;
    dialog.DoModal();
    return image;
}

QImage DrawLrLinkDialog(const ShotContext&)
{
    return DrawDialog<CAll_Link_Dlg>();
}

const CWindowShots::Registrar
    s_strips({"output-strips", "the twelve output strips with varied values", &DrawOutputStrips});
const CWindowShots::Registrar s_strip({"strip", "one output strip", &DrawStrip});
const CWindowShots::Registrar s_menu({"speaker-type-menu", "the speaker-type menu over strip 3",
                                      &DrawTypeMenu});
const CWindowShots::Registrar s_positions({"output-page-positions",
                                           "the output page after a reset to the factory map",
                                           &DrawPositions});
const CWindowShots::Registrar s_lrLink({"lr-link-dialog", "the left/right link question",
                                        &DrawLrLinkDialog});

} // namespace
