// Screenshot entry of the advanced setting dialog, which nothing in the program opens: the
// dialog is built as its owner builds it (the view as its host, the view's model) on the
// program connected to the tuned simulator, link editing on with CH3 and CH5 in one group,
// and CH3 chosen in its list.
#include "app/CVXM350View.h"
#include "app/MainWindowShot.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/CAdv_Seting.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/ResourceIdsAdvSetting.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>

namespace {

constexpr int kSelected = 2; // CH3
constexpr int kLinked = 4;   // CH5

QImage DrawAdvancedNetwork(const ShotContext& context)
{
    QImage image;
    DrawConnectedMainWindow(context, [&](CVXM350View& view) {
        g_bLinkEnabled = 1;
        g_nLinkGroup[kLinked] = g_nLinkGroup[kSelected];
        CAdv_Seting dialog(view.Inputs(), view.Model());
        CModalRunner::ScopedHook modalHook([&image](QDialog& shown) {
            auto& advanced = static_cast<CAdv_Seting&>(shown);
            // CH3 chosen with a click in the list, as the user chooses it.
            auto* pList = static_cast<CListCtrlCl*>(advanced.ControlOf(IDC_ADV_CHANNELS));
            const QPoint pt = pList->visualItemRect(pList->item(kSelected, 0)).center();
            const QPoint ptGlobal = pList->viewport()->mapToGlobal(pt);
            QMouseEvent press(QEvent::MouseButtonPress, pt, ptGlobal, Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(pList->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, pt, ptGlobal, Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(pList->viewport(), &release);
            advanced.setFocus(); // no field highlighted
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            image = CWindowShots::Grab(shown);
            return IDCANCEL;
        });
        dialog.DoModal();
    });
    return image;
}

const CWindowShots::Registrar s_advanced({"advanced-network-dialog",
                                          "the advanced setting dialog (opened by nothing): "
                                          "network, source, noise, limiters; CH3 linked with CH5",
                                          &DrawAdvancedNetwork});

} // namespace
