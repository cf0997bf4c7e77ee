// The worker thread: all traffic with the processor runs here, so that the interface never
// waits for the device. The main view owns one CLinkWorker and forwards its operations of
// these names to it; the view's connection flag m_bConnected lives here. The worker reaches
// the view only through posted messages.
//
// The thread waits on the four events of m_hWorkerEvents (at most 5 s at a time) and acts
// on the first one set, in index order:
//   quit      ends the thread (exit code 100)
//   suspend   parks the thread until ResumeWorker or StopWorker
//   upgrade   one firmware-upgrade exchange (IUpgradeExchanges); reset once the upgrade has
//             finished
//   command   one command exchange, then a 5 ms pause; reset when the device asked for
//             firmware or an upgrade is being cancelled, so that the worker idles until
//             it is stopped
// The events are manual-reset and stay set, so the worker exchanges continuously.
// The thread keeps the normal priority, but asks for short time slices (CThreadLatency), so
// that a busy machine does not stretch its 5 ms pause by the slices of other programs.
//
// One exchange is one frame out and one reply in. When the queue is empty the exchange
// queues the idle frame (the next changed group or the status poll, IIdleFrameSource) and
// writes it at once, so an edit made while the link idles leaves in the next exchange.
// While the device is read again (the head a CSendData::IsReread read) an edit goes before
// the remaining reads as well. While the device is away (the link ended, see below) and
// while writes wait for a device that came back to be read, no change of the model leaves:
// the idle frame is only ever the status poll (CDeviceReturn::MayAddChanges). An
// acknowledgement or data reply removes the head (the command engine does that); a refusal
// leaves it at the head, rewound, to be written again.
//
// USB: the head leaves as 65-byte reports, each with the next 64 frame bytes (a 312-byte
// output block is five reports, the last with 56 frame bytes and 8 zeros); then reports are
// read until the engine completes the reply, a refusal included. No report within 2 s, no
// complete reply within 3 s of the exchange start, a failed write or read: WM_LINK_LOST
// (0, 0) at once. A head with notify-result waits 50 s for both.
//
// TCP: the head leaves whole. A head is written at most twice; the third attempt posts
// WM_LINK_LOST (0, 0) without writing. Receives wait 1 s each; no bytes within that, or a
// connection the device reset or closed: while the device is on a local subnet the link is
// closed, reopened after 2 s and the head written again by the next exchange, otherwise
// WM_LINK_LOST (0, 0). Bytes that keep coming without completing a reply for 4 s: the same,
// with WM_LINK_LOST (0, 2). A refusal is not a silent device: when nothing follows it
// within the receive wait, the exchange ends on the same connection and the next one writes
// the head again (the write count goes on), after dropping whatever the device may have sent
// late meanwhile. A failed send closes, waits 2 s and reconnects. A head with
// notify-result (the Wi-Fi reset) is not read back: after 30 s the busy flag is cleared,
// after 4 s more WM_COMMAND_RESULT (0, 0) is posted and the head removed.
//
// A link that the worker opens again itself (TCP: the reconnect above; USB: a closed handle
// opened again at the next write) may lead to another device, or to the same one restarted:
// the handshake and the version are read first, as at the connect, and every other frame
// waits until the version has passed (CKTVCommand::HoldForHandshake; a firmware upgrade
// excepted); the idle step adds nothing meanwhile.
// The device is back when it went away (a reconnect found none before one found it) or
// ended the link itself (TCP: it closed or reset the connection, or a send failed; USB: the
// handle was closed): it may have restarted with other settings. The worker tells the
// engine's CDeviceReturn what it finds (LinkEnded, DeviceGone, Reopened), which owns the
// state. Once back, every read queued is dropped and the writes wait until the view has read
// the device whole and loaded the read (CKTVCommand::HoldWritesForRead,
// PutReleasedWritesFirst). A reply lost or damaged on a connection the device keeps open is
// no return: what was queued goes on in its order. The link is reported with
// WM_LINK_REOPENED (1 back, 0 not; 0), and the view has the device read again. A device
// that went away has started again: the writes made before count no
// more (CKTVCommand::ForgetWrites), so the failed writes of its outage cannot make a loss of
// the link it is back on once its version has passed. A device that never went away keeps
// its counts: a frame it never answers (or closes the link on) is still a loss.
//
// A link loss does not end the worker: the view's WM_LINK_LOST handler stops it and closes
// the link, and until then the loss may be reported again.
//
// Before the program ends (BeginFlush) the worker goes on writing what the user changed,
// but the idle step queues no status poll: with nothing changed it queues nothing.
//
// Stopping: every wait of the worker (event waits, report and socket waits, pauses) ends
// as soon as the quit event is set, so StopWorker returns promptly from any state, a
// parked worker included. The worker never holds g_csSendQueue across a device wait, and
// StopWorker must not be called with g_csSendQueue held.
#pragma once

