// The command line of vxm350-sim:
//
//   vxm350-sim --port PORT [--log FILE] [--max-seconds N] [device options] [fault options]
//
// See Usage() for every option. Durations are nominal: VXM350_TIME_SCALE multiplies them.
#pragma once

#include "sim/CSimFaults.h"

#include <string>
#include <vector>

class CSimOptions
{
public:
    int m_nPort = -1;         // required; 0 lets the system choose
    std::string m_strLogPath; // empty: no log
    double m_dMaxSeconds = 0; // 0: run until stopped
    std::string m_strVersion; // empty: the device's own
    bool m_bNeedsFirmware = false;
    bool m_bTuned = false; // start from the demo tuning (CSimTuning)
    bool m_bHelp = false;
    CSimFaults m_faults;

    // Parses the arguments after the program name; false with *pstrError on a bad one.
    bool Parse(const std::vector<std::string>& args, std::string* pstrError);

    static std::string Usage();
};
