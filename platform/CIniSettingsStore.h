// Settings in an INI file, shared safely between running copies of the program.
//
// Every operation takes an advisory lock on "<file>.lock", reloads the file when it changed
// (another copy may have written it) and, when it changed something, rewrites the file
// through a temporary that is synced to disk before the rename, so a reader never sees half
// a file. Section names, keys and values are %-escaped where they hold characters that the
// INI syntax uses ('=', '[', ']', ';', '#', '%', '/', '\\', control characters, and spaces
// at either end).
//
// The file is untrusted input: only a regular file of at most MAX_FILE_BYTES without
// control characters other than tab and line ends is read. Anything else (a named pipe, a
// link to a device, a huge or binary file, a file that cannot be opened) gives the
// defaults and one log line (CLog); a later save replaces it. A save keeps the file's
// comments, blank lines and lines it does not understand where they were, rewrites only
// the values that changed, and adds new keys at the end of their section.
#pragma once

#include "platform/CMemorySettingsStore.h"

#include <ctime>
#include <filesystem>
#include <mutex>
#include <sys/types.h>

class CIniSettingsStore : public ISettingsStore
{
public:
    static constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

    explicit CIniSettingsStore(std::filesystem::path path);

    // $VXM350_CONFIG when set, else $XDG_CONFIG_HOME/vxm350/vxm350.ini, else
    // $HOME/.config/vxm350/vxm350.ini.
    static std::filesystem::path DefaultPath();

    std::string GetString(const std::string& strSection, const std::string& strKey,
                          const std::string& strDefault = {}) override;
    // False when the value could not be saved to the file (the reason is logged).
    bool WriteString(const std::string& strSection, const std::string& strKey,
                     const std::string& strValue) override;
    // False when there was no such value, or when the file could not be saved.
    bool DeleteValue(const std::string& strSection, const std::string& strKey) override;
    std::vector<std::string> GetKeys(const std::string& strSection) override;
    void Exclusive(const std::function<void()>& fn) override;

    const std::filesystem::path& Path() const { return m_path; }

    static std::string Escape(const std::string& str, bool bValue);
    static std::string Unescape(const std::string& str);

private:
    class CSession;

    // One line of the file as read: a value line knows its section and key; every other
    // line (comment, blank, section header, something else) is written back as it was.
    struct Line
    {
        std::string strText; // without the line end
        bool bValue = false;
        std::string strSection;
        std::string strKey;
        std::string strValue;
    };
    // What identifies the file's contents as last read or written.
    struct Stamp
    {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = 0;
        timespec mtime{};
        bool operator==(const Stamp& other) const;
    };

    void Load();
    void Refuse(const std::string& strReason);
    void Parse(const std::string& strText);
    std::string Render(std::vector<Line>& lines) const;
    // Writes the cache to the file; false (and a log line) when it could not.
    [[nodiscard]] bool Save();
    // After a change: saves at once in the outermost operation, later in a nested one.
    bool Changed();

    std::filesystem::path m_path;
    std::recursive_mutex m_mutex;
    int m_nDepth = 0;
    int m_nLockFd = -1;
    bool m_bDirty = false;
    bool m_bHaveStamp = false;
    Stamp m_stamp;
    std::string m_strRefusal; // the reason the file was last refused, logged once
    std::vector<Line> m_lines;
    CMemorySettingsStore m_cache;
};
