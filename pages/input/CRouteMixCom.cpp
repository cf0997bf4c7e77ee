#include "pages/input/CRouteMixCom.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/InputLayout.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

using namespace InputLayout;

namespace {

constexpr int kLevelMin = 0;

// Skins of the two looks: fader track by source group, thumb (normal, active), toggle.
struct ColumnSkin
{
    UINT nTrack[4]; // rows 1-10, 11-12, 13-14, 15-16
    UINT nThumb, nThumbActive;
    UINT nToggle[6]; // normal, pressed, hover, on normal, on pressed, on hover
};
constexpr ColumnSkin kSelectedSkin{
    {1182, 1183, 1184, 1185}, 1099, 1100, {1223, 1221, 1222, 1222, 1222, 1223}};
constexpr ColumnSkin kNormalSkin{
    {1096, 1095, 1097, 1098}, 1192, 1192, {1220, 1218, 1219, 1219, 1219, 1220}};

int TrackGroup(int nRow) // nRow 1..16
{
    return nRow <= 10 ? 0 : 1 + (nRow - 11) / 2;
}

bool IsStopKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape ||
           nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab;
}

} // namespace

const std::array<CRouteMixCom::RowIds, CRouteMixCom::kRows> CRouteMixCom::kRowIds = {{
    {2819, 2818, 2837, 2838},
    {2821, 2820, 2839, 2840},
    {2823, 2822, 2841, 2842},
    {2825, 2824, 2843, 2844},
    {2827, 2826, 2845, 2846},
    {2829, 2828, 2847, 2848},
    {2831, 2830, 2849, 2850},
    {2833, 2832, 2851, 2852},
    {2835, 2834, 2853, 2854},
    {2857, 2836, 2855, 2856},
    {2861, 2860, 2858, 2859},
    {2865, 2864, 2862, 2863},
    {2869, 2868, 2866, 2867},
    {2873, 2872, 2870, 2871},
    {2877, 2876, 2874, 2875},
    {2881, 2880, 2878, 2879},
}};

std::pair<int, CRouteMixCom::Part> CRouteMixCom::RowOfId(UINT nId)
{
    for (int r = 0; r < kRows; ++r) {
        const RowIds& ids = kRowIds[r];
        if (nId == ids.nToggle)
            return {r + 1, Part::Toggle};
        if (nId == ids.nEdit)
            return {r + 1, Part::Edit};
        if (nId == ids.nFader)
            return {r + 1, Part::Fader};
        if (nId == ids.nSpin)
            return {r + 1, Part::Spin};
    }
    return {0, Part::None};
}

CRouteMixCom::CRouteMixCom(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setFocusPolicy(Qt::ClickFocus);
    setAccessibleName(QStringLiteral("Mix column"));
    // The background bitmap has rounded corners: the panel shows through them (no opaque
    // paint).
}

CRouteMixCom::~CRouteMixCom()
{
    // The controls go before the column's base: none may reach the filter on the way.
    for (int r = 1; r <= kRows; ++r) {
        for (QWidget* pControl :
             std::initializer_list<QWidget*>{&Toggle(r), &Edit(r), &Fader(r), &Spin(r)})
            pControl->removeEventFilter(this);
    }
    removeEventFilter(this);
}

void CRouteMixCom::Create(QWidget* pParent)
{
    setParent(pParent);
    CDialogBuilder builder(IDD_ROUTE_MIX_COM);
    for (int r = 1; r <= kRows; ++r) {
        const RowIds& ids = kRowIds[r - 1];
        builder.Bind(ids.nToggle, &Toggle(r));
        builder.Bind(ids.nEdit, &Edit(r));
        builder.Bind(ids.nFader, &Fader(r));
        builder.Bind(ids.nSpin, &Spin(r));
    }
    builder.Build(this);
    setFixedSize(kColumnWidth, kColumnHeight);
    PlaceRows();
    installEventFilter(this);
    for (int r = 1; r <= kRows; ++r) {
        for (QWidget* pControl :
             std::initializer_list<QWidget*>{&Toggle(r), &Edit(r), &Fader(r), &Spin(r)})
            pControl->installEventFilter(this);
    }
}

// Row r sits on the panel's leader line r: toggle, field and fader side by side.
void CRouteMixCom::PlaceRows()
{
    for (int r = 1; r <= kRows; ++r) {
        const int y = RowCentreY(r - 1);
        Toggle(r).setGeometry(kToggleX, y - kToggleHeight / 2, kToggleWidth, kToggleHeight);
        Edit(r).setGeometry(kEditX, y - kEditHeight / 2, kEditWidth, kEditHeight);
        Fader(r).setGeometry(kFaderX, y - kFaderHeight / 2, kFaderWidth, kFaderHeight);
    }
}

