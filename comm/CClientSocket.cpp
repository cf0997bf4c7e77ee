/*
 * Connects a TCP client to an IPv4 address that the loopback guard allows and, when polled, reads
 * one chunk of incoming data into its own buffer for the command engine. The handle is atomic and
 * swapped to -1 on close, so closing twice does nothing. Connect closes any earlier socket first,
 * and PollReceive waits, then hands over to OnReceive.
 */
#include "comm/CClientSocket.h"

#include "comm/CKTVCommand.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

CClientSocket::CClientSocket(CKTVCommand* pCommand) : m_pCommand(pCommand) {}

CClientSocket::~CClientSocket()
{
    Close();
}

bool CClientSocket::Connect(const std::string& strAddress, int nPort)
{
    std::uint32_t nAddress = 0;
    // The port and address are checked before Close, so a rejected call leaves an open connection
    // open.
    if (nPort <= 0 || nPort > 0xFFFF || !CLoopbackGuard::ParseIPv4(strAddress, nAddress) ||
        !CLoopbackGuard::IsAllowed(nAddress))
        return false;
    Close();
    const int nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return false;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<std::uint16_t>(nPort));
    peer.sin_addr.s_addr = htonl(nAddress);
    if (::connect(nSocket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        ::close(nSocket);
        return false;
    }
    m_hSocket = nSocket;
    return true;
}

void CClientSocket::Close()
{
    // The exchange means a second Close, or the destructor after Close, sees -1 and closes
    // nothing.
    const int nSocket = m_hSocket.exchange(-1);
    if (nSocket >= 0)
        ::close(nSocket);
}

bool CClientSocket::PollReceive(double dNominalMs)
{
    const int nSocket = m_hSocket.load();
    if (nSocket < 0)
        return false;
    pollfd ready{nSocket, POLLIN, 0};
    // The truncation to whole milliseconds can give 0, which makes poll return at once.
    const auto waitMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
    // A time-out (0) and an error (-1) both count as no data.
    if (::poll(&ready, 1, static_cast<int>(waitMs.count())) <= 0)
        return false;
    OnReceive(0);
    return true;
}

void CClientSocket::OnReceive(int)
{
    m_bTiming = FALSE;
    m_nLastReceived = 0;
    const int nSocket = m_hSocket.load();
    if (nSocket < 0)
        return;
    const ssize_t nRead = ::recv(nSocket, m_recvBuffer.data(), m_recvBuffer.size(), 0);
    if (nRead <= 0)
        return;
    m_nLastReceived = static_cast<int>(nRead);
    if (!g_bNetReceiveEnabled || m_pCommand == nullptr)
        return;
    CTiming::Sleep(RECEIVE_SETTLE_MS);
    // Only a return of 1 sets the reply flag; any other value leaves it unchanged.
    if (m_pCommand->OnNetworkData(
            std::span<BYTE>(m_recvBuffer.data(), static_cast<std::size_t>(nRead))) == 1)
        g_bNetReplyFlag = 1;
}

BOOL CClientSocket::OnMessagePending()
{
    return FALSE;
}

void CClientSocket::SendBuffer(const char*, int) {}
