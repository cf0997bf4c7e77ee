#include "platform/CIniSettingsStore.h"
#include "platform/CMemorySettingsStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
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

} // namespace
