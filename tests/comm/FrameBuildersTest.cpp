// Golden frames of every builder and every system item. The expected bytes are written
// from the frame layout: header fields, then the payload (zeros with the marker bytes the
// fixture puts into the images and settings), then the check byte and 0xAA.
#include "protocol/FrameBuilders.h"
#include "HexText.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <utility>

namespace {

// Hex of a text's bytes ("AB" -> "41 42").
std::string TextHex(const char* psz)
{
    // Counts bytes with strlen, so the terminator is never part of the hex, and "ABCDEFGH" gives
    // eight values.
    return HexText(reinterpret_cast<const BYTE*>(psz), std::strlen(psz));
}

// Hex of n payload bytes: zeros except the runs given as (offset, hex).
std::string Sparse(int n, std::initializer_list<std::pair<int, std::string>> runs)
{
    // Starts from n zero bytes. Every run then overwrites its part at its offset, and a later run
    // wins where two runs overlap. A run must end within the n bytes: offset 96 with "FE FF" needs
    // n of at least 98.
    std::vector<BYTE> bytes(static_cast<std::size_t>(n), 0);
    for (const auto& [nOffset, strHex] : runs) {
        const std::vector<BYTE> run = HexBytes(strHex);
        std::copy(run.begin(), run.end(), bytes.begin() + nOffset);
    }
    // The whole vector comes out as spaced hex, so Sparse(8, {{7, "98"}}) is "00 00 00 00 00 00 00
    // 98".
    return HexText(bytes);
}

// Builds a golden frame as text: the 14 header bytes, the payload and the trailer (check byte then
// AA), joined by single spaces to match HexText output.
std::string Frame(const char* pszHeader, const std::string& strPayload, const char* pszTrailer)
{
    // The payload must be non-empty, or the two spaces meet and the text can't match HexText
    // output.
    return std::string(pszHeader) + " " + strPayload + " " + pszTrailer;
}

// Writes decoded hex at pDst with no bounds check, so the caller must leave room for every byte.
void PutBytes(BYTE* pDst, const std::string& strHex)
{
    const std::vector<BYTE> bytes = HexBytes(strHex);
    std::copy(bytes.begin(), bytes.end(), pDst);
}

// Copies the characters without a terminator, so a 16-character name fills exactly 16 bytes of the
// image and leaves the next byte as it was.
void PutText(BYTE* pDst, const char* psz)
{
    std::memcpy(pDst, psz, std::strlen(psz));
}

// Images and settings cleared, with a few marker bytes in each block the tests send;
// outputs 5 and 6 form a link group, and so do outputs 1 and 2.
class FrameBuildersTest : public ::testing::Test
{
protected:
    // Also called once per golden case, so each case starts from the same markers whatever the
    // previous case's setup changed. Every marker sits where one test expects it, so moving one
    // changes both the payload and the check byte of that golden frame.
    void SetUp() override
    {
        ResetModelState(); // the state the builders read besides the images, as at start-up
        // Clears the live image and every preset image before the markers go in. Every other byte
        // of the images then stays zero, which is what the Sparse payloads assume.
        g_ParamImage.Clear();
        for (ParamImage& image : g_PresetImages)
            image.Clear();
        std::fill(std::begin(g_bySystemSettings), std::end(g_bySystemSettings), BYTE{0});

        PutText(g_ParamImage.Data(), "LIVE-NAME-123456"); // 16 bytes, no terminator
        // Bytes 0 and 111 mark both ends of the 112-byte microphone block. That is why the block
        // write carries 0x70 as its length.
        BYTE* pMic = g_ParamImage.Block(CLASS_MIC, 0).data();
        pMic[0] = 0x11;
        pMic[111] = 0x1F;
        // Bytes 0 and 95 end the part of the effect block that travels. Bytes 96 and 151 lie
        // beyond it: 151 still shows up in group 18, which covers bytes 144..151.
        BYTE* pEffect = g_ParamImage.Block(CLASS_EFFECT, 0).data();
        pEffect[0] = 0x21;
        pEffect[95] = 0x2F;
        pEffect[96] = 0x99; // beyond the 96 bytes that travel
        pEffect[151] = 0x98;
        // Bytes 0 and 287 end the 288-byte music block. Group 35 (bytes 280..287) carries 0x3F at
        // payload offset 7.
        BYTE* pMusic2 = g_ParamImage.Block(CLASS_MUSIC, 2).data();
        pMusic2[0] = 0x32;
        pMusic2[287] = 0x3F;
        g_ParamImage.Output(0)[0] = 0x40;
        // The output name starts at OUT_NAME, which the block-write expectations put at byte 288
        // of the 296-byte output block.
        PutText(g_ParamImage.Output(0) + ParamImage::OUT_NAME, "ABCDEFGH");
        g_ParamImage.Output(1)[0] = 0x41;
        PutText(g_ParamImage.Output(1) + ParamImage::OUT_NAME, "ABCDEFGH");
        g_ParamImage.Output(5)[0] = 0x45;
        // Bytes 24..31 are band group 3 of output 5 (group n covers bytes 8n..8n+7), so that group
        // write carries exactly these eight bytes.
        PutBytes(g_ParamImage.Output(5) + 24, "01 02 03 04 05 06 07 08");

        // Preset n reads g_PresetImages[n-1]: preset 2's effect block comes from index 1, preset 3
        // from index 2 and preset 4 from index 3.
        g_PresetImages[1].Block(CLASS_EFFECT, 0)[0] = 0x52;
        g_PresetImages[1].Block(CLASS_EFFECT, 0)[95] = 0x5F;
        // Sixteen characters fill the name field of preset 3. Item 0 then sends only the first 15,
        // followed by a zero.
        PutText(g_PresetImages[2].Data(), "PRESET-THREE-XYZ");
        g_PresetImages[2].Block(CLASS_MUSIC, 1)[0] = 0x63;
        g_PresetImages[2].Block(CLASS_MUSIC, 1)[287] = 0x6F;
        g_PresetImages[3].Output(0)[0] = 0x70;
        PutText(g_PresetImages[3].Output(0) + ParamImage::OUT_NAME, "ABCDEFGH");
        // Effect record 23 is g_EffectPresetRecords[2], so the records start at number 21. The
        // effect bytes follow a NAME_SIZE-byte name, which is why the markers are offset by
        // NAME_SIZE.
        PutText(g_EffectPresetRecords[2], "REC23"); // record 23
        g_EffectPresetRecords[2][ParamImage::NAME_SIZE] = 0x83;
        g_EffectPresetRecords[2][ParamImage::NAME_SIZE + 95] = 0x8F;

        // System item 2 sends this slice as it stands.
        PutBytes(SystemItemSlice(2).data(), "01 02 03 04 05 06 07 08");
        // Item 5 packs these settings as 3C 01 11 37 00 22 01 33. The volume goes low byte first,
        // and the fifth byte is 0.
        g_wMainVolume = 0x013C;
        g_byAdvSetting1 = 0x11;
        g_byNoiseThreshold = 0x37;
        g_byAdvSetting2 = 0x22;
        g_byVolumeOn = 1;
        g_byFormSwitch = 0x33;
        // Item 6 sends entries 0..7 of the output map. Item 7 sends entries 8..11 followed by the
        // four tail bytes.
        PutBytes(g_byOutputMap.data(), "00 01 02 03 04 05 06 07 08 09 0A 0B");
        PutBytes(g_byOutputMapTail.data(), "F1 F2 F3 F4");
        PutBytes(g_bySysItem8.data(), "C1 C2 C3 C4 C5 C6 C7 C8");
        g_byMachinePreset = 5;
        PutBytes(g_byModeTable.data(), "01 02");
        // The mode table is 98 bytes, so this marks its first two and last two bytes.
        PutBytes(g_byModeTable.data() + 96, "FE FF");

        // Index 6 pointing at 5 links outputs 5 and 6, and index 2 at 1 links outputs 1 and 2.
        // Class-4 group writes of those outputs set byte 10, the link flag.
        g_nLinkGroup[6] = 5;
        g_nLinkGroup[2] = 1;
        // The lock mark copies this text into bytes 290..295 of output 0's block. A shorter
        // password is padded with zeros.
        g_strLockPassword = "123456";
    }

