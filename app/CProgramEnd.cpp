/*
 * Ends the program in two stages. Begin starts the session's flush, and Look waits until the flush
 * stops writing. Look then runs Stop (the close path, at most once), warns when changes were left
 * unwritten, and runs the stored step. m_bEnding covers the wait and m_bClosing everything after
 * Stop, and Refuses reads both. One close observer, kept in a function-local static, serves every
 * instance.
 */
#include "app/CProgramEnd.h"

#include "app/CConnectionRole.h"
#include "comm/CDeviceSession.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <utility>

namespace {

std::function<void(const char*)>& CloseObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}

} // namespace

CProgramEnd::CProgramEnd(QObject& owner, const std::unique_ptr<CConnectionRole>& connection)
    : m_owner(owner), m_connection(connection)
{
}

void CProgramEnd::SetCloseObserver(std::function<void(const char* pszStep)> observer)
{
    CloseObserver() = std::move(observer);
}

CDeviceSession* CProgramEnd::Session() const
{
    return m_connection ? m_connection->Session() : nullptr;
}

void CProgramEnd::Begin(std::function<void()> fnEnd)
{
    if (m_bClosing) {
        fnEnd();
        return;
    }
    if (m_bEnding) {
        // A second request while the flush runs is chained: the first step runs, then this one,
        // both once Look ends the wait.
        m_fnEnd = [fnFirst = std::move(m_fnEnd), fnThen = std::move(fnEnd)] {
            fnFirst();
            fnThen();
        };
        return;
    }
    m_bEnding = true;
    m_fnEnd = std::move(fnEnd);
    if (CDeviceSession* pSession = Session(); pSession != nullptr && pSession->IsConnected())
        pSession->BeginFlush();
    // Looked at once before any timer exists: with no session, or a flush that is not writing,
    // Look ends the wait here and clears m_bEnding.
    Look();
    if (!m_bEnding)
        return;
    if (m_pTimer == nullptr) {
        m_pTimer = new QTimer(&m_owner);
        QObject::connect(m_pTimer, &QTimer::timeout, &m_owner, [this] { Look(); });
    }
    // The nominal 10 ms may scale below a millisecond, and the cast then gives 0 (0.4 ms becomes
    // 0). The 1 ms floor keeps the timer from firing on every pass of the event loop.
    const auto interval =
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(10));
    m_pTimer->start(std::max(interval, std::chrono::milliseconds(1)));
}

void CProgramEnd::Abandon()
{
    if (m_pTimer != nullptr)
        m_pTimer->stop();
    m_bEnding = false;
    m_fnEnd = nullptr;
    Stop();
}

void CProgramEnd::Stop()
{
    // std::exchange makes any later call return at once; without a connection the view still
    // counts as closing, though no threads were stopped.
    if (std::exchange(m_bClosing, true) || !m_connection)
        return;
    m_connection->StopThreads([](const char* pszStep) {
        if (CloseObserver())
            CloseObserver()(pszStep);
    });
}

bool CProgramEnd::Refuses(UINT nMsg) const
{
    return (m_bEnding || m_bClosing) && ChangesTheLink(nMsg);
}

void CProgramEnd::Look()
{
    using FlushState = CDeviceSession::FlushState;
    const CDeviceSession* pSession = Session();
    // No session counts as Done, so the end goes ahead at once.
    const FlushState eState = pSession != nullptr ? pSession->GetFlushState() : FlushState::Done;
    if (eState == FlushState::Writing)
        return;
    if (m_pTimer != nullptr)
        m_pTimer->stop();
    Stop();
    if (eState == FlushState::Left) {
        // The box runs the event loop: the owner may go meanwhile, and this end with it.
        const QPointer<QObject> pOwner(&m_owner);
        AfxMessageBox(CStringTable::Text(IDS_CHANGES_NOT_WRITTEN), MB_OK | MB_ICONEXCLAMATION,
                      2001);
        if (pOwner == nullptr)
            return;
    }
    m_bEnding = false;
    // The step is taken out before it runs, so m_fnEnd is empty meanwhile; a Begin from inside it
    // sees m_bClosing and runs its own step at once.
    const std::function<void()> fnEnd = std::exchange(m_fnEnd, nullptr);
    if (fnEnd)
        fnEnd();
}

bool CProgramEnd::ChangesTheLink(UINT nMsg)
{
    switch (nMsg) {
    case WM_AUTO_CONNECT:
    case WM_DEVICE_REACHABLE:
    case WM_DEVICECHANGE:
    case WM_USB_REOPEN:
    case WM_NETWORK_RECONNECT:
    case WM_LINK_LOST:
    case WM_LINK_REOPENED:
    case WM_DEVICE_VERSION_RECEIVED:
    case WM_DEVICE_NEEDS_FIRMWARE:
        return true;
    default:
        return false;
    }
}
