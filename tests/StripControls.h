// The controls of an output strip, found by their template ids as a user's tools find
// them. A control that is missing fails the test at once rather than crashing it.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CButtonRadio.h"
#include "controls/labels/CTransparentStatic.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

#include "WaitFor.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <string>

template <class T>
T& StripControl(const COutRoute_Dlg& strip, UINT nId)
{
    T* pControl = strip.ControlOf<T>(nId);
    if (pControl == nullptr)
        throw std::logic_error("the strip has no control " + std::to_string(nId) + " of that kind");
    return *pControl;
}

inline CNumEdit& GainEditOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumEdit>(s, IDC_STRIP_GAIN);
}
inline CNumSpin& GainSpinOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumSpin>(s, IDC_STRIP_GAIN_SPIN);
}
inline CBitmapSlider& FaderOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitmapSlider>(s, IDC_STRIP_FADER);
}
inline CNumEdit& PhaseEditOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumEdit>(s, IDC_STRIP_PHASE);
}
inline CNumSpin& PhaseSpinOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumSpin>(s, IDC_STRIP_PHASE_SPIN);
}
inline CNumEdit& DelayEditOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumEdit>(s, IDC_STRIP_DELAY);
}
inline CNumSpin& DelaySpinOf(const COutRoute_Dlg& s)
{
    return StripControl<CNumSpin>(s, IDC_STRIP_DELAY_SPIN);
}
inline CBitButton& MuteButtonOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitButton>(s, IDC_STRIP_MUTE);
}
inline CBitButton& PolarityButtonOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitButton>(s, IDC_STRIP_POLARITY);
}
inline CBitButton& SelectButtonOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitButton>(s, IDC_STRIP_SELECT);
}
inline CBitButton& TypeButtonOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitButton>(s, IDC_STRIP_TYPE);
}
inline CBitButton& LinkButtonOf(const COutRoute_Dlg& s)
{
    return StripControl<CBitButton>(s, IDC_STRIP_LINK);
}

// A control of the left/right link question by its template id and class.
template <class T>
T& LrLinkControl(const CAll_Link_Dlg& dialog, UINT nId)
{
    T* pControl = dialog.ControlOf<T>(nId);
    if (pControl == nullptr)
        throw std::logic_error("the left/right link question has no control " +
                               std::to_string(nId) + " of that kind");
    return *pControl;
}

// Types into a strip's edit and leaves it with Tab, as a user does; the edit's window is
// made active first (a modal dialog that has just gone may have taken the activation with
// it). False when the window did not become active.
inline bool TypeAndLeave(QLineEdit& edit, const QString& strText)
{
    QWidget* pWindow = edit.window();
    QApplication::setActiveWindow(pWindow);
    const bool bActive = WaitFor([pWindow] { return pWindow->isActiveWindow(); }, 2000);
    edit.setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    edit.selectAll();
    QTest::keyClicks(&edit, strText);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QApplication::processEvents();
    return bActive;
}
