// Test-side tools for talking to the simulator as a raw client. They are written from the
// description of the wire format, not from the simulator's own codec, so that a mistake in
// one of them shows up as a failing test instead of cancelling out.
#pragma once

#include "HexText.h"
#include "comm/IHidDevice.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace raw {

// A frame: preamble, opcode, address 1, preset, class, item, group, link 0, 0, length,
// payload, XOR of the bytes from the opcode through the payload, end byte AA.
std::vector<BYTE> Frame(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                        const std::vector<BYTE>& payload);
// A read request (A2) with the 8 zero payload bytes every read carries.
std::vector<BYTE> Read(BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup);
std::vector<BYTE> Write(BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                        const std::vector<BYTE>& payload);

// One reply as a client assembles it.
struct Reply
{
    std::vector<BYTE> bytes; // from the first preamble byte to the end byte
    std::string strProblem;  // empty for a good frame: "check byte", "end byte", "length"

    bool Good() const { return strProblem.empty(); }
    BYTE Opcode() const { return bytes[4]; }
    BYTE Preset() const { return bytes[6]; }
    BYTE Class() const { return bytes[7]; }
    BYTE Item() const { return bytes[8]; }
    BYTE Group() const { return bytes[9]; }
    std::size_t Length() const { return bytes[12] | (bytes[13] << 8); }
    std::vector<BYTE> Payload() const;
};

// Reply assembly as the program does it: a frame starts at 0xEE after exactly three 0x82
// bytes; a length field above 387 is given up at once and the hunt resumes after the header;
// check and end byte are verified. Unlike the program it keeps the bytes after a frame.
class ReplyHunter
{
public:
    void Feed(const BYTE* p, std::size_t n, std::vector<Reply>& replies);

private:
    int m_nCount = 0;
    bool m_bIn = false;
    std::vector<BYTE> m_frame;
};

// Something a raw client talks through: whole frames out, chunks of bytes in.
class Link
{
public:
    virtual ~Link() = default;
    virtual bool Send(const std::vector<BYTE>& frame) = 0;
    // Waits at most dNominalMs for bytes: > 0 bytes appended to out, 0 nothing came, -1 the
    // link is closed or failed.
    virtual int Receive(std::vector<BYTE>& out, double dNominalMs) = 0;
};

// TCP to 127.0.0.1 only.
class TcpLink : public Link
{
public:
    explicit TcpLink(std::uint16_t nPort);
    ~TcpLink() override;
    bool IsOpen() const { return m_nSocket >= 0; }
    bool Send(const std::vector<BYTE>& frame) override;
    int Receive(std::vector<BYTE>& out, double dNominalMs) override;

private:
    int m_nSocket = -1;
};

// 65-byte reports: report id 0, then 64 frame bytes (zero-padded); reads return bytes 1..64.
class HidLink : public Link
{
public:
    explicit HidLink(std::unique_ptr<IHidDevice> pDevice) : m_pDevice(std::move(pDevice)) {}
    IHidDevice& Device() { return *m_pDevice; }
    bool Send(const std::vector<BYTE>& frame) override;
    int Receive(std::vector<BYTE>& out, double dNominalMs) override;
    int ReportsRead() const { return m_nReports; }

private:
    std::unique_ptr<IHidDevice> m_pDevice;
    int m_nReports = 0;
};

// Nominal waits: long enough for any answer to arrive under load, and the short wait after
// which a missing answer counts as silence.
constexpr double ANSWER_WAIT_MS = 50000;
constexpr double SILENCE_WAIT_MS = 2000;

// Sends a frame and collects replies (good or not) until nWanted have come, nothing more
// arrives within dWaitMs, or the link closes. *pbClosed tells about the last.
std::vector<Reply> Exchange(Link& link, const std::vector<BYTE>& frame, std::size_t nWanted = 1,
                            double dWaitMs = ANSWER_WAIT_MS, bool* pbClosed = nullptr);

} // namespace raw
