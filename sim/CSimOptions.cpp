/*
 * Turns the simulator's arguments into CSimOptions fields and CSimFaults settings. Parse walks the
 * arguments once: bare flags are set directly, and every other known option takes the next
 * argument as its value, parsed by ParseCount, ParseStepFault or ParseDuration. The first bad or
 * unknown argument stops parsing with a message, and fields already set stay set. Usage holds the
 * help text.
 */
#include "sim/CSimOptions.h"

#include "sim/CSimDevice.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>

namespace {
bool ParseCount(const std::string& str, long nMax, int& nValue)
{
    // Digits only, so signs, spaces and hex are refused, and so is an empty string such as the
    // count in "5:". Nine digits at most keep the value below a billion, which strtol returns
    // without overflow even where long is 32 bits.
    if (str.empty() || str.size() > 9 || str.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long n = std::strtol(str.c_str(), nullptr, 10);
    if (n > nMax)
        return false;
    nValue = static_cast<int>(n);
    return true;
}

// STEP[:N]: a step code 1..255 and optionally a count N >= 1 (without it every frame).
bool ParseStepFault(const std::string& str, CSimFaults::StepFault& fault)
{
    // Without a colon, substr(0, npos) is the whole text, so "7" gives step 7 with count 0 (every
    // frame), while "7:3" gives step 7 with count 3.
    const std::size_t nColon = str.find(':');
    int nStep = 0;
    int nCount = 0;
    if (!ParseCount(str.substr(0, nColon), 255, nStep) || nStep < 1)
        return false;
    if (nColon != std::string::npos &&
        (!ParseCount(str.substr(nColon + 1), 1000000, nCount) || nCount < 1))
        return false;
    // Assigned only after both parts parse, so a refused value leaves the earlier fault in place.
    fault.nStep = nStep;
    fault.nCount = nCount;
    return true;
}

bool ParseDuration(const std::string& str, double& dValue)
{
    // Only digits and dots pass, so signs, exponents and names such as inf are refused before
    // strtod. "." and "1.2.3" pass this test but fail the end check below, because strtod stops
    // early on them.
    if (str.empty() || str.find_first_not_of("0123456789.") != std::string::npos)
        return false;
    char* pEnd = nullptr;
    errno = 0;
    const double d = std::strtod(str.c_str(), &pEnd);
    if (errno != 0 || pEnd != str.c_str() + str.size() || d < 0 || d > 1e9)
        return false;
    dValue = d;
    return true;
}
} // namespace

bool CSimOptions::Parse(const std::vector<std::string>& args, std::string* pstrError)
{
    // Records the message when asked and returns false, so each error path is a single return.
    auto fail = [&](const std::string& strWhat) {
        if (pstrError != nullptr)
            *pstrError = strWhat;
        return false;
    };
    // The maps point into m_faults, so a parsed value lands directly in its fault field; a later
    // repeat of an option overwrites the earlier value.
    CSimFaults& f = m_faults;
    // Options that take a count N >= 1.
    const std::map<std::string, int*> counts = {
        {"--silent-every", &f.m_nSilentEvery},
        {"--nak-every", &f.m_nNakEvery},
        {"--short-length-every", &f.m_nShortLengthEvery},
        {"--long-length-every", &f.m_nLongLengthEvery},
        {"--bad-check-every", &f.m_nBadCheckEvery},
        {"--bad-end-every", &f.m_nBadEndEvery},
        {"--garbage-every", &f.m_nGarbageEvery},
        {"--close-every", &f.m_nCloseEvery},
        {"--split-bytes", &f.m_nSplitBytes},
    };
    // Options that take STEP[:N].
    const std::map<std::string, CSimFaults::StepFault*> steps = {
        {"--nak-step", &f.m_nakStep},
        {"--silent-step", &f.m_silentStep},
        {"--close-step", &f.m_closeStep},
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& strOption = args[i];
        // Help is only recorded; the remaining arguments are still parsed and can still fail.
        if (strOption == "--help" || strOption == "-h") {
            m_bHelp = true;
            continue;
        }
        if (strOption == "--needs-firmware") {
            m_bNeedsFirmware = true;
            continue;
        }
        if (strOption == "--tuned") {
            m_bTuned = true;
            continue;
        }
        if (strOption == "--nak-then-reply") {
            f.m_bNakThenReply = true;
            continue;
        }
        if (strOption == "--silent-applies") {
            f.m_bSilentApplies = true;
            continue;
        }
        // The same as --silent-every 1.
        if (strOption == "--silent") {
            f.m_nSilentEvery = 1;
            continue;
        }
        // Options that take a value but do not write to one count or step field.
        static const char* const s_valued[] = {"--port",     "--log",        "--max-seconds",
                                               "--delay-ms", "--silent-for", "--version"};
        const auto itCount = counts.find(strOption);
        const auto itStep = steps.find(strOption);
        const bool bValued =
            std::find(std::begin(s_valued), std::end(s_valued), strOption) != std::end(s_valued);
        if (itCount == counts.end() && itStep == steps.end() && !bValued)
            return fail("unknown option " + strOption);
        if (i + 1 >= args.size())
            return fail(strOption + " needs a value");
        // The next argument is consumed whatever it looks like, so "--log --silent" names the log
        // file --silent.
        const std::string& strValue = args[++i];
        if (itStep != steps.end()) {
            if (!ParseStepFault(strValue, *itStep->second))
                return fail(strOption +
                            " takes STEP[:N], a step 1..255 and a count of at least "
                            "1, not \"" +
                            strValue + "\"");
        } else if (itCount != counts.end()) {
            // ParseCount stores the value before the zero test, so "0" is written into the field
            // and then refused.
            if (!ParseCount(strValue, 1000000, *itCount->second) || *itCount->second < 1)
                return fail(strOption + " takes a whole number of at least 1, not \"" + strValue +
                            "\"");
        } else if (strOption == "--port") {
            // There is no lower test: 0 is accepted and lets the system choose the port.
            if (!ParseCount(strValue, 65535, m_nPort))
                return fail("--port takes a port number 0..65535, not \"" + strValue + "\"");
        } else if (strOption == "--log") {
            m_strLogPath = strValue;
        } else if (strOption == "--max-seconds") {
            if (!ParseDuration(strValue, m_dMaxSeconds))
                return fail("--max-seconds takes a number of seconds, not \"" + strValue + "\"");
        } else if (strOption == "--delay-ms") {
            if (!ParseDuration(strValue, f.m_dDelayMs))
                return fail("--delay-ms takes a number of milliseconds, not \"" + strValue + "\"");
        } else if (strOption == "--silent-for") {
            double dSeconds = 0;
            // Zero is refused here, unlike --delay-ms and --max-seconds, where 0 means no wait or
            // no limit.
            if (!ParseDuration(strValue, dSeconds) || dSeconds <= 0)
                return fail("--silent-for takes a number of seconds above 0, not \"" + strValue +
                            "\"");
            // Stored in milliseconds, unlike the option itself: 2.5 seconds gives 2500.
            f.m_dSilentForMs = dSeconds * 1000;
        } else if (strOption == "--version") {
            if (strValue.empty() || strValue.size() > CSimDevice::VERSION_SIZE)
                return fail("--version takes a text of 1 to 11 characters");
            m_strVersion = strValue;
        }
    }
    // Help is accepted without a port; otherwise a missing --port leaves the default -1 and fails.
    if (!m_bHelp && m_nPort < 0)
        return fail("--port is required");
    return true;
}

std::string CSimOptions::Usage()
{
    // The std::string around DEFAULT_VERSION makes each + a string concatenation, joining the
    // literals before and after it.
    return "usage: vxm350-sim --port PORT [--log FILE] [--max-seconds N] [options]\n"
           "\n"
           "Imitates the processor on TCP 127.0.0.1:PORT (0: a free port). Prints one line\n"
           "\"vxm350-sim: listening on 127.0.0.1:PORT\" and runs until SIGINT/SIGTERM or N "
           "seconds.\n"
           "\n"
           "  --log FILE              append \"Recv:\" / \"Sent:\" lines of spaced hex, and notes\n"
           "  --max-seconds N         stop after N seconds\n"
           "  --version TEXT          version text of item 4 (default " +
           std::string(CSimDevice::DEFAULT_VERSION) +
           ")\n"
           "  --tuned                 start from the demo tuning instead of the factory\n"
           "                          settings (named AUX/S-PDIF tuning, three stored presets)\n"
           "  --needs-firmware        answer every read but the handshake with empty data\n"
           "  --silent                accept connections and answer no frame at all\n"
           "  --silent-for N          the same for the first N seconds, then answer as usual\n"
           "\n"
           "Faults; N counts well-formed frames received (1: every frame):\n"
           "  --nak-every N           refuse every Nth frame (NAK; the frame is not applied)\n"
           "  --nak-then-reply        after each refusal also send the real answer\n"
           "  --silent-every N        do not answer every Nth frame\n"
           "  --silent-applies        apply those frames all the same (the answer is lost)\n"
           "  --bad-check-every N     wrong check byte\n"
           "  --bad-end-every N       wrong end byte (55 instead of AA)\n"
           "  --short-length-every N  length field one short of the payload\n"
           "  --long-length-every N   length field 388, more than any frame holds\n"
           "  --garbage-every N       noise before the preamble\n"
           "  --close-every N         close the link halfway through the answer\n"
           "  --split-bytes K         send answers in pieces of at most K bytes\n"
           "  --delay-ms MS           wait MS milliseconds before each answer\n"
           "\n"
           "Faults aimed at one firmware-upgrade step (a class-9 write with the step in byte\n"
           "8): the first N frames of that step, every one of them without N:\n"
           "  --nak-step STEP[:N]     refuse them (NAK; not applied)\n"
           "  --silent-step STEP[:N]  do not answer them\n"
           "  --close-step STEP[:N]   close the link halfway through their answers\n"
           "\n"
           "All durations are multiplied by VXM350_TIME_SCALE when it is set.\n";
}
