// The connect sequence's reads: the handshake (the handshake read and the version read, also
// the first frames on a link the worker opened again), and after the version check the six
// stored preset names, the system items and the blocks of the live settings (four music
// inputs, twelve outputs), numbered for the progress bar, the last one ending the read
// batch. The device session queues them (CDeviceSession).
// The same reads, unnumbered and outside any batch, read the device again while the
// window already shows it; numbered as a batch, they read a device back after it went away.
#pragma once

#include "comm/CKTVCommand.h"

// Frames of the whole sequence: 2 of the handshake, 6 names, 7 system items, 16 blocks.
constexpr int CONNECT_FRAMES = 31;
// Sequence number of the last read (the progress bar's end).
constexpr int CONNECT_LAST_SEQUENCE = 28;

// Sets g_bHandshakePending and queues the handshake reads.
void QueueHandshakeReads(CKTVCommand& engine);
// A link opened again: the handshake reads go first, everything else waits until the
// version has passed (CKTVCommand::HoldForHandshake).
void HoldForHandshake(CKTVCommand& engine);
// Queues the reads that follow a verified version; bReread: marked as a read again
// (CSendData::IsReread) as well, the read of a device back.
void QueueConnectReads(CKTVCommand& engine, bool bReread = false);
// Queues the same reads without progress numbers or batch end, marked as a read again
// (CSendData::IsReread).
void QueueDeviceRereads(CKTVCommand& engine);
