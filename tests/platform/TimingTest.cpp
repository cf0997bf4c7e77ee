/*
 * Checks the process-wide scale CTiming applies: nominal milliseconds become shorter real
 * durations, sleeps end early or on a quit event, and elapsed time is read back in nominal units.
 */
#include "platform/CEvent.h"
#include "platform/CTiming.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

class TimingTest : public ::testing::Test
{
protected:
    // The scale is shared by the whole process, so it is saved before each test and put back
    // after, keeping one test's SetScale from reaching the next.
    void SetUp() override { m_dSaved = CTiming::Scale(); }
    void TearDown() override { CTiming::SetScale(m_dSaved); }
    double m_dSaved = 1.0;
};

TEST_F(TimingTest, ScaleShrinksNominalDurations)
{
    CTiming::SetScale(0.01);
    // 5000 nominal ms at 0.01 is 50 real ms.
    EXPECT_EQ(CTiming::Scaled(5000), std::chrono::milliseconds(50));
    EXPECT_EQ(CTiming::Scaled(0), std::chrono::nanoseconds(0));
    // A negative duration comes out as zero, not as a negative wait.
    EXPECT_EQ(CTiming::Scaled(-3), std::chrono::nanoseconds(0));
    CTiming::SetScale(0); // ignored
    EXPECT_DOUBLE_EQ(CTiming::Scale(), 0.01);
}

TEST_F(TimingTest, ASecondsLongSleepTakesMillisecondsAtScale)
{
    CTiming::SetScale(0.001);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(CTiming::Sleep(5000));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // 5000 × 0.001 gives a 5 ms sleep at the least; the upper bound only proves the nominal
    // seconds were not slept.
    EXPECT_GE(elapsed, std::chrono::milliseconds(5));
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

TEST_F(TimingTest, ElapsedIsReportedInNominalUnits)
{
    CTiming::SetScale(0.01);
    const auto nStart = CTiming::PerfCounter();
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // 2000 nominal ms
    const double dElapsed = CTiming::ElapsedNominalMs(nStart);
    // 20 real ms divided by the 0.01 scale is 2000 nominal ms; the loose upper bound leaves room
    // for a slow scheduler.
    EXPECT_GE(dElapsed, 2000.0);
    EXPECT_LT(dElapsed, 60000.0);
    EXPECT_EQ(CTiming::PerfFrequency(), 1'000'000'000);
}

TEST_F(TimingTest, QuitEventInterruptsASleep)
{
    CTiming::SetScale(1.0);
    CEvent quit;
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        quit.Set();
    });
    const auto start = std::chrono::steady_clock::now();
    // Sleep returns false when the event ends it before its time; the 30-second sleep at full
    // scale would outlast the 5-second bound.
    EXPECT_FALSE(CTiming::Sleep(30000, &quit));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    setter.join();
}

} // namespace
