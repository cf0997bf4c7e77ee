#include "WaitFor.h"
#include "platform/CIniSettingsStore.h"
#include "platform/CLog.h"
#include "platform/CMemorySettingsStore.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <memory>
#include <mutex>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const kUsbSection = "Software\\RKV 20417 B-AV1.00_GB2312.exe\\USB";

std::filesystem::path TempIni(const std::string& strName)
{
    auto dir = std::filesystem::temp_directory_path() /
               ("vxm350-settings-" + std::to_string(::getpid()) + "-" + strName);
    std::filesystem::remove_all(dir);
    return dir / "sub" / "settings.ini";
}

// Keys and values that collide with INI syntax or need escaping.
const std::pair<std::string, std::string> kAwkward[] = {
    {"/dev/hidraw0", "1234"},
    {"\\\\?\\hid#vid_0483&pid_5750#7&1a2b&0&0000#{4d1e55b2}", "claimed"},
    {"key=with=equals", "value=with=equals"},
    {"[section]", ";comment"},
    {" spaced key ", " spaced value "},
    {"100%", "50%"},
    {"语言", "中文"},
    {"line\nbreak", "two\nlines\r"},
    {"#hash", "#"},
};

void ExpectRoundTrip(ISettingsStore& store)
{
    for (const auto& [strKey, strValue] : kAwkward)
        store.WriteString(kUsbSection, strKey, strValue);
    store.WriteInt("DspMcu", "Language", 1);
    for (const auto& [strKey, strValue] : kAwkward)
        EXPECT_EQ(store.GetString(kUsbSection, strKey), strValue) << strKey;
    EXPECT_EQ(store.GetInt("DspMcu", "Language", -1), 1);
    EXPECT_EQ(store.GetInt("DspMcu", "Missing", -1), -1);
    EXPECT_EQ(store.GetString("DspMcu", "Missing", "dflt"), "dflt");
    EXPECT_EQ(store.GetKeys(kUsbSection).size(), std::size(kAwkward));
    EXPECT_TRUE(store.DeleteValue(kUsbSection, "/dev/hidraw0"));
    EXPECT_FALSE(store.DeleteValue(kUsbSection, "/dev/hidraw0"));
    EXPECT_FALSE(store.HasValue(kUsbSection, "/dev/hidraw0"));
}

TEST(SettingsStoreTest, MemoryStoreRoundTripsAwkwardKeys)
{
    CMemorySettingsStore store;
    ExpectRoundTrip(store);
}

TEST(SettingsStoreTest, IniStoreRoundTripsAwkwardKeysThroughTheFile)
{
    const auto path = TempIni("roundtrip");
    {
        CIniSettingsStore store(path);
        ExpectRoundTrip(store);
    }
    // A fresh store reads the same values back from the file.
    CIniSettingsStore reread(path);
    EXPECT_EQ(reread.GetString(kUsbSection, "key=with=equals"), "value=with=equals");
    EXPECT_EQ(reread.GetString(kUsbSection, "语言"), "中文");
    EXPECT_EQ(reread.GetString(kUsbSection, " spaced key "), " spaced value ");
    EXPECT_EQ(reread.GetInt("DspMcu", "Language", -1), 1);
    std::filesystem::remove_all(path.parent_path().parent_path());
}

TEST(SettingsStoreTest, NonNumericIntegersGiveTheDefault)
{
    CMemorySettingsStore store;
    store.WriteString("s", "n", "12abc");
    EXPECT_EQ(store.GetInt("s", "n", 7), 7);
    store.WriteString("s", "n", "-12");
    EXPECT_EQ(store.GetInt("s", "n", 7), -12);
}

TEST(SettingsStoreTest, TwoStoresOnOneFileSeeEachOthersWrites)
{
    const auto path = TempIni("shared");
    CIniSettingsStore first(path);
    CIniSettingsStore second(path);
    first.WriteString(kUsbSection, "/dev/hidraw3", "100");
    EXPECT_EQ(second.GetString(kUsbSection, "/dev/hidraw3"), "100");
    second.DeleteValue(kUsbSection, "/dev/hidraw3");
    EXPECT_FALSE(first.HasValue(kUsbSection, "/dev/hidraw3"));
    std::filesystem::remove_all(path.parent_path().parent_path());
}