    // Restores the start-up state, so globals changed by a case, such as the lock or the device
    // address, don't carry into later tests.
    void TearDown() override { ResetModelState(); }
};

using Builder = std::function<std::unique_ptr<CSendData>()>;

// One golden-frame case: a trace label, optional extra state, the builder call and the expected
// hex of the whole frame.
struct GoldenCase
{
    const char* pszName;
    // An empty function means the fixture state alone; the loop tests it before calling.
    std::function<void()> setup; // state beyond the fixture, or nothing
    Builder build;
    std::string strExpected;
};

TEST_F(FrameBuildersTest, GoldenFrames)
{
    // Sets the lock flag that makes the live output-0 block carry the '!' mark and the password.
    const auto locked = [] { g_bDeviceLocked = 1; };
    const GoldenCase cases[] = {
        // Group writes: the 8 bytes of the group in the live image.
        {"microphone group 0",
         {},
         [] { return BuildGroupWriteFrame(1, 0, 0); },
         Frame("82 82 82 EE A1 01 00 01 00 00 00 00 08 00", Sparse(8, {{0, "11"}}), "B8 AA")},
        {"effect group 18 (bytes 144..151)",
         {},
         [] { return BuildGroupWriteFrame(2, 0, 18); },
         Frame("82 82 82 EE A1 01 00 02 00 12 00 00 08 00", Sparse(8, {{7, "98"}}), "20 AA")},
        {"music 2 group 35",
         {},
         [] { return BuildGroupWriteFrame(3, 2, 35); },
         Frame("82 82 82 EE A1 01 00 03 02 23 00 00 08 00", Sparse(8, {{7, "3F"}}), "B5 AA")},
        {"music 1 group 0: no link flag while output 1 is linked",
         {},
         [] { return BuildGroupWriteFrame(3, 1, 0); },
         Frame("82 82 82 EE A1 01 00 03 01 00 00 00 08 00", Sparse(8, {}), "AA AA")},
        {"linked output 5 band group 3",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 3); },
         Frame("82 82 82 EE A1 01 00 04 05 03 01 00 08 00", "01 02 03 04 05 06 07 08", "A3 AA")},
        {"linked output 5 band group 30",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 30); },
         Frame("82 82 82 EE A1 01 00 04 05 1E 01 00 08 00", Sparse(8, {}), "B6 AA")},
        {"linked output 5 main group 31: no link flag",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 31); },
         Frame("82 82 82 EE A1 01 00 04 05 1F 00 00 08 00", Sparse(8, {}), "B6 AA")},
        {"linked output 5 crossover 32",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 32); },
         Frame("82 82 82 EE A1 01 00 04 05 20 01 00 08 00", Sparse(8, {}), "88 AA")},
        {"linked output 5 mix A 33",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 33); },
         Frame("82 82 82 EE A1 01 00 04 05 21 01 00 08 00", Sparse(8, {}), "89 AA")},
        {"linked output 5 mix B 34: no link flag",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 34); },
         Frame("82 82 82 EE A1 01 00 04 05 22 00 00 08 00", Sparse(8, {}), "8B AA")},
        {"linked output 5 limiter 35: no link flag",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 35); },
         Frame("82 82 82 EE A1 01 00 04 05 23 00 00 08 00", Sparse(8, {}), "8A AA")},
        {"linked output 5 name 36: no link flag",
         {},
         [] { return BuildGroupWriteFrame(4, 5, 36); },
         Frame("82 82 82 EE A1 01 00 04 05 24 00 00 08 00", Sparse(8, {}), "8D AA")},
        {"output 6, the other member of the group",
         {},
         [] { return BuildGroupWriteFrame(4, 6, 0); },
         Frame("82 82 82 EE A1 01 00 04 06 00 01 00 08 00", Sparse(8, {}), "AB AA")},
        {"unlinked output 4 band group 3",
         {},
         [] { return BuildGroupWriteFrame(4, 4, 3); },
         Frame("82 82 82 EE A1 01 00 04 04 03 00 00 08 00", Sparse(8, {}), "AB AA")},
        // The idle poll: a read of system item 3 with 8 zero bytes.
        {"status poll",
         {},
         [] { return BuildGroupWriteFrame(CLASS_POLL, 0, 0); },
         Frame("82 82 82 EE A2 01 00 09 03 00 00 00 08 00", Sparse(8, {}), "A1 AA")},
        {"device address 7", [] { g_nDeviceAddress = 7; },
         [] { return BuildGroupWriteFrame(CLASS_POLL, 0, 0); },
         Frame("82 82 82 EE A2 07 00 09 03 00 00 00 08 00", Sparse(8, {}), "A7 AA")},

        // Block writes.
        {"microphone block, live",
         {},
         [] { return BuildBlockWriteFrame(0, 1, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 01 00 00 00 00 70 00", Sparse(112, {{0, "11"}, {111, "1F"}}),
               "DF AA")},
        {"effect block, live: 96 of 152 bytes",
         {},
         [] { return BuildBlockWriteFrame(0, 2, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 02 00 00 00 00 60 00", Sparse(96, {{0, "21"}, {95, "2F"}}),
               "CC AA")},
        {"effect block of preset image 2",
         {},
         [] { return BuildBlockWriteFrame(2, 2, 0, 0, 1); },
         Frame("82 82 82 EE A1 01 02 02 00 00 00 00 60 00", Sparse(96, {{0, "52"}, {95, "5F"}}),
               "CD AA")},
        {"effect block of effect record 23",
         {},
         [] { return BuildBlockWriteFrame(23, 2, 0, 0, 0); },
         Frame("82 82 82 EE A1 01 17 02 00 00 00 00 60 00", Sparse(96, {{0, "83"}, {95, "8F"}}),
               "D9 AA")},
        {"music 2 block, live",
         {},
         [] { return BuildBlockWriteFrame(0, 3, 2, 1, 1); },
         Frame("82 82 82 EE A1 01 00 03 02 00 00 00 20 01", Sparse(288, {{0, "32"}, {287, "3F"}}),
               "8D AA")},
        {"music 1 block of preset image 3",
         {},
         [] { return BuildBlockWriteFrame(3, 3, 1, 0, 1); },
         Frame("82 82 82 EE A1 01 03 03 01 00 00 00 20 01", Sparse(288, {{0, "63"}, {287, "6F"}}),
               "8C AA")},
        {"output 0 block, live, unlocked",
         {},
         [] { return BuildBlockWriteFrame(0, 4, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 00 00 00 00 28 01",
               Sparse(296, {{0, "40"}, {288, TextHex("ABCDEFGH")}}), "C5 AA")},
        {"output 0 block, live, locked: '!', image byte 289, password", locked,
         [] { return BuildBlockWriteFrame(0, 4, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 00 00 00 00 28 01",
               Sparse(296, {{0, "40"}, {288, "21 42 31 32 33 34 35 36"}}), "A9 AA")},
        {"output 0 block, live, locked with a short password: zero-padded",
         [] {
             // Sets the lock together with a two-character password, so bytes 292..295 of the
             // block are zero-padded.
             g_bDeviceLocked = 1;
             g_strLockPassword = "12";
         },
         [] { return BuildBlockWriteFrame(0, 4, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 00 00 00 00 28 01",
               Sparse(296, {{0, "40"}, {288, "21 42 31 32 00 00 00 00"}}), "AD AA")},
        {"output 0 block, live, unlock pending: ' ' at 288", [] { g_bUnlockPending = 1; },
         [] { return BuildBlockWriteFrame(0, 4, 0, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 00 00 00 00 28 01",
               Sparse(296, {{0, "40"}, {288, "20 42 43 44 45 46 47 48"}}), "A4 AA")},
        {"output 1 block, live, locked: no marks (linked: flag set)", locked,
         [] { return BuildBlockWriteFrame(0, 4, 1, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 01 00 01 00 28 01",
               Sparse(296, {{0, "41"}, {288, TextHex("ABCDEFGH")}}), "C4 AA")},
        {"output 0 block of preset image 4, locked: no marks", locked,
         [] { return BuildBlockWriteFrame(4, 4, 0, 0, 1); },
         Frame("82 82 82 EE A1 01 04 04 00 00 00 00 28 01",
               Sparse(296, {{0, "70"}, {288, TextHex("ABCDEFGH")}}), "F1 AA")},
        {"linked output 5 block, live",
         {},
         [] { return BuildBlockWriteFrame(0, 4, 5, 1, 1); },
         Frame("82 82 82 EE A1 01 00 04 05 00 01 00 28 01",
               Sparse(296, {{0, "45"}, {24, "01 02 03 04 05 06 07 08"}}), "C4 AA")},

        // Block reads: group 77, except the recall of a stored preset.
        {"connect read of music 0",
         {},
         [] { return BuildReadFrame(0, 3, 0, 1, 1); },
         Frame("82 82 82 EE A2 01 00 03 00 77 00 00 08 00", Sparse(8, {}), "DF AA")},
        {"connect read of output 11",
         {},
         [] { return BuildReadFrame(0, 4, 11, 1, 1); },
         Frame("82 82 82 EE A2 01 00 04 0B 77 00 00 08 00", Sparse(8, {}), "D3 AA")},
        {"recall of preset 3, output 11: group 0",
         {},
         [] { return BuildReadFrame(3, 4, 11, 1, 1); },
         Frame("82 82 82 EE A2 01 03 04 0B 00 00 00 08 00", Sparse(8, {}), "A7 AA")},
        {"stored read of preset 3, output 11: group 77",
         {},
         [] { return BuildReadFrame(3, 4, 11, 0, 1); },
         Frame("82 82 82 EE A2 01 03 04 0B 77 00 00 08 00", Sparse(8, {}), "D0 AA")},

        // System reads.
        {"handshake read, item CC",
         {},
         [] { return BuildSystemReadFrame(0xCC, 0); },
         Frame("82 82 82 EE A2 01 00 09 CC 00 00 00 08 00", Sparse(8, {}), "6E AA")},
        {"version read, item 4",
         {},
         [] { return BuildSystemReadFrame(4, 0); },
         Frame("82 82 82 EE A2 01 00 09 04 00 00 00 08 00", Sparse(8, {}), "A6 AA")},
        {"name read of preset 5",
         {},
         [] { return BuildSystemReadFrame(0, 5); },
         Frame("82 82 82 EE A2 01 05 09 00 00 00 00 08 00", Sparse(8, {}), "A7 AA")},

        // System writes, one per item with a written payload.
        {"item 0, live name: 15 bytes then 0",
         {},
         [] { return BuildSystemWriteFrame(0, 0); },
         Frame("82 82 82 EE A1 01 00 09 00 00 00 00 10 00", TextHex("LIVE-NAME-12345") + " 00",
               "99 AA")},
        {"item 0, name of stored preset 3",
         {},
         [] { return BuildSystemWriteFrame(0, 3); },
         Frame("82 82 82 EE A1 01 03 09 00 00 00 00 10 00", TextHex("PRESET-THREE-XY") + " 00",
               "F0 AA")},
        {"item 2, input settings",
         {},
         [] { return BuildSystemWriteFrame(2, 0); },
         Frame("82 82 82 EE A1 01 00 09 02 00 00 00 08 00", "01 02 03 04 05 06 07 08", "AB AA")},
        {"item 5, volume settings",
         {},
         [] { return BuildSystemWriteFrame(5, 0); },
         Frame("82 82 82 EE A1 01 00 09 05 00 00 00 08 00", "3C 01 11 37 00 22 01 33", "AF AA")},
        {"item 6, output map 1..8",
         {},
         [] { return BuildSystemWriteFrame(6, 0); },
         Frame("82 82 82 EE A1 01 00 09 06 00 00 00 08 00", "00 01 02 03 04 05 06 07", "A7 AA")},
        {"item 7, output map 9..12 and the device's four bytes",
         {},
         [] { return BuildSystemWriteFrame(7, 0); },
         Frame("82 82 82 EE A1 01 00 09 07 00 00 00 08 00", "08 09 0A 0B F1 F2 F3 F4", "A2 AA")},
        {"item 8, option bytes",
         {},
         [] { return BuildSystemWriteFrame(8, 0); },
         Frame("82 82 82 EE A1 01 00 09 08 00 00 00 08 00", "C1 C2 C3 C4 C5 C6 C7 C8", "A1 AA")},
        {"item 52, machine preset: one byte",
         {},
         [] { return BuildSystemWriteFrame(52, 0); },
         Frame("82 82 82 EE A1 01 00 09 34 00 00 00 01 00", "05", "99 AA")},
        {"item 64, mode table: 98 bytes",
         {},
         [] { return BuildSystemWriteFrame(64, 0); },
         Frame("82 82 82 EE A1 01 00 09 40 00 00 00 62 00",
               Sparse(98, {{0, "01 02"}, {96, "FE FF"}}), "89 AA")},
        {"item 65, Wi-Fi factory reset",
         {},
         [] { return BuildSystemWriteFrame(65, 0); },
         Frame("82 82 82 EE A1 01 00 09 41 00 00 00 08 00", Sparse(8, {}), "E0 AA")},
        {"item 96, factory reset",
         {},
         [] { return BuildSystemWriteFrame(96, 0); },
         Frame("82 82 82 EE A1 01 00 09 60 00 00 00 08 00", Sparse(8, {}), "C1 AA")},
    };

    // Each case checks the frame, its size, that the images are unchanged and the initial flags of
    // the new message. SCOPED_TRACE names the failing case.
    for (const GoldenCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Re-applies the fixture before the case's own setup, so a state such as g_nDeviceAddress
        // = 7 or the lock holds only for its own case.
        SetUp();
        if (c.setup)
            c.setup();
        // Copies taken before the build, for comparison afterwards. The lock marks must show up
        // only in the frame, never in the image.
        const ParamImage liveBefore = g_ParamImage;
        // Preset image 3 holds the marked output block that the locked preset-4 case reads.
        const ParamImage presetBefore = g_PresetImages[3];

        // Building may also set g_bModelChanged, which these cases don't check.
        const std::unique_ptr<CSendData> pMessage = c.build();
        ASSERT_NE(pMessage, nullptr);
        // Compares hex text, so a mismatch prints as readable bytes. For microphone group 0 the
        // check is A1^01^01^08^11 = B8.
        EXPECT_EQ(HexText(pMessage->Frame()), c.strExpected);
        // Decodes the expected text back to bytes, so GetSize must equal 14 header bytes, plus the
        // payload, plus 2 (24 for an 8-byte payload, 312 for an output block).
        EXPECT_EQ(pMessage->GetSize(), static_cast<int>(HexBytes(c.strExpected).size()));

        // Builders never write into the images, not even for the lock marks.
        EXPECT_TRUE(g_ParamImage == liveBefore);
        // Only preset 3 is snapshotted: it is the one preset image a locked case reads.
        EXPECT_TRUE(g_PresetImages[3] == presetBefore);
        // Every flag of a new message is at its initial value.
        EXPECT_EQ(pMessage->GetRetryCount(), 0);
        // A new message has sequence 0 and command 0; the upgrade test shows the caller setting
        // those numbers later.
        EXPECT_EQ(pMessage->GetSequence(), 0);
        EXPECT_EQ(pMessage->GetCommand(), 0);
        // All six batch, acknowledgement and progress flags start false on a freshly built
        // message.
        EXPECT_FALSE(pMessage->IsReadBatchEnd() || pMessage->IsWriteBatchEnd() ||
                     pMessage->GetDoneOnAck() || pMessage->GetNotifyResult() ||
                     pMessage->GetResendFlag() || pMessage->GetProgressFlag());
    }
}

// Each out-of-range class, index, group, preset, record or item gives nullptr instead of a frame.
TEST_F(FrameBuildersTest, RefusesRequestsWithoutAFrame)
{
    // Each case is just a label and a builder; every one must return nullptr.
    const struct
    {
        const char* pszName;
        Builder build;
    } cases[] = {
        {"group write of output 12", [] { return BuildGroupWriteFrame(4, 12, 0); }},
        {"group write of output group 37", [] { return BuildGroupWriteFrame(4, 0, 37); }},
        {"group write of music group 36", [] { return BuildGroupWriteFrame(3, 0, 36); }},
        {"group write of a second microphone", [] { return BuildGroupWriteFrame(1, 1, 0); }},
        {"group write of class 9", [] { return BuildGroupWriteFrame(9, 0, 0); }},
        {"group write of class 0", [] { return BuildGroupWriteFrame(0, 0, 0); }},
        {"group write of a negative group", [] { return BuildGroupWriteFrame(4, 0, -1); }},
        {"block write from stored preset 0", [] { return BuildBlockWriteFrame(0, 4, 0, 0, 1); }},
        {"block write from stored preset 7", [] { return BuildBlockWriteFrame(7, 3, 0, 0, 1); }},
        {"effect block from record 20", [] { return BuildBlockWriteFrame(20, 2, 0, 0, 0); }},
        {"effect block from record 41", [] { return BuildBlockWriteFrame(41, 2, 0, 0, 0); }},
        {"effect block from record 0", [] { return BuildBlockWriteFrame(0, 2, 0, 0, 0); }},
        {"block write of music input 4", [] { return BuildBlockWriteFrame(0, 3, 4, 1, 1); }},
        {"block write of class 9", [] { return BuildBlockWriteFrame(0, 9, 0, 1, 1); }},
        {"block write to preset 256", [] { return BuildBlockWriteFrame(256, 4, 0, 1, 1); }},
        {"read of output 12", [] { return BuildReadFrame(0, 4, 12, 1, 1); }},
        {"read of class 9", [] { return BuildReadFrame(0, 9, 0, 1, 1); }},
        {"read of preset -1", [] { return BuildReadFrame(-1, 4, 0, 1, 1); }},
        {"system read of item 256", [] { return BuildSystemReadFrame(256, 0); }},
        {"system write of item 3 (read only)", [] { return BuildSystemWriteFrame(3, 0); }},
        {"system write of item 4 (read only)", [] { return BuildSystemWriteFrame(4, 0); }},
        {"system write of item CC (read only)", [] { return BuildSystemWriteFrame(0xCC, 0); }},
        {"system write of item 1", [] { return BuildSystemWriteFrame(1, 0); }},
        {"name of preset 7", [] { return BuildSystemWriteFrame(0, 7); }},
        {"name of preset -1", [] { return BuildSystemWriteFrame(0, -1); }},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.build(), nullptr) << c.pszName;
    // A refused request must not mark the model changed. The fixture's ResetModelState is relied
    // on to start this at 0.
    EXPECT_EQ(g_bModelChanged, 0);
}

// Only music and output block writes with the fourth argument 1 set the flag, even with a preset
// number given. Stored reads, microphone and effect blocks, and group writes leave it alone.
TEST_F(FrameBuildersTest, LiveMusicAndOutputBlockWritesMarkTheModelChanged)
{
    const struct
    {
        const char* pszName;
        Builder build;
        // The value g_bModelChanged must hold after this single build.
        int bChanged;
    } cases[] = {
        {"live music block", [] { return BuildBlockWriteFrame(0, 3, 0, 1, 1); }, 1},
        {"live output block", [] { return BuildBlockWriteFrame(0, 4, 11, 1, 1); }, 1},
        {"live output block to preset 2", [] { return BuildBlockWriteFrame(2, 4, 0, 1, 1); }, 1},
        {"stored music block", [] { return BuildBlockWriteFrame(1, 3, 0, 0, 1); }, 0},
        {"stored output block", [] { return BuildBlockWriteFrame(6, 4, 0, 0, 1); }, 0},
        {"live microphone block", [] { return BuildBlockWriteFrame(0, 1, 0, 1, 1); }, 0},
        {"live effect block", [] { return BuildBlockWriteFrame(0, 2, 0, 1, 1); }, 0},
        {"group write", [] { return BuildGroupWriteFrame(4, 0, 31); }, 0},
    };
    for (const auto& c : cases) {
        // Cleared before each build, since a builder only sets the flag and never clears it.
        g_bModelChanged = 0;
        // The message is dropped at once; only the side effect on the flag is checked.
        ASSERT_NE(c.build(), nullptr) << c.pszName;
        EXPECT_EQ(g_bModelChanged, c.bChanged) << c.pszName;
    }
}

// The firmware-upgrade steps: write, address 1 whatever the device address, preset 0,
// class 9, the step in byte 8, group and link flag 0; the step code rides on the message.
TEST_F(FrameBuildersTest, UpgradeFramesOfEveryStep)
{
    // Set to 7 to show that upgrade frames still carry 01 in byte 5.
    g_nDeviceAddress = 7;
    // Repeats a byte run nTimes: {0x43, 0x11} 24 times gives 48 bytes.
    const auto repeat = [](std::initializer_list<BYTE> run, int nTimes) {
        std::vector<BYTE> bytes;
        for (int i = 0; i < nTimes; ++i)
            bytes.insert(bytes.end(), run);
        return bytes;
    };
    // Four leading bytes plus 1..44 makes a 48-byte payload, or 0x30 in the length field.
    std::vector<BYTE> dsp = {0x2C, 0x01, 0x00, 0x00};
    std::vector<BYTE> mcu;
    // A BYTE counter suffices here, since the loop stops at 44.
    for (BYTE i = 1; i <= 44; ++i)
        dsp.push_back(i);
    // 0x10..0x3F gives another 48 bytes.
    for (BYTE i = 0x10; i < 0x40; ++i)
        mcu.push_back(i);
    const struct
    {
        // The step goes into byte 8 of the frame; 255 shows as FF.
        int nStep;
        // The payload length ranges from 1 to 48 bytes across the cases.
        std::vector<BYTE> payload;
        // The check byte of step 255 is 66: the 48 repeated bytes cancel out in the XOR, leaving
        // A1^01^09^FF^30.
        std::string strExpected;
    } cases[] = {
        {255, repeat({0x43, 0x11}, 24),
         Frame("82 82 82 EE A1 01 00 09 FF 00 00 00 30 00", HexText(repeat({0x43, 0x11}, 24)),
               "66 AA")},
        {54, std::vector<BYTE>(16, 0),
         Frame("82 82 82 EE A1 01 00 09 36 00 00 00 10 00", Sparse(16, {}), "8F AA")},
        {58, std::vector<BYTE>(16, 0),
         Frame("82 82 82 EE A1 01 00 09 3A 00 00 00 10 00", Sparse(16, {}), "83 AA")},
        {59, dsp, Frame("82 82 82 EE A1 01 00 09 3B 00 00 00 30 00", HexText(dsp), "A3 AA")},
        {55,
         {1, 2, 3, 4},
         Frame("82 82 82 EE A1 01 00 09 37 00 00 00 04 00", "01 02 03 04", "9E AA")},
        {56, mcu, Frame("82 82 82 EE A1 01 00 09 38 00 00 00 30 00", HexText(mcu), "A1 AA")},
        {57, {0x5A}, Frame("82 82 82 EE A1 01 00 09 39 00 00 00 01 00", "5A", "CB AA")},
    };
    // Frame sizes are 14 + payload + 2, so a 48-byte payload makes 64, 16 makes 32, 4 makes 20 and
    // 1 makes 17.
    const std::size_t kLengths[] = {64, 32, 32, 64, 20, 64, 17};
    std::size_t i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nStep);
        // The step code is passed straight in; no state from the fixture is needed besides the
        // device address.
        const std::unique_ptr<CSendData> pMessage = BuildUpgradeFrame(c.nStep, c.payload);
        ASSERT_NE(pMessage, nullptr);
        EXPECT_EQ(HexText(pMessage->Frame()), c.strExpected);
        EXPECT_EQ(pMessage->Frame().size(), kLengths[i++]);
        // The message keeps the step as its command, so its reply can be matched to the step.
        EXPECT_EQ(pMessage->GetCommand(), c.nStep);
        EXPECT_EQ(pMessage->GetSequence(), 0) << "the caller numbers the steps";
    }
    // A step must fit in byte 8: 256 and -1 both give nullptr.
    EXPECT_EQ(BuildUpgradeFrame(256, {}), nullptr);
    EXPECT_EQ(BuildUpgradeFrame(-1, {}), nullptr);
}

TEST(FrameCodecTest, DecodesWhatItEncodesAndNamesEachFault)
{
    // The fields fill bytes 4..10 in order: 53, 01, 03, 04, 0B, 77, 00. FRAME_GROUP_BLOCK encodes
    // as 0x77.
    const FrameFields fields{OP_DATA, 1, 3, CLASS_OUTPUT, 11, FRAME_GROUP_BLOCK, 0};
    const std::vector<BYTE> payload{0x10, 0x20, 0x30};
    // The header is followed by the length 3 as 03 00, then the payload.
    const std::vector<BYTE> frame = EncodeFrame(fields, payload);
    // The check byte is the XOR of bytes 4 through the end of the payload:
    // 53^01^03^04^0B^77^03^10^20^30 = 2A.
    ASSERT_EQ(HexText(frame), "82 82 82 EE 53 01 03 04 0B 77 00 00 03 00 10 20 30 2A AA");

    std::vector<BYTE> withTail = frame;
    // Decoding must stop at the AA that ends this frame and report its own length alone.
    withTail.push_back(0x82); // the next frame's first byte is not part of this one
    const DecodedFrame ok = DecodeFrame(withTail);
    ASSERT_EQ(ok.eError, FrameError::None);
    EXPECT_TRUE(ok.fields == fields);
    EXPECT_EQ(HexText(ok.payload), "10 20 30");
    // 19 = 14 header bytes + 3 payload bytes + the check byte and AA.
    EXPECT_EQ(ok.nLength, 19);

    // An acknowledgement: L = 0, the check byte is the XOR of bytes 4..13 alone.
    EXPECT_EQ(HexText(EncodeFrame({OP_ACK, 1, 0, CLASS_SYSTEM, 2, 0, 0}, {})),
              "82 82 82 EE 51 01 00 09 02 00 00 00 00 00 5B AA");

    const struct
    {
        const char* pszName;
        // The field is an index into the 19-byte frame from above.
        int nIndex; // byte changed, or -1: the frame cut short by one byte
        // The error DecodeFrame must report for that change.
        FrameError eError;
    } faults[] = {
        {"preamble", 1, FrameError::BadStart},
        {"start byte", 3, FrameError::BadStart},
        {"payload byte", 15, FrameError::BadCheck},
        {"check byte", 17, FrameError::BadCheck},
        {"end byte", 18, FrameError::BadEnd},
        {"length beyond the bytes", 12, FrameError::Short},
        {"cut short", -1, FrameError::Short},
    };
    // Each fault starts from a fresh copy of the good frame.
    for (const auto& f : faults) {
        std::vector<BYTE> bad = frame;
        if (f.nIndex < 0)
            bad.pop_back();
        else
            bad[static_cast<std::size_t>(f.nIndex)] ^= 0x40;
        // The bad start is found before the check, and the check before the end byte, so each
        // fault gives exactly one error.
        EXPECT_EQ(DecodeFrame(bad).eError, f.eError) << f.pszName;
    }
    // No bytes at all is reported as too short rather than a bad start.
    EXPECT_EQ(DecodeFrame({}).eError, FrameError::Short);
    // 0x10000 bytes don't fit the two length bytes, so encoding gives an empty vector instead of a
    // frame.
    EXPECT_TRUE(EncodeFrame(fields, std::vector<BYTE>(0x10000)).empty());
}

} // namespace
