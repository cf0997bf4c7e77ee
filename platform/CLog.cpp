/*
 * Each line is written under one mutex, either to the installed sink or, when none is set, to
 * standard error after the program's name.
 */
#include "platform/CLog.h"

#include <cstdio>
#include <mutex>

namespace {

std::mutex& LogMutex()
{
    static std::mutex mutex;
    return mutex;
}

CLog::Sink& CurrentSink()
{
    static CLog::Sink sink;
    return sink;
}

} // namespace

void CLog::Line(const std::string& strLine)
{
    // The sink is called while this non-recursive mutex is held, so a sink that logs through
    // CLog::Line itself would block forever.
    std::scoped_lock lock(LogMutex());
    if (CurrentSink())
        CurrentSink()(strLine);
    else
        std::fprintf(stderr, "vxm350: %s\n", strLine.c_str());
}

CLog::Sink CLog::SetSink(Sink sink)
{
    std::scoped_lock lock(LogMutex());
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}
