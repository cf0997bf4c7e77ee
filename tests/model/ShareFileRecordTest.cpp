// The share record: what a fresh record writes, a write-then-read round trip through the
// live image and the settings, and hostile files that must stay inside every field.
#include "RecordingNotifier.h"
#include "ScratchPaths.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "model/share/CShareFileRecord.h"

#include <cJSON.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace {

using scratch::CFolder;

// Reads the file's bytes unchanged into a string; when the file cannot be opened the stream gets
// nothing, so the result is empty.
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Binary mode keeps the text's bytes exactly as given. Nothing here reports a failed write; the
// tests notice it through what the record later reads.
void WriteText(const std::filesystem::path& path, const std::string& strText)
{
    std::ofstream(path, std::ios::binary) << strText;
}

// Lets a unique_ptr own a parsed tree, so it is freed with cJSON_Delete even when an assertion
// leaves the test early.
struct TreeDeleter
{
    void operator()(cJSON* p) const { cJSON_Delete(p); }
};
using Tree = std::unique_ptr<cJSON, TreeDeleter>;

// Everything the record may write into: the whole image and the whole settings array.
struct Snapshot
{
    // A copy of the bytes, not a view, so a later Take can be compared byte by byte with an
    // earlier one.
    std::vector<BYTE> image;
    std::vector<BYTE> settings;
    static Snapshot Take()
    {
        // Copies ParamImage::SIZE bytes of the live image and SYSTEM_SETTINGS_SIZE bytes of the
        // settings, the two regions the record may touch.
        return {std::vector<BYTE>(g_ParamImage.Data(), g_ParamImage.Data() + ParamImage::SIZE),
                std::vector<BYTE>(g_bySystemSettings, g_bySystemSettings + SYSTEM_SETTINGS_SIZE)};
    }
};

// A pattern in the image and the settings that a round trip must bring back.
void FillPattern(int nSeed)
{
    // Each byte depends on its index and the seed. With seed 5, image byte 40 is (280 + 5) & 0xFF
    // = 29 and settings byte 2 is 26 + 5 = 31. A read that restores nothing therefore leaves bytes
    // that differ from what was written under another seed.
    for (int i = 0; i < ParamImage::SIZE; ++i)
        g_ParamImage.Data()[i] = static_cast<BYTE>((i * 7 + nSeed) & 0xFF);
    for (int i = 0; i < SYSTEM_SETTINGS_SIZE; ++i)
        g_bySystemSettings[i] = static_cast<BYTE>((i * 13 + nSeed) & 0xFF);
}

class ShareFileRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Global model state is reset before and after each test, so no test sees what another
        // left. A scratch folder that could not be made stops the test here.
        ResetModelState();
        ASSERT_TRUE(m_folder.IsValid());
    }
    void TearDown() override { ResetModelState(); }

    // A valid file written by a fresh record over the current image, as a tree to edit.
    Tree WrittenTree()
    {
        // Written over whatever the image holds at the time of the call; callers fill a pattern
        // first. A text that does not parse gives an empty Tree, which callers assert against.
        const auto path = m_folder / "base.json";
        EXPECT_TRUE(CShareFileRecord().WriteFile(path.string()));
        return Tree(cJSON_Parse(ReadText(path).c_str()));
    }

    CFolder m_folder;
    // As a member it is installed for the whole test, so every message the record shows during the
    // test lands in m_messages.
    RecordingNotifier m_notifier;
};

