#include "platform/CEvent.h"
#include "platform/CTiming.h"

#include <gtest/gtest.h>
#include <thread>

namespace {

TEST(EventTest, ManualResetStaysSetAutoResetReleasesOneWait)
{
    CEvent manual(true);
    CEvent automatic(false);
    manual.Set();
    automatic.Set();
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(manual.Wait(0));
    EXPECT_TRUE(automatic.Wait(0));
    EXPECT_FALSE(automatic.Wait(0));
    manual.Reset();
    EXPECT_FALSE(manual.IsSet());
}

TEST(EventTest, WaitAnyReturnsTheFirstSetEventOrTimesOut)
{
    CEvent quit, suspend, exchange(true, true);
    EXPECT_EQ(CEvent::WaitAny({&quit, &suspend, &exchange}, 5000), 2);
    quit.Set();
    EXPECT_EQ(CEvent::WaitAny({&quit, &suspend, &exchange}, 5000), 0);
    quit.Reset();
    exchange.Reset();
    EXPECT_EQ(CEvent::WaitAny({&quit, &suspend, &exchange}, 10), -1);
}

TEST(EventTest, WaitAnyWakesWhenAnotherThreadSets)
{
    CEvent a, b;
    std::thread setter([&] { b.Set(); });
    EXPECT_EQ(CEvent::WaitAny({&a, &b}, -1), 1);
    setter.join();
}

} // namespace
