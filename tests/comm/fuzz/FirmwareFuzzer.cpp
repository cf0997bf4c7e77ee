// libFuzzer target: arbitrary firmware files through the file check and the upgrade's step
// machine (input layout in FirmwareFuzzInput.h). Built only by scripts/fuzz.
//
// An input whose DSP upload runs whole is run once per process: libFuzzer runs inputs of
// its corpus again unchanged (a mutation that changed nothing), and it favours the whole
// uploads, whose end steps nothing else reaches, so in a minute's run each whole input
// ran three to ten times, most of the target's time, for a result that cannot differ. A
// repeat is left out (libFuzzer still counts it as a run; the count is printed at exit).
// The corpus replay test runs every input, whole ones included.
//
// At exit it prints how many inputs of each kind ran and what one cost on average (by the
// clock, inside the target), so that the share of whole DSP uploads in a campaign is known.
#include "FirmwareFuzzInput.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_set>

namespace {

struct KindCount
{
    unsigned long long nRuns = 0;
    double dSeconds = 0;
};

std::array<KindCount, 4> g_counts;
// The whole DSP uploads run so far, by a hash of their bytes, and the repeats left out.
std::unordered_set<std::size_t> g_wholeInputs;
unsigned long long g_nRepeatsLeftOut = 0;

void PrintCounts()
{
    static constexpr const char* NAMES[] = {"refused", "MCU only", "DSP ended early", "DSP whole"};
    unsigned long long nAll = 0;
    for (const KindCount& count : g_counts)
        nAll += count.nRuns;
    if (nAll == 0)
        return;
    for (std::size_t i = 0; i < g_counts.size(); ++i) {
        const KindCount& count = g_counts[i];
        std::fprintf(stderr, "firmware runs: %-16s %12llu (%6.3f%%), %9.1f us each\n", NAMES[i],
                     count.nRuns, 100.0 * static_cast<double>(count.nRuns) / nAll,
                     count.nRuns == 0 ? 0.0 : 1e6 * count.dSeconds / count.nRuns);
    }
    std::fprintf(stderr, "firmware runs: %llu repeats of whole DSP uploads left out\n",
                 g_nRepeatsLeftOut);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (fuzz::RunsWholeDspUpload(pData, nSize) &&
        !g_wholeInputs
             .insert(std::hash<std::string_view>()(
                 std::string_view(reinterpret_cast<const char*>(pData), nSize)))
             .second) {
        ++g_nRepeatsLeftOut;
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    fuzz::FirmwareRunKind eKind = fuzz::FirmwareRunKind::Refused;
    const std::string strFault = fuzz::RunFirmwareInput(pData, nSize, nullptr, &eKind);
    if (!strFault.empty()) {
        std::fprintf(stderr, "firmware file: %s\n", strFault.c_str());
        __builtin_trap();
    }
    KindCount& count = g_counts[static_cast<std::size_t>(eKind)];
    ++count.nRuns;
    count.dSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return 0;
}
