/*
 * Builds the limiter and compressor dialog when it opens. OnInitDialog binds each family's eight
 * edits and spins at consecutive ids from kFamilies, plus the curves, the noise gate and the
 * labels, then builds the template, sets up the controls and loads the model. Commits arrive as
 * WM_COMMAND through OnProgramMessage. OnCommand maps the control id to a family and a channel
 * group and calls that family's routine, which reads the spin, keeps threshold and compressor
 * level in order, writes the output and re-shows linked outputs. The m_pCur pointers and value
 * members are scratch that each routine fills.
 */
#include "pages/output/CCurSYSDlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsOutput.h"

#include <QComboBox>
#include <QPainter>

// Row order must match the Family enum and kRoutines in OnCommand, since both are indexed by
// family. Group c of a family sits at nEdit+c and nSpin+c. The release ranges start at 50 because
// positions carry kReleaseOffset.
const std::array<CCurSYSDlg::FamilyDef, CCurSYSDlg::FAMILY_COUNT> CCurSYSDlg::kFamilies = {{
    {IDC_LIMIT_LEVEL, IDC_LIMIT_LEVEL_SPIN, NK_DBU, "", true, 0, 420, false},
    {IDC_LIMIT_ATTACK, IDC_LIMIT_ATTACK_SPIN, NK_TIME_MS, "", false, 0, 206, true},
    {IDC_LIMIT_RELEASE, IDC_LIMIT_RELEASE_SPIN, NK_INT_UNIT, "ms", false, 50, 5000, true},
    {IDC_COMP_LEVEL, IDC_COMP_LEVEL_SPIN, NK_DBU, "", true, 0, 360, false},
    {IDC_COMP_RATIO, IDC_COMP_RATIO_SPIN, NK_RATIO, "", false, 1, 191, false},
    {IDC_COMP_ATTACK, IDC_COMP_ATTACK_SPIN, NK_TIME_MS, "", false, 0, 206, false},
    {IDC_COMP_RELEASE, IDC_COMP_RELEASE_SPIN, NK_INT_UNIT, "ms", false, 50, 5000, false},
}};

namespace {

// The labels: 5600 .. 5605 (rows), 9136 and 9137 (ratio), 2061 and 2062 (above).
constexpr UINT kLabelIds[10] = {IDC_LIMIT_ROW_LABEL + 0,   IDC_LIMIT_ROW_LABEL + 1,
                                IDC_LIMIT_ROW_LABEL + 2,   IDC_LIMIT_ROW_LABEL + 3,
                                IDC_LIMIT_ROW_LABEL + 4,   IDC_LIMIT_ROW_LABEL + 5,
                                IDC_LIMIT_RATIO_LABEL + 0, IDC_LIMIT_RATIO_LABEL + 1,
                                IDC_SOURCE_LABEL,          IDC_NOISE_GATE_LABEL};
// The first eight labels (six row labels and two ratio labels) are left aligned; the source and
// noise gate labels keep their own alignment.
constexpr int kLeftAlignedLabels = 8;
constexpr int kLabelHeight = 15;
constexpr int kNoiseGateMax = 100;
// A release position is the stored value plus 50: a stored 0 shows as 50, the bottom of the
// 50..5000 range, and a commit subtracts 50 again.
constexpr int kReleaseOffset = 50;

} // namespace

CCurSYSDlg::CCurSYSDlg(CKTV_Data* pData, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("LimiterDialog"));
    // The size comes from the template's client size at construction, before OnInitDialog builds
    // any control.
    resize(CDialogBuilder(IDD).ClientSize());
    for (CSxGroupBox& box : m_grpChannel) {
        box.setParent(this);
        box.hide();
    }
}

CCurSYSDlg::~CCurSYSDlg() = default;

CKTV_OutData* CCurSYSDlg::OutputOf(int c) const
{
    // Null when the dialog has no data; every caller checks for this before use.
    return m_pKTVData != nullptr ? m_pKTVData->GetOutput(c) : nullptr;
}

