/*
 * Runs one output's strip in the delay window: the constructor builds the controls from a template
 * and filters events on the strip and its direct children, then the window calls SetChannel and
 * InitStrip in that order. Every delay change, from an edit or spin (WM_COMMAND), the slider
 * messages or up/down, goes through ApplyValue or ApplyStep, which write the data object, record
 * the step in m_nDelayStep, bring the other controls in line and call PropagateDelay. Groups and
 * the current output live in the globals g_nDelayLinkGroup and g_nCurOutput, shared by all strips,
 * which reach each other only through the parent's GetStrip. Focus moves between strips by posted
 * navigation messages.
 */
#include "pages/output/CDelayRoute.h"

#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/IMessageTarget.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIdsOutput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

// Entry k is group k+1's control id; OnCommand searches it in that order.
const std::array<UINT, CDelayRoute::kGroups> CDelayRoute::kGroupIds = {
    IDC_DROUTE_GROUP1, IDC_DROUTE_GROUP2, IDC_DROUTE_GROUP3,
    IDC_DROUTE_GROUP4, IDC_DROUTE_GROUP5, IDC_DROUTE_GROUP6};

namespace {

// Group k's faces: normal, pressed (also hover), checked.
struct GroupFaces
{
    UINT nNormal;
    UINT nPressed;
    UINT nChecked;
};
// Entry k-1 serves group k; InitStrip uses nPressed for both pressed and hover and nChecked for
// all three checked faces.
constexpr GroupFaces kGroupFaces[CDelayRoute::kGroups] = {{1242, 1243, 1244}, {1240, 1237, 1239},
                                                          {1236, 1241, 1238}, {1233, 1234, 1235},
                                                          {1268, 1269, 1270}, {1271, 1272, 1273}};

constexpr LPARAM kLeft = 37;  // VK_LEFT
constexpr LPARAM kRight = 39; // VK_RIGHT
constexpr int kRows = 3;      // ms, cm, inch

} // namespace

CDelayRoute::CDelayRoute(CNewDelayDlg* pParent) : CMsgWnd<QWidget>(pParent), m_pParent(pParent)
{
    setObjectName(QStringLiteral("DelayStrip"));
    setFocusPolicy(Qt::ClickFocus);
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_DROUTE_GROUP6, &m_btnGroup6);
    builder.Bind(IDC_DROUTE_GROUP5, &m_btnGroup5);
    builder.Bind(IDC_DROUTE_SELECT, &m_btnSelect);
    builder.Bind(IDC_DROUTE_MS_SPIN, &m_spinMs);
    builder.Bind(IDC_DROUTE_INCH_SPIN, &m_spinInch);
    builder.Bind(IDC_DROUTE_CM_SPIN, &m_spinCm);
    builder.Bind(IDC_DROUTE_SLIDER, &m_sliderDelay);
    builder.Bind(IDC_DROUTE_MS, &m_editMs);
    builder.Bind(IDC_DROUTE_INCH, &m_editInch);
    builder.Bind(IDC_DROUTE_CM, &m_editCm);
    builder.Bind(IDC_DROUTE_DOWN, &m_btnDown);
    builder.Bind(IDC_DROUTE_GROUP4, &m_btnGroup4);
    builder.Bind(IDC_DROUTE_GROUP3, &m_btnGroup3);
    builder.Bind(IDC_DROUTE_GROUP2, &m_btnGroup2);
    builder.Bind(IDC_DROUTE_GROUP1, &m_btnGroup1);
    builder.Bind(IDC_DROUTE_UP, &m_btnUp);
    builder.Build(this);
    // The window gives the strip its size (104 x 201 pixels).
    setMinimumSize(0, 0);
    // Clears the size limits so nothing stops the window from sizing the strip.
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The slider's channel stands between the up and down buttons.
    const QRect rcUp = builder.ControlRect(IDC_DROUTE_UP);
    // QRect::bottom() is top + height - 1, so +1 puts the slider's top on the first row below the
    // up button; its x stays.
    m_sliderDelay.move(m_sliderDelay.x(), rcUp.bottom() + 1);
    m_btnSelect.setText(QString());
    m_btnSelect.setAccessibleName(QStringLiteral("Select"));
    m_editMs.setAccessibleName(QStringLiteral("Delay ms"));
    m_editCm.setAccessibleName(QStringLiteral("Delay cm"));
    m_editInch.setAccessibleName(QStringLiteral("Delay inch"));
    m_sliderDelay.setAccessibleName(QStringLiteral("Delay slider"));
    m_btnUp.setAccessibleName(QStringLiteral("Delay up"));
    m_btnDown.setAccessibleName(QStringLiteral("Delay down"));
    // Named 1..6 to match the group numbers stored in g_nDelayLinkGroup.
    for (int k = 0; k < kGroups; ++k)
        GroupButton(k + 1).setAccessibleName(QStringLiteral("Delay group %1").arg(k + 1));

    installEventFilter(this);
    // Only direct children that exist now: widgets made later or nested inside a control are not
    // filtered; the strip also filters its own events.
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pChild->installEventFilter(this);
}

