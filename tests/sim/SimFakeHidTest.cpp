// The fake HID backend as the USB link will use it: enumeration, handles, report layout,
// unplugging, and the processor's restarts after firmware steps 54 and 57.
#include "RawLink.h"
#include "WaitFor.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

namespace {

TEST(SimFakeHidTest, EnumeratesByVendorAndProductAndReportsTheVersion)
{
    CSimulator sim;
    CFakeHidBackend backend;
    // With no ids given, Plug adds the processor itself, which the checks below expect to
    // enumerate first with version 0x0200; each Plug returns that device's path.
    const std::string strProcessor = backend.Plug(sim);
    backend.Plug(sim, 0x0483, 0x5751);         // another product of the same vendor
    backend.Plug(sim, 0x1234, 0x5750);         // another vendor
    backend.Plug(sim, 0x0483, 0x5750, 0x0100); // the processor's ids, another version

    // Zero matches any id: all four devices with (0, 0), and three with vendor 0x0483 alone, since
    // only the other vendor drops out.
    EXPECT_EQ(backend.Enumerate(0, 0).size(), 4u);
    const auto devices = backend.Enumerate(0x0483, 0x5750);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].strPath, strProcessor);
    EXPECT_EQ(devices[0].wVersion, 0x0200);
    EXPECT_EQ(devices[1].wVersion, 0x0100);
    EXPECT_NE(strProcessor.find('/'), std::string::npos);
    EXPECT_EQ(backend.Enumerate(0x0483, 0).size(), 3u);
    EXPECT_EQ(backend.Open("/sim/none"), nullptr);
}

TEST(SimFakeHidTest, ReportsHaveTheReportIdFirstAndSixtyFourBytes)
{
    CSimulator sim;
    CFakeHidBackend backend;
    auto pDevice = backend.Open(backend.Plug(sim));
    ASSERT_NE(pDevice, nullptr);

    // Byte 0 of a report is the report id and must be zero; the frame starts at byte 1 and the
    // rest stays zero as padding.
    BYTE report[IHidDevice::REPORT_SIZE] = {};
    const std::vector<BYTE> poll = raw::Read(0, 9, 0xCC, 0);
    std::copy(poll.begin(), poll.end(), report + 1);
    // WriteReport takes exactly REPORT_SIZE bytes, so REPORT_SIZE is 65: one id byte plus 64 data
    // bytes.
    EXPECT_EQ(pDevice->WriteReport(report, 64), -1); // one byte short
    report[0] = 1;
    EXPECT_EQ(pDevice->WriteReport(report, IHidDevice::REPORT_SIZE), -1); // numbered report
    report[0] = 0;
    ASSERT_EQ(pDevice->WriteReport(report, IHidDevice::REPORT_SIZE), IHidDevice::REPORT_SIZE);

    // One byte longer than a report and filled with 0xFF, so the check below can see that
    // ReadReport stops at REPORT_SIZE.
    BYTE in[IHidDevice::REPORT_SIZE + 1];
    std::fill(std::begin(in), std::end(in), BYTE{0xFF});
    EXPECT_EQ(pDevice->ReadReport(in, 64, 0), -1); // buffer too small
    ASSERT_EQ(pDevice->ReadReport(in, sizeof in, raw::ANSWER_WAIT_MS), IHidDevice::REPORT_SIZE);
    // Nineteen bytes cover the zero report id, the 17-byte answer to the 0xCC poll and the first
    // padding byte.
    EXPECT_EQ(HexText(std::vector<BYTE>(in, in + 19)),
              "00 82 82 82 EE 53 01 00 09 CC 00 00 00 01 00 00 96 AA 00");
    // The remaining 65 - 19 = 46 bytes are all zero padding.
    EXPECT_EQ(std::count(in + 19, in + IHidDevice::REPORT_SIZE, 0), IHidDevice::REPORT_SIZE - 19);
    EXPECT_EQ(in[IHidDevice::REPORT_SIZE], 0xFF);        // nothing written past the report
    // With nothing queued and no wait, ReadReport returns 0, which is kept apart from -1 for a
    // failed handle.
    EXPECT_EQ(pDevice->ReadReport(in, sizeof in, 0), 0); // nothing more

    pDevice->Close();
    EXPECT_EQ(pDevice->WriteReport(report, IHidDevice::REPORT_SIZE), -1);
    EXPECT_EQ(pDevice->ReadReport(in, sizeof in, 0), -1);
}

// Two handles on one path each get only the answers to their own frames: the first handle's item-4
// answer does not reach the second.
TEST(SimFakeHidTest, EachHandleGetsTheAnswersToItsOwnReports)
{
    CSimulator sim;
    CFakeHidBackend backend;
    const std::string strPath = backend.Plug(sim);
    raw::HidLink first(backend.Open(strPath));
    raw::HidLink second(backend.Open(strPath));
    ASSERT_TRUE(first.Send(raw::Read(0, 9, 4, 0)));
    const auto replies = raw::Exchange(second, raw::Read(0, 9, 0xCC, 0));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].Item(), 0xCC);
    // Collects two replies: the item-4 answer that waited since the first Send, then the item-3
    // answer, in that order.
    const auto firstReplies = raw::Exchange(first, raw::Read(0, 9, 3, 0), 2);
    ASSERT_EQ(firstReplies.size(), 2u);
    EXPECT_EQ(firstReplies[0].Item(), 4);
    EXPECT_EQ(firstReplies[1].Item(), 3);
}

