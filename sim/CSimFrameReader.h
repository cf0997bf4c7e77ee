// The processor's request parser: takes the bytes of one link as they come (whole TCP
// chunks, or bytes 1..64 of each HID output report) and cuts them into frames.
//
// It hunts for three or more 0x82 bytes followed by 0xEE, so anything between frames
// (the zero padding of HID reports, the firmware-upgrade enter pattern, noise) is skipped.
// Every frame in the stream is returned, also several from one chunk. A frame whose length
// field exceeds MAX_PAYLOAD is given up after its header and the hunt resumes there, so the
// buffer never grows past one frame of at most MAX_PAYLOAD + 16 bytes.
#pragma once

#include "sim/CSimFrame.h"

#include <cstddef>
#include <vector>

class CSimFrameReader
{
public:
    // The longest payload taken: the program's own reply buffer holds 400 bytes from the
    // 0xEE byte, so no frame of the protocol is longer. The longest request (an output
    // block write) carries 296 bytes.
    static constexpr std::size_t MAX_PAYLOAD = 387;

    enum class Status {
        GOOD,      // check and end byte right
        BAD_CHECK, // check byte differs from the XOR of the frame
        BAD_END,   // end byte is not 0xAA
        TOO_LONG   // length field above MAX_PAYLOAD; only the header was read
    };

    struct Result
    {
        Status eStatus = Status::GOOD;
        CSimFrame frame;       // decoded header and payload (payload empty for TOO_LONG)
        std::vector<BYTE> raw; // the frame's bytes as received, preamble included
    };

    // Appends every frame completed by these bytes to results.
    void Feed(const BYTE* p, std::size_t n, std::vector<Result>& results);

    // Forgets a partly received frame.
    void Reset();

private:
    void Collect(BYTE by, std::vector<Result>& results);
    Result Decode(Status eStatus) const;

    int m_nPreambleCount = 0;
    bool m_bInFrame = false;
    std::size_t m_nExpected = 0; // whole frame length once the length field is in
    std::vector<BYTE> m_frame;
};