TEST(SettingsStoreTest, ExclusiveSectionsMakeClaimsAtomic)
{
    // Many threads, each with its own store on one file, try to claim one key: exactly one wins.
    const auto path = TempIni("claims");
    std::atomic<int> nWinners{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&, i] {
            CIniSettingsStore store(path);
            store.Exclusive([&] {
                if (!store.HasValue(kUsbSection, "/dev/hidraw0")) {
                    store.WriteInt(kUsbSection, "/dev/hidraw0", i);
                    ++nWinners;
                }
            });
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(nWinners.load(), 1);
    std::filesystem::remove_all(path.parent_path().parent_path());
}

TEST(SettingsStoreTest, EscapeRoundTrips)
{
    for (const auto& [strKey, strValue] : kAwkward) {
        EXPECT_EQ(CIniSettingsStore::Unescape(CIniSettingsStore::Escape(strKey, false)), strKey);
        EXPECT_EQ(CIniSettingsStore::Escape(strKey, false).find_first_of("=[]/\\\n"),
                  std::string::npos);
        EXPECT_EQ(CIniSettingsStore::Unescape(CIniSettingsStore::Escape(strValue, true)), strValue);
    }
    // A stray '%' that is not an escape stays as it is.
    EXPECT_EQ(CIniSettingsStore::Unescape("50%"), "50%");
    EXPECT_EQ(CIniSettingsStore::Unescape("%zz"), "%zz");
}

// Collects the log lines written while it lives.
class CLogCapture
{
public:
    CLogCapture()
    {
        m_previous = CLog::SetSink([this](const std::string& strLine) {
            std::scoped_lock lock(m_mutex);
            m_lines.push_back(strLine);
        });
    }
    ~CLogCapture() { CLog::SetSink(std::move(m_previous)); }
    std::vector<std::string> Lines() const
    {
        std::scoped_lock lock(m_mutex);
        return m_lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    CLog::Sink m_previous;
};

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& strText)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << strText;
}

// What must not be read as settings: each gives the defaults and one log line at once, and
// the next save replaces it with a settings file.
TEST(SettingsStoreTest, HostileFilesGiveTheDefaultsAndALogLine)
{
    struct HostileCase
    {
        const char* pszName;
        std::function<void(const std::filesystem::path&)> make;
        const char* pszReason;
    } const cases[] = {
        {"named pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "is not a regular file"},
        {"link to /dev/zero",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "is not a regular file"},
        {"2 MiB file",
         [](const auto& path) {
             std::string strText;
             while (strText.size() < 2 * 1024 * 1024)
                 strText += "[DspMcu]\nLanguage=1\n";
             WriteFile(path, strText);
         },
         "is larger than 1 MiB"},
        {"binary bytes",
         [](const auto& path) {
             std::string strText = "[DspMcu]\nLanguage=1\n";
             for (int i = 0; i < 256; ++i)
                 strText += static_cast<char>(i * 7);
             WriteFile(path, strText);
         },
         "holds binary bytes"},
        {"folder", [](const auto& path) { std::filesystem::create_directories(path); },
         "is not a regular file"},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        const auto path = TempIni("hostile");
        std::filesystem::create_directories(path.parent_path());
        c.make(path);
        CLogCapture log;
        // A store that hung on the file would keep its thread: the test fails, not hangs.
        auto pStore = std::make_shared<CIniSettingsStore>(path);
        auto pDone = std::make_shared<std::atomic<bool>>(false);
        auto pLanguage = std::make_shared<std::atomic<int>>(-2);
        std::thread([pStore, pDone, pLanguage] {
            *pLanguage = pStore->GetInt("DspMcu", "Language", -1);
            pStore->GetString("DspMcu", "Language");
            *pDone = true;
        }).detach();
        ASSERT_TRUE(WaitFor([&] { return pDone->load(); }, 1000));
        EXPECT_EQ(pLanguage->load(), -1) << "the default";
        EXPECT_TRUE(pStore->GetKeys("DspMcu").empty());
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u) << "one line, however often the file is read";
        EXPECT_NE(lines[0].find(path.string() + " " + c.pszReason), std::string::npos) << lines[0];

        if (std::string(c.pszName) != "folder") {
            EXPECT_TRUE(pStore->WriteInt("DspMcu", "Language", 0));
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
            EXPECT_EQ(CIniSettingsStore(path).GetInt("DspMcu", "Language", -1), 0);
        }
        std::filesystem::remove_all(path.parent_path().parent_path());
    }
}

// Makes a folder read-only, for root too (which writes where the mode forbids it): the
// immutable attribute, where the file system has it. Undone on destruction.
class CReadOnlyFolder
{
public:
    explicit CReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::owner_exec);
        SetImmutable(true);
    }
    ~CReadOnlyFolder()
    {
        SetImmutable(false);
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all);
    }
    // Whether a file can still be made there (root on a file system without the attribute).
    bool IsWritable() const
    {
        const auto probe = m_folder / "probe";
        const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return false;
        ::close(fd);
        ::unlink(probe.c_str());
        return true;
    }

private:
    void SetImmutable(bool bOn)
    {
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return;
        int nFlags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &nFlags) == 0) {
            nFlags = bOn ? (nFlags | FS_IMMUTABLE_FL) : (nFlags & ~FS_IMMUTABLE_FL);
            ::ioctl(fd, FS_IOC_SETFLAGS, &nFlags);
        }
        ::close(fd);
    }

    std::filesystem::path m_folder;
};

