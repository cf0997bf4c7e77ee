// The firmware file and the steps it is cut into: the three forms, the frames of every
// step with their payloads and order, the block counts, the check byte, and the files that
// are refused before anything is sent.
#include "FakeNetProbe.h"
#include "FakeUsbLinkHost.h"
#include "FirmwareFiles.h"
#include "HexText.h"
#include "ProgramStateReset.h"
#include "comm/CDeviceSession.h"
#include "comm/CFirmwareFile.h"
#include "comm/CFirmwareUpgrade.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "protocol/FrameCodec.h"
#include "sim/CFakeHidBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace firmware_files;
using Result = CFirmwareFile::Result;

// A queued message copied out as its step code, sequence number and frame bytes, so the copy
// outlives RemoveHead.
struct QueuedStep
{
    int nStep = 0;
    int nSequence = 0;
    std::vector<BYTE> frame;

    std::span<const BYTE> Payload() const
    {
        // Drops the FRAME_HEADER_SIZE header bytes and keeps the frame's length less
        // FRAME_OVERHEAD. What is left is the step's payload, without the trailing check and end
        // bytes.
        return std::span<const BYTE>(frame).subspan(FRAME_HEADER_SIZE,
                                                    frame.size() - FRAME_OVERHEAD);
    }
};

class FirmwareFileTest : public ::testing::Test
{
protected:
    // Reset at both ends, so the program-wide values (g_bMcuImageLoaded, g_nFirmwareBlockCount,
    // g_bUpgradeFinished) carry nothing from one test into the next.
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }

    // Every message the step machine queues, as the write steps would take them one by one.
    std::vector<QueuedStep> Drain()
    {
        std::vector<QueuedStep> steps;
        // The send queue's lock is held for the whole drain, so each queueing and removal happens
        // under it, as in the harness that drives the upgrade.
        std::scoped_lock lock(g_csSendQueue);
        // Each round asks the step machine for its next batch and empties it, as the writer would.
        // A round that queues nothing ends the drain. The cap of 100000 rounds stops a machine
        // that never stops queueing instead of hanging.
        for (int nRound = 0; nRound < 100000; ++nRound) {
            m_session.Upgrade().QueueNextUpgradeMessages();
            if (m_session.Command().GetCount() == 0)
                break;
            while (const CSendData* pHead = m_session.Command().GetHead()) {
                steps.push_back({pHead->GetCommand(), pHead->GetSequence(),
                                 std::vector<BYTE>(pHead->Frame().begin(), pHead->Frame().end())});
                m_session.Command().RemoveHead();
            }
        }
        return steps;
    }

    static std::vector<int> Codes(const std::vector<QueuedStep>& steps)
    {
        std::vector<int> codes;
        for (const QueuedStep& step : steps)
            codes.push_back(step.nStep);
        return codes;
    }

    // 255, then the steps given, where a pair (code, n) stands for n frames of the code.
    static std::vector<int> Expected(std::initializer_list<std::pair<int, int>> runs)
    {
        // For example, {{HEXApply, 1}, {HEXEnd, 1}} gives UPGRADE_ENTER, HEXApply, HEXEnd.
        std::vector<int> codes = {UPGRADE_ENTER};
        for (const auto& [nStep, nCount] : runs)
            codes.insert(codes.end(), static_cast<std::size_t>(nCount), nStep);
        return codes;
    }

    CFakeHidBackend m_backend;
    CMemorySettingsStore m_settings;
    FakeUsbLinkHost m_host;
    FakeNetProbe m_probe;
    CMessageRecorder m_view;
    CDeviceSession m_session{{m_view, m_backend, m_settings, m_host, m_probe}};
};

