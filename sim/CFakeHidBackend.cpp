/*
 * Simulates HID devices as slots, each pairing enumerated info with the shared port that
 * CFakeHidDevice handles use. Plug adds a slot, and Unplug marks its port absent, wakes waiters
 * and drops the slot. A simulator restart calls OnRestart through the port's callback, which swaps
 * in a fresh port and hides the slot until absentUntil. Enumerate and Open skip hidden slots, and
 * every public member holds m_mutex.
 */
#include "sim/CFakeHidBackend.h"

#include "platform/CTiming.h"
#include "sim/CSimulator.h"

// Callers hold m_mutex. The callback keeps a raw pointer, not the shared_ptr, so the port does not
// own itself; a restart reported by an already replaced port then matches no slot and is ignored.
std::shared_ptr<CFakeHidDevice::Port> CFakeHidBackend::NewPortLocked(const std::string& strPath,
                                                                     CSimulator& sim)
{
    auto pPort = std::make_shared<CFakeHidDevice::Port>();
    pPort->strPath = strPath;
    pPort->pSim = &sim;
    // The handles on a device never outlive the backend that opened them.
    const CFakeHidDevice::Port* pKey = pPort.get();
    pPort->onRestart = [this, pKey](CSimulator::Restart eRestart) { OnRestart(pKey, eRestart); };
    return pPort;
}

std::string CFakeHidBackend::Plug(CSimulator& sim, WORD wVendorId, WORD wProductId, WORD wVersion)
{
    std::scoped_lock lock(m_mutex);
    Slot slot;
    // Indices are never reused: plugging twice gives hidraw0 and hidraw1, and after unplugging
    // hidraw0 the next plug gets hidraw2.
    slot.info.strPath = "/sim/hidraw" + std::to_string(m_nNextIndex++);
    slot.info.wVendorId = wVendorId;
    slot.info.wProductId = wProductId;
    slot.info.wVersion = wVersion;
    slot.pPort = NewPortLocked(slot.info.strPath, sim);
    m_slots.push_back(slot);
    return slot.info.strPath;
}

void CFakeHidBackend::Unplug(const std::string& strPath)
{
    std::scoped_lock lock(m_mutex);
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        if (it->info.strPath != strPath)
            continue;
        {
            // The flag is set under the port's own mutex and the waiters are woken after it is
            // released. An unknown path changes nothing.
            std::scoped_lock portLock(it->pPort->mutex);
            it->pPort->bPresent = false;
        }
        it->pPort->changed.notify_all();
        m_slots.erase(it);
        return;
    }
}

void CFakeHidBackend::SetNewPathOnRestart(bool bNewPath)
{
    std::scoped_lock lock(m_mutex);
    m_bNewPathOnRestart = bNewPath;
}

int CFakeHidBackend::FirmwareRestarts() const
{
    std::scoped_lock lock(m_mutex);
    return m_nFirmwareRestarts;
}

void CFakeHidBackend::OnRestart(const CFakeHidDevice::Port* pPort, CSimulator::Restart eRestart)
{
    std::scoped_lock lock(m_mutex);
    // Firmware restarts are counted before the loader case can return early.
    if (eRestart == CSimulator::Restart::Firmware)
        ++m_nFirmwareRestarts;
    if (eRestart == CSimulator::Restart::Loader && !m_bNewPathOnRestart)
        return; // the loader answers under the same path at once
    for (Slot& slot : m_slots) {
        if (slot.pPort.get() != pPort)
            continue;
        // The handles on the old port end once they have read the answer; the device comes
        // back on a fresh port, under a new path when asked.
        if (m_bNewPathOnRestart)
            slot.info.strPath = "/sim/hidraw" + std::to_string(m_nNextIndex++);
        // Handles on the old port keep it alive; new Open calls get the fresh one. With new paths
        // on and the next index at 3, hidraw0 comes back as hidraw3.
        slot.pPort = NewPortLocked(slot.info.strPath, *pPort->pSim);
        slot.absentUntil = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                              CTiming::Scaled(RESTART_ABSENCE_MS));
        return;
    }
}

bool CFakeHidBackend::PresentLocked(const Slot& slot) const
{
    // A slot that has never restarted keeps the default time point, so it is enumerated as soon as
    // it is plugged in.
    return Clock::now() >= slot.absentUntil;
}

std::vector<HidDeviceInfo> CFakeHidBackend::Enumerate(WORD wVendorId, WORD wProductId)
{
    std::scoped_lock lock(m_mutex);
    std::vector<HidDeviceInfo> devices;
    for (const Slot& slot : m_slots) {
        // A vendor or product id of zero matches any device.
        if (PresentLocked(slot) && (wVendorId == 0 || slot.info.wVendorId == wVendorId) &&
            (wProductId == 0 || slot.info.wProductId == wProductId))
            devices.push_back(slot.info);
    }
    return devices;
}

std::unique_ptr<IHidDevice> CFakeHidBackend::Open(const std::string& strPath)
{
    std::scoped_lock lock(m_mutex);
    for (const Slot& slot : m_slots) {
        // Each call returns a new handle on the slot's current port. A path that is unknown or
        // still restarting yields nullptr.
        if (slot.info.strPath == strPath && PresentLocked(slot))
            return std::make_unique<CFakeHidDevice>(slot.pPort);
    }
    return nullptr;
}