TEST(SettingsStoreTest, AFailedSaveReturnsFalseIsLoggedAndLeavesTheFileAsItWas)
{
    const auto path = TempIni("readonly");
    CIniSettingsStore store(path);
    ASSERT_TRUE(store.WriteInt("DspMcu", "Language", 1));
    ASSERT_TRUE(store.WriteInt("DspMcu", "Line", 2));
    const std::string strBefore = ReadFile(path);
    {
        CReadOnlyFolder readOnly(path.parent_path());
        if (readOnly.IsWritable())
            GTEST_SKIP() << "this file system cannot make a folder read-only for root";
        CLogCapture log;
        EXPECT_FALSE(store.WriteInt("DspMcu", "Language", 0));
        EXPECT_FALSE(store.DeleteValue("DspMcu", "Line"));
        bool bInside = false;
        store.Exclusive([&] { bInside = store.WriteInt("DspMcu", "Language", 0); });
        EXPECT_TRUE(bInside) << "inside an exclusive section the save comes at its end";
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 3u);
        for (const std::string& strLine : lines)
            EXPECT_EQ(strLine.rfind("settings: cannot save " + path.string() + ": ", 0), 0u)
                << strLine;
        // What was not saved is not kept either: the store reads the file again.
        EXPECT_EQ(store.GetInt("DspMcu", "Language", -1), 1);
        EXPECT_EQ(store.GetInt("DspMcu", "Line", -1), 2);
    }
    EXPECT_EQ(ReadFile(path), strBefore);
    EXPECT_FALSE(std::filesystem::exists(path.string() + ".tmp"));
    std::filesystem::remove_all(path.parent_path().parent_path());
}

// A file edited by hand keeps its comments, blank lines, lines the store does not know and
// the spelling of values that did not change; changed values are rewritten where they are,
// deleted ones and duplicates dropped, new keys go after the last value of their section,
// or into a new section at the end.
// A CR before the CR LF belongs to the line: a save keeps it, and the value reads the
// same afterwards (found by the file loaders' fuzz target).
TEST(SettingsStoreTest, ALineEndingInACarriageReturnSurvivesASave)
{
    const auto path = TempIni("cr");
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, "[a]\r\nk=v\r\r\n; note\r\r\n");
    CIniSettingsStore store(path);
    EXPECT_EQ(store.GetString("a", "k"), "v\r");
    EXPECT_TRUE(store.WriteString("a", "n", "1"));
    EXPECT_EQ(CIniSettingsStore(path).GetString("a", "k"), "v\r");
    EXPECT_EQ(ReadFile(path), "[a]\nk=v\r\r\nn=1\n; note\r\r\n");
    std::filesystem::remove_all(path.parent_path().parent_path());
}

TEST(SettingsStoreTest, ASaveKeepsCommentsAndUnknownLines)
{
    const auto path = TempIni("comments");
    std::filesystem::create_directories(path.parent_path());
    WriteFile(path, "; written by hand\r\n"
                    "# another comment\n"
                    "\n"
                    "[DspMcu]\n"
                    "Language = 1\n"
                    "Line=%32\n"
                    "this line means nothing here\n"
                    "Line=3\n"
                    "Old=x\n"
                    "\n"
                    "; the devices\n"
                    "[USB]\n"
                    "[broken header\n"
                    "%2Fdev%2Fhidraw0=42");
    CIniSettingsStore store(path);
    EXPECT_EQ(store.GetString("DspMcu", "Language "), " 1");
    EXPECT_EQ(store.GetInt("DspMcu", "Line", -1), 3) << "the later of two lines";
    EXPECT_TRUE(store.WriteInt("DspMcu", "Line", 4));
    EXPECT_TRUE(store.DeleteValue("DspMcu", "Old"));
    EXPECT_TRUE(store.WriteString("DspMcu", "New", "n"));
    EXPECT_TRUE(store.WriteString("USB", "/dev/hidraw1", "43"));
    EXPECT_TRUE(store.WriteString("Window", "Left", "10"));
    EXPECT_EQ(ReadFile(path), "; written by hand\n"
                              "# another comment\n"
                              "\n"
                              "[DspMcu]\n"
                              "Language = 1\n"
                              "Line=4\n"
                              "New=n\n"
                              "this line means nothing here\n"
                              "\n"
                              "; the devices\n"
                              "[USB]\n"
                              "[broken header\n"
                              "%2Fdev%2Fhidraw0=42\n"
                              "%2Fdev%2Fhidraw1=43\n"
                              "\n"
                              "[Window]\n"
                              "Left=10\n");

    // An edit in place (same file, other contents) is seen by the next call.
    WriteFile(path, "[DspMcu]\nLine=5\n");
    EXPECT_EQ(store.GetInt("DspMcu", "Line", -1), 5);
    std::filesystem::remove_all(path.parent_path().parent_path());
}

} // namespace
