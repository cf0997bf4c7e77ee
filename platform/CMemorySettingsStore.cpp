/*
 * Keeps settings as a map from section to a key/value map, each operation under one recursive
 * mutex. Because the mutex is recursive, a callback run by Exclusive, or by Visit, may call the
 * store's own methods without blocking. Snapshot, Visit and Replace copy, read or swap the whole
 * map at once.
 */
#include "platform/CMemorySettingsStore.h"

std::string CMemorySettingsStore::GetString(const std::string& strSection,
                                            const std::string& strKey,
                                            const std::string& strDefault)
{
    std::scoped_lock lock(m_mutex);
    auto itSection = m_sections.find(strSection);
    if (itSection == m_sections.end())
        return strDefault;
    auto itKey = itSection->second.find(strKey);
    return itKey == itSection->second.end() ? strDefault : itKey->second;
}

bool CMemorySettingsStore::WriteString(const std::string& strSection, const std::string& strKey,
                                       const std::string& strValue)
{
    std::scoped_lock lock(m_mutex);
    // operator[] creates a missing section and key, and an existing value is overwritten, so this
    // always reports true.
    m_sections[strSection][strKey] = strValue;
    return true;
}

bool CMemorySettingsStore::DeleteValue(const std::string& strSection, const std::string& strKey)
{
    std::scoped_lock lock(m_mutex);
    auto itSection = m_sections.find(strSection);
    if (itSection == m_sections.end() || itSection->second.erase(strKey) == 0)
        return false;
    // Deleting a section's last key also removes the section, so no empty section is left behind.
    if (itSection->second.empty())
        m_sections.erase(itSection);
    return true;
}

std::vector<std::string> CMemorySettingsStore::GetKeys(const std::string& strSection)
{
    std::scoped_lock lock(m_mutex);
    std::vector<std::string> keys;
    auto itSection = m_sections.find(strSection);
    if (itSection != m_sections.end()) {
        keys.reserve(itSection->second.size());
        // Keys come out in the map's sorted order, not in the order they were written.
        for (const auto& [strKey, strValue] : itSection->second)
            keys.push_back(strKey);
    }
    return keys;
}

void CMemorySettingsStore::Exclusive(const std::function<void()>& fn)
{
    std::scoped_lock lock(m_mutex);
    fn();
}

CMemorySettingsStore::SectionMap CMemorySettingsStore::Snapshot() const
{
    std::scoped_lock lock(m_mutex);
    return m_sections;
}

void CMemorySettingsStore::Visit(const std::function<void(const SectionMap&)>& fn) const
{
    std::scoped_lock lock(m_mutex);
    fn(m_sections);
}

void CMemorySettingsStore::Replace(SectionMap sections)
{
    std::scoped_lock lock(m_mutex);
    m_sections = std::move(sections);
}
