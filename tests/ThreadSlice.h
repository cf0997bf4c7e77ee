// A thread's time slice as the kernel reports it, for tests of the short-slice request.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// The slice in ns from a thread's sched file (/proc/thread-self/sched,
// /proc/self/task/ID/sched), or -1 where the kernel does not report one.
inline long long ThreadSliceNs(const std::filesystem::path& schedFile)
{
    std::ifstream sched(schedFile);
    std::string strLine;
    while (std::getline(sched, strLine)) {
        if (strLine.rfind("se.slice", 0) == 0)
            return std::stoll(strLine.substr(strLine.find(':') + 1));
    }
    return -1;
}
