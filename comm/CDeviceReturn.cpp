/*
 * Implements the return's state machine, and every call except Release and CutsTransfer takes
 * g_csSendQueue, so the state changes in step with the queue. A link that ends moves it to Away;
 * Reopened turns Away into Back, or into Present when writes are not held, and takes the
 * acknowledged copy once per run of returns. BeginRead records which read follows. LoadWholeRead
 * (Whole) or Loaded (Connect) ends that read through Release into Released, and TakeReleased turns
 * Released into Present. Any later Reopened while Back requires a fresh BeginRead before the read
 * may end.
 */
#include "comm/CDeviceReturn.h"

#include "model/image/SendQueueLock.h"

#include <mutex>
#include <utility>

CDeviceReturn::CDeviceReturn() = default;
CDeviceReturn::~CDeviceReturn() = default;

CDeviceReturn::State CDeviceReturn::GetState() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eState;
}

void CDeviceReturn::LinkEnded()
{
    std::scoped_lock lock(g_csSendQueue);
    m_eState = State::Away;
}

void CDeviceReturn::DeviceGone()
{
    std::scoped_lock lock(g_csSendQueue);
    m_bGone = true;
    m_eState = State::Away;
}

CDeviceReturn::Reopen CDeviceReturn::Reopened(bool bHoldWrites, const CDeviceCopy& device)
{
    std::scoped_lock lock(g_csSendQueue);
    // Only a device that was Away counts as a return: Present, Back or Released give Kept and
    // nothing changes.
    if (m_eState != State::Away)
        return Reopen::Kept;
    // m_bGone tells DeviceGone from LinkEnded and is cleared so that the next absence is judged
    // afresh.
    const Reopen eReopen = m_bGone ? Reopen::WentAway : Reopen::Ended;
    m_bGone = false;
    if (!bHoldWrites) {
        m_eState = State::Present;
        return eReopen;
    }
    m_eState = State::Back;
    // A read begun before this return went with the device: until BeginRead comes again,
    // ImageArrived answers Ignore and neither LoadWholeRead nor Loaded ends anything.
    m_bReadBegun = false;
    // Back again before the last return's read was loaded: the user's changes are still
    // told from what the device had taken before it first went.
    if (m_pAcknowledged == nullptr)
        m_pAcknowledged = std::make_unique<CDeviceCopy>(device);
    return eReopen;
}

bool CDeviceReturn::MayAddChanges() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eState == State::Present;
}

bool CDeviceReturn::TakeReleased()
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_eState != State::Released)
        return false;
    m_eState = State::Present;
    return true;
}

bool CDeviceReturn::WritesWait() const
{
    std::scoped_lock lock(g_csSendQueue);
    // Released: a write queued before the worker puts the waiting ones first goes behind them.
    return m_eState == State::Back || m_eState == State::Released;
}

void CDeviceReturn::Reset()
{
    std::scoped_lock lock(g_csSendQueue);
    m_eState = State::Present;
    m_bGone = false;
    m_bVersionPassed = false;
    m_eRead = Read::None;
    m_bReadBegun = false;
    m_pAcknowledged.reset();
}

bool CDeviceReturn::VersionPassed()
{
    std::scoped_lock lock(g_csSendQueue);
    // std::exchange stores true and returns the old value, so only the first call after Reset
    // yields true.
    return !std::exchange(m_bVersionPassed, true);
}

bool CDeviceReturn::HasVersionPassed() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_bVersionPassed;
}

void CDeviceReturn::BeginRead(Read eRead)
{
    std::scoped_lock lock(g_csSendQueue);
    m_eRead = eRead;
    m_bReadBegun = true;
}

CDeviceReturn::Read CDeviceReturn::ReturnRead() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eRead;
}

bool CDeviceReturn::DefersSystemData() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eRead == Read::Whole;
}

CDeviceReturn::Arrival CDeviceReturn::ImageArrived() const
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_eRead != Read::Whole)
        return Arrival::Other;
    // A whole read's image is merged only while Back with a read begun since the last Reopened;
    // one from before that is ignored.
    return m_eState == State::Back && m_bReadBegun ? Arrival::Merge : Arrival::Ignore;
}

bool CDeviceReturn::LoadWholeRead(const std::function<void(const CDeviceCopy&)>& merge)
{
    std::scoped_lock lock(g_csSendQueue);
    if (m_eState != State::Back || !m_bReadBegun || m_eRead != Read::Whole)
        return false;
    // Without a merge function or a copy, the read still ends and the writes are released.
    if (merge && m_pAcknowledged != nullptr)
        merge(*m_pAcknowledged);
    Release();
    return true;
}

void CDeviceReturn::Loaded()
{
    std::scoped_lock lock(g_csSendQueue);
    // Only a Connect read ends here; a Whole read ends through LoadWholeRead.
    if (m_eState != State::Back || !m_bReadBegun || m_eRead != Read::Connect)
        return;
    Release();
}

// Takes no lock: its callers already hold g_csSendQueue.
void CDeviceReturn::Release()
{
    m_eState = State::Released;
    m_eRead = Read::None;
    m_pAcknowledged.reset();
}

CDeviceCopy* CDeviceReturn::Acknowledged()
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eState == State::Back ? m_pAcknowledged.get() : nullptr;
}

const CDeviceCopy* CDeviceReturn::Acknowledged() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_eState == State::Back ? m_pAcknowledged.get() : nullptr;
}

bool CDeviceReturn::CutsTransfer(TransferKind eKind)
{
    // Every other kind, for example a preset write, is cut.
    return eKind != TransferKind::ConnectRead && eKind != TransferKind::ReturnRead &&
           eKind != TransferKind::FactoryReset;
}

bool CDeviceReturn::CanTakeWrites() const
{
    std::scoped_lock lock(g_csSendQueue);
    // Away and Back both refuse writes.
    return m_eState == State::Present || m_eState == State::Released;
}
