// The one way tests wait: WaitFor polls a condition until it holds or a nominal time on the
// program's scaled clock has run out, and says which; every call is asserted,
//     ASSERT_TRUE(WaitFor([&] { return recorder.Count(WM_LINK_LOST) > 0; }, 5000));
// so a condition that never comes true fails the test instead of passing it unchecked.
// KeepRunning lets a nominal time pass (to show that nothing more happens in it).
//
// Between two looks both run the wait pump: the widget test main installs one that
// delivers Qt's events and timers; without it they sleep briefly.
#pragma once

#include "platform/CTiming.h"

#include <chrono>
#include <functional>
#include <thread>

namespace test_wait {

// A nominal wait is scaled like the program's own waits, plus a fixed allowance for a
// loaded machine (a sanitizer build, several test binaries at once) that only a failing
// wait ever uses up.
inline constexpr std::chrono::seconds ALLOWANCE{5};

inline void (*g_pfnPump)() = nullptr;

inline void PumpOnce()
{
    if (g_pfnPump != nullptr)
        g_pfnPump();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

} // namespace test_wait

// Installs the function that runs between two looks (the widget test main's event pump).
inline void SetWaitPump(void (*pfnPump)())
{
    test_wait::g_pfnPump = pfnPump;
}

// True as soon as condition() holds; false when it still does not after the bound.
[[nodiscard]] inline bool WaitFor(const std::function<bool()>& condition, double dNominalMs)
{
    const auto deadline =
        std::chrono::steady_clock::now() + CTiming::Scaled(dNominalMs) + test_wait::ALLOWANCE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        test_wait::PumpOnce();
    }
    return true;
}

// Runs the pump for a nominal time (scaled, without the allowance).
inline void KeepRunning(double dNominalMs)
{
    const auto end = std::chrono::steady_clock::now() + CTiming::Scaled(dNominalMs);
    do
        test_wait::PumpOnce();
    while (std::chrono::steady_clock::now() < end);
}
