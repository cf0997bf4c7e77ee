// curve_sections: for a sweep of filter elements (every kind, family, slope and slope-text
// mode at several frequencies, gains and bandwidths) prints the normalised biquad sections
// and the 241 levels the program computes, for scripts/bench-curves to compare with scipy.
//
// Output, one block per element:
//   case <label> <type> <family> <slope> <freq> <gain> <bandwidth> <mode> <sections>
//   <b0> <b1> <b2> <a1> <a2>          one line per section (a0 = 1)
//   <level 0> ... <level 240>          one line
#include "CurveCase.h"

#include "model/data/FilterResponse.h"

#include <cstdio>

int main()
{
    const std::vector<CurveCase> cases = SweepCases();
    std::vector<FilterSections> sections(cases.size());
    std::vector<CFilter> filters(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CurveCase& c = cases[k];
        ApplyCase(filters[k], c);
        filters[k].DesignSections(sections[k]);
        std::printf("case %s %d %d %d %d %.17g %.17g %d %d\n", CaseLabel(c).c_str(), c.nType,
                    c.nFamily, c.nSlope, c.nFreq, c.dGainDb, c.dBandwidthOct, c.nSlopeTextMode,
                    sections[k].nCount);
        for (int s = 0; s < sections[k].nCount; ++s) {
            const BiquadSection& q = sections[k].sec[s];
            std::printf("%.17g %.17g %.17g %.17g %.17g\n", q.b0, q.b1, q.b2, q.a1, q.a2);
        }
        const double* pLevel = filters[k].GetResponse();
        for (int i = 0; i < FREQ_AXIS_POINTS; ++i)
            std::printf(i == 0 ? "%.17g" : " %.17g", pLevel[i]);
        std::printf("\n");
    }

    return 0;
}
