// The level and delay page's delay section: fifteen delay fields (each with a hidden spin
// whose channel is the output it edits, and a knob shown while the field is read-only),
// twenty-four speaker icons around the car, the toggles that link the multi-way speaker
// sets, and the unit buttons (ms, cm, inch: display only; the delays are samples, 0..960).
//
// Shared fields: several speaker types share one field and spin (front left midrange, two-way
// and full range; the same on the right; the rear woofer and full range; the centre woofer
// and full range). The spin edits the output assigned last. A knob step of a linked set moves
// every other member from its own stored delay, and moves a shared spin only when that spin
// is the member's: a spin holding another output's delay never leaks into a member.
//
// A knob step tells the page twice: first the spun field's command (the spun output stores
// its delay), then the posted WM_SPIN_DELTA (the other members follow by the same step).
#include "controls/numeric/CSpinBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSpeakerGroups.h"
#include "model/image/DelayDistance.h"
#include "model/image/SpeakerMap.h"
#include "pages/input/CLevel_Delay_Dlg.h"
#include "pages/input/InputPageState.h"
#include "res/ProgramObjects.h"

#include <algorithm>

namespace {

// A speaker type's field (k of 6000 + k) and icon; types 0 and 25..30 have none.
struct TypeControls
{
    int nField;
    UINT nIcon;
};

// Gives {-1, 0} for any type outside 1..24, so a negative nField is the only sign that a type has
// no field; type 0 gets the same result from the table's first entry.
TypeControls ControlsOfType(int nType)
{
    // Indexed by type 0..24; equal entries share one field and spin, e.g. types 2, 4, 5 and 6 all
    // give field 1, and types 20 and 21 both give field 7.
    static constexpr int kField[25] = {-1, 0, 1, 2,  1,  1,  1, 3, 4, 5,  4,  4, 4,
                                       8,  9, 9, 10, 11, 11, 6, 7, 7, 12, 13, 14};
    // The 25-entry table is read only after this range check.
    if (nType < 1 || nType > 24)
        return {-1, 0};
    return {kField[nType], CLevel_Delay_Dlg::IconOfType(nType)};
}

// The icons' faces: normal, hover, pressed (checked: the pressed face in all three).
struct IconFaces
{
    UINT nIcon;
    UINT nFirst;
};
// Each icon's three faces are consecutive images from nFirst; icons that share an nFirst, such as
// 6041, 6043, 6044 and 6045 at 7103, look alike.
constexpr IconFaces kIconFaces[] = {
    {6053, 7123}, {6052, 7120}, {6054, 7123}, {6040, 7100}, {6041, 7103}, {6042, 7106},
    {6043, 7103}, {6044, 7103}, {6045, 7103}, {6046, 7110}, {6047, 7113}, {6048, 7116},
    {6049, 7113}, {6050, 7113}, {6051, 7113}, {6058, 7110}, {6059, 7116}, {6060, 7116},
    {6055, 7100}, {6056, 7106}, {6057, 7106}, {6061, 585},  {6063, 582},  {6062, 588}};

struct SetFaces
{
    UINT nToggle;
    UINT nFirst;
};
// Each toggle uses six consecutive images from nFirst: three unchecked faces, then three checked
// ones.
constexpr SetFaces kSetFaces[] = {
    {6810, IDP_LD_SET_CENTRE}, {6801, IDP_LD_SET_FL1}, {6802, IDP_LD_SET_FL2},
    {6803, IDP_LD_SET_FL3},    {6800, IDP_LD_SET_FL4}, {6805, IDP_LD_SET_FR1},
    {6806, IDP_LD_SET_FR2},    {6807, IDP_LD_SET_FR3}, {6804, IDP_LD_SET_FR4},
    {6808, IDP_LD_SET_RL},     {6809, IDP_LD_SET_RR},  {6811, IDP_LD_SET_SUB}};

// The toggle of a front set's kind 1..4 (0: none).
UINT FrontToggle(bool bLeft, int nKind)
{
    static constexpr UINT kLeft[5] = {0, 6801, 6802, 6803, 6800};
    static constexpr UINT kRight[5] = {0, 6805, 6806, 6807, 6804};
    // A kind outside 1..4, including that of a front set with no kind, gives 0, which ToggleSet
    // and RefreshSetButtons treat as no toggle.
    if (nKind < 1 || nKind > 4)
        return 0;
    return bLeft ? kLeft[nKind] : kRight[nKind];
}

// The set a spun output's type steps (this page's own mapping: the rear two-ways and
// midranges, 25..30, select none).
SpeakerSet* StepSetOfType(int nType)
{
    CSpeakerGroups& g = g_SpeakerGroups;
    // Types 0, 6, 12, 15, 18, 21, 24 and 25 on fall through to nullptr, so a knob on such an
    // output moves no other output.
    if (nType >= 1 && nType <= 5)
        return &g.m_FrontLeft;
    if (nType >= 7 && nType <= 11)
        return &g.m_FrontRight;
    switch (nType) {
    case 13:
    case 14:
        return &g.m_RearLeft;
    case 16:
    case 17:
        return &g.m_RearRight;
    case 19:
    case 20:
        return &g.m_Centre;
    case 22:
    case 23:
        return &g.m_Subwoofer;
    default:
        return nullptr;
    }
}

int SpeakerTypeOf(int nOutput)
{
    // No range check: callers pass an output 0..OUTPUTS-1.
    return g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput];
}

