/*
 * Builds protocol frames, carries them over a TCP socket or in HID reports, and picks replies back
 * out of the bytes received. Frame lays out the header, payload, XOR check byte and end byte, and
 * Read and Write fix its opcode. Exchange sends one frame through a Link, then feeds each received
 * chunk into a fresh ReplyHunter, whose member state lets a frame split across chunks be
 * completed. TcpLink::Receive returns the bytes taken, 0 when nothing arrived in time, or -1 when
 * the link is gone, and Exchange sets its closed flag from that.
 */
#include "RawLink.h"

#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace raw {

std::vector<BYTE> Frame(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                        const std::vector<BYTE>& payload)
{
    // The payload length goes little-endian into bytes 12 and 13; a 296-byte payload gives 0x28
    // then 0x01.
    std::vector<BYTE> frame = {0x82,
                               0x82,
                               0x82,
                               0xEE,
                               byOpcode,
                               0x01,
                               byPreset,
                               byClass,
                               byItem,
                               byGroup,
                               0x00,
                               0x00,
                               static_cast<BYTE>(payload.size() % 256),
                               static_cast<BYTE>(payload.size() / 256)};
    frame.reserve(frame.size() + payload.size() + 2);
    for (BYTE by : payload)
        frame.push_back(by);
    BYTE byCheck = 0;
    // The check byte XORs bytes 4 onward, opcode through payload, leaving out the three 0x82 bytes
    // and 0xEE; with an empty payload the frame is 16 bytes, the minimum that Payload and
    // ReplyHunter accept.
    for (std::size_t i = 4; i < frame.size(); ++i)
        byCheck ^= frame[i];
    frame.push_back(byCheck);
    frame.push_back(0xAA);
    return frame;
}

std::vector<BYTE> Read(BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup)
{
    // Eight zero bytes as payload make every read request 24 bytes long.
    return Frame(0xA2, byPreset, byClass, byItem, byGroup, std::vector<BYTE>(8, 0));
}

std::vector<BYTE> Write(BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                        const std::vector<BYTE>& payload)
{
    return Frame(0xA1, byPreset, byClass, byItem, byGroup, payload);
}

std::vector<BYTE> Reply::Payload() const
{
    if (bytes.size() < 16)
        return {};
    // Takes everything between the 14-byte header and the check and end bytes without consulting
    // the length field; anything under 16 bytes is not a whole frame, so the result is empty.
    return std::vector<BYTE>(bytes.begin() + 14, bytes.end() - 2);
}

void ReplyHunter::Feed(const BYTE* p, std::size_t n, std::vector<Reply>& replies)
{
    for (std::size_t i = 0; i < n; ++i) {
        const BYTE by = p[i];
        if (!m_bIn) {
            // Counts 0x82 bytes in a row, and only a count of exactly three followed by 0xEE opens
            // a frame; four 0x82 bytes before 0xEE reset the count, so that start is not taken.
            if (by == 0x82) {
                ++m_nCount;
            } else if (by == 0xEE && m_nCount == 3) {
                m_bIn = true;
                m_frame = {0x82, 0x82, 0x82, 0xEE};
                m_nCount = 0;
            } else {
                m_nCount = 0;
            }
            continue;
        }
        m_frame.push_back(by);
        if (m_frame.size() < 14)
            continue;
        // With the header in, a whole frame is nLength + 16 bytes.
        const std::size_t nLength = m_frame[12] | (m_frame[13] << 8);
        // A length over 387 is returned at once as a reply with the problem "length" rather than
        // waiting for bytes that may never come, and hunting restarts at the next byte.
        if (nLength > 387) {
            replies.push_back({m_frame, "length"});
            m_bIn = false;
            continue;
        }
        if (m_frame.size() < nLength + 16)
            continue;
        BYTE byCheck = 0;
        for (std::size_t k = 4; k < m_frame.size() - 2; ++k)
            byCheck ^= m_frame[k];
        std::string strProblem;
        // The end byte is judged before the check byte, so a frame with both wrong reports only
        // "end byte"; a frame with a problem is still returned for the caller to judge.
        if (m_frame.back() != 0xAA)
            strProblem = "end byte";
        else if (m_frame[m_frame.size() - 2] != byCheck)
            strProblem = "check byte";
        replies.push_back({m_frame, strProblem});
        m_bIn = false;
    }
}