#include "comm/CKTVCommand.h"
#include "comm/CNet_Socket.h"
#include "comm/CUsbLink.h"
#include "comm/IIdleFrameSource.h"
#include "comm/IUpgradeExchanges.h"
#include "platform/CEvent.h"
#include "platform/IMessageTarget.h"
#include "platform/WinTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class CLinkWorker
{
public:
    static constexpr int WORKER_EXIT_CODE = 100;

    // Nominal limits in ms.
    static constexpr double EVENT_WAIT_MS = 5000;
    static constexpr double EXCHANGE_PAUSE_MS = 5;
    static constexpr double LINK_DOWN_PAUSE_MS = 50;
    static constexpr double USB_REPORT_WAIT_MS = 2000;
    static constexpr double USB_EXCHANGE_LIMIT_MS = 3000;
    static constexpr double NOTIFY_RESULT_LIMIT_MS = 50000;
    static constexpr double USB_EMPTY_REPORT_PAUSE_MS = 10;
    static constexpr double USB_LOST_PAUSE_MS = 10;
    static constexpr double NET_EXCHANGE_LIMIT_MS = 4000;
    static constexpr double NET_RECONNECT_PAUSE_MS = 2000;
    static constexpr double NOTIFY_RESULT_BUSY_MS = 30000;
    static constexpr double NOTIFY_RESULT_REPORT_MS = 4000;
    static constexpr int NET_MAX_WRITES = 2;

    CLinkWorker(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, IMessageTarget& view);
    // Ends the thread (StopWorker (0)).
    ~CLinkWorker();
    CLinkWorker(const CLinkWorker&) = delete;
    CLinkWorker& operator=(const CLinkWorker&) = delete;

    // The idle step's frames; without a source the idle step queues the status poll.
    void SetIdleFrameSource(IIdleFrameSource* pSource);
    // The firmware upgrade's exchanges; without them the upgrade event only pauses.
    void SetUpgradeExchanges(IUpgradeExchanges* pUpgrade);

    // Clears the firmware request; sets g_bUsbOpen and m_bConnected; creates the worker
    // unless one exists. Returns 1.
    int StartWorker(int nUnused = 1);
    // Resets the four events, starts the thread parked, sets the upgrade event while
    // g_bUpgradeMode is set (else the command event) and resumes it. Returns 1.
    int CreateWorker();
    // Ends the thread (resuming it when parked). With bWait also: the events reset,
    // g_bUsbOpen, m_bConnected and the upgrade step code cleared, and the reachability
    // timer started again; returns 1. Without bWait returns 0 once the thread has ended.
    int StopWorker(int bWait);
    // Releases a parked worker; nothing when it is not parked.
    void ResumeWorker();
    // Parks the worker at its next wait (sets the suspend event).
    void SuspendWorker();
    bool HasWorker() const { return m_pWorkerThread != nullptr; }
    // The program is about to end: from now on the idle step queues the model's changes
    // only, never the status poll (until the next CreateWorker).
    void BeginFlush();
    // WM_LINK_LOST reports posted so far (any thread).
    long long LinkLosses() const { return m_nLinkLosses.load(); }

    // The thread's procedure; returns its exit code.
    int WorkerThreadProc();

    // One exchange over each link, and its two steps; see the file comment.
    int ExchangeUsb();
    int WriteUsb();
    int ReadUsb();
    int ExchangeNetwork();
    int WriteNetwork();
    int ReadNetwork();
    // Hands the link's input report m_HidInReport (n bytes) to the command engine.
    int OnUsbReport(int n);

    // Set by the worker at the top of every loop, cleared when it ends.
    std::atomic<int> m_bWorkerAlive{0};
    // Set at the top of every loop, cleared while the worker is parked.
    std::atomic<int> m_bWorkerRunning{0};
    // A link is open and the worker has been started (the view's m_bConnected).
    std::atomic<int> m_bConnected{0};
    // Exit code of the last thread that ended (0 while none has).
    std::atomic<int> m_nExitCode{0};
    // Command exchanges run since the worker was made (each one ends with the 5 ms pause).
    std::atomic<long long> m_nExchanges{0};
    // The four manual-reset events the thread waits on, by WorkerEvent index. The firmware
    // upgrade's steps set the suspend event from the worker itself.
    CEvent m_hWorkerEvents[WORKER_EVENT_COUNT];

private:
    // What a sliced report wait came to, besides a report (> 0).
    enum ReadResult : int {
        READ_TIMEOUT = 0,
        READ_FAILED = -1,
        READ_STOPPED = -2, // quit, or g_bUsbOpen cleared
    };

    void Park();
    void RunUpgradeExchange();
    void RunCommandExchange();
    // Under g_csSendQueue: when the queue is empty, queues the idle frame (none while the
    // connect reads are to come or frames are held for a version); before a read again, the
    // next edit. False when the queue is still empty.
    bool QueueIdleFrame();
    // The idle step's frame from the source (nullptr: none): its next change, or with
    // nothing changed the status poll, which BeginFlush leaves out.
    std::unique_ptr<CSendData> IdleFrame(IIdleFrameSource* pSource) const;
    int ReadUsbReport(double dLimitMs);
    void PurgeUsbInput();
    // Close, 2 s pause, connect again; the parser forgets the bytes of the old connection.
    // A connection made again is checked (HoldForHandshake) and reported (WM_LINK_REOPENED);
    // a connect that finds no device notes that it went away (CDeviceReturn::DeviceGone).
    void ReconnectNetwork();
    void LinkReopened();
    bool Pause(double dNominalMs) const;
    bool Quitting() const;
    void PostLinkLost(LPARAM lParam);

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    IMessageTarget& m_view;
    std::atomic<IIdleFrameSource*> m_pIdleSource{nullptr};
    std::atomic<IUpgradeExchanges*> m_pUpgrade{nullptr};

    // Performance counter (CTiming::PerfCounter) at the start of the exchange under way;
    // the exchange limits are measured from it. Worker thread only.
    std::int64_t m_liExchangeStart = 0;
    // The last TCP exchange ended on a refusal that nothing followed: an answer that comes
    // late is dropped before the next write. Worker thread only.
    bool m_bLateAnswerPossible = false;
    // BeginFlush: no status poll (cleared before the thread starts).
    std::atomic<bool> m_bFlushing{false};
    std::atomic<long long> m_nLinkLosses{0};

    std::unique_ptr<std::thread> m_pWorkerThread;
    CEvent m_resume{false}; // auto-reset: releases a parked worker
    std::atomic<bool> m_bParked{false};
};
