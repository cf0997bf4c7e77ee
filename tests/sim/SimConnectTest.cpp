// The program's connect read sequence against the simulator, over the fake HID backend and
// over TCP.
#include "ConnectScript.h"
#include "RawLink.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

namespace {

// A simulator whose images carry a different byte pattern each, and names of their own, so
// that a block or name taken from the wrong place or offset shows.
std::vector<std::vector<BYTE>> FillImages(CSimulator& sim)
{
    std::vector<std::vector<BYTE>> images;
    for (int p = 0; p <= CSimDevice::PRESET_COUNT; ++p) {
        std::vector<BYTE> image(CSimDevice::IMAGE_SIZE);
        for (std::size_t i = 0; i < image.size(); ++i)
            image[i] = static_cast<BYTE>((i * 7 + p * 31) % 251);
        const std::string strName = p == 0 ? "Live settings" : "Stored " + std::to_string(p);
        std::fill_n(image.begin(), 16, 0);
        std::copy(strName.begin(), strName.end(), image.begin());
        sim.Device().WriteImage(p, 0, image);
        images.push_back(image);
    }
    return images;
}

TEST(SimConnectTest, ReadSequenceOverFakeHid)
{
    CSimulator sim;
    const auto images = FillImages(sim);
    CFakeHidBackend backend;
    backend.Plug(sim);
    const std::vector<HidDeviceInfo> devices =
        backend.Enumerate(CFakeHidBackend::VENDOR_ID, CFakeHidBackend::PRODUCT_ID);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].wVersion, 0x0200);
    raw::HidLink link(backend.Open(devices[0].strPath));
    raw::RunConnectScript(link, &images);
    EXPECT_EQ(sim.FramesReceived(), 31);
    // A 296-byte output block (312 bytes with its frame) needs five reports.
    EXPECT_GE(link.ReportsRead(), 12 * 5);
}

TEST(SimConnectTest, ReadSequenceOverTcp)
{
    CSimulator sim;
    const auto images = FillImages(sim);
    CSimTcpServer server(sim);
    std::string strError;
    ASSERT_TRUE(server.Start(0, &strError)) << strError;
    raw::TcpLink link(server.Port());
    ASSERT_TRUE(link.IsOpen());
    raw::RunConnectScript(link, &images);
    EXPECT_EQ(sim.FramesReceived(), 31);
}

TEST(SimConnectTest, ReconnectingClientsShareOneProcessor)
{
    CSimulator sim;
    CSimTcpServer server(sim);
    ASSERT_TRUE(server.Start(0));
    {
        raw::TcpLink first(server.Port());
        const auto replies =
            raw::Exchange(first, raw::Write(0, 9, 2, 0, HexBytes("03 01 10 20 30 40 50 60")));
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].Opcode(), 0x51);
    }
    raw::TcpLink second(server.Port());
    const auto replies = raw::Exchange(second, raw::Read(0, 9, 2, 0));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(HexText(replies[0].Payload()), "03 01 10 20 30 40 50 60");
    EXPECT_EQ(server.Accepted(), 2);
}

} // namespace
