// The prompt wake-up request changes the thread's time slice only: never its nice value or
// policy, so that a program started under nice stays there.
#include "ThreadSlice.h"
#include "platform/CThreadLatency.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/resource.h>
#include <thread>

namespace {

// The calling thread's time slice in ns, or -1 where the kernel does not report it.
long long CurrentSliceNs()
{
    return ThreadSliceNs("/proc/thread-self/sched");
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
            EXPECT_TRUE(nSlice == static_cast<long long>(CThreadLatency::PROMPT_SLICE_MS * 1e6) ||
                        nSlice == nSliceBefore)
                << nSlice;
        else
            EXPECT_EQ(nSlice, nSliceBefore);
    }).join();
}

} // namespace