QRect PlaceOf(const QWidget& control)
{
    return control.geometry();
}

} // namespace

// ---- set-up

void CLevel_Delay_Dlg::InitDelaySection()
{
    // Sets every icon's faces and records the two centre icons' and their fields' places for
    // AssignSpeakerSlot: tweeter icon in 0 and 1, woofer icon in 2 and 3, tweeter field in 4,
    // woofer field in 6.
    for (const IconFaces& f : kIconFaces) {
        CBtnPng& icon = PngButton(f.nIcon);
        icon.SetPngImages(f.nFirst, f.nFirst + 1, f.nFirst + 2);
        icon.SetPngCheckedImages(f.nFirst + 2, f.nFirst + 2, f.nFirst + 2);
        icon.EnableHoverNotify(TRUE);
        if (f.nIcon == 6053) {
            m_rcCentre[2] = m_rcCentre[3] = PlaceOf(icon);
            m_rcCentre[6] = PlaceOf(Edit(6007));
        } else if (f.nIcon == 6052) {
            m_rcCentre[0] = m_rcCentre[1] = PlaceOf(icon);
            m_rcCentre[4] = PlaceOf(Edit(6006));
        }
    }
    // A lone centre speaker's field stays at its own place.
    m_rcCentre[5] = m_rcCentre[4];
    m_rcCentre[7] = m_rcCentre[6];
    for (const SetFaces& f : kSetFaces) {
        CBtnPng& toggle = PngButton(f.nToggle);
        toggle.SetPngImages(f.nFirst, f.nFirst + 1, f.nFirst + 2);
        toggle.SetPngCheckedImages(f.nFirst + 3, f.nFirst + 4, f.nFirst + 5);
    }
    const NumEditKind kinds[3] = {NK_DELAY_MS, NK_DELAY_CM, NK_DELAY_INCH};
    // Each of the fifteen fields gets a knob attached to its spin, and the spin is limited to
    // 0..DELAY_MAX.
    for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
        const auto i = static_cast<std::size_t>(k);
        CNumEdit& edit = m_pCtl->editDelay[i];
        CNumSpin& spin = m_pCtl->spinDelay[i];
        const UINT nKnob = IDC_LD_DELAY_KNOB + static_cast<UINT>(k);
        edit.setFont(g_fontText12);
        edit.CreateKnob(nKnob);
        if (CSpinBtn* pKnob = edit.GetKnob())
            pKnob->SetBitmaps(IDB_LD_KNOB, IDB_LD_KNOB + 1, IDB_LD_KNOB + 2, IDB_LD_KNOB + 3);
        edit.AttachKnob(nKnob, &spin);
        spin.SetBuddy(&edit);
        spin.SetRange32(0, DELAY_MAX);
        spin.SetMode(CNumSpin::MODE_DISTANCE);
        // A stored unit outside 1..3 leaves the field's kind as it is.
        if (g_nDelayUnit >= 1 && g_nDelayUnit <= 3)
            edit.SetKind(kinds[g_nDelayUnit - 1], QString());
        edit.setMaxLength(10);
        // Each spin holds 0 until RefreshDelaySection loads the outputs' delays.
        spin.SetPos(0);
    }
}

