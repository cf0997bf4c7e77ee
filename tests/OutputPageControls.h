// The controls of the output page, found by their template ids (ControlOf) as a user's
// tools find them. A control that is missing fails the test at once rather than crashing it.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/graph/CFStatic.h"
#include "controls/labels/CFontStatic.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "pages/output/CDelayDlg.h"
#include "pages/output/COutputDlg.h"
#include "res/ResourceIdsOutput.h"

#include <stdexcept>
#include <string>

// Every finder below goes through this lookup. It asks the page for the control under nId and
// returns it as a T, so a test works on the control itself and needs no null check of its own.
template <class T>
T& PageControl(const COutputDlg& page, UINT nId)
{
    // dynamic_cast gives null in two cases: ControlOf found nothing under nId, or the control it
    // found is not a T. The one check below covers both, so an id that names a control of another
    // kind is refused too.
    T* pControl = dynamic_cast<T*>(page.ControlOf(nId));
    // The message carries the id as a number, so a failed lookup tells which template id was
    // missing or of the wrong kind.
    if (pControl == nullptr)
        throw std::logic_error("the output page has no control " + std::to_string(nId) +
                               " of that kind");
    return *pControl;
}

// Band b's controls (0..30).
inline CNumEdit& BandFreqEdit(const COutputDlg& p, int b)
{
    // Each band field's ids run on from a base id, one per band: band b is the base plus b, so
    // band 3's frequency edit is IDC_BAND_FREQ + 3. b is not range-checked here; an id past the
    // last band throws unless it happens to name a control of the same kind.
    return PageControl<CNumEdit>(p, IDC_BAND_FREQ + static_cast<UINT>(b));
}
inline CNumSpin& BandFreqSpin(const COutputDlg& p, int b)
{
    // A field's edit and its spin use the same band offset over different bases, so a test can
    // drive either one for the same band.
    return PageControl<CNumSpin>(p, IDC_BAND_FREQ_SPIN + static_cast<UINT>(b));
}
inline CNumEdit& BandQEdit(const COutputDlg& p, int b)
{
    return PageControl<CNumEdit>(p, IDC_BAND_Q + static_cast<UINT>(b));
}
inline CNumSpin& BandQSpin(const COutputDlg& p, int b)
{
    return PageControl<CNumSpin>(p, IDC_BAND_Q_SPIN + static_cast<UINT>(b));
}
inline CNumEdit& BandGainEdit(const COutputDlg& p, int b)
{
    return PageControl<CNumEdit>(p, IDC_BAND_GAIN + static_cast<UINT>(b));
}
inline CNumSpin& BandGainSpin(const COutputDlg& p, int b)
{
    return PageControl<CNumSpin>(p, IDC_BAND_GAIN_SPIN + static_cast<UINT>(b));
}
inline CBitmapSlider& BandSlider(const COutputDlg& p, int b)
{
    return PageControl<CBitmapSlider>(p, IDC_BAND_SLIDER + static_cast<UINT>(b));
}
inline CFontStatic& BandLabel(const COutputDlg& p, int b)
{
    return PageControl<CFontStatic>(p, IDC_BAND_LABEL + static_cast<UINT>(b));
}
inline CXPButton& BandBypass(const COutputDlg& p, int b)
{
    return PageControl<CXPButton>(p, IDC_BAND_BYPASS + static_cast<UINT>(b));
}

