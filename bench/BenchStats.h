#pragma once
// Figures the benchmarks print: milliseconds of the steady clock, and a run's summary.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

using Clock = std::chrono::steady_clock;

inline double Ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Stats
{
    double dMedian = 0, dP99 = 0, dMin = 0, dMax = 0;
};

// Median and 99th percentile as the values at those ranks of the sorted run; all zero
// for an empty run.
inline Stats Summarise(std::vector<double> values)
{
    Stats s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        const auto n = static_cast<std::size_t>(q * static_cast<double>(values.size()));
        return values[std::min(values.size() - 1, n)];
    };
    s.dMedian = at(0.5);
    s.dP99 = at(0.99);
    s.dMin = values.front();
    s.dMax = values.back();
    return s;
}
