// Settings in an INI file, shared safely between running copies of the program.
//
// Every operation takes an advisory lock on "<file>.lock", reloads the file and, when it
// changed something, rewrites the file through a temporary and a rename, so a reader
// never sees half a file. Section names, keys and values are %-escaped where they hold
// characters that the INI syntax uses ('=', '[', ']', ';', '#', '%', '/', '\\',
// control characters, and spaces at either end).
#pragma once

#include "platform/CMemorySettingsStore.h"

#include <filesystem>
#include <mutex>

class CIniSettingsStore : public ISettingsStore
{
public:
    explicit CIniSettingsStore(std::filesystem::path path);

    // $VXM350_CONFIG when set, else $XDG_CONFIG_HOME/vxm350/vxm350.ini, else
    // $HOME/.config/vxm350/vxm350.ini.
    static std::filesystem::path DefaultPath();

    std::string GetString(const std::string& strSection, const std::string& strKey,
                          const std::string& strDefault = {}) override;
    bool WriteString(const std::string& strSection, const std::string& strKey,
                     const std::string& strValue) override;
    bool DeleteValue(const std::string& strSection, const std::string& strKey) override;
    std::vector<std::string> GetKeys(const std::string& strSection) override;
    void Exclusive(const std::function<void()>& fn) override;

    const std::filesystem::path& Path() const { return m_path; }

    static std::string Escape(const std::string& str, bool bValue);
    static std::string Unescape(const std::string& str);

private:
    class CSession;

    void Load();
    bool Save();

    std::filesystem::path m_path;
    std::recursive_mutex m_mutex;
    int m_nDepth = 0;
    int m_nLockFd = -1;
    bool m_bDirty = false;
    CMemorySettingsStore m_cache;
};
