// curve_dump: prints the response of one filter element at the 241 points of the
// frequency axis, one line "<axis frequency> <level in dB>" per point, for comparison
// with an outside reference.
//
//   curve_dump TYPE FAMILY SLOPE FREQ_HZ GAIN_DB BANDWIDTH_OCT [SLOPE_TEXT_MODE]
//
// TYPE 0..4 (peaking, low shelf, high shelf, high-pass, low-pass), FAMILY 0..2
// (Linkwitz-Riley, Butterworth, Bessel), SLOPE 0..8 (6..48 dB/oct, 8 off; a shelf takes
// 0 or 1), FREQ_HZ an integer 0..65535, GAIN_DB and BANDWIDTH_OCT decimals, SLOPE_TEXT_MODE
// 0 or 1 (default 0). A gain of exactly 0 dB leaves a band bypassed (flat).
#include "CurveCase.h"

#include "model/image/FreqTables.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char USAGE[] =
    "usage: curve_dump TYPE FAMILY SLOPE FREQ_HZ GAIN_DB BANDWIDTH_OCT [SLOPE_TEXT_MODE]\n"
    "  TYPE 0..4, FAMILY 0..2, SLOPE 0..8, FREQ_HZ integer 0..65535,\n"
    "  GAIN_DB -10000..10000, BANDWIDTH_OCT 0..1000 (decimals), SLOPE_TEXT_MODE 0 or 1\n";

bool ParseInt(const char* psz, const char* pszName, int nMin, int nMax, int& n)
{
    errno = 0;
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (pEnd == psz || *pEnd != '\0' || errno != 0 || l < nMin || l > nMax) {
        std::fprintf(stderr, "curve_dump: %s must be an integer %d..%d, not \"%s\"\n", pszName,
                     nMin, nMax, psz);
        return false;
    }
    n = static_cast<int>(l);
    return true;
}

bool ParseDouble(const char* psz, const char* pszName, double dMin, double dMax, double& d)
{
    errno = 0;
    char* pEnd = nullptr;
    d = std::strtod(psz, &pEnd);
    if (pEnd == psz || *pEnd != '\0' || errno != 0 || !std::isfinite(d) || d < dMin || d > dMax) {
        std::fprintf(stderr, "curve_dump: %s must be a number %g..%g, not \"%s\"\n", pszName, dMin,
                     dMax, psz);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7 && argc != 8) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    CurveCase c;
    if (!ParseInt(argv[1], "TYPE", 0, 4, c.nType) ||
        !ParseInt(argv[2], "FAMILY", 0, 2, c.nFamily) ||
        !ParseInt(argv[3], "SLOPE", 0, 8, c.nSlope) ||
        !ParseInt(argv[4], "FREQ_HZ", 0, 65535, c.nFreq) ||
        !ParseDouble(argv[5], "GAIN_DB", -10000, 10000, c.dGainDb) ||
        !ParseDouble(argv[6], "BANDWIDTH_OCT", 0, 1000, c.dBandwidthOct) ||
        (argc == 8 && !ParseInt(argv[7], "SLOPE_TEXT_MODE", 0, 1, c.nSlopeTextMode))) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    CFilter filter;
    ApplyCase(filter, c);
    const double* pLevel = filter.GetResponse();
    for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
        std::printf("%.10g %.15g\n", g_dFreqAxis48k[i], pLevel[i]);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
