#include "controls/numeric/CNumSpin.h"

#include "controls/base/ControlNotify.h"
#include "controls/base/MouseCapture.h"
#include "controls/base/ScaledTimer.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/image/Conversions.h"
#include "model/image/DelayDistance.h"
#include "model/image/FreqTables.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

// Auto-repeat of a held arrow: the first repeat after this delay, then one per period.
constexpr double kFirstRepeatMs = 500;
constexpr double kRepeatMs = 100;

bool IsFrequencyMode(int nMode)
{
    return nMode == NK_INT || nMode == NK_FREQ_RANGE || nMode == NK_FREQ_HZ;
}

// Ratio stepping: by 1 up to 10, by 5 above (and below 1).
int RatioStep(int a, int nDelta)
{
    if (nDelta >= 1)
        return a <= 10 ? a + 1 : a + 5;
    if (nDelta <= -1)
        return a >= 1 && a <= 10 ? a - 1 : a - 5;
    return a;
}

} // namespace

CNumSpin::CNumSpin(QWidget* pParent) : QWidget(pParent)
{
    setFocusPolicy(Qt::NoFocus);
    // Moves without a button must arrive (they show that a held arrow's release went
    // elsewhere); the spin does nothing else with them.
    setMouseTracking(true);
    connect(&m_notifyTimer, &QTimer::timeout, this, [this] { OnTimer(kNotifyTimerId); });
    connect(&m_repeatTimer, &QTimer::timeout, this, &CNumSpin::OnAutoRepeat);
}

void CNumSpin::SetBuddy(CNumEdit* pBuddy)
{
    if (m_pBuddy != nullptr)
        m_pBuddy->removeEventFilter(this);
    m_pBuddy = pBuddy;
    if (m_pBuddy != nullptr)
        m_pBuddy->installEventFilter(this);
}

CNumEdit* CNumSpin::GetBuddy() const
{
    return m_pBuddy;
}

void CNumSpin::GetRange32(int& nMin, int& nMax) const
{
    nMin = m_nMin;
    nMax = m_nMax;
}

void CNumSpin::SetRange32(int nMin, int nMax)
{
    m_nMin = nMin;
    m_nMax = nMax;
    if (m_pBuddy != nullptr) {
        m_pBuddy->SetRange(nMin, nMax);
        m_nMode = m_pBuddy->GetKind();
    }
}

int CNumSpin::GetPos()
{
    if (m_pBuddy != nullptr)
        m_nPos = m_pBuddy->GetValue();
    return m_nPos;
}

void CNumSpin::SetPos(int nPos)
{
    if (nPos < m_nMin || nPos > m_nMax) {
        if (!CSetPosErrorBatch::TakeError())
            CSetPosErrorBatch::ShowError();
        nPos = std::max(m_nMin, std::min(nPos, m_nMax));
    }
    m_nPos = nPos;
    if (m_pBuddy != nullptr)
        m_pBuddy->SetValue(nPos);
}

BOOL CNumSpin::GetModified() const
{
    return m_pBuddy != nullptr ? m_pBuddy->GetModified() : FALSE;
}

NumEditKind CNumSpin::GetKind() const
{
    return m_pBuddy != nullptr ? m_pBuddy->GetKind() : NK_DELAY_MS;
}

int CNumSpin::CommitPos()
{
    if (m_pBuddy != nullptr)
        m_nPos = m_pBuddy->CommitDelay();
    return m_nPos;
}

void CNumSpin::OnDeltaPos(int nDelta)
{
    if (m_pBuddy == nullptr || !m_pBuddy->IsEditable())
        return;
    // A page that set the edit directly is not seen here: the step starts from the
    // spin's own position unless the user typed.
    const int a = GetModified() ? GetPos() : m_nPos;
    const int b = std::max(
        m_nMin, std::min(m_nMode == MODE_RATIO ? RatioStep(a, nDelta) : a + nDelta, m_nMax));
    if (b != m_nPos) {
        m_nPos = b;
        m_bNotifyPending = true;
    }
    if (IsFrequencyMode(m_nMode))
        SnapFrequency();
    if (m_bHeld) {
        // The buddy shows every step; the parent hears of them from the timer or the release.
        m_pBuddy->SetValue(m_nPos);
        return;
    }
    FinishStep(a, nDelta);
}

void CNumSpin::ApplyDelta(int nDelta)
{
    if (m_pBuddy == nullptr)
        return;
    const int a = GetPos();
    const int b = std::max(m_nMin, std::min(a + nDelta, m_nMax));
    if (b != a) {
        m_nPos = b;
        m_bNotifyPending = true;
    }
    if (m_bHeld)
        return;
    FinishStep(a, nDelta);
}