CDelayRoute::~CDelayRoute()
{
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        pChild->removeEventFilter(this);
    removeEventFilter(this);
}

// Only stores; nothing is shown until InitStrip or RefreshLinkButtons runs.
void CDelayRoute::SetChannel(int nChannel, CKTV_OutData* pOutData)
{
    m_nChannel = nChannel;
    m_pOutData = pOutData;
}

CBitButton& CDelayRoute::GroupButton(int nGroup)
{
    CBitButton* const buttons[kGroups] = {&m_btnGroup1, &m_btnGroup2, &m_btnGroup3,
                                          &m_btnGroup4, &m_btnGroup5, &m_btnGroup6};
    // Out-of-range numbers clamp: GroupButton(0) returns group 1's button, GroupButton(9) group
    // 6's.
    return *buttons[std::clamp(nGroup, 1, kGroups) - 1];
}

CNumEdit& CDelayRoute::UnitEdit(int nRow)
{
    // Any row but 1 or 2 yields ms, so 0 and also -1 give the ms edit; the rows match ApplyValue's
    // 0 ms, 1 cm, 2 inch.
    return nRow == 1 ? m_editCm : nRow == 2 ? m_editInch : m_editMs;
}

void CDelayRoute::InitStrip()
{
    for (int k = 1; k <= kGroups; ++k) {
        const GroupFaces& f = kGroupFaces[k - 1];
        GroupButton(k).SetBitmaps(f.nNormal, f.nPressed, f.nPressed, f.nChecked, f.nChecked,
                                  f.nChecked);
    }
    m_btnUp.SetBitmaps(IDB_DROUTE_UP, IDB_DROUTE_UP_PRESSED, IDB_DROUTE_UP_PRESSED, 0, 0, 0);
    m_btnDown.SetBitmaps(IDB_DROUTE_DOWN, IDB_DROUTE_DOWN_PRESSED, IDB_DROUTE_DOWN_PRESSED, 0, 0,
                         0);

    m_sliderDelay.SetBitmapChannel(IDB_DROUTE_CHANNEL, IDB_DROUTE_CHANNEL, FALSE, CLR_DEFAULT);
    m_sliderDelay.SetBitmapThumb(611, 613, TRUE, CLR_DEFAULT);
    // 0..960 matches the spins' range and the kDelayMax that ApplyStep and PropagateDelay clamp
    // to.
    m_sliderDelay.SetRange(0, kDelayMax);
    m_sliderDelay.SetMargins(1, 6, 0, 6);

    // The range before the kind: the spins step by samples, as the edits' first kind does.
    m_spinCm.SetBuddy(&m_editCm);
    m_spinCm.SetRange32(0, kDelayMax);
    m_editCm.SetKind(NK_DELAY_CM, QString());
    m_editCm.SetLinkedSlider(&m_sliderDelay);
    m_spinMs.SetBuddy(&m_editMs);
    m_spinMs.SetRange32(0, kDelayMax);
    m_editMs.SetKind(NK_DELAY_MS, QString());
    m_editMs.SetLinkedSlider(&m_sliderDelay);
    m_spinInch.SetBuddy(&m_editInch);
    m_spinInch.SetRange32(0, kDelayMax);
    m_editInch.SetKind(NK_DELAY_INCH, QString());
    m_editInch.SetLinkedSlider(&m_sliderDelay);

    // Only sets; a non-current strip's button is cleared in RefreshLinkButtons.
    if (m_nChannel == g_nCurOutput)
        m_btnSelect.SetCheck(TRUE);
    RefreshLinkButtons();
}

