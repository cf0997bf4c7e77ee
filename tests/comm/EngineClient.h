// A test-side stand-in for the worker's exchange steps and the view's connect handlers: just
// enough to run the connect read sequence against the simulator with the program's own
// frame builders, command queue and command engine.
#pragma once

#include "comm/CKTVCommand.h"
#include "comm/IHidDevice.h"
#include "platform/CMessageRecorder.h"
#include "sim/RawLink.h"

#include <cstdint>
#include <memory>
#include <string>

class CFakeHidBackend;

// Moves the head frame out and reply bytes into the engine.
class IEngineLink
{
public:
    static constexpr int READ_TIMEOUT = -1; // nothing came within the wait
    static constexpr int READ_CLOSED = -2;  // the link closed or failed

    virtual ~IEngineLink() = default;
    // Writes the head frame whole; false when the link is down.
    virtual bool WriteHead(CKTVCommand& engine) = 0;
    // Waits at most dNominalMs for bytes and feeds them to the engine: its result (0 or 1),
    // READ_TIMEOUT or READ_CLOSED.
    virtual int Read(CKTVCommand& engine, double dNominalMs) = 0;
    // Opens the link again after it closed.
    virtual bool Reopen() = 0;
};

// TCP to the simulator on 127.0.0.1: the frame goes out whole, chunks come back as read.
class CTcpEngineLink : public IEngineLink
{
public:
    explicit CTcpEngineLink(std::uint16_t nPort);
    bool IsOpen() const { return m_pLink->IsOpen(); }
    bool WriteHead(CKTVCommand& engine) override;
    int Read(CKTVCommand& engine, double dNominalMs) override;
    bool Reopen() override;

private:
    std::uint16_t m_nPort;
    std::unique_ptr<raw::TcpLink> m_pLink;
};

// A fake HID device: the head goes out as 65-byte reports cut by CSendData::NextReport,
// each input report is handed to the engine whole.
class CHidEngineLink : public IEngineLink
{
public:
    CHidEngineLink(CFakeHidBackend& backend, std::string strPath);
    bool WriteHead(CKTVCommand& engine) override;
    int Read(CKTVCommand& engine, double dNominalMs) override;
    bool Reopen() override;

private:
    CFakeHidBackend& m_backend;
    std::string m_strPath;
    std::unique_ptr<IHidDevice> m_pDevice;
};

class CEngineClient
{
public:
    // Nominal waits: for a reply to begin or go on, and for a further reply after a refusal.
    static constexpr double REPLY_WAIT_MS = 15000;
    static constexpr double AFTER_REFUSAL_WAIT_MS = 5000;

    explicit CEngineClient(IEngineLink& link);
    ~CEngineClient();

    // One exchange as the worker runs it: the head is written, then read until the engine
    // completes a reply. A refusal reads on for a little while, since the answer may follow
    // it; silence ends the exchange and the head is written again by the next one. A link
    // that closed is opened again with the parser reset, as a reconnect does.
    void Exchange();

    // Queues the handshake reads and exchanges (at most nMaxExchanges) while the view's
    // messages call for more: the version starts the system and block reads. Ends when
    // the image has been received and the queue is empty, or when the device asks for
    // firmware or its version is refused. True when the image was received.
    bool RunConnect(int nMaxExchanges = 300);

    CKTVCommand m_engine;
    CMessageRecorder m_view;
    int m_nWrites = 0;
    int m_nTimeouts = 0; // exchanges that ended in silence without a refusal
    int m_nRefusals = 0;
    int m_nReopens = 0;
    bool m_bVersionRefused = false;
    bool m_bImageReceived = false;

private:
    // The view's side: acts on the messages posted since the last call; a verified
    // version queues the connect reads.
    void HandleViewMessages();

    IEngineLink& m_link;
    std::size_t m_nHandled = 0;
};