TEST_F(FirmwareFileTest, ADspOnlyFileBecomesTheEraseTheDataFramesAndTheEndStep)
{
    const std::vector<BYTE> dsp = DspImage();
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(DspFile(dsp)), Result::Loaded);
    // A file of exactly the DSP form size has no bytes past the form, so it adds nothing to 5957.
    // The global is six more.
    EXPECT_EQ(m_session.Upgrade().BlockCount(), 5957);
    EXPECT_EQ(g_nFirmwareBlockCount, 5963);
    EXPECT_EQ(g_bMcuImageLoaded, 0);

    const std::vector<QueuedStep> steps = Drain();
    ASSERT_EQ(
        Codes(steps),
        Expected({{HEXApply, 1}, {IAP_DSP_REQUEST_INFO, 1}, {IAP_DSP_DATA, 5958}, {HEXEnd, 1}}));
    // 5957 frames of 44 bytes at 0, 44, 88 ..., then the last 35 bytes at the next address,
    // zero-padded.
    for (std::size_t i = 0; i < 5958; ++i) {
        // The data frames follow the enter pattern, HEXApply and IAP_DSP_REQUEST_INFO, so DSP
        // frame i is step 3 + i.
        const QueuedStep& step = steps[3 + i];
        ASSERT_EQ(step.frame.size(), 64u);
        const std::span<const BYTE> payload = step.Payload();
        // The address is the first four payload bytes, little-endian.
        const std::uint32_t nAddress = payload[0] | (payload[1] << 8) | (payload[2] << 16) |
                                       (static_cast<std::uint32_t>(payload[3]) << 24);
        ASSERT_EQ(nAddress, 44 * i) << "frame " << i;
        const std::size_t nData = i < 5957 ? 44 : 35;
        ASSERT_TRUE(std::equal(payload.begin() + 4, payload.begin() + 4 + nData,
                               dsp.begin() + static_cast<std::ptrdiff_t>(44 * i)))
            << "frame " << i;
        ASSERT_TRUE(std::all_of(payload.begin() + 4 + nData, payload.end(),
                                [](BYTE by) { return by == 0; }))
            << "frame " << i;
    }
    // The end step carries the MCU check. With no MCU image it stays at the seed 0x12.
    EXPECT_EQ(HexText(steps.back().Payload()), "12") << "the check of an empty MCU image";
}

TEST_F(FirmwareFileTest, AnMcuOnlyFileBecomesTheStartStepTheDataFramesAndItsCheck)
{
    // 100 bytes: "WMCU" and a 96-byte image.
    const std::vector<BYTE> file = McuFile(Pattern(96, 0x50));
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(file), Result::Loaded);
    // An MCU-only file counts its whole length in 48-byte blocks: 100 / 48 = 2.
    EXPECT_EQ(m_session.Upgrade().BlockCount(), 100 / 48);
    EXPECT_EQ(g_bMcuImageLoaded, 1);

    const std::vector<QueuedStep> steps = Drain();
    // HEXStart takes the four image bytes after the tag (file 4..8). Then come 48-byte data
    // frames: 8..56, and 56..100, whose 44 bytes are padded with four 0xFF.
    ASSERT_EQ(Codes(steps), Expected({{HEXApply, 1}, {HEXStart, 1}, {HEXData, 2}, {HEXEnd, 1}}));
    const auto bytes = [&](std::size_t nFrom, std::size_t nTo) {
        return HexText(std::span<const BYTE>(file).subspan(nFrom, nTo - nFrom));
    };
    EXPECT_EQ(HexText(steps[2].Payload()), bytes(4, 8));
    EXPECT_EQ(HexText(steps[3].Payload()), bytes(8, 56));
    EXPECT_EQ(HexText(steps[4].Payload()), bytes(56, 100) + " FF FF FF FF");
    // The check is 0x12 XOR every image byte after the four that HEXStart carries, that is file
    // bytes 8 to 99.
    BYTE byCheck = 0x12;
    for (std::size_t i = 8; i < 100; ++i)
        byCheck ^= file[i];
    ASSERT_EQ(steps[5].Payload().size(), 1u);
    EXPECT_EQ(steps[5].Payload()[0], byCheck);
}

TEST_F(FirmwareFileTest, ADspAndMcuFileLeavesTheApplicationOnce)
{
    const std::vector<BYTE> mcu = Pattern(100, 0x70);
    const std::vector<BYTE> file = DspFile(DspImage(), mcu);
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(file), Result::Loaded);
    // (L - 5 - 0x3FFFF) / 48 + 5957 with L = 0x40004 + 4 + 100.
    EXPECT_EQ(m_session.Upgrade().BlockCount(), 5957 + 103 / 48);
    EXPECT_EQ(g_bMcuImageLoaded, 1);
    const std::vector<QueuedStep> steps = Drain();
    // The DSP part and the MCU part run one after the other behind a single HEXApply.
    EXPECT_EQ(Codes(steps), Expected({{HEXApply, 1},
                                      {IAP_DSP_REQUEST_INFO, 1},
                                      {IAP_DSP_DATA, 5958},
                                      {HEXStart, 1},
                                      {HEXData, 2},
                                      {HEXEnd, 1}}));
    BYTE byCheck = 0x12;
    // The first four MCU image bytes go to HEXStart, so the check starts at index 4.
    for (std::size_t i = 4; i < mcu.size(); ++i)
        byCheck ^= mcu[i];
    EXPECT_EQ(steps.back().Payload()[0], byCheck);
}

