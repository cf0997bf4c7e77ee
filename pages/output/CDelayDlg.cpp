/*
 * Runs a small bar of the output page built from a dialog template: Create binds six member
 * buttons to template ids, puts key filters on the three unit buttons and gives every button its
 * images. The unit lives in three int flags that only the Set*Button setters change, each
 * repainting its button through ShowUnit; SelectUnit keeps the flags exclusive and tells the page.
 * Clicks reach the bar as WM_COMMAND through OnProgramMessage, which dispatches by control id.
 * Create must run before any handler can reach the page, since m_pParent stays null until then.
 */
#include "pages/output/CDelayDlg.h"

#include "model/image/ModelGlobals.h"
#include "pages/output/COutputDlg.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/ResourceIds.h"

#include <QKeyEvent>
#include <QPainter>

namespace {

// Unit-button images: normal, pressed, hover; selected and not, per language. A selected
// unit stays lit under the pointer (a click selects the unit: the pointer still on it, it
// shows itself selected at once); an unselected one lights under the pointer, the unit a
// click will select.
struct UnitImages
{
    // Each array holds normal, pressed and hover image ids; the Cn arrays serve when g_bChineseUi
    // is non-zero, the En arrays otherwise.
    UINT selCn[3], offCn[3], selEn[3], offEn[3];
};
// A selected triplet repeats one image, and the unselected hover slot holds that same image:
// Chinese ms gives 4332/4332/4332 selected and 4330/4331/4332 unselected.
constexpr UnitImages kMsImages{
    {4332, 4332, 4332}, {4330, 4331, 4332}, {4322, 4322, 4322}, {4320, 4321, 4322}};
constexpr UnitImages kCmImages{
    {4335, 4335, 4335}, {4333, 4334, 4335}, {4325, 4325, 4325}, {4323, 4324, 4325}};
constexpr UnitImages kInchImages{
    {4338, 4338, 4338}, {4336, 4337, 4338}, {4328, 4328, 4328}, {4326, 4327, 4328}};

// Any non-zero bOn counts as selected; only the three unchecked faces are set (checked faces 0),
// so selection shows through the image set, not the button's check.
void ShowUnit(CBitButton& button, const UnitImages& images, int bOn)
{
    const bool bChinese = g_bChineseUi != 0;
    const UINT* f =
        bOn ? (bChinese ? images.selCn : images.selEn) : (bChinese ? images.offCn : images.offEn);
    button.SetBitmaps(f[0], f[1], f[2], 0, 0, 0);
}

// Return and keypad Enter are distinct Qt keys, so both are listed; keyPressEvent and eventFilter
// share this test.
bool IsStopKey(const QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape;
}

} // namespace

CDelayDlg::CDelayDlg()
{
    setObjectName(QStringLiteral("DelayUnitBar"));
    setAccessibleName(QStringLiteral("Delay unit"));
    setFocusPolicy(Qt::ClickFocus);
    // Its skin has rounded corners: the page shows through them (no opaque paint).
}

CDelayDlg::~CDelayDlg()
{
    // Undoes the filters Create installed; the member buttons are destroyed only after this body
    // runs.
    for (QWidget* pButton : {static_cast<QWidget*>(&m_btnMs), static_cast<QWidget*>(&m_btnCm),
                             static_cast<QWidget*>(&m_btnInch)})
        pButton->removeEventFilter(this);
}

void CDelayDlg::Create(COutputDlg* pParent)
{
    // Until this runs m_pParent is null, and SelectUnit and the forwarding handlers skip the page.
    m_pParent = pParent;
    setParent(pParent);
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_BAR_RESET_MAP, &m_btnResetMap);
    builder.Bind(IDC_BAR_LR_LINK, &m_btnLrLink);
    builder.Bind(IDC_BAR_LOCK_MAP, &m_btnLockMap);
    builder.Bind(IDC_UNIT_MS, &m_btnMs);
    builder.Bind(IDC_UNIT_CM, &m_btnCm);
    builder.Bind(IDC_UNIT_INCH, &m_btnInch);
    builder.Build(this);
    // The bar's own id is IDD, the value SelectUnit posts as wParam.
    CDialogBuilder::SetDlgCtrlId(this, IDD);
    m_btnMs.setAccessibleName(QStringLiteral("ms"));
    m_btnCm.setAccessibleName(QStringLiteral("cm"));
    m_btnInch.setAccessibleName(QStringLiteral("inch"));
    for (QWidget* pButton : {static_cast<QWidget*>(&m_btnMs), static_cast<QWidget*>(&m_btnCm),
                             static_cast<QWidget*>(&m_btnInch)})
        pButton->installEventFilter(this);

    // The initialisation: the stored states, the backgrounds, the hidden buttons' images.
    SetMsButton(m_bMs);
    SetCmButton(m_bCm);
    SetInchButton(m_bInch);
    SetHiddenButtonImages();

    // kPlace fixes the bar at 5,333 with 93 x 111 pixels.
    setFixedSize(kPlace.size());
    move(kPlace.topLeft());
    show();
}

void CDelayDlg::SetMsButton(int bOn)
{
    // No exclusivity here: turning ms on leaves cm and inch as they are; SelectUnit does the
    // clearing.
    m_bMs = bOn;
    ShowUnit(m_btnMs, kMsImages, bOn);
}

void CDelayDlg::SetCmButton(int bOn)
{
    m_bCm = bOn;
    ShowUnit(m_btnCm, kCmImages, bOn);
}

void CDelayDlg::SetInchButton(int bOn)
{
    m_bInch = bOn;
    ShowUnit(m_btnInch, kInchImages, bOn);
}

void CDelayDlg::SetUnitStates(int bMs, int bCm, int bInch)
{
    SetMsButton(bMs);
    SetCmButton(bCm);
    SetInchButton(bInch);
    SetHiddenButtonImages();
    update();
}

