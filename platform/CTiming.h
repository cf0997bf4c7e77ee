// The one place where the program measures and waits for time.
//
// Every duration handed to this module is a nominal one, in the program's own units
// (the 5 ms pause, the 2 s report wait, the 30 s firmware wait ...). The module
// multiplies it by one global time scale, 1.0 in the product. Tests set a small scale
// (VXM350_TIME_SCALE in the environment, or SetScale) so that a 5 s wait takes 50 ms
// while the code under test keeps its real constants.
#pragma once

#include <chrono>
#include <cstdint>

class CEvent;

class CTiming
{
public:
    // Scale factor applied to every nominal duration; must be > 0.
    static void SetScale(double dScale);
    static double Scale();

    // A nominal duration in milliseconds as real time.
    static std::chrono::nanoseconds Scaled(double dNominalMs);

    // Monotonic performance counter in counts of PerfFrequency() per second.
    static std::int64_t PerfCounter();
    static std::int64_t PerfFrequency();

    // Time since a PerfCounter() reading, in nominal milliseconds (real time / scale),
    // so that callers compare it with their nominal limits directly.
    static double ElapsedNominalMs(std::int64_t nStartCounter);

    // Sleeps for a nominal duration. Returns false at once when pQuit is (or becomes) set.
    static bool Sleep(double dNominalMs, const CEvent* pQuit = nullptr);

private:
    static double ScaleFromEnvironment();
};
