// The firmware upgrade: the loaded file's images and the step machine that cuts them into
// upgrade frames, the exchanges that the worker runs for them over USB and over the
// network, and the link side of opening and probing the link for an upgrade. The device
// session owns one and plugs it into its worker (CLinkWorker::SetUpgradeExchanges); the
// interface shows what it reports: statuses through g_pUpgradeStatus, the bar through the
// engine, the endings through posted messages (WM_LINK_LOST, WM_UPGRADE_DONE,
// WM_UPGRADE_LINK_FAILED).
//
// Steps (frames from BuildUpgradeFrame, protocol/FrameBuilders.h; every one but the enter
// message has a non-zero sequence number):
//   255  enter pattern: 48 bytes 43 11 ...; over USB 64 bytes of the pattern are written as
//        reports for 1 s with 5 ms pauses, over TCP as 65-byte reports without pause for
//        4 s; not answered, the message is removed
//   54   leave the application (16 zero bytes); over USB the device restarts: after its
//        acknowledgement 5 s, the claim released and the device opened again (enumerated
//        afresh, so a new path is found too)
//   58   erase the DSP flash (16 zero bytes)
//   59   DSP data: 4-byte little-endian address (0, 44, 88 ...), 44 image bytes; the last
//        frame the remaining bytes, zero-padded
//   55   the first 4 MCU image bytes
//   56   48 MCU image bytes; the last frame the remaining bytes, padded with FF
//   57   the MCU check byte; its acknowledgement ends the upgrade
// Order: DSP only 255 54 58 59.. 57; DSP and MCU 255 54 58 59.. 55 56.. 57; MCU only
// 255 54 55 56.. 57. A step is queued when the queue is empty; the DSP part queues 54, 58
// and its first data frame in one go, and its last data frame with 57 of a DSP-only file.
//
// Writes: step 58 at most 4 times, every other step twice; the next attempt posts
// WM_LINK_LOST (0, 0) and parks the worker.
//
// USB replies (reports whose frame byte 8 is not the step are ignored), limits from the
// exchange start 3, 8, 2, 2, 40, 10, 20 s for steps 54..60: an acknowledgement completes
// the step; a refused 58 is written again; any other refusal, no report within the limit
// or no acknowledgement within it parks the worker (the suspend event) and posts
// WM_LINK_LOST (0, 0). A failed reopen after 54 does the same.
//
// TCP replies (at most 16 bytes at a time), receive time-outs 10, 8, 2, 2, 50, 10, 8 s for
// steps 54..60: an acknowledgement completes the step; a refusal is read past, and when
// nothing follows within the time-out the connection is renewed and the next exchange
// writes the step again; a reset or closed connection: 2 s, then renewed (or, with the
// device unreachable, WM_LINK_LOST (0, 0)). Step 57: a refusal is written again like any
// step, never success; silence or a closed connection within its 2 s, with no refusal
// before, counts as success (the network module may restart without answering):
// CKTVCommand::FinishUpgrade.
//
// No pause follows an exchange: the worker's 5 ms pause belongs to the command exchanges.
// Statuses and the bar are not written while the dialog cancels (g_bUpgradeCancel).
//
// Threads: the file is loaded and the link opened on the interface thread before the
// worker starts; the images and phases are then the worker's until it is stopped. The
// probe's blocking part (ProbeUpgradeLink) runs on the dialog's probe thread while no
// worker runs; what follows a probe (FinishProbe) on the interface thread.
#pragma once