// ---- refresh

void CLevel_Delay_Dlg::RefreshDelaySection()
{
    // Clears read-only on every field before the set toggles re-apply it, so a field stays
    // read-only only while a linked set holds it.
    Controls& c = *m_pCtl;
    for (CNumEdit& edit : c.editDelay) {
        edit.ShowWindow(SW_HIDE);
        edit.SetReadOnly(FALSE);
    }
    for (CBtnPng& icon : c.icon) {
        icon.ShowWindow(SW_HIDE);
        icon.SetCheck(0);
    }
    // Outputs are assigned in order, and each position is set right after its assignment, so a
    // shared spin ends with the channel and delay of the last output that uses its field.
    for (int i = 0; i < OUTPUTS; ++i) {
        const int nDelay = m_pData->GetOutput(i)->GetDelay();
        AssignSpeakerSlot(SpeakerTypeOf(i), i);
        // An output whose type has no field has an empty slot and is skipped.
        if (CNumSpin* pSpin = m_Slot[static_cast<std::size_t>(i)].pSpin)
            pSpin->SetPos(nDelay);
    }
    RefreshSetButtons();
    SetDelayUnit(g_nDelayUnit);
}

void CLevel_Delay_Dlg::AssignSpeakerSlot(int nType, int nOutput)
{
    if (m_pCtl == nullptr || nOutput < 0 || nOutput >= OUTPUTS)
        return;
    SpeakerSlot& slot = m_Slot[static_cast<std::size_t>(nOutput)];
    const TypeControls tc = ControlsOfType(nType);
    // A type with no field empties the slot, so later commits and steps for this output do
    // nothing.
    if (tc.nField < 0) {
        slot = {};
        return;
    }
    const UINT nField = static_cast<UINT>(tc.nField);
    CNumEdit& edit = Edit(IDC_LD_DELAY + nField);
    CNumSpin& spin = Spin(IDC_LD_DELAY_SPIN + nField);
    CBtnPng& icon = PngButton(tc.nIcon);
    // The spin now edits this output, replacing any earlier output that shares the field.
    spin.SetChannel(nOutput);
    edit.ShowWindow(SW_SHOW);
    slot = {&edit, &spin, &icon};
    const auto moveTo = [](QWidget& control, const QRect& rc) { control.move(rc.topLeft()); };
    CBtnPng& tweeter = PngButton(6052);
    CBtnPng& woofer = PngButton(6053);
    CNumEdit& editTweeter = Edit(6006);
    CNumEdit& editWoofer = Edit(6007);
    const auto placePair = [&] {
        moveTo(tweeter, m_rcCentre[0]);
        moveTo(woofer, m_rcCentre[2]);
        moveTo(editTweeter, m_rcCentre[4]);
        moveTo(editWoofer, m_rcCentre[6]);
    };
    switch (nType) {
    case 19:
        // Refresh hides every icon first and this output's icon is shown only after the switch, so
        // a visible woofer means the other centre output was assigned earlier; then both centre
        // icons and fields take their paired places, otherwise the tweeter and its field take
        // their lone places.
        if (woofer.isVisibleTo(this)) {
            placePair();
        } else {
            moveTo(tweeter, m_rcCentre[1]);
            moveTo(editTweeter, m_rcCentre[5]);
        }
        break;
    case 20:
        if (tweeter.isVisibleTo(this)) {
            placePair();
        } else {
            moveTo(woofer, m_rcCentre[3]);
            moveTo(editWoofer, m_rcCentre[7]);
        }
        break;
    case 21:
        moveTo(tweeter, m_rcCentre[0]);
        moveTo(woofer, m_rcCentre[2]);
        moveTo(editWoofer, m_rcCentre[7]);
        break;
    default:
        break;
    }
    // Shown after the switch, so a centre output assigned later sees this icon as visible.
    icon.ShowWindow(SW_SHOW);
}

// ---- speaker sets

