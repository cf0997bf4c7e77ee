// The device session: everything that talks to the processor, without a window. It owns
// the command engine, the USB-HID link, the TCP link (with its reachability thread), the
// worker thread and the model's idle frame source, and posts every message of theirs to
// one message target (the main view's). The main view owns one session and calls the
// operations below from its connect, close and message handlers; tests and the link
// benchmark use it the same way.
//
// Order. The parts are built in this order and torn down in the reverse one:
//   1. the command engine (its messages go to the target)
//   2. the USB link (backend, settings store for the device claims, the view's link host)
//   3. the TCP link, which starts its reachability thread idle
//   4. the worker, on the engine and both links
//   5. the firmware upgrade (its exchanges plugged into the worker)
//   6. the idle source over the root model (none without a model: the worker then queues
//      the status poll when its queue is empty)
// Before the program ends, the view has the session write what the device has not
// acknowledged yet (BeginFlush, GetFlushState), and only then stops the worker.
// Tear-down first ends the worker (from any state: exchanging, waiting for a reply,
// parked), then detaches the upgrade and the idle source, stops the reachability thread and the device
// monitor, and takes the engine's target away, so nothing posts into a target that is
// going. It neither closes the link through the view's host nor releases a USB claim:
// CloseLink does that, and a claim whose process has ended is free anyway.
//
// Threads: everything here runs on the interface thread. The worker reaches the target
// only through posted messages. Link state (which link, open flags) stays program-wide in
// comm/LinkGlobals.h and model/image/ModelGlobals.h, since the pages and dialogs read it.
//
// This header includes nothing of protocol/: the interface sees the links and the
// session's operations, never the frames (the engine and the worker, which hold them, are
// reached through Command() and Worker() by the comm layer and the tests).
#pragma once

#include "comm/CNet_Socket.h"
#include "comm/CUsbLink.h"
#include "comm/IHidBackend.h"
#include "comm/INetProbe.h"
#include "comm/IProgressCtrl.h"
#include "comm/IUsbLinkHost.h"
#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"
#include "platform/ISettingsStore.h"

#include <cstdint>
#include <memory>
#include <string>

class CFirmwareUpgrade;
class CKTV_Data;
class CKTVCommand;
class CLinkWorker;
class CModelIdleSource;

class CDeviceSession
{
public:
    // What the session is built on; every reference must outlive the session.
    struct Parts
    {
        IMessageTarget& target;      // receives every message of the engine, links and worker
        IHidBackend& hidBackend;     // hidapi in the product, the fake backend in tests
        ISettingsStore& settings;    // the USB device claims
        IUsbLinkHost& usbHost;       // the view's side of the USB link
        INetProbe& netProbe;         // local adapters and ping
        CKTV_Data* pModel = nullptr; // the document's root model: the idle frames
    };

    explicit CDeviceSession(const Parts& parts);
    // Ends the worker and the threads of the links; see the file comment.
    ~CDeviceSession();
    CDeviceSession(const CDeviceSession&) = delete;
    CDeviceSession& operator=(const CDeviceSession&) = delete;

    // The parts, for the view's forwarding operations of the same names (RegisterHidNotification,
    // EnumHidDevices, OnDeviceChangeMessage, StartPing ...). The engine and the worker are
    // for the comm layer (the device operations) and tests, which include their headers.
    CKTVCommand& Command() { return *m_pCommand; }
    const CKTVCommand& Command() const { return *m_pCommand; }
    CUsbLink& Usb() { return *m_pUsb; }
    CNet_Socket& Net() { return *m_pNet; }
    CLinkWorker& Worker() { return *m_pWorker; }
    CFirmwareUpgrade& Upgrade() { return *m_pUpgrade; }

    // The transfer window's progress bar (g_pProgress), nullptr while it does not exist.
    void SetProgress(IProgressCtrl* pProgress);

