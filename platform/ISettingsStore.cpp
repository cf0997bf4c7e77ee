/*
 * Integer and presence helpers built only on GetString and WriteString.
 */
#include "platform/ISettingsStore.h"

#include <charconv>

int ISettingsStore::GetInt(const std::string& strSection, const std::string& strKey, int nDefault)
{
    const std::string strValue = GetString(strSection, strKey, {});
    int nValue = 0;
    const char* pEnd = strValue.data() + strValue.size();
    auto [ptr, ec] = std::from_chars(strValue.data(), pEnd, nValue);
    // The whole text must parse: "12" gives 12, while "", " 12", "+5", "12x" or an out-of-range
    // number give nDefault.
    return (ec == std::errc() && ptr == pEnd && !strValue.empty()) ? nValue : nDefault;
}

bool ISettingsStore::WriteInt(const std::string& strSection, const std::string& strKey, int nValue)
{
    return WriteString(strSection, strKey, std::to_string(nValue));
}

bool ISettingsStore::HasValue(const std::string& strSection, const std::string& strKey)
{
    // A sentinel default keeps an empty stored value from reading as missing.
    const std::string strMissing("\x01missing\x01");
    return GetString(strSection, strKey, strMissing) != strMissing;
}