TEST_F(FirmwareFileTest, EveryStepButTheEnterPatternHasAnIncreasingSequenceNumber)
{
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(McuFile(Pattern(200, 1))), Result::Loaded);
    const std::vector<QueuedStep> steps = Drain();
    ASSERT_GE(steps.size(), 6u);
    // The enter pattern is sequence 0. Every later step has its index in the stream as its
    // sequence.
    EXPECT_EQ(steps[0].nSequence, 0);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].nSequence, static_cast<int>(i)) << "step " << steps[i].nStep;
}

TEST_F(FirmwareFileTest, BlockCountsTruncateTowardZero)
{
    // Traced through the rule: 53 bytes past the DSP form add 53 / 48 = 1 block (5958). A 5-byte
    // MCU image with its tag adds 9 / 48 = 0. A 9-byte MCU file gives 0. A 0x40003-byte file is
    // below the DSP form size, so it is an MCU file with 0x40003 / 48 blocks.
    const struct
    {
        const char* pszName;
        std::vector<BYTE> file;
        int nBlocks;
    } cases[] = {
        {"DSP only, 0x40004 bytes", DspFile(DspImage()), 5957},
        {"DSP only, a few bytes more",
         [] {
             std::vector<BYTE> f = DspFile(DspImage());
             f.resize(f.size() + 53, 0);
             return f;
         }(),
         5958},
        {"DSP and a 5-byte MCU image", DspFile(DspImage(), Pattern(5, 9)), 5957},
        {"MCU only, 9 bytes", McuFile(Pattern(5, 9)), 0},
        {"MCU only, 96 bytes", McuFile(Pattern(92, 9)), 2},
        {"MCU only, 0x40003 bytes", McuFile(Pattern(0x3FFFF, 9)), 0x40003 / 48},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(c.file), Result::Loaded) << c.pszName;
        EXPECT_EQ(m_session.Upgrade().BlockCount(), c.nBlocks) << c.pszName;
        // In every case the global is BlockCount plus six.
        EXPECT_EQ(g_nFirmwareBlockCount, c.nBlocks + 6) << c.pszName;
    }
}

TEST_F(FirmwareFileTest, EachLoadStartsTheCheckAfresh)
{
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(McuFile(Pattern(60, 0x33))), Result::Loaded);
    // A 60-byte MCU image moves the check off its seed. Loading a DSP-only file must bring it back
    // to 0x12 and clear both program-wide flags.
    EXPECT_NE(m_session.Upgrade().McuCheck(), 0x12);
    g_bUpgradeFinished = 1;
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(DspFile(DspImage())), Result::Loaded);
    EXPECT_EQ(m_session.Upgrade().McuCheck(), 0x12);
    EXPECT_EQ(g_bMcuImageLoaded, 0);
    EXPECT_EQ(g_bUpgradeFinished, 0);
    EXPECT_EQ(Drain().back().Payload()[0], 0x12);
}

TEST_F(FirmwareFileTest, AShortTailAfterTheDspImageIsNoMcuTag)
{
    // Two bytes of "WMCU" at the end: a short read is no match, the file is DSP only.
    std::vector<BYTE> file = DspFile(DspImage());
    // The file ends two bytes past the DSP form, too short for the four-byte tag, so the tag is
    // not found.
    file.push_back('W');
    file.push_back('M');
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(file), Result::Loaded);
    EXPECT_TRUE(m_session.Upgrade().File().HasDspImage());
    EXPECT_FALSE(m_session.Upgrade().File().HasMcuImage());
    // Something else after the DSP image: DSP only as well.
    file.resize(CFirmwareFile::DSP_FORM_SIZE);
    file.insert(file.end(), {'W', 'M', 'C', 'X', 1, 2, 3, 4, 5, 6});
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(file), Result::Loaded);
    EXPECT_FALSE(m_session.Upgrade().File().HasMcuImage());
}

