// Device frames: one layout in both directions, carried in 65-byte HID reports or whole
// over TCP. All multi-byte fields are little-endian; a frame is L + 16 bytes long.
//
//  offset  size  field
//       0     3  preamble 82 82 82
//       3     1  start byte EE
//       4     1  opcode (FrameOpcode)
//       5     1  device address (g_nDeviceAddress, 1); replies are not compared with it
//       6     1  preset: 0 the current settings, 1..6 a machine preset stored on the device
//       7     1  class (FrameClass)
//       8     1  channel of classes 1-4, system item of class 9 (SystemItem), upgrade step
//       9     1  group: 0..36 in a group write; 77 the whole block (read requests, block
//                replies); 0 in block writes and system frames
//      10     1  link flag: 1 when the output shares a link group (class-4 writes), else 0
//      11     1  reserved, 0
//      12     2  payload length L
//      14     L  payload
//    14+L     1  check byte: XOR of bytes 4 .. 13+L (opcode through the last payload byte)
//    15+L     1  end byte AA
//
// Opcodes (byte 4):
//   A1 write  the PC writes a parameter group, a whole block or a system item
//   A2 read   the PC asks for a block or a system item; 8 zero payload bytes
//   51 ack    the device accepted the frame at the head of the queue
//   52 nak    the device refused it; the PC writes it again
//   53 data   the device returns data
//
// Classes (byte 7) with the bytes a whole block carries: 1 microphone (112), 2 effect (the
// first 96 of its 152 bytes), 3 music input 0..3 (288), 4 output 0..11 (296), 9 system
// items and firmware-upgrade steps.
//
// System items (byte 8 of class 9) and the payload of their write:
//    0  preset name: the first 15 name bytes of the live image (preset 0) or of stored
//       preset p, then 0 (32-byte frame); a read returns the name
//    2  input channel, input configuration, six channel levels
//    3  read only (the idle poll): the reply carries the status and level bytes
//    4  read only: the reply carries the 11-byte firmware version text
//    5  main volume (u16), advanced 1, noise threshold, input EQ off, advanced 2,
//       volume on, form switch
//    6  speaker types of outputs 1..8
//    7  speaker types of outputs 9..12, then four bytes sent back as the device sent them
//    8  option bytes: the device's own, power-up source, A/B input (u16), source code,
//       advanced 3, level, advanced 4
//   52  machine preset selection, 1 byte (17-byte frame)
//   64  mode table of the four preset buttons, 98 bytes (114-byte frame)
//   65  restore the Wi-Fi module's factory settings: 8 zero bytes
//   96  restore the processor's factory settings: 8 zero bytes
//   CC  read only (connect handshake): the device answers one byte 0
// Items 2 and 5..8 carry 8 bytes; every payload is a slice of the system settings
// (model/image/SystemSettings.h).
#pragma once

#include "model/image/FrameRequest.h"
#include "model/image/ModelGlobals.h"
#include "platform/WinTypes.h"

#include <span>
#include <vector>

enum FrameOpcode : BYTE {
    OP_WRITE = 0xA1,
    OP_READ = 0xA2,
    OP_ACK = 0x51,
    OP_NAK = 0x52,
    OP_DATA = 0x53,
};

// The parameter classes and system items (FrameClass, SystemItem) are numbered in
// model/image/FrameRequest.h.

constexpr BYTE FRAME_PREAMBLE_BYTE = 0x82;
constexpr int FRAME_PREAMBLE_COUNT = 3;
constexpr BYTE FRAME_START_BYTE = 0xEE;
constexpr BYTE FRAME_END_BYTE = 0xAA;
constexpr BYTE FRAME_GROUP_BLOCK = 0x77;

// Byte offsets in a frame (FRAME_HEADER_SIZE, 14, is where the payload starts).
constexpr int FRAME_OFS_OPCODE = 4;
constexpr int FRAME_OFS_ADDRESS = 5;
constexpr int FRAME_OFS_PRESET = 6;
constexpr int FRAME_OFS_CLASS = 7;
constexpr int FRAME_OFS_ITEM = 8;
constexpr int FRAME_OFS_GROUP = 9;
constexpr int FRAME_OFS_LINK = 10;
constexpr int FRAME_OFS_LENGTH = 12;
// Header, check byte and end byte.
constexpr int FRAME_OVERHEAD = FRAME_HEADER_SIZE + 2;
constexpr int FRAME_MAX_PAYLOAD = 0xFFFF;
// Length of the zero payload of read requests, the idle poll and the reset items 65 and 96.
constexpr int FRAME_ZERO_PAYLOAD = 8;

// The header bytes 4..11 of a frame.
struct FrameFields
{
    BYTE byOpcode = 0;
    BYTE byAddress = 0;
    BYTE byPreset = 0;
    BYTE byClass = 0;
    BYTE byItem = 0;
    BYTE byGroup = 0;
    BYTE byLink = 0;

    bool operator==(const FrameFields&) const = default;
};

// A whole frame: start bytes, header, payload, check byte, end byte. Empty when the
// payload is longer than the length field can say.
std::vector<BYTE> EncodeFrame(const FrameFields& fields, std::span<const BYTE> payload);

// XOR of bytes 4 .. size-3 of a whole frame (opcode through the last payload byte).
BYTE FrameCheckByte(std::span<const BYTE> frame);
// Stores the check byte and the end byte in the last two bytes of a whole frame (at least
// FRAME_OVERHEAD bytes; a shorter span is left alone).
void FinishFrame(std::span<BYTE> frame);

enum class FrameError {
    None,
    Short,    // fewer bytes than the header, or than its length field announces
    BadStart, // not 82 82 82 EE
    BadEnd,   // the end byte is not AA
    BadCheck, // the check byte does not match
};

struct DecodedFrame
{
    FrameError eError = FrameError::Short;
    FrameFields fields;
    std::span<const BYTE> payload; // inside the decoded bytes
    int nLength = 0;               // L + 16 when the frame is whole
};

// Checks and splits the frame at the start of bytes (bytes after its end are ignored).
DecodedFrame DecodeFrame(std::span<const BYTE> bytes);
