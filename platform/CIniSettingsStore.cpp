#include "platform/CIniSettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

// Holds the store's locks for one operation; the outermost one reloads and saves.
class CIniSettingsStore::CSession
{
public:
    explicit CSession(CIniSettingsStore& store) : m_store(store), m_lock(store.m_mutex)
    {
        if (m_store.m_nDepth++ == 0) {
            std::error_code ec;
            std::filesystem::create_directories(m_store.m_path.parent_path(), ec);
            const std::string strLock = m_store.m_path.string() + ".lock";
            m_store.m_nLockFd = ::open(strLock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (m_store.m_nLockFd >= 0)
                ::flock(m_store.m_nLockFd, LOCK_EX);
            m_store.Load();
        }
    }
    ~CSession()
    {
        if (--m_store.m_nDepth == 0) {
            if (m_store.m_bDirty)
                m_store.Save();
            m_store.m_bDirty = false;
            if (m_store.m_nLockFd >= 0) {
                ::flock(m_store.m_nLockFd, LOCK_UN);
                ::close(m_store.m_nLockFd);
                m_store.m_nLockFd = -1;
            }
        }
    }
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

private:
    CIniSettingsStore& m_store;
    std::scoped_lock<std::recursive_mutex> m_lock;
};

CIniSettingsStore::CIniSettingsStore(std::filesystem::path path) : m_path(std::move(path)) {}

std::filesystem::path CIniSettingsStore::DefaultPath()
{
    if (const char* pszPath = std::getenv("VXM350_CONFIG"); pszPath != nullptr && *pszPath != '\0')
        return pszPath;
    std::filesystem::path base;
    if (const char* pszXdg = std::getenv("XDG_CONFIG_HOME"); pszXdg != nullptr && *pszXdg == '/')
        base = pszXdg;
    else if (const char* pszHome = std::getenv("HOME"); pszHome != nullptr && *pszHome != '\0')
        base = std::filesystem::path(pszHome) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "vxm350" / "vxm350.ini";
}

std::string CIniSettingsStore::Escape(const std::string& str, bool bValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        const auto ch = static_cast<unsigned char>(str[i]);
        const bool bEdgeSpace = ch == ' ' && (i == 0 || i + 1 == str.size());
        const bool bSyntax = !bValue && (ch == '=' || ch == '[' || ch == ']' || ch == ';' ||
                                         ch == '#' || ch == '/' || ch == '\\');
        if (ch < 0x20 || ch == 0x7F || ch == '%' || bEdgeSpace || bSyntax) {
            out += '%';
            out += kHex[ch >> 4];
            out += kHex[ch & 0xF];
        } else {
            out += static_cast<char>(ch);
        }
    }
    return out;
}

std::string CIniSettingsStore::Unescape(const std::string& str)
{
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    std::string out;
    out.reserve(str.size());
    for (std::size_t i = 0; i < str.size(); ++i) {
        if (str[i] == '%' && i + 2 < str.size()) {
            const int hi = hexValue(str[i + 1]);
            const int lo = hexValue(str[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += str[i];
    }
    return out;
}

void CIniSettingsStore::Load()
{
    CMemorySettingsStore::SectionMap sections;
    std::ifstream in(m_path, std::ios::binary);
    std::string strLine;
    std::string strSection;
    while (in && std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty() || strLine[0] == ';' || strLine[0] == '#')
            continue;
        if (strLine[0] == '[') {
            const std::size_t nClose = strLine.find(']');
            if (nClose != std::string::npos)
                strSection = Unescape(strLine.substr(1, nClose - 1));
            continue;
        }
        const std::size_t nEq = strLine.find('=');
        if (nEq == std::string::npos)
            continue;
        sections[strSection][Unescape(strLine.substr(0, nEq))] = Unescape(strLine.substr(nEq + 1));
    }
    m_cache.Replace(std::move(sections));
}

bool CIniSettingsStore::Save()
{
    std::ostringstream out;
    out << "; vxm350 settings: section names, keys and values are %-escaped\n";
    for (const auto& [strSection, keys] : m_cache.Snapshot()) {
        out << '[' << Escape(strSection, false) << "]\n";
        for (const auto& [strKey, strValue] : keys)
            out << Escape(strKey, false) << '=' << Escape(strValue, true) << '\n';
        out << '\n';
    }
    const std::filesystem::path tmp = m_path.string() + ".tmp";
    {
        std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        const std::string strText = out.str();
        file.write(strText.data(), static_cast<std::streamsize>(strText.size()));
        if (!file.flush())
            return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, m_path, ec);
    return !ec;
}

std::string CIniSettingsStore::GetString(const std::string& strSection, const std::string& strKey,
                                         const std::string& strDefault)
{
    CSession session(*this);
    return m_cache.GetString(strSection, strKey, strDefault);
}

bool CIniSettingsStore::WriteString(const std::string& strSection, const std::string& strKey,
                                    const std::string& strValue)
{
    CSession session(*this);
    m_bDirty = true;
    return m_cache.WriteString(strSection, strKey, strValue);
}

bool CIniSettingsStore::DeleteValue(const std::string& strSection, const std::string& strKey)
{
    CSession session(*this);
    const bool bDeleted = m_cache.DeleteValue(strSection, strKey);
    m_bDirty = m_bDirty || bDeleted;
    return bDeleted;
}

std::vector<std::string> CIniSettingsStore::GetKeys(const std::string& strSection)
{
    CSession session(*this);
    return m_cache.GetKeys(strSection);
}

void CIniSettingsStore::Exclusive(const std::function<void()>& fn)
{
    CSession session(*this);
    fn();
}