    // Opening a link (the view's connect steps; no message box, no caption):
    // the USB device at this path: opened and claimed, g_nLinkType = LINK_USB.
    bool OpenUsbPath(const std::string& strPath);
    // TCP to g_strDeviceIp:g_nDevicePort when the device is known to answer:
    // g_nLinkType = LINK_NETWORK and g_bNetworkOpen set.
    bool OpenNetwork(const CEvent* pQuit = nullptr);

    // The connect sequence (comm/ConnectReads.h): the handshake reads, with the handshake
    // gate set; after a verified version, the names, system items and blocks.
    void QueueHandshakeReads();
    // bReread: marked as a read again too (the read of a device back after it went away).
    void QueueConnectReads(bool bReread = false);
    // The connect reads again, unnumbered (CDeviceOperations reads the device again).
    void QueueDeviceRereads();

    // The worker (comm/CLinkWorker.h): StartWorker sets the connected flag and starts the
    // exchanges on the open link; StopWorker(1) also clears the flags and arms the
    // reachability timer again. Never with g_csSendQueue held.
    int StartWorker();
    int StopWorker(int bWait);
    void SuspendWorker();
    void ResumeWorker();
    // Makes the worker's thread without starting its exchanges.
    int CreateWorker();
    // A link is open and the worker has been started (the view's m_bConnected).
    bool IsConnected() const;
    // The connected flag cleared by the interface's side of a close (or set by a reconnect
    // that starts the worker itself).
    void SetConnected(bool bConnected);

    // The program's end: what the user changed and the device has not acknowledged
    // (CPendingWrites: the changes the synchronisation step has not queued yet, the send
    // flags, the writes queued and held) is written before the worker stops. BeginFlush
    // lets the worker go on without status polls, and drops the reads queued whose answers
    // a window was to show (a connect's read, a read again: CKTVCommand::DropShownReads), so
    // that the writes behind them, such as the name written back, are not kept from the
    // device by reads nobody will see; a recall under way goes on to its end (its reads load
    // the preset, the volume comes back on behind them); GetFlushState says where that
    // stands:
    //   Writing  the device answers and something is still unacknowledged;
    //   Done     nothing is left: every write has been acknowledged (at once when none
    //            was pending, and during a firmware upgrade, whose frames are no change
    //            of the user's);
    //   Left     something is left that will not be written: no link, the link down or
    //            given up by the worker (WM_LINK_LOST) since BeginFlush, the device away or
    //            back and not yet read (DeviceTakesNoWrites), or FLUSH_BOUND_MS (nominal)
    //            passed since BeginFlush.
    // Both on the interface thread; the caller stops the worker afterwards, as at any close.
    enum class FlushState { Writing, Done, Left };
    static constexpr double FLUSH_BOUND_MS = 3000;
    void BeginFlush();
    FlushState GetFlushState() const;
    // The device takes no write now: it went away (or ended the link) and is not back, or
    // it is back and writes wait until it has been read again.
    bool DeviceTakesNoWrites() const;

    // Closes the session's link: the worker stopped (StopWorker(1)), the queue cleared,
    // then by link type the USB link closed (CUsbLink::CloseUsb, which runs the host's
    // OnUsbClosed and releases the claim) or the TCP connection closed; LINK_NONE after.
    void CloseLink();

private:
    std::unique_ptr<CKTVCommand> m_pCommand;
    std::unique_ptr<CUsbLink> m_pUsb;
    std::unique_ptr<CNet_Socket> m_pNet;
    std::unique_ptr<CLinkWorker> m_pWorker;
    std::unique_ptr<CFirmwareUpgrade> m_pUpgrade;
    std::unique_ptr<CModelIdleSource> m_pIdleSource;
    // BeginFlush has run, when (CTiming::PerfCounter), and the worker's link losses then.
    bool m_bFlushing = false;
    std::int64_t m_nFlushStart = 0;
    long long m_nLossesAtFlush = 0;
};
