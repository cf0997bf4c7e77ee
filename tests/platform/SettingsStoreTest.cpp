#include "ScratchPaths.h"
#include "WaitFor.h"
#include "platform/CIniSettingsStore.h"
#include "platform/CLog.h"
#include "platform/CMemorySettingsStore.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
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

// Reads the settings on a thread of its own first: a store that hung on what is at the
// path (a named pipe) would keep that thread, and the test fails instead of hanging.
void ExpectFirstReadReturns(const std::shared_ptr<CIniSettingsStore>& pStore)
{
    auto pDone = std::make_shared<std::atomic<bool>>(false);
    auto pLanguage = std::make_shared<std::atomic<int>>(-2);
    std::thread([pStore, pDone, pLanguage] {
        *pLanguage = pStore->GetInt("DspMcu", "Language", -1);
        *pDone = true;
    }).detach();
    ASSERT_TRUE(WaitFor([&] { return pDone->load(); }, 1000));
    EXPECT_EQ(pLanguage->load(), -1) << "the default";
}

// One log line that names the file and why, however often the store was used.
void ExpectOneLine(const CLogCapture& log, const std::string& strText)
{
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << "one line, however often the file is tried";
    EXPECT_NE(lines[0].find(strText), std::string::npos) << lines[0];
}

// What is at the path, or beside it as the lock, and is not a regular file (or a link to
// one) is never read, locked beside, renamed over or created: the store keeps its values
// in memory, saves nothing, and says once which file it will not write and why.
struct UntouchedCase
{
    const char* pszName;
    std::function<bool(const scratch::CFolder&, std::string*)> make; // false: skipped, why
    const char* pszLogged;
};

void ExpectNeverTouched(const UntouchedCase& c)
{
    SCOPED_TRACE(c.pszName);
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const auto path = folder / "vxm350.ini";
    std::string strWhy;
    if (!c.make(folder, &strWhy)) {
        std::cout << "[  SKIPPED ] " << c.pszName << ": " << strWhy << "\n";
        return;
    }
    const scratch::FolderState before = scratch::Folder(folder.Path());
    {
        CLogCapture log;
        auto pStore = std::make_shared<CIniSettingsStore>(path);
        ExpectFirstReadReturns(pStore);
        EXPECT_TRUE(pStore->GetKeys("DspMcu").empty());
        EXPECT_FALSE(pStore->WriteInt("DspMcu", "Language", 1)) << "not saved";
        EXPECT_EQ(pStore->GetInt("DspMcu", "Language", -1), 1) << "kept in memory";
        pStore->Exclusive([&] { pStore->WriteInt("DspMcu", "Line", 2); });
        EXPECT_EQ(pStore->GetInt("DspMcu", "Line", -1), 2);
        EXPECT_FALSE(pStore->DeleteValue("DspMcu", "Line"));
        EXPECT_FALSE(pStore->SaveByUser()) << "not even when the user asks";
        EXPECT_EQ(pStore->GetInt("DspMcu", "Language", -1), 1);
        ExpectOneLine(log, c.pszLogged);
        EXPECT_NE(log.Lines()[0].find(" will not be written; the settings stay in memory"),
                  std::string::npos)
            << log.Lines()[0];
    }
    EXPECT_EQ(scratch::Folder(folder.Path()), before) << "nothing made, moved or changed";
}

TEST(SettingsStoreTest, APathThatIsNotARegularFileIsNeverTouched)
{
    auto fifo = [](const std::filesystem::path& path) { return ::mkfifo(path.c_str(), 0640) == 0; };
    auto link = [](const std::string& strTarget, const std::filesystem::path& path) {
        std::error_code ec;
        std::filesystem::create_symlink(strTarget, path, ec);
        return !ec;
    };
    const UntouchedCase cases[] = {
        {"named pipe", [&](const auto& f, auto*) { return fifo(f / "vxm350.ini"); },
         "vxm350.ini is not a regular file"},
        {"link to a named pipe",
         [&](const auto& f, auto*) { return fifo(f / "pipe") && link("pipe", f / "vxm350.ini"); },
         "vxm350.ini links to something that is not a regular file"},
        {"folder",
         [](const auto& f, auto*) { return std::filesystem::create_directory(f / "vxm350.ini"); },
         "vxm350.ini is not a regular file"},
        {"link to nothing", [&](const auto& f, auto*) { return link("gone", f / "vxm350.ini"); },
         "vxm350.ini is a link to nothing"},
        {"loop of links",
         [&](const auto& f, auto*) {
             return link("b", f / "vxm350.ini") && link("vxm350.ini", f / "b");
         },
         "vxm350.ini is a loop of links"},
        {"named pipe as the lock",
         [&](const auto& f, auto*) { return fifo(f / "vxm350.ini.lock"); },
         "vxm350.ini.lock is not a regular file"},
        {"link as the lock",
         [&](const auto& f, auto*) {
             WriteFile(f / "other", "x");
             return link("other", f / "vxm350.ini.lock");
         },
         "vxm350.ini.lock is not a regular file"},
    };
    for (const UntouchedCase& c : cases)
        ExpectNeverTouched(c);
}

