// Where the program keeps its configuration between runs (file paths, language, line
// setting, USB device claims): named values in sections. A section name is a path
// such as "Software\\Vendor\\Program\\USB"; keys may hold any character, USB device
// paths with '/' and '\\' among them.
#pragma once

#include <functional>
#include <string>
#include <vector>

class ISettingsStore
{
public:
    virtual ~ISettingsStore() = default;

    virtual std::string GetString(const std::string& strSection, const std::string& strKey,
                                  const std::string& strDefault = {}) = 0;
    virtual bool WriteString(const std::string& strSection, const std::string& strKey,
                             const std::string& strValue) = 0;
    virtual bool DeleteValue(const std::string& strSection, const std::string& strKey) = 0;
    virtual std::vector<std::string> GetKeys(const std::string& strSection) = 0;

    // Runs fn while no other thread or process can change the store, so that a
    // read-check-write sequence (claiming a device) is atomic. Calls may nest.
    virtual void Exclusive(const std::function<void()>& fn) = 0;

    // The user changed a setting through the window: what the store holds is saved now,
    // also where the store keeps a file it could not read as it is (an INI store sets that
    // file aside first). False when it could not be saved (the reason is logged).
    virtual bool SaveByUser() { return true; }

    // Integers are stored as decimal text; a missing or unreadable value gives nDefault.
    int GetInt(const std::string& strSection, const std::string& strKey, int nDefault);
    bool WriteInt(const std::string& strSection, const std::string& strKey, int nValue);
    bool HasValue(const std::string& strSection, const std::string& strKey);
};
