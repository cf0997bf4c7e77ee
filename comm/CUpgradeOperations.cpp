/*
 * Each operation forwards unchanged to the session's CFirmwareUpgrade, fetched anew on every call
 * through m_session.Upgrade(), and returns its result as is. The class holds nothing but the
 * session reference, so its calls follow whatever order and threads CFirmwareUpgrade needs.
 */
#include "comm/CUpgradeOperations.h"

#include "comm/CDeviceSession.h"
#include "comm/CFirmwareUpgrade.h"

CFirmwareFile::Result CUpgradeOperations::LoadFirmwareFile(const std::string& strPath)
{
    return m_session.Upgrade().LoadFirmwareFile(strPath);
}

int CUpgradeOperations::BlockCount() const
{
    return m_session.Upgrade().BlockCount();
}

bool CUpgradeOperations::OpenUsbForUpgrade(const std::string& strPath)
{
    return m_session.Upgrade().OpenUsbForUpgrade(strPath);
}

bool CUpgradeOperations::OpenNetworkForUpgrade()
{
    return m_session.Upgrade().OpenNetworkForUpgrade();
}

bool CUpgradeOperations::ProbeUpgradeLink(bool bRetry, const CEvent* pQuit)
{
    return m_session.Upgrade().ProbeUpgradeLink(bRetry, pQuit);
}

void CUpgradeOperations::FinishProbe(bool bOpened)
{
    m_session.Upgrade().FinishProbe(bOpened);
}
