// The fields of the device's groups and system items, and the merge of a write still to go
// with what a device that came back holds: a field the user changed (it differs from what the
// device had acknowledged) keeps the user's value, every other field takes the device's. A
// two-byte value is one field, whichever of its bytes changed.
#include "model/image/GroupFields.h"
#include "HexText.h"
#include "model/image/ParamImage.h"
#include "model/image/SystemSettings.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

// Every group of every block class and every item with fields is cut into fields that fill
// it exactly.
TEST(GroupFields, EveryLayoutFillsItsGroupOrItem)
{
    for (int nClass : {ParamImage::CLASS_MIC, ParamImage::CLASS_EFFECT, ParamImage::CLASS_MUSIC,
                       ParamImage::CLASS_OUTPUT}) {
        for (int g = 0; g < ParamImage::GroupCount(nClass); ++g) {
            const std::span<const BYTE> widths = GroupFieldWidths(nClass, g);
            EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), ParamImage::GROUP_SIZE)
                << "class " << nClass << " group " << g;
        }
        EXPECT_TRUE(GroupFieldWidths(nClass, ParamImage::GroupCount(nClass)).empty());
    }
    EXPECT_TRUE(GroupFieldWidths(9, 0).empty());
    for (int nItem : {2, 5, 6, 7, 8, 52, 64}) {
        const std::span<const BYTE> widths = ItemFieldWidths(nItem);
        EXPECT_EQ(static_cast<std::size_t>(std::accumulate(widths.begin(), widths.end(), 0)),
                  SystemItemSlice(nItem).size())
            << "item " << nItem;
    }
    for (int nItem : {0, 3, 4, 65, 96, 0xCC})
        EXPECT_TRUE(ItemFieldWidths(nItem).empty()) << "item " << nItem;
}

TEST(GroupFields, AFieldTheUserChangedKeepsTheUsersValueAndTheRestTakeTheDevices)
{
    struct Row
    {
        const char* pszName;
        std::span<const BYTE> widths;
        const char* pszAcknowledged; // what the device had taken before it went
        const char* pszUser;         // the write still to go
        const char* pszDevice;       // what the device holds now it is back
        const char* pszMerged;
    } const rows[] = {
        // Output main group: on, polarity, gain (u16), delay (u16), GEQ mode, type.
        {"one field changed: the delay", GroupFieldWidths(4, 31), "01 00 58 02 00 00 00 05",
         "01 00 58 02 F0 00 00 05", "01 01 4E 02 18 00 01 07", "01 01 4E 02 F0 00 01 07"},
        {"one byte field changed: the on switch", GroupFieldWidths(4, 31),
         "01 00 4E 02 30 00 00 05", "00 00 4E 02 30 00 00 05", "01 00 58 02 00 00 00 07",
         "00 00 58 02 00 00 00 07"},
        {"a two-byte field whose low byte changed", GroupFieldWidths(4, 31),
         "01 00 58 02 00 00 00 05", "01 00 4E 02 00 00 00 05", "01 00 E0 01 00 00 00 05",
         "01 00 4E 02 00 00 00 05"},
        {"a two-byte field whose high byte changed", GroupFieldWidths(4, 31),
         "01 00 58 02 00 00 00 05", "01 00 58 03 00 00 00 05", "01 00 E0 01 00 00 00 05",
         "01 00 58 03 00 00 00 05"},
        {"nothing changed", GroupFieldWidths(4, 31), "01 00 58 02 00 00 00 05",
         "01 00 58 02 00 00 00 05", "00 01 E0 01 18 00 01 07", "00 01 E0 01 18 00 01 07"},
        {"everything changed", GroupFieldWidths(4, 31), "01 00 58 02 00 00 00 05",
         "00 01 4E 02 30 00 01 09", "01 00 E0 01 18 00 00 07", "00 01 4E 02 30 00 01 09"},
        {"a band's frequency", GroupFieldWidths(3, 4), "E8 03 58 02 3C 00 02 00",
         "D0 07 58 02 3C 00 02 00", "E8 03 76 02 2A 00 02 00", "D0 07 76 02 2A 00 02 00"},
        {"a crossover's low-pass slope", GroupFieldWidths(4, 32), "46 00 02 01 20 4E 02 01",
         "46 00 02 01 20 4E 02 03", "50 00 00 01 10 27 02 01", "50 00 00 01 10 27 02 03"},
        {"a mix level", GroupFieldWidths(4, 33), "50 00 00 00 00 00 00 00",
         "50 00 00 00 00 00 64 00", "00 50 00 00 00 00 00 00", "00 50 00 00 00 00 64 00"},
        {"an output's name slot is one field", GroupFieldWidths(4, 36), "41 42 00 00 00 00 00 00",
         "41 43 00 00 00 00 00 00", "5A 5A 5A 00 00 00 00 00", "41 43 00 00 00 00 00 00"},
        {"a music input's delay", GroupFieldWidths(3, 31), "00 00 00 01 00 00 58 02",
         "00 00 00 01 0A 00 58 02", "00 01 01 01 00 00 4E 02", "00 01 01 01 0A 00 4E 02"},
        {"item 5: the main volume", ItemFieldWidths(5), "2D 00 00 32 00 00 01 01",
         "2E 00 00 32 00 00 01 01", "14 00 00 28 00 00 00 01", "2E 00 00 28 00 00 00 01"},
        {"item 8: the A/B input", ItemFieldWidths(8), "00 01 00 00 00 00 00 00",
         "00 01 01 00 00 00 00 00", "07 02 00 01 FF 00 00 00", "07 02 01 00 FF 00 00 00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        const std::vector<BYTE> acknowledged = HexBytes(row.pszAcknowledged);
        const std::vector<BYTE> user = HexBytes(row.pszUser);
        const std::vector<BYTE> device = HexBytes(row.pszDevice);
        std::vector<BYTE> merged(user.size(), 0xEE);
        MergeFields(row.widths, user, acknowledged, device, merged);
        EXPECT_EQ(HexText(merged), row.pszMerged);
        // In place, as the writes are merged in their own frames.
        std::vector<BYTE> inPlace = user;
        MergeFields(row.widths, inPlace, acknowledged, device, inPlace);
        EXPECT_EQ(HexText(inPlace), row.pszMerged);
    }
}

} // namespace
