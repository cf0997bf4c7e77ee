#include "SettingsFuzzInput.h"

#include "CMemoryFileSystem.h"

#include "platform/CIniSettingsStore.h"
#include "platform/CLog.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <stdlib.h>
#include <string_view>
#include <vector>

namespace fuzz {

namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the file, in memory where the system has one.
class CScratchFolder
{
public:
    CScratchFolder()
    {
        const fs::path base =
            fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string strTemplate = (base / "vxm350-settings-fuzz-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) != nullptr)
            m_path = strTemplate;
    }
    ~CScratchFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

bool IsText(std::string_view str)
{
    return std::none_of(str.begin(), str.end(), [](char c) {
        const auto ch = static_cast<unsigned char>(c);
        return (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r') || ch == 0x7F;
    });
}

// The lines of the text, without their line ends, as views into it.
std::vector<std::string_view> Lines(const std::string& strText)
{
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<std::size_t>(std::count(strText.begin(), strText.end(), '\n')) + 1);
    std::size_t nStart = 0;
    while (nStart < strText.size()) {
        std::size_t nEnd = strText.find('\n', nStart);
        if (nEnd == std::string::npos)
            nEnd = strText.size();
        std::string_view str(strText.data() + nStart, nEnd - nStart);
        if (!str.empty() && str.back() == '\r')
            str.remove_suffix(1);
        lines.push_back(str);
        nStart = nEnd + 1;
    }
    return lines;
}

// A value line as the file format has it: not a section header, not a comment, with '='.
bool IsValueLine(std::string_view str)
{
    return !str.empty() && str[0] != '[' && str[0] != ';' && str[0] != '#' &&
           str.find('=') != std::string_view::npos;
}

// One value the store holds: its section (one of the file's, held by the caller's set), its
// key and the value.
struct Value
{
    const std::string* pSection;
    std::string strKey;
    std::string strValue;
};
// In the order the store gives them: by section as the set orders them, then by key.
using Values = std::vector<Value>;

bool Before(const Value& a, const std::string& strSection, const std::string& strKey)
{
    const int nSection = a.pSection->compare(strSection);
    return nSection < 0 || (nSection == 0 && a.strKey < strKey);
}

// Every value the store holds in the sections the file names (and the unnamed one).
// In one operation of the store: the file is looked at once, not once a value.
Values ReadAll(CIniSettingsStore& store, const std::set<std::string>& sections)
{
    Values values;
    store.Exclusive([&] {
        for (const std::string& strSection : sections) {
            for (std::string& strKey : store.GetKeys(strSection)) {
                std::string strValue = store.GetString(strSection, strKey);
                values.push_back({&strSection, std::move(strKey), std::move(strValue)});
            }
        }
    });
    return values;
}

// Sets the value of a key in values, in its place.
void Put(Values& values, const std::string& strSection, const std::string& strKey,
         const std::string& strValue)
{
    const auto it = std::partition_point(values.begin(), values.end(), [&](const Value& value) {
        return Before(value, strSection, strKey);
    });
    if (it != values.end() && *it->pSection == strSection && it->strKey == strKey)
        it->strValue = strValue;
    else
        values.insert(it, {&strSection, strKey, strValue});
}

// Whether the store holds exactly the expected values in those sections, compared one by
// one in the order both have (no second collection of a file's values to compare once).
bool HoldsExactly(CIniSettingsStore& store, const std::set<std::string>& sections,
                  const Values& expected)
{
    bool bSame = true;
    std::size_t nAt = 0;
    store.Exclusive([&] {
        for (const std::string& strSection : sections) {
            for (const std::string& strKey : store.GetKeys(strSection)) {
                if (nAt == expected.size() || expected[nAt].pSection != &strSection ||
                    expected[nAt].strKey != strKey ||
                    store.GetString(strSection, strKey) != expected[nAt].strValue) {
                    bSame = false;
                    return;
                }
                ++nAt;
            }
        }
    });
    return bSame && nAt == expected.size();
}

// The file's bytes, or "<unreadable>".
std::string ReadFile(IFileSystem& files, const fs::path& path)
{
    const int fd = files.Open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return "<unreadable>";
    std::string str;
    char buffer[64 * 1024];
    for (ssize_t n; (n = files.Read(fd, buffer, sizeof buffer)) > 0;)
        str.append(buffer, static_cast<std::size_t>(n));
    files.Close(fd);
    return str;
}

bool WriteFile(IFileSystem& files, const fs::path& path, const std::string& str)
{
    const int fd = files.Open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool bWritten =
        files.Write(fd, str.data(), str.size()) == static_cast<ssize_t>(str.size());
    return files.Close(fd) == 0 && bWritten;
}

// What one run left: the fault found (empty when none) and the file's text at the end.
struct Outcome
{
    std::string strFault;
    std::string strSaved;
};

// The input as the settings file in folder of files; names lists the folder's entries.
Outcome Run(IFileSystem& files, const fs::path& folder,
            const std::function<std::vector<std::string>()>& names, const std::string& strFile)
{
    const fs::path path = folder / "vxm350.ini";
    if (!WriteFile(files, path, strFile))
        return {"cannot write the input", {}};
    const bool bText = IsText(strFile);
    const std::vector<std::string_view> lines = Lines(strFile);

    std::set<std::string> sections{std::string()};
    for (const std::string_view str : lines)
        if (!str.empty() && str[0] == '[')
            if (const std::size_t nClose = str.find(']'); nClose != std::string_view::npos)
                sections.insert(CIniSettingsStore::Unescape(str.substr(1, nClose - 1)));

    // The written value: the input's last bytes, whatever they are.
    const std::string strSection = "fuzz";
    const std::string strKey = "probe";
    const std::string strProbe =
        strFile.substr(strFile.size() - std::min<std::size_t>(strFile.size(), 16));
    sections.insert(strSection);

    std::vector<std::string> log;
    const CLog::Sink previous =
        CLog::SetSink([&](const std::string& strLine) { log.push_back(strLine); });
    std::string strFault;
    Values expected;
    {
        CIniSettingsStore store(path, files);
        expected = ReadAll(store, sections);
        if (!bText && (log.empty() || expected.size() > 0))
            strFault = "a file with binary bytes was not refused with a log line";
        else if (bText && !log.empty())
            strFault = "a text file was refused: " + log.front();
        else if (store.WriteString(strSection, strKey, strProbe) != bText)
            strFault = bText ? "the save failed" : "a refused file was saved over";
        else if (!bText && store.GetString(strSection, strKey, strProbe + "?") != strProbe)
            strFault = "the written value is not held";
        else if (!bText && ReadFile(files, path) != strFile)
            strFault = "a refused file was changed";
        else if (!bText && !store.SaveByUser())
            strFault = "the user's save failed";
    }
    if (strFault.empty() && !bText) {
        // The refused file was set aside as it was, and is removed here for the next input.
        std::size_t nAside = 0;
        for (const std::string& strName : names()) {
            if (fs::path(strName).filename().string().rfind("vxm350.ini.bad-", 0) != 0)
                continue;
            if (ReadFile(files, strName) != strFile)
                strFault = "the file set aside is not the refused one";
            files.Unlink(strName.c_str());
            ++nAside;
        }
        if (strFault.empty() && nAside != 1)
            strFault = "the refused file was not set aside once";
        expected.clear();
    }
    if (strFault.empty()) {
        Put(expected, *sections.find(strSection), strKey, strProbe);
        log.clear();
        CIniSettingsStore fresh(path, files);
        if (!HoldsExactly(fresh, sections, expected))
            strFault = "the saved file reads back other values";
        else if (!log.empty())
            strFault = "the saved file was refused: " + log.front();
    }
    std::string strSaved = strFault.empty() ? ReadFile(files, path) : std::string();
    if (strFault.empty() && bText) {
        // The lines that are not values, in their order, are a subsequence of the new file.
        const std::vector<std::string_view> saved = Lines(strSaved);
        std::size_t nAt = 0;
        for (const std::string_view str : lines) {
            if (IsValueLine(str))
                continue;
            while (nAt < saved.size() && saved[nAt] != str)
                ++nAt;
            if (nAt == saved.size()) {
                strFault = "the save lost the line \"" + std::string(str) + "\"";
                break;
            }
            ++nAt;
        }
    }
    CLog::SetSink(previous);
    return {strFault, std::move(strSaved)};
}

// Files on the real file system: each fault is found there as over the files in memory.
constexpr std::size_t ON_DISK_ONE_IN = 32;

} // namespace

std::string RunSettingsInput(const std::uint8_t* pData, std::size_t nSize, bool bAlsoOnDisk)
{
    const std::string strFile(reinterpret_cast<const char*>(pData), nSize);
    // A folder of its own in memory for each input: nothing one input leaves reaches the next.
    static const fs::path s_memoryFolder = "/vxm350-settings-fuzz";
    CMemoryFileSystem memory;
    const Outcome inMemory = Run(
        memory, s_memoryFolder, [&memory] { return memory.Paths(); }, strFile);
    if (!inMemory.strFault.empty())
        return inMemory.strFault;
    if (memory.OpenCount() != 0)
        return "a descriptor was left open";
    if (!bAlsoOnDisk && std::hash<std::string>()(strFile) % ON_DISK_ONE_IN != 0)
        return {};

    static const CScratchFolder s_folder;
    if (s_folder.Path().empty())
        return "no scratch folder";
    const Outcome onDisk = Run(
        PosixFileSystem(), s_folder.Path(),
        [] {
            std::vector<std::string> paths;
            for (const fs::directory_entry& entry : fs::directory_iterator(s_folder.Path()))
                paths.push_back(entry.path().string());
            return paths;
        },
        strFile);
    if (!onDisk.strFault.empty())
        return "on disk only: " + onDisk.strFault;
    if (onDisk.strSaved != inMemory.strSaved)
        return "the file saved on disk differs from the one saved in memory";
    return {};
}

} // namespace fuzz