// The crossovers.
inline CNumEdit& HighPassFreqEdit(const COutputDlg& p)
{
    // The crossover controls have fixed ids with no band offset, one set for the high pass and one
    // for the low pass.
    return PageControl<CNumEdit>(p, IDC_HP_FREQ);
}
inline CNumSpin& HighPassFreqSpin(const COutputDlg& p)
{
    return PageControl<CNumSpin>(p, IDC_HP_FREQ_SPIN);
}
inline CNumEdit& LowPassFreqEdit(const COutputDlg& p)
{
    return PageControl<CNumEdit>(p, IDC_LP_FREQ);
}
inline CNumSpin& LowPassFreqSpin(const COutputDlg& p)
{
    return PageControl<CNumSpin>(p, IDC_LP_FREQ_SPIN);
}
inline CComBoxBtn& HighPassFamilyList(const COutputDlg& p)
{
    return PageControl<CComBoxBtn>(p, IDC_HP_FAMILY);
}
inline CComBoxBtn& HighPassSlopeList(const COutputDlg& p)
{
    return PageControl<CComBoxBtn>(p, IDC_HP_SLOPE);
}
inline CComBoxBtn& LowPassFamilyList(const COutputDlg& p)
{
    return PageControl<CComBoxBtn>(p, IDC_LP_FAMILY);
}
inline CComBoxBtn& LowPassSlopeList(const COutputDlg& p)
{
    return PageControl<CComBoxBtn>(p, IDC_LP_SLOPE);
}

// The graph and the buttons over it.
inline CFStatic& GraphOf(const COutputDlg& p)
{
    // The graph is looked up as a CFStatic, so a test can inspect or render what the page draws.
    return PageControl<CFStatic>(p, IDC_OUTPUT_GRAPH);
}
inline CXPButton& AllBypassButton(const COutputDlg& p)
{
    return PageControl<CXPButton>(p, IDC_ALL_BYPASS);
}
inline CXPButton& GeqModeButton(const COutputDlg& p)
{
    return PageControl<CXPButton>(p, IDC_GEQ_MODE);
}
inline CXPButton& ResetEqButton(const COutputDlg& p)
{
    return PageControl<CXPButton>(p, IDC_RESET_EQ);
}

// The hidden channel controls and output-map file buttons.
inline CBitButton& ChannelPolarityButton(const COutputDlg& p)
{
    return PageControl<CBitButton>(p, IDC_CHANNEL_POLARITY);
}
inline CNumEdit& ChannelGainEdit(const COutputDlg& p)
{
    return PageControl<CNumEdit>(p, IDC_CHANNEL_GAIN);
}
inline CNumSpin& ChannelGainSpin(const COutputDlg& p)
{
    return PageControl<CNumSpin>(p, IDC_CHANNEL_GAIN_SPIN);
}
inline CBitmapSlider& ChannelGainSlider(const COutputDlg& p)
{
    return PageControl<CBitmapSlider>(p, IDC_CHANNEL_GAIN_SLIDER);
}
// The delay fields take their id from the caller rather than from a base plus an offset. An id
// that names no CNumEdit on the page throws like any other lookup.
inline CNumEdit& DelayEdit(const COutputDlg& p, UINT nId)
{
    return PageControl<CNumEdit>(p, nId);
}
inline CNumSpin& DelaySpin(const COutputDlg& p, UINT nId)
{
    return PageControl<CNumSpin>(p, nId);
}
inline CBitButton& LoadMapButton(const COutputDlg& p)
{
    return PageControl<CBitButton>(p, IDC_LOAD_MAP);
}
inline CBitButton& SaveMapButton(const COutputDlg& p)
{
    return PageControl<CBitButton>(p, IDC_SAVE_MAP);
}

// A button of the delay-unit bar: IDC_UNIT_MS, IDC_UNIT_CM, IDC_UNIT_INCH or one of the
// hidden IDC_BAR_* buttons.
inline CBitButton& BarButton(const CDelayDlg& bar, UINT nId)
{
    // The bar's own ControlOf takes the type as a template argument and returns null when it has
    // no such button; the null check is the only guard.
    CBitButton* pButton = bar.ControlOf<CBitButton>(nId);
    // The message names the delay-unit bar instead of the page, so a failure shows which of the
    // two lookups missed.
    if (pButton == nullptr)
        throw std::logic_error("the delay-unit bar has no button " + std::to_string(nId));
    return *pButton;
}
