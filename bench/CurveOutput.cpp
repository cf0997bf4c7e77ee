// curve_output: the summed curve of a tuned 33-element output, for scripts/bench-curves'
// side-by-side comparison with a vectorised numpy evaluation of the same sections.
//
// Prints the output's biquad sections and its summed levels:
//   sections <n>
//   <b0> <b1> <b2> <a1> <a2>          n lines, a0 = 1, in element order
//   levels <level 0> ... <level 240>
// then answers each line "<rounds>" on its input with one line
//   <ns per output> <ns per output summed by element levels>
// timing that many recomputations of the whole output from its parameters (every element's
// design and squared magnitude, the product, one logarithm per point, the pixels), and as
// many by the former summation (every element's own levels and pixels, added in dB), in
// turns of a tenth so that both see the same machine. Times are the thread's processor
// time (on a shared machine the wall clock also counts the turns of other processes). An
// empty line or the end of the input ends it.
#include "CurveCase.h"

#include "model/data/FilterResponse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Processor time of this thread in nanoseconds.
double ThreadNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

} // namespace

int main()
{
    CKTVEQ eq;
    TuneOutput(eq);

    int nSections = 0;
    std::string strRows;
    char szRow[256];
    for (int e = 0; e < eq.GetSize(); ++e) {
        FilterSections sections;
        if (eq.GetAt(e)->DesignSections(sections) != ResponseShape::Sections)
            continue;
        for (int k = 0; k < sections.nCount; ++k) {
            const BiquadSection& q = sections.sec[k];
            std::snprintf(szRow, sizeof szRow, "%.17g %.17g %.17g %.17g %.17g\n", q.b0, q.b1, q.b2,
                          q.a1, q.a2);
            strRows += szRow;
            ++nSections;
        }
    }
    std::printf("sections %d\n%s", nSections, strRows.c_str());
    double dLevel[FREQ_AXIS_POINTS];
    eq.SumLevels(dLevel);
    std::printf("levels");
    for (double d : dLevel)
        std::printf(" %.17g", d);
    std::printf("\n");
    std::fflush(stdout);

    float fY[FREQ_AXIS_POINTS];
    double dSink = 0;
    char szLine[64];
    while (std::fgets(szLine, sizeof szLine, stdin) != nullptr) {
        const int nRounds = std::atoi(szLine);
        if (nRounds <= 0)
            break;
        const int nTurn = std::max(1, nRounds / 10);
        double dProductNs = 0, dByLevelsNs = 0;
        for (int nDone = 0; nDone < nRounds; nDone += nTurn) {
            const int n = std::min(nTurn, nRounds - nDone);
            double dStart = ThreadNs();
            for (int r = 0; r < n; ++r) {
                RecomputeOutput(eq);
                dSink += eq.GetCurveF()[0].Y;
            }
            dProductNs += ThreadNs() - dStart;
            dStart = ThreadNs();
            for (int r = 0; r < n; ++r) {
                RecomputeOutputByElementLevels(eq, fY);
                dSink += fY[0];
            }
            dByLevelsNs += ThreadNs() - dStart;
        }
        std::printf("%.1f %.1f\n", dProductNs / nRounds, dByLevelsNs / nRounds);
        std::fflush(stdout);
    }
    return dSink == 12345.0; // keeps the loops from being optimised away
}