BOOL CCurSYSDlg::OnInitDialog()
{
    CDialogBuilder builder(IDD);
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        for (int c = 0; c < kGroups; ++c) {
            const UINT n = static_cast<UINT>(c);
            // Example: the ratio edit of output 3 (c = 2) binds at IDC_COMP_RATIO+2. OnCommand
            // reverses the same arithmetic.
            builder.Bind(kFamilies[f].nEdit + n, &m_edit[f][c]);
            builder.Bind(kFamilies[f].nSpin + n, &m_spin[f][c]);
        }
    }
    for (int c = 0; c < kGroups; ++c)
        builder.Bind(IDC_LIMIT_CURVE + static_cast<UINT>(c), &m_curve[c]);
    builder.Bind(IDC_NOISE_GATE, &m_editNoiseGate);
    builder.Bind(IDC_NOISE_GATE_SPIN, &m_spinNoiseGate);
    for (int i = 0; i < 10; ++i)
        builder.Bind(kLabelIds[i], &m_stLabels[i]);
    builder.Build(this);

    SetupLabels();
    SetCaption();
    // The noise gate is set up like a channel field: buddy, range 0..100, scale and offset, kind,
    // then the spin placed inside the edit. Eight characters bound what can be typed.
    m_spinNoiseGate.SetBuddy(&m_editNoiseGate);
    m_spinNoiseGate.SetRange32(0, kNoiseGateMax);
    m_editNoiseGate.SetScale(1.0);
    m_editNoiseGate.SetOffset(120.0);
    m_editNoiseGate.SetKind(NK_DB_OFF_20, QString());
    m_editNoiseGate.setMaxLength(8);
    m_editNoiseGate.setAccessibleName(QStringLiteral("Noise gate"));
    AlignSpin(m_spinNoiseGate, m_editNoiseGate);
    // Like each editable channel field, the noise gate edit goes to WatchKeys; display-only fields
    // do not.
    WatchKeys(&m_editNoiseGate);
    SetupChannelControls();
    // Connected only when the template holds a combo box at that id.
    if (auto* pSource =
            qobject_cast<QComboBox*>(CDialogBuilder::GetDlgItem(this, IDC_SOURCE_COMBO)))
        connect(pSource, &QComboBox::currentIndexChanged, this, &CCurSYSDlg::OnSourceSelChange);
    // Values load last, after every range and kind is set, so each SetPos is checked against its
    // final range.
    LoadValues();
    return TRUE;
}

void CCurSYSDlg::SetupLabels()
{
    for (int i = 0; i < 10; ++i) {
        m_stLabels[i].SetFontSize(kLabelHeight);
        if (i < kLeftAlignedLabels)
            m_stLabels[i].SetAlignLeft(TRUE);
    }
}

void CCurSYSDlg::SetCaption()
{
    setWindowTitle(CStringTable::Text(IDS_LIMITER_TITLE));
}

// A spin stands inside the right edge of its edit, which gives it the room.
void CCurSYSDlg::AlignSpin(CNumSpin& spin, CNumEdit& edit)
{
    const QRect rcEdit = edit.geometry();
    const int nWidth = spin.width();
    // Example: an edit at x 100, 60 wide, with a 16-wide spin: the spin goes to x 144..159 (159 +
    // 1 - 16 = 144) and the edit narrows to 44, x 100..143.
    spin.setGeometry(rcEdit.right() + 1 - nWidth, rcEdit.top(), nWidth, rcEdit.height());
    edit.setGeometry(rcEdit.left(), rcEdit.top(), rcEdit.width() - nWidth, rcEdit.height());
    spin.show();
}

