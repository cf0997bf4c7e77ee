// Screenshot entry of the output strips with their link buttons made visible (the program
// never shows them): three link groups formed by the buttons' own clicks, outputs 1-2,
// 4-5-6 and 9-10, the last started by a double click, which makes output 9 current. The
// button's template place lies beyond the strip's right edge, so it is drawn centred below
// the delay edit.
#include "app/COutputRole.h"
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "pages/output/COutRoute_Dlg.h"
#include "platform/ProgramMessages.h"
#include "res/CWindowShots.h"
#include "res/ResourceIdsStrip.h"

#include <cstdio>

namespace {

QPoint g_ptView;

void PrepareLinkedStrips(CVXM350View& view)
{
    g_ptView = view.mapTo(view.window(), QPoint(0, 0));
    for (int o = 0; o < COutputRole::kOutputs; ++o) {
        COutRoute_Dlg& strip = *view.GetOutputStrip(o);
        CBitButton& button = *strip.ControlOf<CBitButton>(IDC_STRIP_LINK);
        button.move((strip.width() - button.width()) / 2, 184);
        button.setEnabled(true);
        button.show();
    }
    const struct
    {
        int nOutput;
        WPARAM nClick;
    } clicks[] = {{0, WM_LBUTTONDOWN}, {1, WM_LBUTTONDOWN}, {3, WM_LBUTTONDBLCLK},
                  {4, WM_LBUTTONDOWN}, {5, WM_LBUTTONDOWN}, {8, WM_LBUTTONDBLCLK},
                  {9, WM_LBUTTONDOWN}};
    for (const auto& click : clicks)
        view.GetOutputStrip(click.nOutput)->SendMessage(WM_BITBUTTON_REPEAT, click.nClick, 0);
}

QImage DrawLinkedStrips(const ShotContext& context)
{
    std::fprintf(stderr, "output-strips-linked: link buttons shown, groups 1-2, 4-6, 9-10\n");
    const QImage shot = DrawMainWindow(context, &PrepareLinkedStrips);
    if (shot.isNull())
        return shot;
    const QRect first = COutputRole::StripRect(0);
    const QRect last = COutputRole::StripRect(COutputRole::kOutputs - 1);
    const QRect row = QRect(first.topLeft(), last.bottomRight()).adjusted(-4, -4, 4, 4);
    return CWindowShots::Crop(shot, row.translated(g_ptView));
}

const CWindowShots::Registrar s_linked({"output-strips-linked",
                                        "the output strips with their link buttons shown, three "
                                        "link groups",
                                        &DrawLinkedStrips});

} // namespace