TEST(SimFakeHidTest, UnpluggingFailsOpenHandlesAtOnce)
{
    CSimulator sim;
    CFakeHidBackend backend;
    const std::string strPath = backend.Plug(sim);
    // Plugging the same simulator twice gives a second, distinct path, so unplugging one leaves
    // the other listed.
    const std::string strOther = backend.Plug(sim);
    raw::HidLink link(backend.Open(strPath));
    ASSERT_TRUE(link.Send(raw::Read(0, 9, 3, 0)));
    backend.Unplug(strPath);
    std::vector<BYTE> bytes;
    EXPECT_EQ(link.Receive(bytes, raw::ANSWER_WAIT_MS),
              -1); // the queued answer is lost with the device
    EXPECT_FALSE(link.Send(raw::Read(0, 9, 3, 0)));
    EXPECT_EQ(backend.Open(strPath), nullptr);
    const auto devices = backend.Enumerate(0, 0);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].strPath, strOther);
}

TEST(SimFakeHidTest, AfterStep54TheHandleEndsAndTheDeviceCanBeOpenedAgain)
{
    CSimulator sim;
    CFakeHidBackend backend;
    const std::string strPath = backend.Plug(sim);
    raw::HidLink link(backend.Open(strPath));
    // Step 54 is acknowledged with opcode 0x51 and item 0x36, which is 54; after that the handle
    // fails on both Receive and Send.
    const auto replies = raw::Exchange(link, raw::Write(0, 9, 54, 0, std::vector<BYTE>(16, 0)));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(HexText(replies[0].bytes), "82 82 82 EE 51 01 00 09 36 00 00 00 00 00 6F AA");
    std::vector<BYTE> bytes;
    EXPECT_EQ(link.Receive(bytes, 0), -1);
    EXPECT_FALSE(link.Send(raw::Read(0, 9, 3, 0)));

    raw::HidLink reopened(backend.Open(strPath));
    const auto next = raw::Exchange(reopened, raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0)));
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].Item(), 58);
    // The step-58 write sent through the reopened handle counts as one erase.
    EXPECT_EQ(sim.Device().Firmware().nErase, 1);
}

} // namespace

namespace {

// All device paths, in enumeration order; the list is empty while the processor is away
// restarting.
std::vector<std::string> Paths(CFakeHidBackend& backend)
{
    std::vector<std::string> paths;
    for (const HidDeviceInfo& info : backend.Enumerate(0, 0))
        paths.push_back(info.strPath);
    return paths;
}

// After step 57 the processor starts its new firmware: it leaves and comes back after a
// while, under the same path, or under a new one when asked (after step 54 as well).
TEST(SimFakeHidTest, TheProcessorRestartsAfterStep57AndOnRequestUnderANewPath)
{
    CSimulator sim;
    CFakeHidBackend backend;
    const std::string strPath = backend.Plug(sim);
    {
        raw::HidLink link(backend.Open(strPath));
        // Step 57 is still answered on the old handle, and only then does the handle end.
        ASSERT_EQ(raw::Exchange(link, raw::Write(0, 9, 57, 0, {0x12})).at(0).Item(), 57);
        std::vector<BYTE> bytes;
        EXPECT_EQ(link.Receive(bytes, 0), -1) << "the handle ends";
    }
    EXPECT_EQ(backend.FirmwareRestarts(), 1);
    EXPECT_TRUE(Paths(backend).empty()) << "gone while it restarts";
    EXPECT_EQ(backend.Open(strPath), nullptr);
    // Allows twice the nominal absence before the device must be listed again.
    ASSERT_TRUE(
        WaitFor([&] { return !Paths(backend).empty(); }, 2 * CFakeHidBackend::RESTART_ABSENCE_MS));
    EXPECT_EQ(Paths(backend), std::vector<std::string>{strPath});

    // From here a restart brings the device back under a fresh path; step 54 triggers the restart
    // just as step 57 did.
    backend.SetNewPathOnRestart(true);
    {
        raw::HidLink link(backend.Open(strPath));
        raw::Exchange(link, raw::Write(0, 9, 54, 0, std::vector<BYTE>(16, 0)));
    }
    EXPECT_TRUE(Paths(backend).empty());
    ASSERT_TRUE(
        WaitFor([&] { return !Paths(backend).empty(); }, 2 * CFakeHidBackend::RESTART_ABSENCE_MS));
    // The restarted processor is the only device listed, so the first path is its new one.
    const std::string strNew = Paths(backend).at(0);
    EXPECT_NE(strNew, strPath);
    raw::HidLink reopened(backend.Open(strNew));
    EXPECT_EQ(
        raw::Exchange(reopened, raw::Write(0, 9, 58, 0, std::vector<BYTE>(16, 0))).at(0).Item(),
        58);
}

} // namespace