void CRouteMixCom::SetColumn(int nChannel, CKTV_OutData* pOutput, IMessageTarget* pMixPanel)
{
    m_nChannel = nChannel;
    m_pOutput = pOutput;
    m_pMixPanel = pMixPanel;
}

void CRouteMixCom::InitColumn()
{
    ApplyLanguage();
    UpdateSkin();
    for (int r = 1; r <= kRows; ++r) {
        CNumSpin& spin = Spin(r);
        CNumEdit& edit = Edit(r);
        CBitmapSlider& fader = Fader(r);
        spin.SetBuddy(&edit);
        spin.SetRange32(kLevelMin, MIX_LEVEL_MAX);
        edit.SetScale(1.0);
        edit.SetKind(NK_INT_CLAMPED, QString());
        edit.SetLinkedSlider(&fader);
        edit.setFont(g_fontText14);
        fader.SetValueMode(SVM_DIRECT);
        fader.SetVertical(FALSE);
        fader.SetRange(kLevelMin, MIX_LEVEL_MAX, FALSE);
        fader.EnableHoverNotify(TRUE);
        fader.SetMargins(2, 2, 1, 2);
        fader.SetLinkedEdit(&edit);
    }
    m_SourceSwitch = {m_nChannel, 0};
}

bool CRouteMixCom::IsCurrentOutput() const
{
    return m_nChannel == g_nCurOutput;
}

// The spin shows the level in its field too; out of range it reports and clamps.
void CRouteMixCom::ShowLevel(int nRow, int nLevel)
{
    Spin(nRow).SetPos(nLevel);
    Fader(nRow).SetValue(std::clamp(nLevel, kLevelMin, MIX_LEVEL_MAX));
}

void CRouteMixCom::LoadLevels()
{
    if (m_pOutput == nullptr)
        return;
    const CSetPosErrorBatch batch; // joins the panel's batch when it runs for every column
    for (int r = 1; r <= kRows; ++r) {
        const int nStored = m_pOutput->GetMixLevel(r);
        // The spin reports a level beyond 100 (once per batch); the row shows and keeps
        // 100, and the data object its byte until the user changes the row.
        ShowLevel(r, nStored);
        const int nLevel = std::min(nStored, MIX_LEVEL_MAX);
        m_nRestoreLevel[r - 1] = nLevel;
        Toggle(r).SetCheck(nLevel);
    }
    update();
}

void CRouteMixCom::ApplyLanguage()
{
    for (int r = 1; r <= kRows; ++r) {
        const QString strTip = CStringTable::Text(IDS_MIX_SOURCE_FIRST + r - 1);
        Edit(r).setToolTip(strTip);
        Fader(r).setToolTip(strTip);
    }
}

void CRouteMixCom::SetDefaultMix(int nType)
{
    const std::optional<MixLevels> levels = DefaultMixLevels(nType);
    if (!levels)
        return;
    for (int r = 1; r <= kRows; ++r) {
        const int nLevel = (*levels)[r - 1];
        m_nRestoreLevel[r - 1] = nLevel;
        ShowLevel(r, nLevel);
        Toggle(r).SetCheck(nLevel);
        ApplyLevel(r, nLevel, false);
    }
}

void CRouteMixCom::ResetSkins()
{
    for (CBitmapSlider& fader : m_sliderLevel) {
        fader.SetBitmapChannel(0, 0, FALSE);
        fader.SetBitmapThumb(0, 0, FALSE);
    }
}

void CRouteMixCom::UpdateSkin()
{
    const ColumnSkin& skin = IsCurrentOutput() ? kSelectedSkin : kNormalSkin;
    for (int r = 1; r <= kRows; ++r) {
        const UINT nTrack = skin.nTrack[TrackGroup(r)];
        Fader(r).SetBitmapChannel(nTrack, nTrack, FALSE);
        Fader(r).SetBitmapThumb(skin.nThumb, skin.nThumbActive, FALSE);
        Toggle(r).SetBitmaps(skin.nToggle[0], skin.nToggle[1], skin.nToggle[2], skin.nToggle[3],
                             skin.nToggle[4], skin.nToggle[5]);
    }
    // The faders take the size of their track; keep them in their places.
    PlaceRows();
}

int CRouteMixCom::SwitchFromStrip(int nRow, BOOL bOn)
{
    if (nRow < 1 || nRow > kRows)
        return 0;
    int& nRestore = m_nRestoreLevel[nRow - 1];
    if (!bOn) {
        ShowLevel(nRow, 0);
        return 0;
    }
    if (nRestore == 0)
        nRestore = MIX_LEVEL_MAX;
    ShowLevel(nRow, nRestore);
    return nRestore;
}

// ---- messages -------------------------------------------------------------------------

