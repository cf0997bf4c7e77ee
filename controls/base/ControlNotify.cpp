/*
 * Packs a control's id and notification code into WM_COMMAND and sends it to the parent widget.
 */
#include "controls/base/ControlNotify.h"

#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"

#include <QWidget>

LRESULT SendCommandToParent(QWidget* pControl, WORD nCode)
{
    QWidget* pParent = pControl != nullptr ? pControl->parentWidget() : nullptr;
    if (pParent == nullptr)
        return 0;
    // For example, code 1 and id 1005 give wParam 0x000103ED.
    const WPARAM wParam =
        (static_cast<WPARAM>(nCode) << 16) | (CDialogBuilder::GetDlgCtrlId(pControl) & 0xFFFF);
    return CQtMessageTarget::Send(pParent, WM_COMMAND, wParam, reinterpret_cast<LPARAM>(pControl));
}