TEST_F(FirmwareFileTest, RefusedFilesQueueNothing)
{
    const TempFolder folder("firmware-refused");
    std::vector<BYTE> noDspMagic = DspFile(DspImage());
    // One lowercase letter is enough for the file to be refused.
    noDspMagic[1] = 'd'; // "WdSP": compared byte for byte
    // The tag, a 4-byte gap and a DSP_FORM_SIZE image make the file at least DSP_FORM_SIZE long.
    // So it is judged in the DSP form, which needs "WDSP" at 0.
    std::vector<BYTE> mcuAtFourOfALargeFile = McuFile(Pattern(CFirmwareFile::DSP_FORM_SIZE, 3));
    const std::string strTooLarge = folder.Path("large.bin");
    {
        // Sparse: its size is looked at before anything is read.
        const int nFile = ::open(strTooLarge.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
        ASSERT_GE(nFile, 0);
        // ftruncate sets the size to MAX_FILE_SIZE + 1 without writing data.
        ASSERT_EQ(::ftruncate(nFile, CFirmwareFile::MAX_FILE_SIZE + 1), 0);
        ::close(nFile);
    }
    // Never opened to be read: it would block until a writer came.
    const std::string strPipe = folder.Path("pipe.bin");
    // The pipe must give Unreadable without being opened for reading.
    ASSERT_EQ(::mkfifo(strPipe.c_str(), 0600), 0);
    // "Below a file" puts a path under a regular file, which reports Missing. The small DSP-style
    // file and the one cut a byte short are below DSP_FORM_SIZE, so each needs "WMCU" at 0. An MCU
    // image must be longer than the four bytes of HEXStart.
    const struct
    {
        const char* pszName;
        std::string strPath;
        Result eResult;
    } cases[] = {
        {"no path", "", Result::Missing},
        {"no such file", folder.Path("missing.bin"), Result::Missing},
        {"below a file", strTooLarge + "/x.bin", Result::Missing},
        {"a folder", folder.Folder().string(), Result::Folder},
        {"a named pipe", strPipe, Result::Unreadable},
        {"empty", folder.Write("empty.bin", {}), Result::Empty},
        {"large without WDSP", folder.Write("nodsp.bin", noDspMagic), Result::NoImage},
        {"large with WMCU at 0", folder.Write("mcu0.bin", mcuAtFourOfALargeFile), Result::NoImage},
        {"small without WMCU", folder.Write("nomcu.bin", DspFile(Pattern(100, 1))),
         Result::NoImage},
        {"MCU image of 4 bytes", folder.Write("mcu4.bin", McuFile(Pattern(4, 1))), Result::NoImage},
        {"MCU tag with 4 bytes after the DSP image",
         folder.Write("dspmcu4.bin", DspFile(DspImage(), Pattern(4, 1))), Result::NoImage},
        {"DSP image cut short",
         folder.Write("cut.bin",
                      [] {
                          std::vector<BYTE> f = DspFile(DspImage());
                          f.resize(CFirmwareFile::DSP_FORM_SIZE - 1);
                          return f;
                      }()),
         Result::NoImage},
        {"over 16 MiB", strTooLarge, Result::TooLarge},
    };
    for (const auto& c : cases) {
        // A good file before, so that a refusal must also forget it.
        ASSERT_EQ(m_session.Upgrade().LoadFirmwareBytes(McuFile(Pattern(50, 2))), Result::Loaded);
        EXPECT_EQ(m_session.Upgrade().LoadFirmwareFile(c.strPath), c.eResult) << c.pszName;
        EXPECT_FALSE(m_session.Upgrade().File().HasDspImage()) << c.pszName;
        EXPECT_FALSE(m_session.Upgrade().File().HasMcuImage()) << c.pszName;
        EXPECT_EQ(g_bMcuImageLoaded, 0) << c.pszName;
        // A refused file queues nothing, not even the enter pattern.
        EXPECT_TRUE(Drain().empty()) << c.pszName << ": not even the enter pattern";
    }
}

TEST_F(FirmwareFileTest, AFileIsReadWholeFromItsPath)
{
    const TempFolder folder("firmware-read");
    const std::vector<BYTE> mcu = Pattern(5000, 0x11);
    const std::vector<BYTE> dsp = DspImage();
    // A DSP image with a 5000-byte MCU image goes through the path, and both images must come back
    // byte for byte.
    ASSERT_EQ(m_session.Upgrade().LoadFirmwareFile(folder.Write("both.bin", DspFile(dsp, mcu))),
              Result::Loaded);
    EXPECT_EQ(m_session.Upgrade().File().DspImage(), dsp);
    EXPECT_EQ(m_session.Upgrade().File().McuImage(), mcu);
}

} // namespace
