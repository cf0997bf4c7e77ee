// The program's diagnostic log: one line for each thing that went wrong where no window can
// say so (a settings file refused, a save that failed). Lines go to standard error after
// the program's name; a test installs a sink to read them instead. Safe from any thread.
#pragma once

#include <functional>
#include <string>

class CLog
{
public:
    using Sink = std::function<void(const std::string&)>;

    static void Line(const std::string& strLine);
    // Sends the lines to sink (an empty one: standard error again); returns the previous sink.
    static Sink SetSink(Sink sink);
};