void CDelayRoute::SetSelectButtonBitmaps(UINT nNormal, UINT nDown, UINT nHover)
{
    m_btnSelect.SetBitmaps(nNormal, nDown, nHover, nHover, nHover, nHover);
}

void CDelayRoute::SetSelectCheck(BOOL bCheck)
{
    m_btnSelect.SetCheck(bCheck);
}

BOOL CDelayRoute::GetSelectCheck() const
{
    return m_btnSelect.GetCheck();
}

BOOL CDelayRoute::GetGroupCheck(int nGroup) const
{
    // The cast reaches the non-const GroupButton; only the check is read.
    return const_cast<CDelayRoute*>(this)->GroupButton(nGroup).GetCheck();
}

int CDelayRoute::Delay() const
{
    // No data object reads as delay 0.
    return m_pOutData != nullptr ? m_pOutData->GetDelay() : 0;
}

int CDelayRoute::GroupOf(int nChannel) const
{
    // Channels outside 0..OUTPUT_CHANNELS-1 read as group 0 without touching the array.
    return nChannel >= 0 && nChannel < OUTPUT_CHANNELS ? g_nDelayLinkGroup[nChannel] : 0;
}

// The spins clamp a delay outside 0..960 and report it (once per window: the window opens
// a Set-Pos batch around its strips); the model keeps its value.
void CDelayRoute::ShowDelay()
{
    const int nDelay = Delay();
    m_spinCm.SetPos(nDelay);
    m_spinMs.SetPos(nDelay);
    m_spinInch.SetPos(nDelay);
    // Only the slider is clamped here: a stored delay of 1000 leaves the slider at 960.
    m_sliderDelay.SetValue(std::clamp(nDelay, 0, kDelayMax));
}

void CDelayRoute::RefreshLinkButtons()
{
    ShowDelay();
    for (int k = 1; k <= kGroups; ++k)
        GroupButton(k).SetCheck(GroupOf(m_nChannel) == k ? TRUE : FALSE);
    // The current channel's select check is left as it is, neither set nor cleared.
    if (m_nChannel != g_nCurOutput)
        m_btnSelect.SetCheck(FALSE);
    // Only the last output's strip marks the group; if the window refreshes strips in channel
    // order, this runs after every other strip has cleared its select check.
    if (m_nChannel == OUTPUT_CHANNELS - 1)
        HighlightGroupMembers(-1);
}

void CDelayRoute::HighlightGroupMembers(int nChannel)
{
    // Any negative channel means the current output.
    const int nFrom = nChannel < 0 ? g_nCurOutput : nChannel;
    const int nGroup = GroupOf(nFrom);
    // Ungrouped: nothing is marked and nothing is cleared.
    if (nGroup == 0)
        return;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        // nFrom itself is skipped, so its own select check is untouched here.
        if (i == nFrom || GroupOf(i) != nGroup)
            continue;
        if (CDelayRoute* pStrip = m_pParent->GetStrip(i))
            pStrip->SetSelectCheck(TRUE);
    }
}

