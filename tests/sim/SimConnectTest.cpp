// The program's connect read sequence against the simulator, over the fake HID backend and
// over TCP.
#include "ConnectScript.h"
#include "LoopbackPortHold.h"
#include "RawLink.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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

// A test that stops its simulator and starts it again on the port the program was told holds
// that port meanwhile: the simulator listens on it as often as it starts, and no one else can
// bind it, before, between or after.
TEST(SimConnectTest, AHeldPortTakesTheSimulatorAgainAndNoOtherBind)
{
    const CLoopbackPortHold hold;
    ASSERT_NE(hold.Port(), 0);
    auto bindRefused = [&] {
        const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(hold.Port());
        const bool bRefused =
            bind(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
            errno == EADDRINUSE;
        close(nSocket);
        return bRefused;
    };
    EXPECT_TRUE(bindRefused()) << "before the simulator";
    CSimulator sim;
    for (const char* pszRound : {"first start", "second start"}) {
        SCOPED_TRACE(pszRound);
        CSimTcpServer server(sim);
        std::string strError;
        ASSERT_TRUE(server.Start(hold.Port(), &strError)) << strError;
        EXPECT_EQ(server.Port(), hold.Port());
        raw::TcpLink link(hold.Port());
        ASSERT_TRUE(link.IsOpen());
        EXPECT_EQ(raw::Exchange(link, raw::Read(0, 9, 0xCC, 0)).size(), 1u);
        EXPECT_TRUE(bindRefused()) << "while it listens";
        server.Stop();
        EXPECT_TRUE(bindRefused()) << "after it stopped";
    }
}

} // namespace