void CLevel_Delay_Dlg::SetMembersReadOnly(const int nMembers[OUTPUTS], BOOL bReadOnly)
{
    // m_nMembers has OUTPUTS entries; entries outside 0..OUTPUTS-1 and members with no field are
    // skipped.
    if (m_pCtl == nullptr)
        return;
    for (int i = 0; i < OUTPUTS; ++i) {
        const int m = nMembers[i];
        if (m < 0 || m >= OUTPUTS)
            continue;
        if (CNumEdit* pEdit = m_Slot[static_cast<std::size_t>(m)].pEdit)
            pEdit->SetReadOnly(bReadOnly);
    }
}

void CLevel_Delay_Dlg::RefreshSetButtons()
{
    if (m_pCtl == nullptr)
        return;
    CSpeakerGroups& g = g_SpeakerGroups;
    // State below 0 hides the toggle, 0 shows it unchecked and 1 shows it checked with the
    // members' fields read-only; read-only is never cleared here.
    const auto single = [this](const SpeakerSet& set, UINT nToggle) {
        CBtnPng& toggle = PngButton(nToggle);
        toggle.ShowWindow(set.m_nState >= 0 ? SW_SHOW : SW_HIDE);
        toggle.SetCheck(set.m_nState == 1);
        if (set.m_nState == 1)
            SetMembersReadOnly(set.m_nMembers, TRUE);
    };
    // All four toggles of the side are hidden first, and only the one for the set's current kind
    // is shown again.
    const auto front = [this](const SpeakerSet& set, bool bLeft) {
        for (int nKind = 1; nKind <= 4; ++nKind)
            PngButton(FrontToggle(bLeft, nKind)).ShowWindow(SW_HIDE);
        const UINT nToggle = FrontToggle(bLeft, set.m_nKind);
        if (set.m_nState < 0 || nToggle == 0)
            return;
        CBtnPng& toggle = PngButton(nToggle);
        toggle.ShowWindow(SW_SHOW);
        toggle.SetCheck(set.m_nState == 1);
        if (set.m_nState == 1)
            SetMembersReadOnly(set.m_nMembers, TRUE);
    };
    single(g.m_Centre, IDC_LD_SET_CENTRE);
    front(g.m_FrontLeft, true);
    front(g.m_FrontRight, false);
    single(g.m_RearLeft, IDC_LD_SET_REAR_LEFT);
    single(g.m_RearRight, IDC_LD_SET_REAR_RIGHT);
    single(g.m_Subwoofer, IDC_LD_SET_SUB);
}

