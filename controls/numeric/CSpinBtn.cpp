/*
 * Turns presses on the knob's left and right zones into ApplyDelta calls on the attached spin.
 * Zones are recomputed on every resize and picked by pointer position while the knob is active. A
 * press arms a single-shot hover timer, and its timeout starts a repeating timer whose every tick
 * calls Step until a release, a leave or a drag-ending event stops it. Each left press also takes
 * the focus unless the parent edit has it, and posts a press to that edit.
 */
#include "controls/numeric/CSpinBtn.h"

#include "controls/base/MouseCapture.h"
#include "controls/base/ScaledTimer.h"
#include "res/CSkinCatalogue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Delays before stepping starts, in nominal ms given to ScaledTimerMs: one after a still press,
// one after the last move.
constexpr double kHoverAfterPressMs = 1000;
constexpr double kHoverAfterMoveMs = 1;

QColor ColourOf(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

} // namespace

CSpinBtn::CSpinBtn(QWidget* pParent) : QAbstractButton(pParent)
{
    // The press decides itself whether the knob takes the focus.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Each move restarts the single-shot hover timer, so it fires only once the pointer has
    // rested; the repeat timer keeps firing until it is stopped.
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CSpinBtn::OnMouseHover);
    connect(&m_repeatTimer, &QTimer::timeout, this, &CSpinBtn::Step);
    ComputeZones();
}

void CSpinBtn::SetBitmaps(UINT nIdle, UINT nDown, UINT nMiddle, UINT nUp)
{
    m_nBitmaps[0] = nIdle;
    m_nBitmaps[1] = nDown;
    m_nBitmaps[2] = nMiddle;
    m_nBitmaps[3] = nUp;
    resize(CSkinCatalogue::Size(nIdle));
    ComputeZones();
}

void CSpinBtn::Attach(UINT nId, ISpinStepper* pSpin)
{
    m_nAttachedId = nId;
    m_pSpin = pSpin;
    m_bAttached = true;
}

void CSpinBtn::SetActive(BOOL bActive)
{
    m_bActive = bActive != FALSE;
    m_nZone = m_bActive ? ZONE_MIDDLE : ZONE_NONE;
    update();
}

void CSpinBtn::Step()
{
    // Nothing steps unless the knob is active and a spin is attached; the middle zone steps
    // neither way.
    if (!m_bActive || !m_bAttached || m_pSpin == nullptr)
        return;
    if (m_nZone == ZONE_DOWN)
        m_pSpin->ApplyDelta(-1);
    else if (m_nZone == ZONE_UP)
        m_pSpin->ApplyDelta(1);
}

void CSpinBtn::ComputeZones()
{
    const QRect rc = rect();
    const int nLeft = rc.left();
    const int nRight = rc.left() + rc.width();
    // Both side zones are z wide, truncated: a 55-pixel knob gives z = 10, down 0..9, middle
    // 10..44 and up 45..54.
    const double z = rc.width() / 5.5;
    const int nDownEnd = static_cast<int>(std::trunc(nLeft + z));
    const int nUpStart = static_cast<int>(std::trunc(nRight - z));
    m_rcDown = QRect(nLeft, rc.top(), nDownEnd - nLeft, rc.height());
    m_rcMiddle = QRect(nDownEnd, rc.top(), nUpStart - nDownEnd, rc.height());
    m_rcUp = QRect(nUpStart, rc.top(), nRight - nUpStart, rc.height());
}

int CSpinBtn::ZoneAt(const QPoint& pt) const
{
    const QRect rc = rect();
    if (rc.isEmpty())
        return ZONE_NONE;
    // Clamps to the last pixel inside (right() is left + width - 1), so a pointer past the right
    // edge counts as the up zone.
    const QPoint p(std::clamp(pt.x(), rc.left(), rc.right()),
                   std::clamp(pt.y(), rc.top(), rc.bottom()));
    if (m_rcMiddle.contains(p))
        return ZONE_MIDDLE;
    if (m_rcDown.contains(p))
        return ZONE_DOWN;
    if (m_rcUp.contains(p))
        return ZONE_UP;
    return ZONE_NONE;
}

void CSpinBtn::SetZone(int nZone)
{
    if (nZone == m_nZone)
        return;
    m_nZone = nZone;
    update();
}

void CSpinBtn::TrackHover(double dNominalMs)
{
    m_hoverTimer.start(ScaledTimerMs(dNominalMs));
}

void CSpinBtn::OnMouseHover()
{
    // Only while the button is still down; a release before the delay leaves the repeat timer off.
    if (m_bPressed)
        m_repeatTimer.start(ScaledTimerMs(m_nRepeatMs));
}

void CSpinBtn::resizeEvent(QResizeEvent* pEvent)
{
    QAbstractButton::resizeEvent(pEvent);
    ComputeZones();
}

