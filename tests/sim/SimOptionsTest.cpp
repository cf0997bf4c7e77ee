// The vxm350-sim command line.
#include "sim/CSimOptions.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

// Splits on whitespace with stream extraction, so each test string becomes the token list that
// Parse receives. An empty string gives an empty vector, and no single token can contain a space.
std::vector<std::string> Split(const std::string& str)
{
    std::istringstream in(str);
    std::vector<std::string> args;
    for (std::string strArg; in >> strArg;)
        args.push_back(strArg);
    return args;
}

// A single Parse call sets every option, so a value stored in the wrong field fails exactly one
// expectation. The second and third parses then check the defaults and the two silent switches.
TEST(SimOptionsTest, ParsesEveryOption)
{
    CSimOptions options;
    std::string strError;
    // Parse writes its refusal reason through the pointer, and streaming strError into the
    // assertion shows why a parse failed.
    ASSERT_TRUE(options.Parse(
        Split("--port 18899 --log /tmp/sim.log --max-seconds 2.5 --version RDKZ-DV2.00 "
              "--needs-firmware --nak-every 3 --nak-then-reply --silent-every 4 --silent-applies "
              "--bad-check-every 5 --bad-end-every 6 --short-length-every 7 "
              "--long-length-every 8 --garbage-every 9 --close-every 10 --split-bytes 3 "
              "--delay-ms 250 --tuned --nak-step 59:1 --silent-step 57 --close-step 58:2"),
        &strError))
        << strError;
    EXPECT_EQ(options.m_nPort, 18899);
    EXPECT_EQ(options.m_strLogPath, "/tmp/sim.log");
    EXPECT_EQ(options.m_dMaxSeconds, 2.5);
    EXPECT_EQ(options.m_strVersion, "RDKZ-DV2.00");
    EXPECT_TRUE(options.m_bNeedsFirmware);
    EXPECT_TRUE(options.m_bTuned);
    const CSimFaults& f = options.m_faults;
    EXPECT_EQ(f.m_nNakEvery, 3);
    EXPECT_TRUE(f.m_bNakThenReply);
    EXPECT_EQ(f.m_nSilentEvery, 4);
    EXPECT_TRUE(f.m_bSilentApplies);
    EXPECT_EQ(f.m_nBadCheckEvery, 5);
    EXPECT_EQ(f.m_nBadEndEvery, 6);
    EXPECT_EQ(f.m_nShortLengthEvery, 7);
    EXPECT_EQ(f.m_nLongLengthEvery, 8);
    EXPECT_EQ(f.m_nGarbageEvery, 9);
    EXPECT_EQ(f.m_nCloseEvery, 10);
    EXPECT_EQ(f.m_nSplitBytes, 3);
    EXPECT_EQ(f.m_dDelayMs, 250);
    EXPECT_EQ(f.m_nakStep.nStep, 59);
    EXPECT_EQ(f.m_nakStep.nCount, 1);
    EXPECT_EQ(f.m_silentStep.nStep, 57);
    // When --silent-step is given without a ":count" part, nCount stays 0. The message reads this
    // as every frame of that step; 59:1 and 58:2 show the count taken from after the colon.
    EXPECT_EQ(f.m_silentStep.nCount, 0) << "every frame of the step";
    EXPECT_EQ(f.m_closeStep.nStep, 58);
    EXPECT_EQ(f.m_closeStep.nCount, 2);

    CSimOptions plain;
    // Only --port is given here, so every other field keeps its default: zero counts and
    // durations, and unset flags.
    ASSERT_TRUE(plain.Parse(Split("--port 0"), &strError));
    EXPECT_EQ(plain.m_nPort, 0);
    EXPECT_EQ(plain.m_dMaxSeconds, 0);
    EXPECT_EQ(plain.m_faults.m_nNakEvery, 0);
    EXPECT_FALSE(plain.m_bNeedsFirmware);
    EXPECT_FALSE(plain.m_bTuned);
    EXPECT_EQ(plain.m_faults.m_nSilentEvery, 0);
    EXPECT_EQ(plain.m_faults.m_dSilentForMs, 0);

    // The two silent modes: for good, and for a while.
    CSimOptions silent;
    ASSERT_TRUE(silent.Parse(Split("--port 0 --silent --silent-for 12.5"), &strError)) << strError;
    // --silent on its own is stored as a silent period of 1, which the message reads as no frame
    // being answered.
    EXPECT_EQ(silent.m_faults.m_nSilentEvery, 1) << "not one frame answered";
    // --silent-for is given in seconds but stored in milliseconds, so 12.5 becomes 12500.
    EXPECT_EQ(silent.m_faults.m_dSilentForMs, 12500);
}

// Each case must fail, and its error must start with the expected text. rfind(prefix, 0) returns 0
// only for a match at the start, so the rest of the message is free to vary.
TEST(SimOptionsTest, RefusesBadCommandLines)
{
    // A missing --port is reported even when the other options are valid, as the "--log x" case
    // shows. Trailing text such as 80x, an exponent such as 1e3, a count of 0, a step of 0 or 256,
    // and a step:count with either side missing or a count of 0 are all refused.
    struct Case
    {
        const char* pszArgs;
        const char* pszError;
    } cases[] = {
        {"", "--port is required"},
        {"--log x", "--port is required"},
        {"--port", "--port needs a value"},
        {"--port 65536", "--port takes"},
        {"--port -1", "--port takes"},
        {"--port 80x", "--port takes"},
        {"--port 1 --nak-every 0", "--nak-every takes"},
        {"--port 1 --split-bytes x", "--split-bytes takes"},
        {"--port 1 --delay-ms -5", "--delay-ms takes"},
        {"--port 1 --max-seconds 1e3", "--max-seconds takes"},
        {"--port 1 --version RDKZ-DV1.000", "--version takes"},
        {"--port 1 --nak-step 0", "--nak-step takes"},
        {"--port 1 --nak-step 256", "--nak-step takes"},
        {"--port 1 --silent-step 57:0", "--silent-step takes"},
        {"--port 1 --close-step 57:", "--close-step takes"},
        {"--port 1 --close-step :3", "--close-step takes"},
        {"--port 1 --nak-step", "--nak-step needs a value"},
        {"--port 1 --silent-for 0", "--silent-for takes"},
        {"--port 1 --silent-for soon", "--silent-for takes"},
        {"--port 1 --silent-for", "--silent-for needs a value"},
        {"--port 1 --bogus", "unknown option --bogus"},
        {"--port 1 extra", "unknown option extra"},
    };
    for (const Case& c : cases) {
        CSimOptions options;
        std::string strError;
        EXPECT_FALSE(options.Parse(Split(c.pszArgs), &strError)) << c.pszArgs;
        EXPECT_EQ(strError.rfind(c.pszError, 0), 0u) << c.pszArgs << " gave: " << strError;
    }
    CSimOptions help;
    // --help is accepted without --port and with a null error pointer, and it sets m_bHelp.
    EXPECT_TRUE(help.Parse(Split("--help"), nullptr));
    EXPECT_TRUE(help.m_bHelp);
}

} // namespace
