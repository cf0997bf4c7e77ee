#include "sim/CFakeHidBackend.h"

#include "sim/CSimulator.h"

std::string CFakeHidBackend::Plug(CSimulator& sim, WORD wVendorId, WORD wProductId, WORD wVersion)
{
    std::scoped_lock lock(m_mutex);
    Slot slot;
    slot.info.strPath = "/sim/hidraw" + std::to_string(m_nNextIndex++);
    slot.info.wVendorId = wVendorId;
    slot.info.wProductId = wProductId;
    slot.info.wVersion = wVersion;
    slot.pPort = std::make_shared<CFakeHidDevice::Port>();
    slot.pPort->strPath = slot.info.strPath;
    slot.pPort->pSim = &sim;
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
            std::scoped_lock portLock(it->pPort->mutex);
            it->pPort->bPresent = false;
        }
        it->pPort->changed.notify_all();
        m_slots.erase(it);
        return;
    }
}

std::vector<HidDeviceInfo> CFakeHidBackend::Enumerate(WORD wVendorId, WORD wProductId)
{
    std::scoped_lock lock(m_mutex);
    std::vector<HidDeviceInfo> devices;
    for (const Slot& slot : m_slots) {
        if ((wVendorId == 0 || slot.info.wVendorId == wVendorId) &&
            (wProductId == 0 || slot.info.wProductId == wProductId))
            devices.push_back(slot.info);
    }
    return devices;
}

std::unique_ptr<IHidDevice> CFakeHidBackend::Open(const std::string& strPath)
{
    std::scoped_lock lock(m_mutex);
    for (const Slot& slot : m_slots) {
        if (slot.info.strPath == strPath)
            return std::make_unique<CFakeHidDevice>(slot.pPort);
    }
    return nullptr;
}