TEST(SettingsStoreTest, ADeviceNodeIsNeverTouched)
{
    const UntouchedCase cases[] = {
        {"character device",
         [](const auto& f, std::string* pstrWhy) {
             return scratch::MakeDeviceNode(f / "vxm350.ini", pstrWhy);
         },
         "vxm350.ini is not a regular file"},
        {"link to a character device",
         [](const auto& f, std::string* pstrWhy) {
             std::filesystem::create_symlink("null", f / "vxm350.ini");
             return scratch::MakeDeviceNode(f / "null", pstrWhy);
         },
         "vxm350.ini links to something that is not a regular file"},
    };
    for (const UntouchedCase& c : cases)
        ExpectNeverTouched(c);
}

// A regular file the store refused (it could not read it, or it is too large or binary)
// is kept as it is while the program runs on the defaults in memory and says so once;
// the user's own save sets it aside as NAME.bad-DATE, kept, and writes a new file.
TEST(SettingsStoreTest, ARefusedFileIsKeptUntilTheUserSavesThenSetAside)
{
    std::string strBinary;
    for (int i = 0; i < 64 * 1024; ++i)
        strBinary += static_cast<char>(i * 7 + 1);
    std::string strLarge;
    while (strLarge.size() <= CIniSettingsStore::MAX_FILE_BYTES)
        strLarge += "[DspMcu]\nLanguage=1\n";
    struct KeptCase
    {
        const char* pszName;
        const char* pszFile; // the regular file, under a link when it is not vxm350.ini
        std::string strContent;
        unsigned nMode;
        const char* pszLogged;
        unsigned nNewMode; // the new file's: the old one's, readable and writable to its owner
    } const cases[] = {
        {"unreadable", "vxm350.ini", "[DspMcu]\nLanguage=1\n", 0200,
         "vxm350.ini cannot be opened (Permission denied)", 0600},
        {"too large", "vxm350.ini", strLarge, 0640, "vxm350.ini is larger than 1 MiB", 0640},
        {"binary", "vxm350.ini", strBinary, 0600, "vxm350.ini holds binary bytes", 0600},
        {"link to a binary file", "real.ini", strBinary, 0644, "vxm350.ini holds binary bytes",
         0644},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        scratch::CFolder folder;
        ASSERT_TRUE(folder.IsValid());
        const auto path = folder / "vxm350.ini";
        const auto file = folder / c.pszFile;
        WriteFile(file, c.strContent);
        std::filesystem::permissions(file, static_cast<std::filesystem::perms>(c.nMode));
        if (file != path)
            std::filesystem::create_symlink(c.pszFile, path);
        const scratch::FolderState before = scratch::Folder(folder.Path());
        // The lock beside a regular file is the store's own, made on its first use.
        auto withoutLock = [](scratch::FolderState state) {
            EXPECT_EQ(state.erase("vxm350.ini.lock"), 1u);
            return state;
        };

        CLogCapture log;
        std::string strWhy;
        // For root, which reads any file, the store runs where file modes bind it as they
        // bind a user; the other cases are the same either way.
        const bool bRan = scratch::RunBoundByFileModes(
            [&] {
                CIniSettingsStore store(path);
                EXPECT_EQ(store.GetInt("DspMcu", "Language", -1), -1) << "the defaults";
                EXPECT_FALSE(store.WriteInt("DspMcu", "Language", 0)) << "kept in memory";
                EXPECT_FALSE(store.WriteString("PC_File", "Preset", "/home/a"));
                store.Exclusive([&] { store.WriteString("PC_File", "All", "/home/b"); });
                EXPECT_EQ(store.GetInt("DspMcu", "Language", -1), 0);
                EXPECT_EQ(withoutLock(scratch::Folder(folder.Path())), before);
                ExpectOneLine(log, c.pszLogged);
                // A second copy of the program finds the file as it was, and leaves it so.
                EXPECT_EQ(CIniSettingsStore(path).GetInt("DspMcu", "Language", -1), -1);
                EXPECT_EQ(withoutLock(scratch::Folder(folder.Path())), before);

                EXPECT_TRUE(store.SaveByUser());
                EXPECT_TRUE(store.SaveByUser()) << "saved already: nothing more to do";
            },
            &strWhy);
        if (!bRan) {
            std::cout << "[  SKIPPED ] " << c.pszName << ": " << strWhy << "\n";
            continue;
        }

        scratch::FolderState after = withoutLock(scratch::Folder(folder.Path()));
        // The old file under NAME.bad-YYYYMMDD-HHMMSS, as it was.
        const std::string strPrefix = std::string(c.pszFile) + ".bad-";
        auto itAside = std::find_if(after.begin(), after.end(), [&](const auto& entry) {
            return entry.first.rfind(strPrefix, 0) == 0;
        });
        ASSERT_NE(itAside, after.end());
        EXPECT_EQ(itAside->first.size(), strPrefix.size() + 15) << itAside->first;
        EXPECT_EQ(itAside->second, before.at(c.pszFile));
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 3u) << "the store's, the second copy's, the setting aside";
        EXPECT_NE(lines[2].find("set aside as " + (folder / itAside->first).string()),
                  std::string::npos)
            << lines[2];
        after.erase(itAside);
        // The new file in its place, with the values held in memory; a link stays a link.
        EXPECT_EQ(after.at("vxm350.ini").strType, before.at("vxm350.ini").strType);
        EXPECT_EQ(after.at(c.pszFile).strType, "regular");
        EXPECT_EQ(after.at(c.pszFile).nMode, c.nNewMode);
        EXPECT_EQ(after.size(), before.size());
        CIniSettingsStore reread(path);
        EXPECT_EQ(reread.GetInt("DspMcu", "Language", -1), 0);
        EXPECT_EQ(reread.GetString("PC_File", "Preset"), "/home/a");
        EXPECT_EQ(reread.GetString("PC_File", "All"), "/home/b");
    }
}

