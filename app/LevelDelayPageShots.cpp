// Screenshot entry of the level and delay page, which nothing in the program opens: the page
// is built as its owner builds it (construct on the view and the view's model, Create,
// ApplyLanguage, RefreshAll) in the program connected to the simulator with the demo tuning.
// For the picture the outputs' speaker types are set in memory to front left and right
// tweeter, midrange and woofer, centre tweeter and woofer and a subwoofer, the speaker sets
// rebuilt, the front-left set linked and the unit cm chosen through the page's own buttons,
// and the lamps lit from the simulator's status reply.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/SpeakerMap.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "platform/ProgramMessages.h"
#include "res/CWindowShots.h"

#include <QCoreApplication>

namespace {

constexpr BYTE kTypes[OUTPUT_CHANNELS] = {1, 2, 3, 7, 8, 9, 19, 20, 24, 0, 0, 0};

QImage DrawLevelDelayPage(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&](CVXM350View& view) {
        for (int o = 0; o < OUTPUT_CHANNELS; ++o)
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = kTypes[o];
        g_SpeakerGroups.Build();
        CLevel_Delay_Dlg page(view.Inputs(), view.Model());
        page.Create(nullptr);
        page.ApplyLanguage();
        page.RefreshAll();
        page.SendMessage(WM_COMMAND, IDC_LD_UNIT_CM, 0);
        page.SendMessage(WM_COMMAND, 6800, 0); // the front-left set of three, linked
        page.ShowMeters();
        page.HighlightOutput(1);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        image = CWindowShots::Grab(page);
    });
    return image;
}

const CWindowShots::Registrar s_page({"level-delay-page",
                                      "the level and delay page (opened by nothing), a car with "
                                      "front, centre and subwoofer speakers, front left linked",
                                      &DrawLevelDelayPage});

} // namespace