void CDelayRoute::ClearForeignHighlights()
{
    const int nCurrentGroup = GroupOf(g_nCurOutput);
    // On the current channel's strip the whole row is swept; on any other strip only its own
    // button.
    if (m_nChannel == g_nCurOutput) {
        for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
            const int nGroup = GroupOf(i);
            // Ungrouped channels are left alone; if the current output has no group, every grouped
            // channel is unchecked, since none equals 0.
            if (nGroup != 0 && nGroup != nCurrentGroup) {
                if (CDelayRoute* pStrip = m_pParent->GetStrip(i))
                    pStrip->SetSelectCheck(FALSE);
            }
        }
    } else if (GroupOf(m_nChannel) != nCurrentGroup) {
        // A strip in the current output's group, or ungrouped while the current output is
        // ungrouped too (both 0), keeps its check.
        m_btnSelect.SetCheck(FALSE);
    }
}

// ---- messages

bool CDelayRoute::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Moving and moved share one handler, so a drag writes the delay at each step, not only on
    // release.
    static constexpr MessageMapEntry<CDelayRoute> kMap[] = {
        {WM_COMMAND, &CDelayRoute::OnCommand},
        {WM_SLIDER_MOVED, &CDelayRoute::OnSliderMoved},
        {WM_SLIDER_MOVING, &CDelayRoute::OnSliderMoving},
        {WM_EDIT_ARROW_NAV, &CDelayRoute::OnEditArrowNav},
        {WM_EDIT_ENTER_NAV, &CDelayRoute::OnEditEnterNav},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CDelayRoute::OnCommand(WPARAM wParam, LPARAM)
{
    // The low 16 bits carry the control id; an edit and its spin both take the value from the spin
    // (GetPos).
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    switch (nId) {
    case IDC_DROUTE_SELECT:
        OnSelectButton();
        return 0;
    case IDC_DROUTE_UP:
        OnUpButton();
        return 0;
    case IDC_DROUTE_DOWN:
        OnDownButton();
        return 0;
    case IDC_DROUTE_MS:
    case IDC_DROUTE_MS_SPIN:
        OnMsDelayCommand();
        return 0;
    case IDC_DROUTE_CM:
    case IDC_DROUTE_CM_SPIN:
        OnCmDelayCommand();
        return 0;
    case IDC_DROUTE_INCH:
    case IDC_DROUTE_INCH_SPIN:
        OnInchDelayCommand();
        return 0;
    default:
        break;
    }
    // Group ids are searched after the switch; ids matching nothing are ignored and still answer
    // 0.
    for (int k = 0; k < kGroups; ++k) {
        if (nId == kGroupIds[static_cast<std::size_t>(k)]) {
            OnGroupButton(k + 1);
            break;
        }
    }
    return 0;
}

void CDelayRoute::OnSelectButton()
{
    // Without a view the message is skipped, but the select checks still change.
    if (IMessageTarget* pView = m_pParent->Host()->ViewTarget())
        pView->PostMessage(WM_SELECT_OUTPUT_CHANNEL, static_cast<WPARAM>(m_nChannel), 0);
    // Unchecks every strip but this one; the next call re-checks the other members of this
    // channel's group.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        if (CDelayRoute* pStrip = m_pParent->GetStrip(i))
            pStrip->SetSelectCheck(i == m_nChannel ? TRUE : FALSE);
    }
    HighlightGroupMembers(m_nChannel);
}

void CDelayRoute::OnGroupButton(int nGroup)
{
    // Worked: channel 2 with no group clicks group 3, so the other five clear,
    // g_nDelayLinkGroup[2] becomes 3 and group 3 checks; a second click sets 0 and unchecks it.
    CBitButton& button = GroupButton(nGroup);
    const BOOL bWas = button.GetCheck();
    if (!bWas) {
        for (int k = 1; k <= kGroups; ++k) {
            if (k != nGroup)
                GroupButton(k).SetCheck(FALSE);
        }
        g_nDelayLinkGroup[m_nChannel] = nGroup;
    } else {
        g_nDelayLinkGroup[m_nChannel] = 0;
    }
    button.SetCheck(!bWas);
    // The highlights follow the current output's group, which may differ from this channel's.
    ClearForeignHighlights();
    HighlightGroupMembers(-1);
}