void CCurSYSDlg::SetupChannelControls()
{
    for (int c = 0; c < kGroups; ++c) {
        for (int f = 0; f < FAMILY_COUNT; ++f) {
            const FamilyDef& family = kFamilies[f];
            CNumSpin& spin = m_spin[f][c];
            CNumEdit& edit = m_edit[f][c];
            spin.SetBuddy(&edit);
            edit.SetKind(family.nKind, QString::fromLatin1(family.pszUnit));
            // Only level families take the 0.1 scale and 30 offset; the others keep the edit's
            // defaults.
            if (family.bLevel) {
                edit.SetScale(0.1);
                edit.SetOffset(30.0);
            }
            // The range after the kind: each spin steps by its edit's kind (the ratio 1 by 1
            // up to 10, then by 5).
            spin.SetRange32(family.nMin, family.nMax);
            AlignSpin(spin, edit);
            edit.setAccessibleName(QStringLiteral("Output %1 %2").arg(c + 1).arg(f));
            // Disabled and unfocusable, display-only fields can never start a commit, and they are
            // not given to WatchKeys.
            if (family.bDisplayOnly) {
                edit.setEnabled(false);
                spin.setEnabled(false);
                edit.setFocusPolicy(Qt::NoFocus);
                spin.setFocusPolicy(Qt::NoFocus);
            } else {
                WatchKeys(&edit);
            }
        }
        // Each group's curve is laid out and set to its drawing mode once, before any data is
        // given.
        m_curve[c].CalcLayout();
        m_curve[c].SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
    }
}

// The stored attack and release show by their kind while they lie in the fields' ranges;
// otherwise the field stays empty. Nothing is clamped, written or reported.
void CCurSYSDlg::ShowDisplayOnly(int c)
{
    const CKTV_OutData* pOut = OutputOf(c);
    if (pOut == nullptr)
        return;
    const int nAttack = pOut->GetLimitAttack();
    // Example: a stored release word of 30 shows as 80. A stored 4990 becomes 5040, beyond the
    // 5000 maximum, so the field is emptied.
    const int nRelease = pOut->GetLimitRelease() + kReleaseOffset;
    const struct
    {
        Family family;
        int nValue;
    } shown[] = {{LIMIT_ATTACK, nAttack}, {LIMIT_RELEASE, nRelease}};
    for (const auto& field : shown) {
        const FamilyDef& def = kFamilies[field.family];
        CNumEdit& edit = m_edit[field.family][c];
        // Range checks come from kFamilies, so attack shows only for codes 0..206.
        if (field.nValue >= def.nMin && field.nValue <= def.nMax)
            edit.SetValue(field.nValue);
        else
            edit.setText(QString());
    }
}

void CCurSYSDlg::LoadValues()
{
    if (m_pKTVData == nullptr)
        return;
    // The batch lives until LoadValues returns, so every out-of-range SetPos below adds to one
    // report.
    CSetPosErrorBatch batch; // values beyond the ranges: one "Set Pos Error!"
    // The noise gate is read from music input 1 (index 0) only.
    m_pCurMusicData = m_pKTVData->GetMusic(0);
    if (m_pCurMusicData != nullptr) {
        m_nNoiseGate = m_pCurMusicData->GetNoiseGate();
        m_spinNoiseGate.SetPos(m_nNoiseGate);
    }
    for (int c = 0; c < kGroups; ++c) {
        const CKTV_OutData* pOut = OutputOf(c);
        if (pOut == nullptr)
            continue;
        m_spin[LIMIT_LEVEL][c].SetPos(pOut->GetLimitThreshold());
        // Limiter attack and release go through ShowDisplayOnly instead of their spins, so an
        // out-of-range code empties the field and is left out of the batch report.
        ShowDisplayOnly(c);
        m_spin[COMP_LEVEL][c].SetPos(pOut->GetCompLevel());
        m_spin[COMP_ATTACK][c].SetPos(pOut->GetCompAttack());
        m_spin[COMP_RELEASE][c].SetPos(pOut->GetCompRelease() + kReleaseOffset);
        // Every group shows the dialog's single m_nCompRatio, not a per-output value.
        m_spin[COMP_RATIO][c].SetPos(m_nCompRatio);
        m_curve[c].SetData(m_pKTVData);
        m_curve[c].SelectChannel(c);
    }
}

// ---- commits

