// The clock of a test that keeps a link to the simulator alive and looks at what crosses it.
//
// The program's reply waits are scaled like every other wait: the TCP receive wait of 1 s
// nominal, the serial reply wait of 500 ms, the USB report wait of 2 s. At the suite's scale
// of 0.01 the receive wait is 10 ms, and a thread of a busy machine is often held up longer
// than that: the worker then writes the frame again, as it should, and after a second late
// reply it gives the link up. A test of a link that should stay up and answer every frame
// once runs on this scale at least, so that only a device that really stays silent runs
// into a reply wait.
//
// Measured on eight processors at a load average of 30 to 45 (ctest -j16 beside other
// builds): a loopback round trip between two threads, every 5 ms for 400 s, took more than
// 100 ms 32 times, more than 200 ms 6 times, and at most 634 ms. At this scale the receive
// wait is 500 ms and a link is given up only after two of them on one frame, a second apart.
#pragma once

#include "platform/CTiming.h"

#include <algorithm>

inline constexpr double LIVE_LINK_SCALE = 0.5;

// A test that requires the link to carry nothing but polls for a while: a single reply later
// than the receive wait already makes the worker open the connection again and read the
// device again, as it should. On a machine loaded beyond the measure above (load average 50
// to 60, ctest -j16 beside other builds and test runs) that came in such a test. At this
// scale the receive wait is 2 s.
inline constexpr double QUIET_LINK_SCALE = 2.0;

// Sets the clock's scale to at least dFloor for the object's life and puts the old one back.
class CLiveLinkClock
{
public:
    explicit CLiveLinkClock(double dFloor = LIVE_LINK_SCALE) : m_dSaved(CTiming::Scale())
    {
        CTiming::SetScale(std::max(m_dSaved, dFloor));
    }
    ~CLiveLinkClock() { CTiming::SetScale(m_dSaved); }
    CLiveLinkClock(const CLiveLinkClock&) = delete;
    CLiveLinkClock& operator=(const CLiveLinkClock&) = delete;

private:
    double m_dSaved;
};
