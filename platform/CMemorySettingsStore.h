// Settings kept in memory only: the store of tests, and the cache of the INI store.
#pragma once

#include "platform/ISettingsStore.h"

#include <map>
#include <mutex>

class CMemorySettingsStore : public ISettingsStore
{
public:
    using SectionMap = std::map<std::string, std::map<std::string, std::string>>;

    std::string GetString(const std::string& strSection, const std::string& strKey,
                          const std::string& strDefault = {}) override;
    bool WriteString(const std::string& strSection, const std::string& strKey,
                     const std::string& strValue) override;
    bool DeleteValue(const std::string& strSection, const std::string& strKey) override;
    std::vector<std::string> GetKeys(const std::string& strSection) override;
    void Exclusive(const std::function<void()>& fn) override;

    SectionMap Snapshot() const;
    // Runs fn on the values as they are, under the store's lock, without copying them.
    void Visit(const std::function<void(const SectionMap&)>& fn) const;
    void Replace(SectionMap sections);

private:
    mutable std::recursive_mutex m_mutex;
    SectionMap m_sections;
};