#include "comm/CFirmwareFile.h"
#include "comm/CKTVCommand.h"
#include "comm/CLinkWorker.h"
#include "comm/CNet_Socket.h"
#include "comm/CUsbLink.h"
#include "comm/IStatusText.h"
#include "comm/IUpgradeExchanges.h"
#include "platform/IMessageTarget.h"
#include "platform/WinTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CFirmwareUpgrade : public IUpgradeExchanges
{
public:
    // Nominal limits in ms.
    static constexpr double USB_ENTER_MS = 1000;
    static constexpr double USB_ENTER_PAUSE_MS = 5;
    static constexpr double NET_ENTER_MS = 4000;
    static constexpr double EMPTY_QUEUE_PAUSE_MS = 50;
    static constexpr double NOT_REACHABLE_PAUSE_MS = 100;
    static constexpr double USB_LOST_PAUSE_MS = 10;
    static constexpr double RESTART_WAIT_MS = 5000;
    static constexpr double NET_RESET_PAUSE_MS = 2000;
    static constexpr double NET_SEND_RETRY_PAUSE_MS = 1000;
    static constexpr double NET_ENTER_RETRY_PAUSE_MS = 2000;
    static constexpr int MAX_WRITES = 2;
    static constexpr int MAX_ERASE_WRITES = 4;
    // Connections renewed for one frame whose send failed, before the link counts as lost.
    static constexpr int NET_SEND_RENEWALS = 2;

    // Data bytes of one step-59 frame after its address, and of one step-56 frame.
    static constexpr std::size_t DSP_FRAME_BYTES = 44;
    static constexpr std::size_t MCU_FRAME_BYTES = 48;
    static constexpr std::size_t ENTER_PAYLOAD = 48;
    static constexpr std::size_t ZERO_STEP_PAYLOAD = 16;

    // The reply limits of a step (ms, nominal), over USB and over the network; 0 for a
    // step without one.
    static double UsbReplyLimitMs(int nStep);
    static double NetReplyLimitMs(int nStep);

    CFirmwareUpgrade(CKTVCommand& command, CUsbLink& usb, CNet_Socket& net, CLinkWorker& worker,
                     IMessageTarget& target);
    CFirmwareUpgrade(const CFirmwareUpgrade&) = delete;
    CFirmwareUpgrade& operator=(const CFirmwareUpgrade&) = delete;

    // ---- the file (interface thread, no worker running)

    // Loads the file and resets the step machine: the enter message pending, phases and
    // address at their start, g_bUpgradeFinished cleared, g_bMcuImageLoaded and
    // g_nFirmwareBlockCount (block count + 6) set. A refused file leaves no image, so
    // nothing would be sent.
    CFirmwareFile::Result LoadFirmwareFile(const std::string& strPath);
    CFirmwareFile::Result LoadFirmwareBytes(std::span<const BYTE> file);
    const CFirmwareFile& File() const { return m_file; }
    // The view's bar range: 0..block count.
    int BlockCount() const { return m_file.BlockCount(); }
    BYTE McuCheck() const { return m_file.McuCheck(); }

    // ---- queueing (under g_csSendQueue; the worker's write steps when the queue is empty)

    void QueueNextUpgradeMessages();
    void BuildUpgradeEnterMessage();
    void BuildDspUpgradeMessages();
    void BuildMcuUpgradeMessages();

    // ---- the worker's upgrade exchanges (IUpgradeExchanges) and their steps

    int ExchangeUsbUpgrade() override;
    int ExchangeNetworkUpgrade() override;
    int WriteUsbUpgrade();
    int ReadUsbUpgrade();
    int WriteNetworkUpgrade();
    int ReadNetworkUpgrade();

    // ---- opening the link (interface thread)

    // The USB device at the path, when no running copy claims it: opened, the queue
    // cleared, the worker started in upgrade mode.
    bool OpenUsbForUpgrade(const std::string& strPath);
    // The network, when the device is reachable and a connection opens: likewise.
    bool OpenNetworkForUpgrade();
    // One probe of the link of g_nLinkType (the dialog's probe thread, no worker running):
    // true when it opened. A failed probe with bRetry shows "Connected Usb" (releasing the
    // device's claim) or "Connected NetWork"; the final one (bRetry false) shows nothing.
    // pQuit, when set, ends a connect in progress.
    bool ProbeUpgradeLink(bool bRetry, const CEvent* pQuit = nullptr);
    // What follows a probe, on the interface thread: an opened link gets the queue cleared
    // and the worker started in upgrade mode; after the final failed probe g_bUpgradeMode is
    // cleared, the queue too, and over the network the status "failed" is shown and
    // WM_UPGRADE_LINK_FAILED (0, 0) posted (over USB the view reports it itself).
    void FinishProbe(bool bOpened);

    // Step code of the message being exchanged (0 before the first).
    int CurrentStep() const { return m_nUpgradeStep; }

private:
    enum ReadResult : int {
        READ_TIMEOUT = 0,
        READ_FAILED = -1,
        READ_STOPPED = -2, // quit, or g_bUsbOpen cleared
    };

    // Clears the queue, sets g_bUpgradeMode and starts the worker (on its upgrade event).
    void StartUpgradeWorker();
    void ResetSteps();
    void QueueStep(int nStep, std::span<const BYTE> payload);
    // Under g_csSendQueue: fills an empty queue, then counts the head's attempt. The head's
    // step, or 0 when there is none or it may not be written again (the link is then
    // reported lost once and the worker parked).
    int TakeHeadForWrite(std::vector<BYTE>& frame);
    int WriteUsbEnterPattern();
    int SendNetworkEnterPattern();
    int SendNetworkFrame(const std::vector<BYTE>& frame);
    int ReadUsbReport(double dLimitMs);
    int RestartAfterApply();
    // Closes, and connects again when the device is reachable (the parser forgets the old
    // connection's bytes); false when it could not.
    bool RenewConnection();
    bool HeadRefused() const;
    // Parks the worker and reports the link lost (WM_LINK_LOST (0, 0)).
    void FailStep();
    void PostLinkLost();
    void ShowStatus(UpgradeStatus eStatus) const;
    bool Pause(double dNominalMs) const;
    bool Quitting() const;

    CKTVCommand& m_command;
    CUsbLink& m_usb;
    CNet_Socket& m_net;
    CLinkWorker& m_worker;
    IMessageTarget& m_target;

    CFirmwareFile m_file;
    // Offsets of the next image bytes to queue in m_file's images (the images are queued
    // from the front; what lies before the offset has gone into frames).
    std::size_t m_nDspNext = 0;
    std::size_t m_nMcuNext = 0;
    bool m_bDspImageLoaded = false;
    bool m_bUpgradeEnterPending = false;
    // 0 start, 1 data, 2 end step due, 3 DSP done and MCU follows, 4 done.
    int m_nDspUpgradePhase = 0;
    // 0 start, 1 start step due, 2 data, 3 end step due, 4 done.
    int m_nMcuUpgradePhase = 0;
    int m_nDspAddress = 0;
    BYTE m_byMcuCheck = CFirmwareFile::MCU_CHECK_SEED;
    int m_nSequence = 0;

    // Worker thread.
    int m_nUpgradeStep = 0;
    bool m_bEndRefused = false; // the network refused step 57 once
    std::int64_t m_liExchangeStart = 0;
};
