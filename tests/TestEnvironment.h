// What every test process runs with, whoever starts it (ctest, scripts/test, one binary by
// hand, an IDE's runner): set by the test mains before any test, so that all of them agree.
//   VXM350_LOOPBACK_ONLY=1         no network call leaves 127.0.0.0/8
//   VXM350_DEVICE_ADDRESS=127.0.0.1 the program looks for its device on loopback only
//   VXM350_TIME_SCALE              0.01 unless the caller chose a scale (the sanitizer
//                                  run gives slow code more room)
//   VXM350_CONFIG                  a settings file of this process's own, in a scratch
//                                  folder removed at exit: the user's settings are never
//                                  read or written, and parallel tests share nothing
//   XDG_CONFIG_HOME                that scratch folder too, for what Qt keeps of its own
//                                  (the file dialog's list, folders and history, in
//                                  QtProject.conf): each process starts from Qt's defaults
// Programs the tests start (the simulator, the program, the tools) inherit them.
#pragma once

#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace TestEnvironment {

inline std::string& ScratchFolder()
{
    static std::string strFolder;
    return strFolder;
}

inline void RemoveScratchFolder()
{
    std::error_code error;
    if (!ScratchFolder().empty())
        std::filesystem::remove_all(ScratchFolder(), error);
}

inline void Set()
{
    ::setenv("VXM350_LOOPBACK_ONLY", "1", 1);
    CLoopbackGuard::SetEnabled(true);
    ::setenv("VXM350_DEVICE_ADDRESS", "127.0.0.1", 1);
    if (std::getenv("VXM350_TIME_SCALE") == nullptr) {
        ::setenv("VXM350_TIME_SCALE", "0.01", 1);
        CTiming::SetScale(0.01);
    }
    std::error_code error;
    std::string strTemplate =
        (std::filesystem::temp_directory_path(error) / "vxm350-test-XXXXXX").string();
    if (::mkdtemp(strTemplate.data()) != nullptr) {
        ScratchFolder() = strTemplate;
        std::atexit(RemoveScratchFolder);
        ::setenv("VXM350_CONFIG", (strTemplate + "/vxm350.ini").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", strTemplate.c_str(), 1);
    }
}

} // namespace TestEnvironment
