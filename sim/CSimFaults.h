// Faults the simulator can put into its answers, chosen per run (command line) or by a test.
//
// Counted faults hit every Nth well-formed frame received (N = 1: every frame; 0: never),
// counted over the simulator's whole life, across links and reconnections. Several faults
// may hit one frame; they are applied in the order of the members below.
//
// The silent period answers no frame at all (none is applied) until a nominal time has
// passed since the faults were set (CSimulator::SetFaults, or the simulator's start): a
// processor whose network module accepts the connection while the processor itself stays
// quiet, and then comes to life.
//
// Step faults aim at one firmware-upgrade step (a class-9 write with that step in byte 8):
// they hit the first N frames of the step received (0: every one), counted per step over
// the simulator's life. A frame they hit is treated as by the counted fault of that kind.
//
// The stop fault switches the processor off in the middle of what it is given: from the Nth
// frame of one opcode and preset on (counted from the setting of the faults), no frame is
// answered or applied, whatever it is, until the faults are set again.
#pragma once

#include "platform/WinTypes.h"

#include <vector>

class CSimFaults
{
public:
    struct StepFault
    {
        int nStep = 0;  // the step code; 0: off
        int nCount = 0; // the first N frames of the step; 0: all of them

        // The nSeen-th frame of step byStep (1: the first).
        bool Hits(BYTE byStep, long long nSeen) const
        {
            return nStep != 0 && byStep == nStep && (nCount == 0 || nSeen <= nCount);
        }
    };

    // The processor stops at the nCount-th frame with this opcode and preset byte (0: off).
    struct StopFault
    {
        BYTE byOpcode = 0;
        BYTE byPreset = 0;
        int nCount = 0;

        bool Aims(BYTE byRequestOpcode, BYTE byRequestPreset) const
        {
            return nCount > 0 && byRequestOpcode == byOpcode && byRequestPreset == byPreset;
        }
    };

    int m_nSilentEvery = 0;        // no answer at all; the frame is not applied
    bool m_bSilentApplies = false; // such a frame is applied all the same: its answer is lost
                                   // on the way back
    double m_dSilentForMs = 0;     // no answer at all within this nominal time of the setting
    int m_nNakEvery = 0;           // a NAK instead of the answer; the frame is not applied
    bool m_bNakThenReply = false;  // after each such NAK also the real answer (frame applied)
    int m_nShortLengthEvery = 0;   // the length field is one less than the payload (an empty
                                   // payload gets one extra byte its length does not count)
    int m_nLongLengthEvery = 0;    // the length field says LONG_LENGTH, more than any frame
    int m_nBadCheckEvery = 0;      // the check byte is inverted
    int m_nBadEndEvery = 0;        // the end byte is BAD_END instead of 0xAA
    int m_nGarbageEvery = 0;       // Garbage() is sent before the preamble
    int m_nCloseEvery = 0;         // the first half of the answer, then the link is closed
    int m_nSplitBytes = 0;  // answers go out in pieces of at most this many bytes (0: whole):
                            // over TCP as separate writes; over USB a report boundary
                            // falls after the first piece of each frame
    double m_dDelayMs = 0;  // nominal wait before each answer
    StepFault m_silentStep; // no answer, not applied
    StepFault m_nakStep;    // a NAK, not applied
    StepFault m_closeStep;  // the first half of the answer, then the link is closed
    StopFault m_stopAt;     // from its frame on, nothing is answered or applied

    // One more than a 400-byte reply buffer can take after the 13 bytes from 0xEE on.
    static constexpr WORD LONG_LENGTH = 388;
    static constexpr BYTE BAD_END = 0x55;
    // Nominal pause between the pieces of a split answer, and between the frames of one
    // answer (a NAK and the reply that follows it), so that a reader sees them apart.
    static constexpr double PIECE_PAUSE_MS = 2;

    static bool Hits(int nEvery, long long nFrame) { return nEvery > 0 && nFrame % nEvery == 0; }

    // Noise with traps in it: two 0x82 then 0xEE, and four 0x82 then 0xEE (neither starts a
    // frame), ending in bytes that cannot join the real preamble.
    static const std::vector<BYTE>& Garbage()
    {
        static const std::vector<BYTE> s_garbage = {0x55, 0x82, 0x82, 0xEE, 0x00, 0x82,
                                                    0x82, 0x82, 0x82, 0xEE, 0x13, 0xAA};
        return s_garbage;
    }
};