int CDelayDlg::SelectedUnit() const
{
    // Tested in ms, cm, inch order, so when several flags are set the first wins: states (0,1,1)
    // give UNIT_CM.
    if (m_bMs)
        return UNIT_MS;
    if (m_bCm)
        return UNIT_CM;
    if (m_bInch)
        return UNIT_INCH;
    return 0;
}

void CDelayDlg::SetHiddenButtonImages()
{
    // The toggles show each state under the pointer too.
    if (g_bChineseUi) {
        // Six faces per button, unchecked then checked; the reset button has no checked faces (0).
        m_btnResetMap.SetBitmaps(1166, 1167, 1168, 0, 0, 0);
        m_btnLockMap.SetBitmaps(1146, 1150, 1156, 1160, 1161, IDB_MAP_LOCK_ON_HOVER_CN);
        m_btnLrLink.SetBitmaps(1138, 1139, IDB_LR_LINK_HOVER_CN, 1140, 1141,
                               IDB_LR_LINK_ON_HOVER_CN);
    } else {
        m_btnResetMap.SetBitmaps(1169, 1170, 1171, 0, 0, 0);
        m_btnLockMap.SetBitmaps(1157, 1158, 1159, 1162, 1163, IDB_MAP_LOCK_ON_HOVER_EN);
        m_btnLrLink.SetBitmaps(1142, 1143, IDB_LR_LINK_HOVER_EN, 1144, 1145,
                               IDB_LR_LINK_ON_HOVER_EN);
    }
}

// ---- buttons

void CDelayDlg::SelectUnit(int nUnit)
{
    // The own unit first, then the others that are selected.
    if (nUnit == UNIT_MS)
        SetMsButton(1);
    else if (m_bMs)
        SetMsButton(0);
    // An nUnit outside 1..3 matches no test, clears every selected unit and is still posted.
    if (nUnit == UNIT_CM)
        SetCmButton(1);
    else if (m_bCm)
        SetCmButton(0);
    if (nUnit == UNIT_INCH)
        SetInchButton(1);
    else if (m_bInch)
        SetInchButton(0);
    // Posted even when nUnit was already selected; wParam carries the bar's id, lParam the unit
    // number.
    if (m_pParent != nullptr)
        m_pParent->PostMessage(WM_DELAY_UNIT_CHANGED, IDD, nUnit);
}

void CDelayDlg::OnMsButton()
{
    SelectUnit(UNIT_MS);
}

void CDelayDlg::OnCmButton()
{
    SelectUnit(UNIT_CM);
}

void CDelayDlg::OnInchButton()
{
    SelectUnit(UNIT_INCH);
}

void CDelayDlg::OnResetMapButton()
{
    if (m_pParent != nullptr)
        m_pParent->ResetOutputMap();
}

// The page's own toggles set these checks themselves, so the bar takes "not the check
// before the call" instead of flipping whatever the page left.
void CDelayDlg::FlipOnChange(CBitButton& button, int nResult, BOOL bCheckBefore)
{
    // Only the low byte counts: a result of 0x100 leaves the check alone, 0x01 sets it to the
    // opposite of bCheckBefore.
    if ((nResult & 0xFF) != 0)
        button.SetCheck(bCheckBefore ? FALSE : TRUE);
}

void CDelayDlg::OnLockMapButton()
{
    // Read before the page's call, which may change this check itself.
    const BOOL bBefore = m_btnLockMap.GetCheck();
    if (m_pParent != nullptr)
        FlipOnChange(m_btnLockMap, m_pParent->ToggleOutputMapLock(), bBefore);
}

void CDelayDlg::OnLrLinkButton()
{
    const BOOL bBefore = m_btnLrLink.GetCheck();
    if (m_pParent != nullptr)
        FlipOnChange(m_btnLrLink, m_pParent->ToggleLrLink(), bBefore);
}

bool CDelayDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM, LRESULT& lResult)
{
    if (nMsg != WM_COMMAND)
        return false;
    lResult = 0;
    // The low 16 bits carry the control id; an unknown id returns false with lResult already 0.
    switch (static_cast<UINT>(wParam & 0xFFFF)) {
    case IDC_UNIT_MS:
        OnMsButton();
        break;
    case IDC_UNIT_CM:
        OnCmButton();
        break;
    case IDC_UNIT_INCH:
        OnInchButton();
        break;
    case IDC_BAR_RESET_MAP:
        OnResetMapButton();
        break;
    case IDC_BAR_LOCK_MAP:
        OnLockMapButton();
        break;
    case IDC_BAR_LR_LINK:
        OnLrLinkButton();
        break;
    default:
        return false;
    }
    return true;
}

// ---- paint and keys

void CDelayDlg::paintEvent(QPaintEvent*)
{
    const bool bChinese = g_bChineseUi != 0;
    QPainter painter(this);
    // The language picks both the skin id and the catalogue's language argument; nothing is filled
    // first.
    painter.drawPixmap(0, 0,
                       CSkinCatalogue::Pixmap(bChinese ? IDB_DELAY_BAR_CN : IDB_DELAY_BAR_EN,
                                              SkinType::Bitmap, bChinese));
}

void CDelayDlg::keyPressEvent(QKeyEvent* pEvent)
{
    if (IsStopKey(pEvent)) {
        // The key is accepted, so it goes no further up; other keys take QWidget's default, which
        // ignores them so they reach the parent.
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    QWidget::keyPressEvent(pEvent);
}

bool CDelayDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Returning true drops the key before the unit button receives it.
    if (pEvent->type() == QEvent::KeyPress && IsStopKey(static_cast<QKeyEvent*>(pEvent))) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}
