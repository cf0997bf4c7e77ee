// One frame waiting in the command queue, with the flags that steer its progress report
// and its resending. The frame builders (protocol/FrameBuilders.h) create it; the queue owns
// it from the append until the device has answered it or the queue is cleared.
//
// Over USB a frame leaves as 65-byte HID output reports: byte 0 is the report id 0,
// bytes 1..64 carry the next 64 frame bytes, the last report is padded with zeros. A
// 24-byte write is one report; a 312-byte output block write is four full reports and a
// fifth with 56 frame bytes.
#pragma once

#include "platform/WinTypes.h"

#include <span>
#include <utility>
#include <vector>

constexpr int HID_REPORT_SIZE = 65;
constexpr int HID_REPORT_PAYLOAD = HID_REPORT_SIZE - 1;

class CSendData
{
public:
    CSendData() = default;
    explicit CSendData(std::vector<BYTE> frame) : m_byData(std::move(frame)) {}

    // The frame; its length is the frame length.
    void SetData(std::vector<BYTE> frame) { m_byData = std::move(frame); }
    const BYTE* GetData() const { return m_byData.data(); }
    int GetSize() const { return static_cast<int>(m_byData.size()); }
    std::span<const BYTE> Frame() const { return m_byData; }
    // The frame's opcode (FrameOpcode; 0 for a frame shorter than its header), and whether
    // it is a frame of that opcode for system item byItem (class 9).
    BYTE Opcode() const;
    bool IsSystemItem(BYTE byOpcode, BYTE byItem) const;
    // A read of a stored preset's block that the device loads into its live settings (a
    // recall, group 0): unlike other reads it changes what the device plays.
    bool IsRecallRead() const;

    // Write attempts made so far (the network write step counts them).
    void SetRetryCount(int nRetry) { m_nRetry = nRetry; }
    int GetRetryCount() const { return m_nRetry; }

    // The frame belongs to a progress batch; its position in the batch (0: no progress).
    void SetProgressFlag(int bProgress) { m_bProgress = bProgress; }
    int GetProgressFlag() const { return m_bProgress; }
    void SetSequence(int nSequence) { m_nSequence = nSequence; }
    int GetSequence() const { return m_nSequence; }

    // Last frame of a read-all or a send-all batch: its reply ends the transfer.
    void SetReadBatchEnd(int bEnd) { m_bReadBatchEnd = bEnd; }
    int IsReadBatchEnd() const { return m_bReadBatchEnd; }
    void SetWriteBatchEnd(int bEnd) { m_bWriteBatchEnd = bEnd; }
    int IsWriteBatchEnd() const { return m_bWriteBatchEnd; }

    // 0 for parameter and system frames, the upgrade step code of firmware-upgrade frames.
    void SetCommand(int nCommand) { m_nCommand = nCommand; }
    int GetCommand() const { return m_nCommand; }

    // Its reply ends the busy state at once instead of moving the progress bar.
    void SetDoneOnAck(int bDone) { m_bDoneOnAck = bDone; }
    int GetDoneOnAck() const { return m_bDoneOnAck; }

    // Its acknowledgement or refusal is reported to the view; the reply may take 50 s.
    void SetNotifyResult(int bNotify) { m_bNotifyResult = bNotify; }
    int GetNotifyResult() const { return m_bNotifyResult; }

    // The device refused the frame.
    void SetResendFlag(int bResend) { m_bResend = bResend; }
    int GetResendFlag() const { return m_bResend; }

    // A read of the device again while the window shows it: its reply leaves alone what
    // the program is about to write, and the user's edits go out before it.
    void SetRereadFlag(int bReread) { m_bReread = bReread; }
    int IsReread() const { return m_bReread; }

    // A frame of a bulk transfer (a preset written or recalled, the stored presets written or
    // read): a device that goes away cuts the transfer, and its frames are dropped.
    void SetTransferFlag(int bTransfer) { m_bTransfer = bTransfer; }
    int IsTransfer() const { return m_bTransfer; }

    // The next report starts again at the first frame byte.
    void Rewind() { m_nCursor = 0; }
    // While frame bytes remain: fills the report with zeros, copies the next (up to) 64
    // frame bytes into report bytes 1..64, advances and returns 1. Otherwise returns 0
    // and leaves the report alone.
    int NextReport(std::span<BYTE, HID_REPORT_SIZE> report);

private:
    bool HasHeader() const;

    std::vector<BYTE> m_byData;
    int m_nRetry = 0;
    int m_bProgress = 0;
    int m_nSequence = 0;
    int m_bReadBatchEnd = 0;
    int m_bWriteBatchEnd = 0;
    int m_nCursor = 0;
    int m_nCommand = 0;
    int m_bDoneOnAck = 0;
    int m_bNotifyResult = 0;
    int m_bResend = 0;
    int m_bReread = 0;
    int m_bTransfer = 0;
};
