/*
 * Checks CLoopbackGuard, whose on/off switch is process-wide: while on, only the 127.x.x.x
 * addresses in the cases pass, and a refusal fills the error text; while off, any address passes.
 * ParseIPv4 accepts only four decimal parts from 0 to 255, with nothing before or after.
 */
#include "platform/CLoopbackGuard.h"

#include <gtest/gtest.h>

namespace {

TEST(LoopbackGuardTest, RefusesEverythingOutsideLoopbackWhileOn)
{
    // The switch outlives each test, so every test sets it before checking rather than relying on
    // the order tests run in.
    CLoopbackGuard::SetEnabled(true);
    struct Case
    {
        const char* pszAddress;
        bool bAllowed;
    } cases[] = {
        {"127.0.0.1", true},      {"127.255.255.254", true},
        {"10.10.100.254", false}, {"192.168.1.1", false},
        {"0.0.0.0", false},       {"8.8.8.8", false},
        {"128.0.0.1", false},     {"localhost", false},
        {"127.0.0.1 ", false},    {"", false},
    };
    for (const Case& c : cases) {
        std::string strError;
        EXPECT_EQ(CLoopbackGuard::IsAllowed(c.pszAddress, &strError), c.bAllowed) << c.pszAddress;
        // The error text stays empty exactly when the address is allowed, so both checks must
        // agree with bAllowed.
        EXPECT_EQ(strError.empty(), c.bAllowed) << c.pszAddress;
    }
    std::string strError;
    // The integer form keeps the first dotted part in the top byte, as the ParseIPv4 table pairs
    // it, and the refusal spells the address back in dotted form.
    EXPECT_FALSE(CLoopbackGuard::IsAllowed(std::uint32_t{0x0A0A64FE}, &strError));
    EXPECT_NE(strError.find("10.10.100.254"), std::string::npos);
}

TEST(LoopbackGuardTest, AllowsAnyAddressWhenOff)
{
    CLoopbackGuard::SetEnabled(false);
    EXPECT_TRUE(CLoopbackGuard::IsAllowed("10.10.100.254"));
    // Switched back on so that tests after this one run with the guard active.
    CLoopbackGuard::SetEnabled(true);
    EXPECT_FALSE(CLoopbackGuard::IsAllowed("10.10.100.254"));
}

TEST(LoopbackGuardTest, ParsesOnlyStrictDottedQuads)
{
    struct Case
    {
        const char* psz;
        bool bValid;
        std::uint32_t nAddress;
    } cases[] = {
        {"10.10.100.254", true, 0x0A0A64FE},
        {"0.0.0.0", true, 0},
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.4.5", false, 0},
        {"01234.1.1.1", false, 0},
        {"1..2.3", false, 0},
        {"-1.2.3.4", false, 0},
        {"1.2.3.4;rm", false, 0},
        {"a.b.c.d", false, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t n = 0;
        EXPECT_EQ(CLoopbackGuard::ParseIPv4(c.psz, n), c.bValid) << c.psz;
        // A failed parse leaves n unchecked, since nothing promises its value then.
        if (c.bValid) {
            EXPECT_EQ(n, c.nAddress) << c.psz;
        }
    }
}

} // namespace