void CDelayRoute::OnUpButton()
{
    // One unit; ApplyStep refuses to leave 0..960.
    ApplyStep(1);
}

void CDelayRoute::OnDownButton()
{
    ApplyStep(-1);
}

void CDelayRoute::OnMsDelayCommand()
{
    // Source 0 keeps the ms spin out of the resync, since it already holds nValue.
    ApplyValue(m_spinMs.GetPos(), 0);
}

void CDelayRoute::OnCmDelayCommand()
{
    ApplyValue(m_spinCm.GetPos(), 1);
}

void CDelayRoute::OnInchDelayCommand()
{
    ApplyValue(m_spinInch.GetPos(), 2);
}

LRESULT CDelayRoute::OnSliderMoved(WPARAM wParam, LPARAM)
{
    // Only the delay slider's id applies; TRUE is returned either way.
    if (wParam == IDC_DROUTE_SLIDER)
        ApplyValue(m_sliderDelay.GetValue(), 3);
    return TRUE;
}

LRESULT CDelayRoute::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    return OnSliderMoved(wParam, lParam);
}

void CDelayRoute::ApplyValue(int nValue, int nSource)
{
    if (m_pOutData == nullptr)
        return;
    const int nDelay = Delay();
    // An unchanged value does nothing, so m_nDelayStep and the group members keep their state.
    if (nValue == nDelay)
        return;
    // Worked: delay 100 set to 130 gives a step of 30, which PropagateDelay adds to each group
    // member.
    m_nDelayStep = nValue - nDelay;
    m_pOutData->SetDelay(static_cast<WORD>(nValue));
    CNumSpin* const spins[kRows] = {&m_spinMs, &m_spinCm, &m_spinInch};
    for (int nRow = 0; nRow < kRows; ++nRow) {
        if (nRow != nSource)
            spins[nRow]->SetPos(nValue);
    }
    // Source 3 is the slider, which already holds the value.
    if (nSource != 3)
        m_sliderDelay.SetValue(nValue);
    PropagateDelay(m_nChannel);
}

void CDelayRoute::ApplyStep(int nDelta)
{
    if (m_pOutData == nullptr)
        return;
    const int nDelay = Delay();
    const int nValue = nDelay + nDelta;
    // An out-of-range step is dropped whole: Down at 0 or Up at 960 changes nothing.
    if (nValue < 0 || nValue > kDelayMax)
        return;
    m_nDelayStep = nValue - nDelay;
    m_pOutData->SetDelay(static_cast<WORD>(nValue));
    m_spinMs.SetPos(nValue);
    m_spinCm.SetPos(nValue);
    m_spinInch.SetPos(nValue);
    m_sliderDelay.SetValue(nValue);
    PropagateDelay(m_nChannel);
}

void CDelayRoute::ShowOnMainStrip(int nChannel, int nDelay)
{
    // Missing main strips are skipped; the delay is narrowed to WORD as the data object takes it.
    if (COutRoute_Dlg* pStrip = m_pParent->Host()->GetOutputStrip(nChannel))
        pStrip->SetDelay(static_cast<WORD>(nDelay));
}

// Every other member of the channel's group moves by the same step, stopping at the ends
// of the range (its offset to the others is lost there).
void CDelayRoute::PropagateDelay(int nChannel)
{
    CKTV_Data* pData = m_pParent->Model();
    // Without the model nothing is shown, not even this channel's main strip.
    if (pData == nullptr)
        return;
    if (const CKTV_OutData* pOut = pData->GetOutput(nChannel))
        ShowOnMainStrip(nChannel, pOut->GetDelay());
    const int nGroup = GroupOf(nChannel);
    if (nGroup == 0)
        return;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        CKTV_OutData* pOut = pData->GetOutput(i);
        if (i == nChannel || GroupOf(i) != nGroup || pOut == nullptr)
            continue;
        // Uses this strip's step: a member at 950 with step 30 goes to 960, one at 10 with step
        // -30 to 0.
        const int nDelay = std::clamp(pOut->GetDelay() + m_nDelayStep, 0, kDelayMax);
        pOut->SetDelay(static_cast<WORD>(nDelay));
        // The member's strip only redisplays; its own m_nDelayStep keeps its old value.
        if (CDelayRoute* pStrip = m_pParent->GetStrip(i))
            pStrip->ShowDelay();
        ShowOnMainStrip(i, nDelay);
    }
}