TEST_F(ShareFileRecordTest, FreshRecordWritesItsDefaultsAndTheImageSlices)
{
    const auto path = m_folder / "fresh.json";
    // A record that was only constructed writes its defaults together with slices of the current
    // image.
    ASSERT_TRUE(CShareFileRecord().WriteFile(path.string()));
    Tree root(cJSON_Parse(ReadText(path).c_str()));
    ASSERT_TRUE(root);
    EXPECT_STREQ(cJSON_GetObjectItem(root.get(), "fileType")->valuestring, "single");
    const cJSON* pInfo = cJSON_GetObjectItem(root.get(), "data_info");
    EXPECT_TRUE(cJSON_IsFalse(cJSON_GetObjectItem(pInfo, "data_encryption_bool")));
    EXPECT_EQ(cJSON_GetObjectItem(pInfo, "data_head_data")->valueint, 94);
    EXPECT_STREQ(cJSON_GetObjectItem(pInfo, "data_machine_type")->valuestring, "JN-DSP-12+");
    EXPECT_STREQ(cJSON_GetObjectItem(pInfo, "data_eff_briefing")->valuestring, "木吉他");
    const cJSON* pData = cJSON_GetObjectItem(root.get(), "data");
    const cJSON* pMusic = cJSON_GetObjectItem(cJSON_GetObjectItem(pData, "music"), "music");
    // Four music arrays of 112 elements and twelve output arrays of 296 elements are written.
    ASSERT_EQ(cJSON_GetArraySize(pMusic), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(pMusic, i)), 112);
    const cJSON* pOutput = cJSON_GetObjectItem(cJSON_GetObjectItem(pData, "output"), "output");
    ASSERT_EQ(cJSON_GetArraySize(pOutput), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cJSON_GetArraySize(cJSON_GetArrayItem(pOutput, i)), 296);
    // The system keys in writing order, with their sizes.
    const cJSON* pSystem = cJSON_GetObjectItem(pData, "system");
    const std::vector<std::pair<std::string, int>> expected = {
        {"cur_password_data", 8},  {"eff_group_name", 16},    {"out_led", 16},
        {"pc_source_set", 8},      {"sound_delay_field", 50}, {"system_data", 8},
        {"system_group_name", 16}, {"system_spk_type", 16}};
    std::vector<std::pair<std::string, int>> actual;
    // Walks the object's children in order, so the comparison checks both the order of the keys
    // and each array's length.
    for (const cJSON* p = pSystem->child; p != nullptr; p = p->next)
        actual.emplace_back(p->string, cJSON_GetArraySize(p));
    EXPECT_EQ(actual, expected);
}

TEST_F(ShareFileRecordTest, RoundTripRestoresTheBlocksTheSlicesAndTheLock)
{
    // Runs twice, with the output lock marks cleared and then set. g_bDeviceLocked is set to the
    // opposite before the read, so only the read can make it match.
    for (bool bMarked : {false, true}) {
        SCOPED_TRACE(bMarked ? "lock marks set" : "no lock marks");
        FillPattern(bMarked ? 5 : 9);
        SetOutputMarks(bMarked ? 1 : 0);
        const Snapshot written = Snapshot::Take();
        CShareFileRecord record;
        record.m_qvd.strName = "Workshop";
        record.m_strUserName = "Tester";
        const auto path = m_folder / "trip.json";
        ASSERT_TRUE(record.WriteFile(path.string()));

        // Overwrites the image with another pattern so that only the read can bring the written
        // bytes back.
        FillPattern(77);
        g_bDeviceLocked = bMarked ? 0 : 1;
        CShareFileRecord read;
        ASSERT_TRUE(read.ReadFile(path.string()));
        EXPECT_EQ(read.m_qvd.strName, "Workshop");
        EXPECT_EQ(read.m_strUserName, "Tester");
        const Snapshot now = Snapshot::Take();
        // Each output slice is 296 bytes. Its place in the earlier snapshot is its pointer's
        // distance from Data().
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
            EXPECT_TRUE(
                std::equal(g_ParamImage.Output(i), g_ParamImage.Output(i) + 296,
                           written.image.begin() + (g_ParamImage.Output(i) - g_ParamImage.Data())))
                << "output " << i;
        for (int i = 0; i < ParamImage::MUSIC_COUNT; ++i) {
            // Block i starts at MUSIC_OFFSET plus i times MUSIC_SIZE.
            const int nOffset = ParamImage::MUSIC_OFFSET + ParamImage::MUSIC_SIZE * i;
            for (int j = 0; j < ParamImage::MUSIC_SIZE; ++j) {
                // Bytes 0..111 come back; the rest were not in the file and keep what was there.
                const auto& from = j < 112 ? written.image : now.image;
                ASSERT_EQ(now.image[nOffset + j], from[nOffset + j])
                    << "music " << i << " byte " << j;
            }
        }
        // Extracts nCount bytes starting at nOffset, so one range of two snapshots can be
        // compared.
        const auto settings = [&](const std::vector<BYTE>& v, int nOffset, int nCount) {
            return std::vector<BYTE>(v.begin() + nOffset, v.begin() + nOffset + nCount);
        };
        EXPECT_EQ(settings(now.settings, 143, 8), settings(written.settings, 143, 8)); // password
        EXPECT_EQ(settings(now.settings, 111, 8), settings(written.settings, 111, 8)); // item 2
        EXPECT_EQ(settings(now.settings, 12, 50), settings(written.settings, 12, 50)); // mode table
        EXPECT_EQ(settings(now.settings, 119, 8), settings(written.settings, 119, 8)); // item 5
        EXPECT_EQ(settings(now.settings, 127, 16), settings(written.settings, 127, 16)); // types
        EXPECT_EQ(g_bDeviceLocked, bMarked ? 1 : 0);
    }
    // A successful write and read show no message.
    EXPECT_TRUE(m_notifier.m_messages.empty());
}

