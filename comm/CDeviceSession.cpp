#include "comm/CDeviceSession.h"

#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"

#include <mutex>

CDeviceSession::CDeviceSession(const Parts& parts)
    : m_usb(parts.hidBackend, parts.settings, parts.usbHost), m_net(parts.target, parts.netProbe),
      m_worker(m_command, m_usb, m_net, parts.target),
      m_upgrade(m_command, m_usb, m_net, m_worker, parts.target)
{
    m_command.SetOwner(&parts.target);
    m_worker.SetUpgradeExchanges(&m_upgrade);
    if (parts.pModel != nullptr) {
        m_pIdleSource = std::make_unique<CModelIdleSource>(*parts.pModel);
        m_worker.SetIdleFrameSource(m_pIdleSource.get());
    }
}

CDeviceSession::~CDeviceSession()
{
    m_worker.StopWorker(0);
    m_worker.SetUpgradeExchanges(nullptr);
    m_worker.SetIdleFrameSource(nullptr);
    m_net.StopPing(false);
    m_usb.Monitor().Stop();
    m_command.SetOwner(nullptr);
}

void CDeviceSession::SetProgress(IProgressCtrl* pProgress)
{
    g_pProgress = pProgress;
}

bool CDeviceSession::OpenUsbPath(const std::string& strPath)
{
    g_strUsbDevicePath = strPath;
    if (!m_usb.OpenUsbDevice())
        return false;
    g_nLinkType = LINK_USB;
    return true;
}

bool CDeviceSession::OpenNetwork(const CEvent* pQuit)
{
    if (!m_net.Connect(pQuit))
        return false;
    g_nLinkType = LINK_NETWORK;
    g_bNetworkOpen = 1;
    return true;
}

void CDeviceSession::QueueHandshakeReads()
{
    ::QueueHandshakeReads(m_command);
}

void CDeviceSession::QueueConnectReads()
{
    ::QueueConnectReads(m_command);
}

void CDeviceSession::CloseLink()
{
    m_worker.StopWorker(1);
    {
        std::scoped_lock lock(g_csSendQueue);
        m_command.ClearQueue();
    }
    switch (g_nLinkType) {
    case LINK_USB:
        m_usb.CloseUsb();
        break;
    case LINK_NETWORK:
        g_bNetworkOpen = 0;
        m_net.Close();
        break;
    default:
        break;
    }
    g_nLinkType = LINK_NONE;
}
