// One fuzz input run through a fresh command engine: the libFuzzer target and the replay of
// its seed corpus (an ordinary test) share it.
//
// Input layout:
//   byte 0    setup: bit 0 the handshake is pending; bit 1 an upgrade dialog (bar and status
//             line) is open; bit 2 it is cancelling; bit 3 an MCU image is loaded; bit 4 the
//             transfer window's bar exists
//   byte 1    frames queued before the first feed (low 4 bits)
//   byte 2..  one byte per queued frame: bit 0 a sequence number (its position + 1), bit 1
//             read-batch end, bit 2 write-batch end, bit 3 done on ack, bit 4 notify result,
//             bits 5-7 the upgrade step (0 none, 1..7 steps 54..60)
//   then records, a control byte and its bytes:
//     80 | n    a USB report with the next n bytes (at most 64; the report is zero-padded)
//     00..7B    a TCP chunk of that many bytes
//     7C        the view has handled the level message
//     7D        FinishUpgrade
//     7E        ResetParser
//     7F        ClearQueue, then the setup's frames are queued again
// Input that ends early ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Feeds the input to an engine that starts from the reset images and settings; returns an
// empty string when the engine kept its promises (every feed returned 0 or 1, at most one
// level message pending, the queue never grew, and no feed changed a byte of the images,
// the settings or the status that no data reply's header in the stream addresses, within
// the payload's length), otherwise what went wrong. Memory faults are for the sanitizers to find.
std::string RunKTVCommandInput(const std::uint8_t* pData, std::size_t nSize);

} // namespace fuzz