// Hostile files: each is read over a known image and settings; nothing outside the fields
// may change, and the result is the one ruled for it.
TEST_F(ShareFileRecordTest, HostileFilesStayInsideEveryField)
{
    struct Case
    {
        // bExpected is ReadFile's result for the case, and bMessage tells whether exactly one
        // message must be shown.
        const char* pszName;
        std::function<std::string(Tree&)> make; // the file's text, from a valid tree
        BOOL bExpected;
        bool bMessage;
    };
    const auto print = [](Tree& root) {
        // Prints the tree without formatting. The text is freed with cJSON_free through a
        // function-pointer deleter.
        std::unique_ptr<char, void (*)(void*)> text(cJSON_PrintUnformatted(root.get()), cJSON_free);
        return std::string(text.get());
    };
    // An array of nCount equal numbers, used to make fields longer than the record writes.
    const auto numbers = [](int nCount, double dValue) {
        cJSON* pArray = cJSON_CreateArray();
        for (int i = 0; i < nCount; ++i)
            cJSON_AddItemToArray(pArray, cJSON_CreateNumber(dValue));
        return pArray;
    };
    const auto system = [](Tree& root) {
        return cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "data"), "system");
    };
    // Broken syntax fails with a message, and a missing top-level object fails silently.
    // Oversized, mistyped or missing parts still read successfully, and the byte checks after each
    // read show whether anything was written out of bounds.
    const std::vector<Case> cases = {
        {"invalid JSON", [](Tree&) { return std::string("{\"qvd\": [1, 2"); }, FALSE, true},
        {"missing qvd",
         [&](Tree& root) {
             cJSON_DeleteItemFromObject(root.get(), "qvd");
             return print(root);
         },
         FALSE, false},
        {"missing data after valid texts",
         [&](Tree& root) {
             cJSON_DeleteItemFromObject(root.get(), "data");
             return print(root);
         },
         FALSE, false},
        {"music array of 500 elements",
         [&](Tree& root) {
             cJSON* pMusic = cJSON_GetObjectItem(
                 cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "data"), "music"), "music");
             // The fourth music array gets 500 elements, far more than the 112 a block takes.
             cJSON_ReplaceItemInArray(pMusic, 3, numbers(500, 0xAB));
             return print(root);
         },
         TRUE, false},
        {"13 output arrays",
         [&](Tree& root) {
             cJSON* pOutput = cJSON_GetObjectItem(
                 cJSON_GetObjectItem(cJSON_GetObjectItem(root.get(), "data"), "output"), "output");
             // A thirteenth output array is added and the twelfth grows to 400 elements. Writes
             // must still stay inside the twelve blocks.
             cJSON_AddItemToArray(pOutput, numbers(296, 0xCD));
             cJSON_ReplaceItemInArray(pOutput, 11, numbers(400, 0xCE));
             return print(root);
         },
         TRUE, false},
        {"system_spk_type of 40",
         [&](Tree& root) {
             cJSON* pSystem = system(root);
             // Every system field is made longer than written. The checks below expect the 200
             // delay values to fill exactly 98 bytes from offset 12, which is why the settable
             // ranges include {12, 98} and not 50.
             cJSON_ReplaceItemInObject(pSystem, "system_spk_type", numbers(40, 3));
             cJSON_ReplaceItemInObject(pSystem, "sound_delay_field", numbers(200, 4));
             cJSON_ReplaceItemInObject(pSystem, "cur_password_data", numbers(30, 5));
             cJSON_ReplaceItemInObject(pSystem, "pc_source_set", numbers(30, 6));
             cJSON_ReplaceItemInObject(pSystem, "system_data", numbers(30, 7));
             return print(root);
         },
         TRUE, false},
        {"strings, null, 300 and -1 as elements",
         [&](Tree& root) {
             // One element of each kind. Later checks expect the string, null and object to leave
             // their bytes as they were, 300 to be stored as 300 & 0xFF = 44, and -1 as 0xFF.
             cJSON* pArray = cJSON_CreateArray();
             cJSON_AddItemToArray(pArray, cJSON_CreateString("x"));
             cJSON_AddItemToArray(pArray, cJSON_CreateNull());
             cJSON_AddItemToArray(pArray, cJSON_CreateNumber(300));
             cJSON_AddItemToArray(pArray, cJSON_CreateNumber(-1));
             cJSON_AddItemToArray(pArray, cJSON_CreateObject());
             cJSON_ReplaceItemInObject(system(root), "system_spk_type", pArray);
             return print(root);
         },
         TRUE, false},
        {"missing leaf",
         [&](Tree& root) {
             // Missing leaves do not fail the read. The user name and bytes 119 to 126 must keep
             // their previous values.
             cJSON_DeleteItemFromObject(cJSON_GetObjectItem(root.get(), "data_info"),
                                        "data_user_name");
             cJSON_DeleteItemFromObject(system(root), "system_data");
             return print(root);
         },
         TRUE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The file is made from a valid tree written over pattern 3. Pattern 41 then overwrites
        // the image before the read, so bytes the read did not set still hold seed 41 values.
        FillPattern(3);
        Tree root = WrittenTree();
        ASSERT_TRUE(root);
        // make edits the tree in place and returns the text to write.
        const std::string strText = c.make(root);
        const auto path = m_folder / "hostile.json";
        WriteText(path, strText);
        FillPattern(41);
        const Snapshot before = Snapshot::Take();
        CShareFileRecord record;
        record.m_strUserName = "kept";
        // Cleared for each case so the count applies to this read alone.
        m_notifier.m_messages.clear();
        EXPECT_EQ(record.ReadFile(path.string()), c.bExpected);
        EXPECT_EQ(m_notifier.m_messages.size(), c.bMessage ? 1u : 0u);
        if (c.bMessage) {
            EXPECT_EQ(m_notifier.m_messages[0], "Read MusicFile  Error");
        }
        const Snapshot after = Snapshot::Take();
        // Outside the music blocks' and output blocks' bytes and the five system slices
        // nothing may differ.
        std::vector<bool> writable(ParamImage::SIZE, false);
        // Marks the bytes of 4 music blocks and 12 output blocks. ASSERT stops at the first stray
        // byte instead of reporting thousands of them.
        for (int i = 0; i < 4; ++i)
            std::fill_n(writable.begin() + ParamImage::MUSIC_OFFSET + ParamImage::MUSIC_SIZE * i,
                        ParamImage::MUSIC_SIZE, true);
        for (int i = 0; i < 12; ++i)
            std::fill_n(writable.begin() + ParamImage::OUTPUT_OFFSET + ParamImage::OUTPUT_SIZE * i,
                        ParamImage::OUTPUT_SIZE, true);
        for (int i = 0; i < ParamImage::SIZE; ++i) {
            if (!writable[static_cast<size_t>(i)]) {
                ASSERT_EQ(after.image[i], before.image[i]) << "image byte " << i;
            }
        }
        std::vector<bool> settable(SYSTEM_SETTINGS_SIZE, false);
        // The five system ranges as offset and count; the second range is 12 with 98 bytes, which
        // covers the oversized delay field.
        for (auto [nOffset, nCount] : {std::pair{143, 8}, {111, 8}, {12, 98}, {119, 8}, {127, 16}})
            std::fill_n(settable.begin() + nOffset, nCount, true);
        for (int i = 0; i < SYSTEM_SETTINGS_SIZE; ++i) {
            if (!settable[static_cast<size_t>(i)]) {
                ASSERT_EQ(after.settings[i], before.settings[i]) << "settings byte " << i;
            }
        }
        // Case names select the extra checks that apply to one case.
        if (std::string(c.pszName) == "missing leaf") {
            EXPECT_EQ(record.m_strUserName, "kept");
            EXPECT_EQ(
                std::vector<BYTE>(after.settings.begin() + 119, after.settings.begin() + 127),
                std::vector<BYTE>(before.settings.begin() + 119, before.settings.begin() + 127));
        }
        if (std::string(c.pszName) == "strings, null, 300 and -1 as elements") {
            EXPECT_EQ(after.settings[127], before.settings[127]); // "x"
            EXPECT_EQ(after.settings[128], before.settings[128]); // null
            EXPECT_EQ(after.settings[129], 300 & 0xFF);
            EXPECT_EQ(after.settings[130], 0xFF);
            EXPECT_EQ(after.settings[131], before.settings[131]); // an object
        }
        if (std::string(c.pszName) == "system_spk_type of 40") {
            for (int i = 127; i < 143; ++i)
                EXPECT_EQ(after.settings[i], 3);
            for (int i = 12; i < 110; ++i)
                EXPECT_EQ(after.settings[i], 4);
        }
    }
}

