// File modes bind the calling thread, for as long as the guard lives, as they bind any user.
// Tests and CI run as root, who reads and writes every file and folder of a local file system
// whatever its mode bits, through two capabilities (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH).
// The guard drops them from the thread's effective set and puts them back when it goes: they
// stay in the permitted set, and capabilities belong to a thread, so the program's other
// threads keep theirs meanwhile. A folder of mode 0 is then as unreadable to the code under
// test, on this thread, as it is to a user. Run as another user, there is nothing to drop.
// Bound() is false, with the reason, when the capabilities could not be dropped.
#pragma once

#include <cerrno>
#include <cstring>
#include <linux/capability.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <utility>

class CFileModesBind
{
public:
    CFileModesBind()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_strWhy = "capget: " + std::string(std::strerror(errno));
            return;
        }
        __user_cap_data_struct bound[2] = {m_saved[0], m_saved[1]};
        bound[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        if (::syscall(SYS_capset, &m_header, bound) != 0) {
            m_strWhy = "capset: " + std::string(std::strerror(errno));
            return;
        }
        m_bBound = true;
    }
    ~CFileModesBind()
    {
        if (m_bBound)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    CFileModesBind(const CFileModesBind&) = delete;
    CFileModesBind& operator=(const CFileModesBind&) = delete;

    bool Bound() const { return m_bBound; }
    const std::string& Why() const { return m_strWhy; }

private:
    __user_cap_header_struct m_header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_bBound = false;
    std::string m_strWhy;
};

// Gives a file or folder a mode for as long as it lives and puts the one before back, so
// that the test's temporary folder can be cleared whoever runs it.
class CScopedMode
{
public:
    CScopedMode(std::string strPath, mode_t nMode) : m_strPath(std::move(strPath))
    {
        struct stat info
        {
        };
        m_bSet = ::stat(m_strPath.c_str(), &info) == 0 && ::chmod(m_strPath.c_str(), nMode) == 0;
        m_nBefore = info.st_mode & 07777;
    }
    ~CScopedMode()
    {
        if (m_bSet)
            ::chmod(m_strPath.c_str(), m_nBefore);
    }
    CScopedMode(const CScopedMode&) = delete;
    CScopedMode& operator=(const CScopedMode&) = delete;

    bool Set() const { return m_bSet; }

private:
    std::string m_strPath;
    mode_t m_nBefore = 0;
    bool m_bSet = false;
};