void CNumSpin::FinishStep(int nStart, int nDelta)
{
    if (m_nMode != MODE_DISTANCE) {
        m_pBuddy->SetValue(m_nPos);
        Notify();
        return;
    }
    // Distance mode: a delay shown in cm or inches moves to the next whole unit shown.
    switch (m_pBuddy->GetKind()) {
    case NK_DELAY_MS:
        m_pBuddy->SetValue(m_nPos);
        break;
    case NK_DELAY_CM:
        m_nPos = StepDelayCm(nStart, nDelta);
        m_pBuddy->SetValue(m_nPos);
        break;
    case NK_DELAY_INCH:
        m_nPos = StepDelayInch(nStart, nDelta);
        m_pBuddy->SetValue(m_nPos);
        break;
    default:
        break;
    }
    QPointer<CNumSpin> pSelf(this);
    Notify();
    if (pSelf != nullptr)
        CQtMessageTarget::Post(parentWidget(), WM_SPIN_DELTA, CDialogBuilder::GetDlgCtrlId(this),
                               nDelta);
}

// Moves a frequency step to the neighbouring point of the curve axis: one step from
// 1000 Hz reaches the axis point above or below the one nearest to 1001 or 999 Hz.
void CNumSpin::SnapFrequency()
{
    const double* pAxis = CurrentFreqAxis();
    constexpr int kLast = FREQ_AXIS_POINTS - 1;
    const int nShown = m_pBuddy->GetValue();
    if (m_nPos == nShown)
        return;
    const int i = FreqToAxisIndex(m_nPos);
    if (m_nPos > nShown) {
        m_nPos = std::min(static_cast<int>(pAxis[std::min(i + 1, kLast)]), m_nMax);
    } else {
        // Never below point 1 (20.3 Hz, shown as 20).
        m_nPos = std::max(static_cast<int>(pAxis[std::max(i - 1, 1)]), m_nMin);
    }
    SetPos(m_nPos);
}

void CNumSpin::Notify()
{
    m_bNotifyPending = false;
    SendCommandToParent(this);
}

void CNumSpin::OnTimer(UINT nIdEvent)
{
    if (nIdEvent == kNotifyTimerId && m_bNotifyPending && parentWidget() != nullptr)
        Notify();
}

void CNumSpin::OnAutoRepeat()
{
    m_repeatTimer.setInterval(ScaledTimerMs(kRepeatMs));
    OnDeltaPos(m_nHeldDelta);
}

bool CNumSpin::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Up and Down in the buddy step the spin, as an up-down control with arrow keys does;
    // auto-repeated keys step again, each step told at once. The type is tested first: a
    // buddy being destroyed still sends events, and is no CNumEdit any more to compare.
    if (pEvent->type() == QEvent::KeyPress && pWatched == m_pBuddy) {
        const auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const bool bPlain = (pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
        if (bPlain && (pKey->key() == Qt::Key_Up || pKey->key() == Qt::Key_Down)) {
            OnDeltaPos(pKey->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(pWatched, pEvent);
}

void CNumSpin::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    m_notifyTimer.start(ScaledTimerMs(m_nNotifyInterval));
    m_bHeld = true;
    m_nHeldDelta = pEvent->position().y() < height() / 2.0 ? 1 : -1;
    update();
    OnDeltaPos(m_nHeldDelta);
    m_repeatTimer.start(ScaledTimerMs(kFirstRepeatMs));
}

void CNumSpin::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(pEvent);
        return;
    }
    EndHold();
}

void CNumSpin::EndHold()
{
    m_bHeld = false;
    m_notifyTimer.stop();
    m_repeatTimer.stop();
    m_nHeldDelta = 0;
    update();
    if (m_bNotifyPending)
        Notify();
}

// A held arrow whose release cannot come (the button went up elsewhere, the focus or the
// window went, the spin was hidden or disabled) is let go as a release would: the steps
// stop and the parent hears the last one.
bool CNumSpin::event(QEvent* pEvent)
{
    if (m_bHeld && MouseCapture::EndsDrag(*this, *pEvent))
        EndHold();
    return QWidget::event(pEvent);
}

void CNumSpin::paintEvent(QPaintEvent*)
{
    // Two arrow buttons, up above down, the held one sunken.
    QPainter painter(this);
    const int nHalf = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), nHalf),
                             QRect(0, nHalf, width(), height() - nHalf)};
    for (int k = 0; k < 2; ++k) {
        QStyleOptionButton option;
        option.initFrom(this);
        option.rect = halves[k];
        const bool bDown = m_bHeld && m_nHeldDelta == (k == 0 ? 1 : -1);
        option.state |= bDown ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
        option.rect = halves[k].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(k == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &option, &painter, this);
    }
}
