/*
 * Keeps one process-wide time scale and applies it to nominal waits and elapsed readings. The
 * environment is read once, on the first Scale() call, unless SetScale has already used up the
 * same once flag.
 */
#include "platform/CTiming.h"

#include "platform/CEvent.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {
std::atomic<double>& ScaleSlot()
{
    static std::atomic<double> s_dScale{1.0};
    return s_dScale;
}
std::once_flag g_envOnce;
} // namespace

double CTiming::ScaleFromEnvironment()
{
    const char* pszScale = std::getenv("VXM350_TIME_SCALE");
    if (pszScale == nullptr)
        return 1.0;
    char* pEnd = nullptr;
    const double d = std::strtod(pszScale, &pEnd);
    // Accepted only when strtod read a number in (0, 100]; text after it is ignored, so "0.5x"
    // gives 0.5, while "abc" or "0" gives 1.0.
    return (pEnd != pszScale && d > 0.0 && d <= 100.0) ? d : 1.0;
}

void CTiming::SetScale(double dScale)
{
    // Uses up the once flag so that a later Scale() never replaces this value with the
    // environment's.
    std::call_once(g_envOnce, [] {});
    if (dScale > 0.0)
        ScaleSlot().store(dScale);
}

double CTiming::Scale()
{
    std::call_once(g_envOnce, [] { ScaleSlot().store(ScaleFromEnvironment()); });
    return ScaleSlot().load();
}

std::chrono::nanoseconds CTiming::Scaled(double dNominalMs)
{
    if (dNominalMs <= 0.0)
        return std::chrono::nanoseconds(0);
    // At scale 0.01, 5000 nominal ms become 5000 * 0.01 * 1e6 = 50,000,000 ns, that is 50 ms.
    return std::chrono::nanoseconds(static_cast<std::int64_t>(dNominalMs * Scale() * 1e6));
}

std::int64_t CTiming::PerfCounter()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t CTiming::PerfFrequency()
{
    return 1'000'000'000;
}

double CTiming::ElapsedNominalMs(std::int64_t nStartCounter)
{
    const double dRealMs = static_cast<double>(PerfCounter() - nStartCounter) / 1e6;
    return dRealMs / Scale();
}

bool CTiming::Sleep(double dNominalMs, const CEvent* pQuit)
{
    if (pQuit == nullptr) {
        std::this_thread::sleep_for(Scaled(dNominalMs));
        return true;
    }
    return !pQuit->Wait(dNominalMs);
}
