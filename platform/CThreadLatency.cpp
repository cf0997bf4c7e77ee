#include "platform/CThreadLatency.h"

#include <cerrno>
#include <cstdint>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The kernel's scheduling attributes (the first version of the record, 48 bytes); the C library
// has no wrapper for the call that takes them.
struct SchedAttr
{
    std::uint32_t nSize;
    std::uint32_t nPolicy;
    std::uint64_t nFlags;
    std::int32_t nNice;
    std::uint32_t nPriority;
    std::uint64_t nRuntimeNs; // for a normal thread: its time slice
    std::uint64_t nDeadlineNs;
    std::uint64_t nPeriodNs;
};
static_assert(sizeof(SchedAttr) == 48);

} // namespace

bool CThreadLatency::RequestShortSlices(double dSliceMs)
{
#if defined(__linux__) && defined(SYS_sched_setattr)
    if (dSliceMs <= 0 || sched_getscheduler(0) != SCHED_OTHER)
        return false;
    // The call sets the nice value too: give it the thread's own, so that a program
    // started under nice keeps it (and an unprivileged thread is not refused).
    errno = 0;
    const int nNice = getpriority(PRIO_PROCESS, 0);
    if (nNice == -1 && errno != 0)
        return false;
    SchedAttr attr{};
    attr.nSize = sizeof attr;
    attr.nPolicy = SCHED_OTHER;
    attr.nNice = nNice;
    attr.nRuntimeNs = static_cast<std::uint64_t>(dSliceMs * 1e6);
    return syscall(SYS_sched_setattr, 0, &attr, 0) == 0;
#else
    (void)dSliceMs;
    return false;
#endif
}