template <class Fn>
void CCurSYSDlg::ForEachLinked(int c, Fn fn)
{
    for (int j = 0; j < kGroups; ++j) {
        // g_nLinkGroup is read at each call, so a link change takes effect at the next commit.
        // Output c itself and indexes without an output are skipped.
        if (j != c && g_nLinkGroup[j] == g_nLinkGroup[c] && OutputOf(j) != nullptr)
            fn(j, *OutputOf(j));
    }
}

void CCurSYSDlg::RefreshLinkedCurves(int c)
{
    ForEachLinked(c, [this](int j, CKTV_OutData&) { m_curve[j].Refresh(); });
}

void CCurSYSDlg::OnLimitLevelChanged(int c)
{
    m_pCurOutData = OutputOf(c);
    if (m_pCurOutData == nullptr)
        return;
    m_pCurSpin = &m_spin[LIMIT_LEVEL][c];
    m_pCurCurve = &m_curve[c];
    m_nLimitLevel = m_pCurSpin->GetPos();
    // A threshold below the compressor level is raised to that level and shown raised. Example:
    // position 100 with compressor level 150 stores 150.
    if (m_nLimitLevel < m_pCurOutData->GetCompLevel()) {
        m_nLimitLevel = m_pCurOutData->GetCompLevel();
        m_pCurSpin->SetPos(m_nLimitLevel);
    }
    // The threshold range 0..420 fits a WORD.
    m_pCurOutData->SetLimitThreshold(static_cast<WORD>(m_nLimitLevel));
    m_pCurCurve->Refresh();
    // Nothing is written to linked outputs: their spins are set from what each already stores, and
    // their curves redraw.
    ForEachLinked(c, [this](int j, CKTV_OutData& out) {
        m_spin[LIMIT_LEVEL][j].SetPos(out.GetLimitThreshold());
        m_curve[j].Refresh();
    });
}

// The attack and release fields only show the phase bytes: a commit re-shows the stored
// code and writes nothing.
void CCurSYSDlg::OnLimitAttackChanged(int c)
{
    ShowDisplayOnly(c);
}

void CCurSYSDlg::OnLimitReleaseChanged(int c)
{
    ShowDisplayOnly(c);
}

void CCurSYSDlg::OnCompLevelChanged(int c)
{
    m_pCurOutData = OutputOf(c);
    if (m_pCurOutData == nullptr)
        return;
    m_pCurSpin = &m_spin[COMP_LEVEL][c];
    m_pCurCurve = &m_curve[c];
    m_nCompLevel = m_pCurSpin->GetPos();
    // The mirror rule: a level above the threshold is lowered to it. Example: position 300 with
    // threshold 250 stores 250.
    if (m_nCompLevel > m_pCurOutData->GetLimitThreshold()) {
        m_nCompLevel = m_pCurOutData->GetLimitThreshold();
        m_pCurSpin->SetPos(m_nCompLevel);
    }
    m_pCurOutData->SetCompLevel(m_nCompLevel);
    m_pCurCurve->Refresh();
    ForEachLinked(c, [this](int j, CKTV_OutData& out) {
        m_spin[COMP_LEVEL][j].SetPos(out.GetCompLevel());
        m_curve[j].Refresh();
    });
}

void CCurSYSDlg::OnCompRatioChanged(int c)
{
    m_pCurOutData = OutputOf(c);
    if (m_pCurOutData == nullptr)
        return;
    // The ratio is kept in m_nCompRatio, and linked groups take that same value instead of reading
    // their outputs.
    m_nCompRatio = m_spin[COMP_RATIO][c].GetPos();
    m_pCurOutData->SetCompRatio(m_nCompRatio);
    m_curve[c].Refresh();
    ForEachLinked(c, [this](int j, CKTV_OutData&) {
        m_spin[COMP_RATIO][j].SetPos(m_nCompRatio);
        m_curve[j].Refresh();
    });
}

