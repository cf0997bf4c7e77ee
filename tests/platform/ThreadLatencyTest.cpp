// The prompt wake-up request changes the thread's time slice only: never its nice value or
// policy, so that a program started under nice stays there.
#include "platform/CThreadLatency.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <string>
#include <sys/resource.h>
#include <thread>

namespace {

// The calling thread's time slice in ns as the kernel reports it, or -1 where it does not.
long long CurrentSliceNs()
{
    std::ifstream sched("/proc/thread-self/sched");
    std::string strLine;
    while (std::getline(sched, strLine)) {
        if (strLine.rfind("se.slice", 0) == 0)
            return std::stoll(strLine.substr(strLine.find(':') + 1));
    }
    return -1;
}

TEST(ThreadLatencyTest, TheSliceShrinksAndTheNiceValueStays)
{
    // On a thread of its own: the nice value and the slice are the thread's.
    std::thread([] {
        const int nNice = getpriority(PRIO_PROCESS, 0);
        // Anyone may lower their own priority; the request must keep it lowered.
        ASSERT_EQ(setpriority(PRIO_PROCESS, 0, nNice + 3), 0);
        const long long nSliceBefore = CurrentSliceNs();

        EXPECT_FALSE(CThreadLatency::RequestShortSlices(0));
        EXPECT_EQ(CurrentSliceNs(), nSliceBefore);

        const bool bGranted = CThreadLatency::RequestShortSlices();
        errno = 0;
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nNice + 3);
        EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
        // A refusal changes nothing; kernels that know custom slices (6.12 on) take the
        // slice in nanoseconds, older ones keep theirs.
        const long long nSlice = CurrentSliceNs();
        if (bGranted)
            EXPECT_TRUE(nSlice == 300000 || nSlice == nSliceBefore) << nSlice;
        else
            EXPECT_EQ(nSlice, nSliceBefore);
    }).join();
}

} // namespace