// A save keeps the file's permissions although the umask would take some of them away from
// a new file; a file of exactly the largest size is read whole, one byte more is kept.
TEST(SettingsStoreTest, SavesKeepPermissionsTheUmaskWouldStripAndTheLargestFileIsRead)
{
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    const mode_t nOldMask = ::umask(022);
    for (const mode_t nMode : {0600, 0640, 0664, 0666}) {
        const auto file = folder / ("mode" + std::to_string(nMode) + ".ini");
        WriteFile(file, "; mine\n[DspMcu]\nLanguage=1\n");
        std::filesystem::permissions(file, static_cast<std::filesystem::perms>(nMode));
        CIniSettingsStore store(file);
        EXPECT_TRUE(store.WriteInt("DspMcu", "Language", 2)) << std::oct << nMode;
        EXPECT_EQ(scratch::Entry(file),
                  (scratch::EntryState{"regular", "; mine\n[DspMcu]\nLanguage=2\n", nMode, 0, 0}))
            << std::oct << nMode;
    }
    ::umask(nOldMask);

    std::string strLargest = "[DspMcu]\nLanguage=7\n;";
    strLargest.resize(CIniSettingsStore::MAX_FILE_BYTES - 1, 'x');
    strLargest += '\n';
    WriteFile(folder / "largest.ini", strLargest);
    CIniSettingsStore largest(folder / "largest.ini");
    EXPECT_EQ(largest.GetInt("DspMcu", "Language", -1), 7);
    WriteFile(folder / "over.ini", strLargest + "\n");
    CIniSettingsStore over(folder / "over.ini");
    EXPECT_EQ(over.GetInt("DspMcu", "Language", -1), -1);
}

// A link to a regular file is written through: the file gets the values, the link stays.
TEST(SettingsStoreTest, ALinkToARegularFileIsWrittenThrough)
{
    scratch::CFolder folder;
    ASSERT_TRUE(folder.IsValid());
    std::filesystem::create_directory(folder / "real");
    WriteFile(folder / "real" / "settings.ini", "; mine\n[DspMcu]\nLanguage=1\n");
    std::filesystem::permissions(folder / "real" / "settings.ini",
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read);
    std::filesystem::create_symlink("real/settings.ini", folder / "vxm350.ini");
    CIniSettingsStore store(folder / "vxm350.ini");
    EXPECT_EQ(store.GetInt("DspMcu", "Language", -1), 1);
    EXPECT_TRUE(store.WriteInt("DspMcu", "Language", 2));
    EXPECT_EQ(scratch::Entry(folder / "vxm350.ini"),
              (scratch::EntryState{"link", "real/settings.ini", 0, 0, 0}));
    EXPECT_EQ(scratch::Entry(folder / "real" / "settings.ini"),
              (scratch::EntryState{"regular", "; mine\n[DspMcu]\nLanguage=2\n", 0640, 0, 0}));
    EXPECT_EQ(scratch::Folder(folder / "real").size(), 1u) << "no temporary left";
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
    WriteFile(path, ReadFile(path) + "; mine\n"); // a line of the user's, for every save to keep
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
    EXPECT_EQ(scratch::Folder(path.parent_path()).size(), 2u) << "the file and its lock only";
    // The failed saves left the store to read the file again: the next save keeps its lines.
    ASSERT_TRUE(store.WriteInt("DspMcu", "Line", 3));
    std::string strAfter = strBefore;
    strAfter.replace(strAfter.find("Line=2"), 6, "Line=3");
    EXPECT_EQ(ReadFile(path), strAfter);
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