TcpLink::TcpLink(std::uint16_t nPort)
{
    if (!CLoopbackGuard::IsAllowed("127.0.0.1"))
        return;
    m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_nSocket >= 0 &&
        connect(m_nSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(m_nSocket);
        m_nSocket = -1;
    }
}

TcpLink::~TcpLink()
{
    if (m_nSocket >= 0)
        close(m_nSocket);
}

bool TcpLink::Send(const std::vector<BYTE>& frame)
{
    // MSG_NOSIGNAL makes a write to a closed peer fail with an error instead of raising SIGPIPE; a
    // partial send counts as failure.
    return m_nSocket >= 0 && send(m_nSocket, frame.data(), frame.size(), MSG_NOSIGNAL) ==
                                 static_cast<ssize_t>(frame.size());
}

int TcpLink::Receive(std::vector<BYTE>& out, double dNominalMs)
{
    if (m_nSocket < 0)
        return -1;
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs)).count();
    pollfd fd{m_nSocket, POLLIN, 0};
    // One millisecond is added so that a scaled wait under 1 ms does not become a zero timeout
    // that returns at once; a timeout or poll error gives 0, which callers read as quiet rather
    // than closed.
    if (poll(&fd, 1, static_cast<int>(ms) + 1) <= 0)
        return 0;
    BYTE buffer[400];
    const ssize_t n = recv(m_nSocket, buffer, sizeof buffer, 0);
    // recv returning 0 means the peer closed; that and errors both give -1.
    if (n <= 0)
        return -1;
    out.insert(out.end(), buffer, buffer + n);
    return static_cast<int>(n);
}

bool HidLink::Send(const std::vector<BYTE>& frame)
{
    // Each report carries up to 64 frame bytes in bytes 1 to 64, with byte 0 left zero and the
    // rest zero-padded, so REPORT_SIZE must be at least 65; a 24-byte request fits one report and
    // a 312-byte frame takes five.
    for (std::size_t i = 0; i < frame.size(); i += 64) {
        BYTE report[IHidDevice::REPORT_SIZE] = {};
        for (std::size_t k = 0; k < 64 && i + k < frame.size(); ++k)
            report[1 + k] = frame[i + k];
        if (m_pDevice->WriteReport(report, IHidDevice::REPORT_SIZE) != IHidDevice::REPORT_SIZE)
            return false;
    }
    return true;
}

int HidLink::Receive(std::vector<BYTE>& out, double dNominalMs)
{
    BYTE report[IHidDevice::REPORT_SIZE];
    const int n = m_pDevice->ReadReport(report, IHidDevice::REPORT_SIZE, dNominalMs);
    if (n <= 0)
        return n;
    ++m_nReports;
    // Every byte after byte 0 is appended, padding included; ReplyHunter skips the zero padding
    // because it lies outside any frame.
    out.insert(out.end(), report + 1, report + IHidDevice::REPORT_SIZE);
    return IHidDevice::REPORT_SIZE - 1;
}

std::vector<Reply> Exchange(Link& link, const std::vector<BYTE>& frame, std::size_t nWanted,
                            double dWaitMs, bool* pbClosed)
{
    // Cleared first, so the caller's flag reflects only this exchange.
    if (pbClosed != nullptr)
        *pbClosed = false;
    std::vector<Reply> replies;
    if (!link.Send(frame)) {
        if (pbClosed != nullptr)
            *pbClosed = true;
        return replies;
    }
    ReplyHunter hunter;
    // Each round either takes bytes or ends the exchange; no answer is longer than 1000 pieces.
    for (int nRound = 0; nRound < 1000 && replies.size() < nWanted; ++nRound) {
        std::vector<BYTE> chunk;
        const int n = link.Receive(chunk, dWaitMs);
        if (n < 0 && pbClosed != nullptr)
            *pbClosed = true;
        // Quiet or closed ends the loop; a frame only partly received by then is dropped along
        // with the hunter.
        if (n <= 0)
            break;
        // One chunk can complete several frames, so more than nWanted replies may come back.
        hunter.Feed(chunk.data(), chunk.size(), replies);
    }
    return replies;
}

} // namespace raw
