#include "ForkedChild.h"
#include "platform/CEvent.h"
#include "platform/CTiming.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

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

// The state letter of a thread of this process ('S' sleeping, 'R' running ...).
char ThreadState(pid_t nTid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(nTid) + "/stat");
    std::string strLine;
    std::getline(stat, strLine);
    const std::size_t nEnd = strLine.rfind(')');
    return nEnd != std::string::npos && nEnd + 2 < strLine.size() ? strLine[nEnd + 2] : '?';
}

// A process ends (exit, with its static destructors) while a thread still waits on an
// event without limit, as the program does when the display's platform plugin calls exit.
TEST(EventTest, TheProcessEndsWhileAThreadStillWaits)
{
    const std::optional<int> status = RunInChild([] {
        CEvent started, never;
        std::atomic<pid_t> nTid{0};
        std::thread waiter([&] {
            nTid = static_cast<pid_t>(::syscall(SYS_gettid));
            started.Set();
            never.Wait(-1);
        });
        waiter.detach();
        started.Wait(-1);
        // Nothing else holds the events' lock: once the thread sleeps, it sleeps in its wait.
        for (int i = 0; i < 10000 && ThreadState(nTid) != 'S'; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    ASSERT_TRUE(status.has_value()) << "the process did not end: its exit waits for the thread";
    ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

} // namespace
