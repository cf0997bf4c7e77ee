// The frames the PC sends, built from the parameter image and the system settings (frame
// layout in protocol/FrameCodec.h). Every builder returns a new message that holds its own
// frame buffer, with every flag at its initial value; the caller sets flags and appends
// it to the command queue. A request the device has no frame for (an address outside the
// image, a preset image or effect record that does not exist, a system item without a
// written payload) returns nullptr.
//
// Every builder holds g_csSendQueue while it reads the image and the settings; a caller
// that appends the message holds it across the build and the append.
//
// Device address byte: g_nDeviceAddress in every frame, 1 in the firmware-upgrade frames.
#pragma once

#include "model/image/FrameRequest.h"
#include "platform/WinTypes.h"
#include "protocol/CSendData.h"

#include <memory>
#include <span>

// Write of one 8-byte parameter group of the live image (opcode A1, preset 0): class 1
// (microphone), 2 (effect; the channel byte is sent as given), 3 (music input 0..3) or 4
// (output 0..11). The link flag of an output is IsOutputLinked(channel) for the band
// groups 0..30, the crossover (32) and mix levels 1-8 (33); 0 for the main group (31)
// and the groups above 33, and for every other class.
// Class CLASS_POLL (7) builds the idle status poll instead: a read of system item 3
// (opcode A2, class 9) with 8 zero bytes.
[[nodiscard]] std::unique_ptr<CSendData> BuildGroupWriteFrame(int nClass, int nChannel, int nGroup);

// Write of a whole block to the device's preset nPreset (opcode A1, group 0; link flag as
// IsOutputLinked for class 4). The bytes come from the live image when bLive is set,
// else from stored preset image nPreset (1..6); a class-2 block that is neither live nor
// bPresetEffect comes from effect preset record nPreset (21..40). The effect block sends
// its first 96 bytes. A live write of output 0 carries the tuning-lock marks without
// changing the image: while g_bDeviceLocked, '!' at payload byte 288 and the lock
// password (zero-padded) at 290..295; else while g_bUnlockPending, ' ' at 288. A live
// music or output block write sets g_bModelChanged.
[[nodiscard]] std::unique_ptr<CSendData> BuildBlockWriteFrame(int nPreset, int nClass, int nChannel,
                                                              int bLive, int bPresetEffect);

// Read request of a whole block (opcode A2, 8 zero bytes). Group 77 (whole block), except
// a recall (bRecall) of a stored preset (nPreset not 0), which asks with group 0 so that
// the reply goes into the live image; a stored read (bRecall clear, bStored set) of
// preset p keeps group 77 and the reply goes into preset image p.
[[nodiscard]] std::unique_ptr<CSendData> BuildReadFrame(int nPreset, int nClass, int nChannel,
                                                        int bRecall, int bStored);

// Read request of a system item (opcode A2, class 9, 8 zero bytes).
[[nodiscard]] std::unique_ptr<CSendData> BuildSystemReadFrame(int nItem, int nPreset);

// Write of a system item (opcode A1, class 9): items 0, 2, 5, 6, 7, 8, 52, 64, 65 and 96.
// Item 0 names preset nPreset (0 the live image, 1..6 a stored preset).
[[nodiscard]] std::unique_ptr<CSendData> BuildSystemWriteFrame(int nItem, int nPreset);

// The frame a request of the model names (model/image/FrameRequest.h), built by the
// builder of its kind; nullptr for an empty request or one the builder has no frame for.
// The idle source and the pages build right after the writer or the synchronisation step,
// under the same hold of g_csSendQueue, so the frame carries the image as it was written.
[[nodiscard]] std::unique_ptr<CSendData> BuildFrame(const FrameRequest& request);

// A firmware-upgrade frame: write (A1), address 1, preset 0, class 9, the step code in
// byte 8 (UpgradeStep, comm/LinkGlobals.h; 255 the enter pattern), group 0, link flag 0,
// and the step's payload, whose length makes the frame's: 48 bytes (the enter pattern,
// steps 56 and 59) a 64-byte frame, 16 bytes (54, 58) 32, 4 bytes (55) 20 and 1 byte (57)
// 17. The message carries the step code (SetCommand), so that the command exchanges leave
// it alone; its sequence number is the caller's. Reads nothing of the image. nullptr for
// a step that does not fit the byte.
[[nodiscard]] std::unique_ptr<CSendData> BuildUpgradeFrame(int nStep,
                                                           std::span<const BYTE> payload);