void CCurSYSDlg::OnCompAttackChanged(int c)
{
    m_pCurOutData = OutputOf(c);
    if (m_pCurOutData == nullptr)
        return;
    m_nCompAttack = m_spin[COMP_ATTACK][c].GetPos();
    // Attack and release commits redraw no curve, unlike the level and ratio commits.
    m_pCurOutData->SetCompAttack(m_nCompAttack);
    ForEachLinked(c, [this](int j, CKTV_OutData& out) {
        m_spin[COMP_ATTACK][j].SetPos(out.GetCompAttack());
    });
}

void CCurSYSDlg::OnCompReleaseChanged(int c)
{
    m_pCurOutData = OutputOf(c);
    if (m_pCurOutData == nullptr)
        return;
    m_nCompRelease = m_spin[COMP_RELEASE][c].GetPos();
    // Example: position 80 stores 30, the same offset LoadValues adds back.
    m_pCurOutData->SetCompRelease(m_nCompRelease - kReleaseOffset);
    ForEachLinked(c, [this](int j, CKTV_OutData& out) {
        m_spin[COMP_RELEASE][j].SetPos(out.GetCompRelease() + kReleaseOffset);
    });
}

void CCurSYSDlg::OnNoiseGateChanged()
{
    if (m_pKTVData == nullptr)
        return;
    // The music input is looked up again at each commit instead of being kept from LoadValues.
    m_pCurMusicData = m_pKTVData->GetMusic(0);
    if (m_pCurMusicData == nullptr)
        return;
    m_nNoiseGate = m_spinNoiseGate.GetPos();
    m_pCurMusicData->SetNoiseGate(m_nNoiseGate);
}

// The wells under the edits.
void CCurSYSDlg::paintEvent(QPaintEvent* pEvent)
{
    // The base paint runs first. The edits are child widgets painted afterwards, so the wells end
    // up beneath them.
    CKeepOpenDialog::paintEvent(pEvent);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x14, 0x18, 0x26), 1.0));
    painter.setBrush(QColor(0x2A, 0x2F, 0x40));
    auto well = [&painter](const CNumEdit& edit) {
        if (edit.isVisible())
            painter.drawRoundedRect(QRectF(edit.geometry()).adjusted(-0.5, -0.5, 0.5, 0.5), 2, 2);
    };
    well(m_editNoiseGate);
    for (const auto& family : m_edit) {
        for (const CNumEdit& edit : family)
            well(edit);
    }
}

bool CCurSYSDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CCurSYSDlg> kMap[] = {
        {WM_COMMAND, &CCurSYSDlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

// Each edit and its spin reach their family's routine with their channel group.
LRESULT CCurSYSDlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word of wParam is the control id. The noise gate's edit and spin both commit the
    // gate.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    if (nId == IDC_NOISE_GATE || nId == IDC_NOISE_GATE_SPIN) {
        OnNoiseGateChanged();
        return 0;
    }
    using Routine = void (CCurSYSDlg::*)(int);
    // Indexed by Family, in the same order as kFamilies.
    static constexpr Routine kRoutines[FAMILY_COUNT] = {
        &CCurSYSDlg::OnLimitLevelChanged,   &CCurSYSDlg::OnLimitAttackChanged,
        &CCurSYSDlg::OnLimitReleaseChanged, &CCurSYSDlg::OnCompLevelChanged,
        &CCurSYSDlg::OnCompRatioChanged,    &CCurSYSDlg::OnCompAttackChanged,
        &CCurSYSDlg::OnCompReleaseChanged};
    for (int f = 0; f < FAMILY_COUNT; ++f) {
        for (const UINT nFirst : {kFamilies[f].nEdit, kFamilies[f].nSpin}) {
            // Reverses the binding: an id in [base, base+8) of a family's edit or spin gives group
            // nId - base. Example: IDC_COMP_LEVEL_SPIN+5 calls OnCompLevelChanged(5).
            if (nId >= nFirst && nId < nFirst + kGroups) {
                (this->*kRoutines[f])(static_cast<int>(nId - nFirst));
                return 0;
            }
        }
    }
    // Ids that match nothing are answered 0 as well, so the message always counts as handled.
    return 0;
}