// An absent set (its toggle hidden) is not made present by a stray command.
void CLevel_Delay_Dlg::ToggleSet(SpeakerSet& set, UINT nToggle)
{
    // A hidden toggle's set (state below 0) or a front set with no valid kind is left untouched.
    if (m_pCtl == nullptr || set.m_nState < 0 || nToggle == 0)
        return;
    // Flips 0 and 1, and the new state serves as the read-only flag, so the members' fields turn
    // read-only while linked.
    set.m_nState = set.m_nState == 0 ? 1 : 0;
    SetMembersReadOnly(set.m_nMembers, set.m_nState);
    PngButton(nToggle).SetCheck(set.m_nState);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnCentreLink()
{
    ToggleSet(g_SpeakerGroups.m_Centre, IDC_LD_SET_CENTRE);
}

void CLevel_Delay_Dlg::OnFrontLeftLink()
{
    SpeakerSet& set = g_SpeakerGroups.m_FrontLeft;
    // The toggle to check follows the set's current kind, not the toggle clicked.
    ToggleSet(set, FrontToggle(true, set.m_nKind));
}

void CLevel_Delay_Dlg::OnFrontRightLink()
{
    SpeakerSet& set = g_SpeakerGroups.m_FrontRight;
    ToggleSet(set, FrontToggle(false, set.m_nKind));
}

void CLevel_Delay_Dlg::OnRearLeftLink()
{
    ToggleSet(g_SpeakerGroups.m_RearLeft, IDC_LD_SET_REAR_LEFT);
}

void CLevel_Delay_Dlg::OnRearRightLink()
{
    ToggleSet(g_SpeakerGroups.m_RearRight, IDC_LD_SET_REAR_RIGHT);
}

void CLevel_Delay_Dlg::OnSubLink()
{
    ToggleSet(g_SpeakerGroups.m_Subwoofer, IDC_LD_SET_SUB);
}

// ---- delays

void CLevel_Delay_Dlg::OnDelayCommit(int nOutput)
{
    if (m_pCtl == nullptr || m_pData == nullptr || nOutput < 0 || nOutput >= OUTPUTS)
        return;
    CNumSpin* pSpin = m_Slot[static_cast<std::size_t>(nOutput)].pSpin;
    if (pSpin == nullptr)
        return;
    // The spin's range keeps the value within 0..DELAY_MAX, so the WORD cast is exact; the value
    // is written only when it differs.
    const int nValue = pSpin->GetPos();
    CKTV_OutData& out = *m_pData->GetOutput(nOutput);
    if (nValue != out.GetDelay())
        out.SetDelay(static_cast<WORD>(nValue));
    HighlightOutput(nOutput);
}

// One step of the shown unit from the member's own stored delay, clamped to 0..960.
void CLevel_Delay_Dlg::StepLinkedDelay(int nOutput, int nDelta)
{
    if (m_pCtl == nullptr || m_pData == nullptr || nOutput < 0 || nOutput >= OUTPUTS)
        return;
    const SpeakerSlot& slot = m_Slot[static_cast<std::size_t>(nOutput)];
    if (slot.pSpin == nullptr || slot.pEdit == nullptr)
        return;
    CKTV_OutData& out = *m_pData->GetOutput(nOutput);
    const int nOld = out.GetDelay();
    int nDelay = nOld;
    // The step is read in the unit the member's field shows: in ms, delta samples are added
    // directly, and cm and inch steps are converted from the stored delay.
    switch (slot.pEdit->GetKind()) {
    case NK_DELAY_CM:
        nDelay = StepDelayCm(nOld, nDelta);
        break;
    case NK_DELAY_INCH:
        nDelay = StepDelayInch(nOld, nDelta);
        break;
    default:
        nDelay = nOld + nDelta;
        break;
    }
    // E.g. a stored 958 stepped by +5 in ms gives 963, clamped to 960; a stored 960 stepped by +1
    // stays 960 and returns without a write.
    nDelay = std::clamp(nDelay, 0, DELAY_MAX);
    if (nDelay == nOld)
        return;
    out.SetDelay(static_cast<WORD>(nDelay));
    // A shared spin that now holds another output keeps that output's delay.
    if (slot.pSpin->GetChannel() == nOutput)
        slot.pSpin->SetPos(nDelay);
}

LRESULT CLevel_Delay_Dlg::OnSpinDelta(WPARAM wParam, LPARAM lParam)
{
    if (m_pCtl == nullptr || m_pData == nullptr)
        return 0;
    // wParam is the spun spin's id and lParam the signed step.
    const UINT nId = static_cast<UINT>(wParam);
    if (nId < IDC_LD_DELAY_SPIN || nId >= IDC_LD_DELAY_SPIN + LD_DELAY_FIELDS)
        return 0;
    const int nOutput = Spin(nId).GetChannel();
    if (nOutput < 0 || nOutput >= OUTPUTS)
        return 0;
    // The set is chosen by the spun output's type, and only a linked set (state 1) moves its
    // members.
    const SpeakerSet* pSet = StepSetOfType(SpeakerTypeOf(nOutput));
    if (pSet == nullptr || pSet->m_nState != 1)
        return 0;
    // E.g. with members 0, 1, 2 and the rest -1, a step on output 0's field moves outputs 1 and 2
    // by lParam each; output 0 already stored its delay through the field's command.
    for (const int d : pSet->m_nMembers) {
        if (d >= 0 && d < OUTPUTS && d != nOutput)
            StepLinkedDelay(d, static_cast<int>(lParam));
    }
    return 0;
}

// ---- unit and icons

void CLevel_Delay_Dlg::SetDelayUnit(int nUnit)
{
    if (m_pCtl == nullptr)
        return;
    // The previous unit's button is unchecked before the global unit changes.
    if (g_nDelayUnit >= 1 && g_nDelayUnit <= 3)
        m_pCtl->btnUnit[static_cast<std::size_t>(g_nDelayUnit - 1)].SetCheck(FALSE);
    // Stored even when outside 1..3; then no button is checked and the fields keep their kind.
    g_nDelayUnit = nUnit;
    if (nUnit < 1 || nUnit > 3)
        return;
    m_pCtl->btnUnit[static_cast<std::size_t>(nUnit - 1)].SetCheck(TRUE);
    const NumEditKind kinds[3] = {NK_DELAY_MS, NK_DELAY_CM, NK_DELAY_INCH};
    // Only the display kind changes; the stored sample delays are left as they are.
    for (CNumEdit& edit : m_pCtl->editDelay)
        edit.SetKind(kinds[nUnit - 1], QString());
}

void CLevel_Delay_Dlg::OnUnitMs()
{
    // Clicking the unit already shown does nothing.
    if (g_nDelayUnit == 1)
        return;
    SetDelayUnit(1);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnUnitCm()
{
    if (g_nDelayUnit == 2)
        return;
    SetDelayUnit(2);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnUnitInch()
{
    if (g_nDelayUnit == 3)
        return;
    SetDelayUnit(3);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnSpeakerIcon(UINT nIcon)
{
    if (m_pCtl == nullptr)
        return;
    const CBtnPng* pIcon = qobject_cast<CBtnPng*>(ControlOf(nIcon));
    // Every slot with the clicked icon is visited, and each highlights the output its field's spin
    // holds now, which can be another output that shares the field.
    for (const SpeakerSlot& slot : m_Slot) {
        if (slot.pIcon == nullptr || slot.pIcon != pIcon)
            continue;
        HighlightOutput(slot.pSpin->GetChannel());
        slot.pEdit->setFocus(Qt::MouseFocusReason);
    }
}

bool CLevel_Delay_Dlg::OnDelayCommand(UINT nId)
{
    int k = -1;
    // A field id and its spin id map to the same k, so both store through one path.
    if (nId >= IDC_LD_DELAY && nId < IDC_LD_DELAY + LD_DELAY_FIELDS)
        k = static_cast<int>(nId - IDC_LD_DELAY);
    else if (nId >= IDC_LD_DELAY_SPIN && nId < IDC_LD_DELAY_SPIN + LD_DELAY_FIELDS)
        k = static_cast<int>(nId - IDC_LD_DELAY_SPIN);
    if (k >= 0) {
        const int nOutput = Spin(IDC_LD_DELAY_SPIN + static_cast<UINT>(k)).GetChannel();
        // A field whose spin holds no output (or another output now) stores nothing.
        if (nOutput >= 0 && nOutput < OUTPUTS &&
            m_Slot[static_cast<std::size_t>(nOutput)].pSpin ==
                &Spin(IDC_LD_DELAY_SPIN + static_cast<UINT>(k)))
            OnDelayCommit(nOutput);
        // The id counts as handled even when nothing was stored.
        return true;
    }
    if (nId >= IDC_LD_ICON && nId < IDC_LD_ICON + LD_SPEAKER_ICONS) {
        OnSpeakerIcon(nId);
        return true;
    }
    switch (nId) {
    case IDC_LD_UNIT_MS:
        OnUnitMs();
        return true;
    case IDC_LD_UNIT_CM:
        OnUnitCm();
        return true;
    case IDC_LD_UNIT_INCH:
        OnUnitInch();
        return true;
    case IDC_LD_SET_CENTRE:
        OnCentreLink();
        return true;
    // These four ids are the left front toggles (FrontToggle's left table); any of them toggles
    // the left set, whatever its kind.
    case 6800:
    case 6801:
    case 6802:
    case 6803:
        OnFrontLeftLink();
        return true;
    // These four are the right front toggles, handled the same way.
    case 6804:
    case 6805:
    case 6806:
    case 6807:
        OnFrontRightLink();
        return true;
    case IDC_LD_SET_REAR_LEFT:
        OnRearLeftLink();
        return true;
    case IDC_LD_SET_REAR_RIGHT:
        OnRearRightLink();
        return true;
    case IDC_LD_SET_SUB:
        OnSubLink();
        return true;
    default:
        // Ids not handled here return false, so the caller can still handle them.
        return false;
    }
}