bool CRouteMixCom::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CRouteMixCom> kMap[] = {
        {WM_COMMAND, &CRouteMixCom::OnCommand},
        {WM_SLIDER_MOVED, &CRouteMixCom::OnSliderMoved},
        {WM_SLIDER_MOVING, &CRouteMixCom::OnSliderMoving},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CRouteMixCom::OnCommand(WPARAM wParam, LPARAM)
{
    const auto [nRow, part] = RowOfId(static_cast<UINT>(wParam & 0xFFFF));
    switch (part) {
    case Part::Edit:
        OnLevelEdit(nRow);
        break;
    case Part::Spin:
        OnLevelSpin(nRow);
        break;
    case Part::Toggle:
        OnSourceToggle(nRow);
        break;
    case Part::Fader:
        OnFaderClicked(nRow);
        break;
    case Part::None:
        break;
    }
    return 0;
}

LRESULT CRouteMixCom::OnSliderMoved(WPARAM wParam, LPARAM)
{
    const auto [nRow, part] = RowOfId(static_cast<UINT>(wParam));
    if (part == Part::Fader)
        OnFaderLevel(nRow);
    return 1;
}

LRESULT CRouteMixCom::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    return OnSliderMoved(wParam, lParam);
}

void CRouteMixCom::Post(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pMixPanel != nullptr)
        m_pMixPanel->PostMessage(nMsg, wParam, lParam);
}

void CRouteMixCom::ApplyLevel(int nRow, int nLevel, bool bReport)
{
    if (m_pOutput != nullptr)
        m_pOutput->SetMixLevel(nRow, static_cast<BYTE>(nLevel));
    if (!bReport)
        return;
    m_SourceSwitch = {m_nChannel, nRow};
    Post(WM_MIX_SOURCE_SWITCH, PackMixSourceSwitch(m_SourceSwitch), nLevel);
}

void CRouteMixCom::OnLevelEdit(int nRow)
{
    Post(WM_MIX_ROW_SELECTED, nRow, 0);
    const int nLevel = Edit(nRow).GetValue();
    Spin(nRow).SetPos(nLevel);
    Fader(nRow).SetValue(nLevel);
    m_nRestoreLevel[nRow - 1] = nLevel;
    Toggle(nRow).SetCheck(nLevel);
    ApplyLevel(nRow, nLevel, true);
}

// A step of the spin (Up or Down in the field) leaves the toggle as it is.
void CRouteMixCom::OnLevelSpin(int nRow)
{
    const int nLevel = Spin(nRow).GetPos();
    Edit(nRow).SetValue(nLevel);
    Fader(nRow).SetValue(nLevel);
    m_nRestoreLevel[nRow - 1] = nLevel;
    ApplyLevel(nRow, nLevel, true);
}

void CRouteMixCom::OnFaderLevel(int nRow)
{
    const int nLevel = Fader(nRow).GetValue();
    Spin(nRow).SetPos(nLevel);
    m_nRestoreLevel[nRow - 1] = nLevel;
    Toggle(nRow).SetCheck(nLevel);
    ApplyLevel(nRow, nLevel, true);
}

// The toggle does not change its own state: the handler reads it and sets the other one.
void CRouteMixCom::OnSourceToggle(int nRow)
{
    int& nRestore = m_nRestoreLevel[nRow - 1];
    if (Toggle(nRow).GetCheck()) {
        nRestore = Spin(nRow).GetPos();
        ShowLevel(nRow, 0);
        ApplyLevel(nRow, 0, false);
        Toggle(nRow).SetCheck(FALSE);
        return;
    }
    if (nRestore == 0)
        nRestore = MIX_LEVEL_MAX;
    ShowLevel(nRow, nRestore);
    ApplyLevel(nRow, nRestore, false);
    Toggle(nRow).SetCheck(TRUE);
}

void CRouteMixCom::OnFaderClicked(int nRow)
{
    Post(WM_MIX_ROW_SELECTED, nRow, 0);
}

// A press in the column of another output selects that output and clears the legend.
void CRouteMixCom::OnLButtonDown()
{
    if (IsCurrentOutput())
        return;
    Post(WM_MIX_SELECT_CHANNEL, m_nChannel, 0);
    Post(WM_MIX_ROW_SELECTED, 0, 0);
}

// ---- keys, mouse and paint --------------------------------------------------------------

bool CRouteMixCom::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton) {
            OnLButtonDown();
            setFocus(Qt::MouseFocusReason);
        }
        return false; // the press goes on to the control
    case QEvent::KeyPress:
        if (IsStopKey(static_cast<QKeyEvent*>(pEvent)->key())) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        return false;
    default:
        return QWidget::eventFilter(pWatched, pEvent);
    }
}

void CRouteMixCom::mousePressEvent(QMouseEvent* pEvent)
{
    // Nothing beneath the column (the panel, the view) takes the press.
    pEvent->accept();
}

void CRouteMixCom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn on the first paint; the twelve columns share the catalogue's images.
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(IsCurrentOutput() ? 1172 : 995));
}