TEST_F(ShareFileRecordTest, UnreadableAndOversizedFilesGiveTheMessage)
{
    const auto big = m_folder / "big.json";
    // 2u << 20 gives 2,097,152 'a' characters, making a file over 2 MiB.
    WriteText(big, "{\"qvd\": \"" + std::string(2u << 20, 'a') + "\"}");
    // A missing file, a folder and the oversized file each fail with exactly one message.
    for (const std::filesystem::path& path : {m_folder / "absent.json", m_folder.Path(), big}) {
        SCOPED_TRACE(path.string());
        m_notifier.m_messages.clear();
        CShareFileRecord record;
        EXPECT_FALSE(record.ReadFile(path.string()));
        ASSERT_EQ(m_notifier.m_messages.size(), 1u);
    }
}

TEST_F(ShareFileRecordTest, FailedWriteKeepsTheOldFile)
{
    const auto target = m_folder / "kept.json";
    WriteText(target, "old contents");
    // The temporary file beside the target cannot be made: a folder has its name.
    std::filesystem::create_directory(target.string() + ".tmp");
    // The write fails because the temporary file cannot be created, and the target must keep its
    // old text.
    EXPECT_FALSE(CShareFileRecord().WriteFile(target.string()));
    EXPECT_EQ(ReadText(target), "old contents");
    // A target inside a folder that does not exist also fails.
    EXPECT_FALSE(CShareFileRecord().WriteFile((m_folder / "no-such-folder" / "x.json").string()));
}

} // namespace