void CSpinBtn::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bActive) {
        SetZone(ZoneAt(pEvent->position().toPoint()));
        // Restarting the 1 ms hover here lets a press that moved start stepping as soon as the
        // pointer rests.
        TrackHover(kHoverAfterMoveMs);
    } else {
        m_nZone = ZONE_NONE;
        update();
    }
    QAbstractButton::mouseMoveEvent(pEvent);
}

void CSpinBtn::leaveEvent(QEvent* pEvent)
{
    m_bPressed = false;
    m_repeatTimer.stop();
    m_hoverTimer.stop();
    m_nZone = m_bActive ? ZONE_MIDDLE : ZONE_NONE;
    update();
    QAbstractButton::leaveEvent(pEvent);
}

void CSpinBtn::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(pEvent);
        return;
    }
    // The knob takes the focus unless its edit has it: taking it from the edit would end
    // the edit's editing and make the knob inactive until the edit's press below gives
    // the focus back, and a double click or a held button would never step.
    QWidget* pEdit = parentWidget();
    if (pEdit == nullptr || !pEdit->hasFocus()) {
        // setFocus runs focus handlers at once; if they destroyed the knob, the guarded pointer is
        // null and no member may be touched. m_bFocused is set only when the knob took the focus
        // itself.
        QPointer<CSpinBtn> pSelf(this);
        setFocus(Qt::MouseFocusReason);
        if (pSelf == nullptr)
            return;
        m_bFocused = true;
    }
    m_bPressed = true;
    if (m_bActive)
        TrackHover(kHoverAfterPressMs);
    QAbstractButton::mousePressEvent(pEvent);
    // The edit under the knob takes the press as its own: it tells its parent and takes
    // the focus, which makes the knob active.
    if (pEdit != nullptr) {
        // Posted, not sent, so the edit handles it after this press returns; Qt takes ownership of
        // the event.
        QApplication::postEvent(pEdit,
                                new QMouseEvent(QEvent::MouseButtonPress, QPointF(0, 0),
                                                pEdit->mapToGlobal(QPointF(0, 0)), Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    }
}

void CSpinBtn::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        m_bPressed = false;
        m_repeatTimer.stop();
        // The pointer is where the release happened, whatever changed meanwhile.
        if (m_bActive)
            SetZone(ZoneAt(pEvent->position().toPoint()));
    }
    QAbstractButton::mouseReleaseEvent(pEvent);
}

// A held knob whose release cannot come (the button went up elsewhere, the focus or the
// window went, the knob was hidden or disabled) stops stepping before the event is handled.
bool CSpinBtn::event(QEvent* pEvent)
{
    if (m_bPressed && MouseCapture::EndsDrag(*this, *pEvent)) {
        m_bPressed = false;
        m_repeatTimer.stop();
        m_hoverTimer.stop();
    }
    return QAbstractButton::event(pEvent);
}

void CSpinBtn::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    // The zone is taken from the click point first, so the step goes toward the clicked side.
    if (m_bActive)
        SetZone(ZoneAt(pEvent->position().toPoint()));
    Step();
}

void CSpinBtn::wheelEvent(QWheelEvent* pEvent)
{
    pEvent->accept();
    if (!m_bFocused)
        return;
    // Only when the knob took the focus by a press. A full notch of 120 reaches StepUp or
    // StepDown, and the sum is cleared after each event.
    const int nSum = std::clamp(m_nWheel + pEvent->angleDelta().y(), -120, 120);
    if (nSum >= 120)
        StepUp(1);
    else if (nSum <= -120)
        StepDown(-1);
    m_nWheel = 0;
}

void CSpinBtn::keyPressEvent(QKeyEvent* pEvent)
{
    // Up or Right hands the focus back to the edit under the knob.
    if ((pEvent->key() == Qt::Key_Up || pEvent->key() == Qt::Key_Right) &&
        parentWidget() != nullptr)
        parentWidget()->setFocus(Qt::OtherFocusReason);
    QAbstractButton::keyPressEvent(pEvent);
}

void CSpinBtn::focusOutEvent(QFocusEvent* pEvent)
{
    m_bFocused = false;
    m_nZone = ZONE_NONE;
    QAbstractButton::focusOutEvent(pEvent);
}

void CSpinBtn::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The zone is clamped into 0..3 to index the four looks, so ZONE_NONE shows the idle bitmap; a
    // zero bitmap id falls back to the button colour.
    const UINT nBitmap = isEnabled() ? m_nBitmaps[std::clamp(m_nZone, 0, 3)] : m_nDisabledBitmap;
    if (nBitmap != 0)
        painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(nBitmap));
    else
        painter.fillRect(rect(), palette().color(QPalette::Button));
    if (text().isEmpty())
        return;
    painter.setPen(ColourOf(isEnabled() ? m_crText : m_crDisabledText));
    // Enabled text is centred in the face less its bottom 5 pixels; disabled text uses the whole
    // face.
    const QRect rcText = isEnabled() ? rect().adjusted(0, 0, 0, -5) : rect();
    painter.drawText(rcText, Qt::AlignCenter | Qt::TextSingleLine, text());
}