// ---- keys: the ring of the 36 unit edits

LRESULT CDelayRoute::OnEditArrowNav(WPARAM wParam, LPARAM lParam)
{
    // wParam is the edit's control id; only the three unit edits navigate.
    const UINT nId = static_cast<UINT>(wParam);
    int nRow = -1;
    if (nId == IDC_DROUTE_MS)
        nRow = 0;
    else if (nId == IDC_DROUTE_CM)
        nRow = 1;
    else if (nId == IDC_DROUTE_INCH)
        nRow = 2;
    if (nRow < 0)
        return 0;
    int nChannel = m_nChannel;
    // Worked: Right from output 11's ms edit goes to output 0's cm edit; Left from output 0's ms
    // edit to output 11's inch edit.
    if (lParam == kRight) {
        if (++nChannel >= OUTPUT_CHANNELS) {
            nChannel = 0;
            nRow = (nRow + 1) % kRows;
        }
    } else if (lParam == kLeft) {
        if (--nChannel < 0) {
            nChannel = OUTPUT_CHANNELS - 1;
            nRow = (nRow + kRows - 1) % kRows;
        }
    } else {
        // Any other lParam is ignored.
        return 0;
    }
    if (CDelayRoute* pStrip = m_pParent->GetStrip(nChannel))
        pStrip->UnitEdit(nRow).setFocus(Qt::TabFocusReason);
    return 0;
}

LRESULT CDelayRoute::OnEditEnterNav(WPARAM wParam, LPARAM)
{
    // Enter moves as Right does.
    return OnEditArrowNav(wParam, kRight);
}

bool CDelayRoute::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::MouseButtonPress) {
        // Only a left press takes the focus to the strip; every press still reaches the control.
        if (static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            setFocus(Qt::MouseFocusReason);
        return false; // the press goes on to the control
    }
    if (pEvent->type() != QEvent::KeyPress)
        return QWidget::eventFilter(pWatched, pEvent);
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    // Navigation is posted only from CNumEdit children; elsewhere nId stays 0 and nothing is
    // posted.
    const auto* pEdit = qobject_cast<const CNumEdit*>(pWatched);
    const WPARAM nId = pEdit != nullptr ? CDialogBuilder::GetDlgCtrlId(pEdit) : 0;
    switch (nKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (pEdit != nullptr)
            PostMessage(WM_EDIT_ENTER_NAV, nId, 0);
        return false; // the edit commits
    case Qt::Key_Tab:
        if (pEdit != nullptr)
            PostMessage(WM_EDIT_ARROW_NAV, nId, kRight);
        return true; // never the dialog's focus order
    case Qt::Key_Right:
    case Qt::Key_Left:
        if (pEdit != nullptr)
            PostMessage(WM_EDIT_ARROW_NAV, nId, nKey == Qt::Key_Right ? kRight : kLeft);
        // Arrow keys reach the edit as well as posting the move.
        return false;
    case Qt::Key_Escape:
        // Esc is eaten, in edits too, and the focus returns to the strip.
        setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return QWidget::eventFilter(pWatched, pEvent);
    }
}

void CDelayRoute::mousePressEvent(QMouseEvent* pEvent)
{
    // Accepted, so a press on the strip's own area stops here instead of reaching the window.
    pEvent->accept();
}

void CDelayRoute::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One background for the strip, drawn at 0,0 with no language argument.
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(IDB_DROUTE_BACK));
}
