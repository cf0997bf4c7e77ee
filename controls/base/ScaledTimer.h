// Interval of a widget timer from a nominal duration: the program's own periods (400 ms,
// 100 ms ...) pass through the global time scale, as every wait does, so that tests run
// them fast.
#pragma once

#include "platform/CTiming.h"

#include <algorithm>
#include <chrono>

inline int ScaledTimerMs(double dNominalMs)
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
    return std::max<int>(1, static_cast<int>(ms.count()));
}
