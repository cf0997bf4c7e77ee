// The command engine against the simulated processor: the connect read sequence over TCP
// and over the fake HID backend, clean and under every fault the simulator can inject, and
// what the engine does with the device's own states (an old firmware, a foreign version,
// firmware-upgrade steps), and once against the vxm350-sim program itself.
#include "EngineClient.h"
#include "FakeProgress.h"
#include "HexText.h"
#include "LiveLinkScale.h"
#include "LoopbackPortHold.h"
#include "ProgramStateReset.h"
#include "WaitFor.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/CChildProcess.h"
#include "platform/CEvent.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameCodec.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>

namespace {

class EngineSimFixture
{
protected:
    EngineSimFixture()
    {
        ResetProgramState(); // the program's start-up state
        for (int p = 0; p <= CSimDevice::PRESET_COUNT; ++p) {
            std::vector<BYTE> image(CSimDevice::IMAGE_SIZE);
            for (std::size_t i = 0; i < image.size(); ++i)
                image[i] = static_cast<BYTE>((i * 13 + static_cast<std::size_t>(p) * 41 + 5) % 241);
            // 15 characters: the program keeps 13.
            const std::string strName =
                p == 0 ? "Live settings A" : "Stored preset " + std::to_string(p);
            std::fill_n(image.begin(), 16, 0);
            std::copy(strName.begin(), strName.end(), image.begin());
            m_sim.Device().WriteImage(p, 0, image);
        }
        m_sim.Device().SetSystemItem(ITEM_INPUT, HexBytes("03 01 10 20 30 40 50 60"));
        m_sim.Device().SetSystemItem(ITEM_OPTIONS, HexBytes("01 02 03 04 05 06 07 08"));
        m_sim.Device().SetSystemItem(ITEM_MACHINE_PRESET, {2});
        m_strPath = m_backend.Plug(m_sim);
        g_pProgress = &m_bar;
    }
    ~EngineSimFixture() { ResetProgramState(); }

    std::unique_ptr<IEngineLink> OpenLink(bool bUsb)
    {
        if (bUsb)
            return std::make_unique<CHidEngineLink>(m_backend, m_strPath);
        if (m_server.Port() == 0) {
            std::string strError;
            EXPECT_TRUE(m_server.Start(0, &strError)) << strError;
        }
        return std::make_unique<CTcpEngineLink>(m_server.Port());
    }

    // The image, names and settings the program now holds are the device's.
    void ExpectDeviceDataLoaded(const CEngineClient& client)
    {
        const std::vector<BYTE> live = m_sim.Device().Image(0);
        for (int nClass : {CLASS_MUSIC, CLASS_OUTPUT}) {
            for (int i = 0; i < (nClass == CLASS_MUSIC ? 4 : 12); ++i) {
                SCOPED_TRACE(testing::Message() << "class " << nClass << " channel " << i);
                const int nOffset = ParamImage::BlockOffset(nClass, i);
                EXPECT_EQ(HexText(g_ParamImage.Block(nClass, i)),
                          HexText(live.data() + nOffset,
                                  static_cast<std::size_t>(ParamImage::BlockSize(nClass))));
            }
        }
        // The live name is read first, then replaced by the name of the selected machine preset.
        EXPECT_EQ(HexText(g_ParamImage.Name().first(15)), HexText(KeptName("Stored preset 2")));
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(HexText(g_PresetImages[p - 1].Name().first(15)),
                      HexText(KeptName("Stored preset " + std::to_string(p))));
        for (int nItem : {2, 5, 6, 7, 8, 52})
            EXPECT_EQ(HexText(SystemItemSlice(nItem)),
                      HexText(m_sim.Device().SystemItem(static_cast<BYTE>(nItem))))
                << "item " << nItem;
        EXPECT_EQ(std::string(g_szDeviceVersion.begin(), g_szDeviceVersion.begin() + 11),
                  "RDKZ-DV1.03");
        EXPECT_EQ(g_bHandshakePending, 0);
        EXPECT_EQ(client.m_view.Count(WM_DEVICE_VERSION_RECEIVED), 1u);
        EXPECT_EQ(client.m_view.Count(WM_SYSTEM_DATA_RECEIVED), 1u);
        EXPECT_EQ(client.m_view.Count(WM_DEVICE_NEEDS_FIRMWARE), 0u);
        const auto done = client.m_view.MessagesOf(WM_TRANSFER_DONE);
        ASSERT_EQ(done.size(), 1u);
        EXPECT_EQ(done[0].lParam, 0);
        ASSERT_FALSE(m_bar.m_positions.empty());
        EXPECT_EQ(m_bar.m_positions.back(), CONNECT_LAST_SEQUENCE);
    }

    // The first 13 characters of a name, then zeros up to 15 bytes.
    static std::vector<BYTE> KeptName(const std::string& strName)
    {
        std::vector<BYTE> bytes(15, 0);
        std::copy_n(strName.begin(), std::min<std::size_t>(strName.size(), 13), bytes.begin());
        return bytes;
    }

    CSimulator m_sim;
    CFakeHidBackend m_backend;
    CSimTcpServer m_server{m_sim};
    std::string m_strPath;
    CFakeProgressCtrl m_bar{CONNECT_LAST_SEQUENCE};
};

struct FaultCase
{
    const char* pszName;
    std::function<void(CSimFaults&)> setFaults;
    std::function<void(const CEngineClient&, bool bUsb)> check;
};

// What each fault costs the exchanges. Every frame is answered in the end.
void ExpectNoResends(const CEngineClient& c, bool = false)
{
    EXPECT_EQ(c.m_nWrites, CONNECT_FRAMES);
    EXPECT_EQ(c.m_nTimeouts + c.m_nReopens, 0);
}

// A missing or damaged answer leaves the head; the exchange times out and writes it again.
void ExpectResentAfterTimeouts(const CEngineClient& c, bool)
{
    EXPECT_GE(c.m_nTimeouts, 5);
    EXPECT_EQ(c.m_nWrites, CONNECT_FRAMES + c.m_nTimeouts);
    EXPECT_EQ(c.m_nRefusals + c.m_nReopens, 0);
}

const FaultCase kFaults[] = {
    {"Clean", [](CSimFaults&) {}, ExpectNoResends},
    // Refused frames stay at the head and are written again.
    {"NakEvery5", [](CSimFaults& f) { f.m_nNakEvery = 5; },
     [](const CEngineClient& c, bool) {
         EXPECT_GE(c.m_nRefusals, 6);
         EXPECT_EQ(c.m_nWrites, CONNECT_FRAMES + c.m_nRefusals);
         EXPECT_EQ(c.m_nTimeouts, 0);
     }},
    // The answer follows the refusal: over USB in a report of its own, so nothing is written
    // twice. Over TCP both may come in one chunk, and the bytes after the refusal go with
    // it, as after any whole frame: that frame is written again.
    {"NakThenReply",
     [](CSimFaults& f) {
         f.m_nNakEvery = 3;
         f.m_bNakThenReply = true;
     },
     [](const CEngineClient& c, bool bUsb) {
         EXPECT_GE(c.m_nRefusals, 10);
         EXPECT_EQ(c.m_nTimeouts + c.m_nReopens, 0);
         if (bUsb)
             EXPECT_EQ(c.m_nWrites, CONNECT_FRAMES);
         else
             EXPECT_LE(c.m_nWrites, CONNECT_FRAMES + c.m_nRefusals);
     }},
    {"SilentEvery6", [](CSimFaults& f) { f.m_nSilentEvery = 6; }, ExpectResentAfterTimeouts},
    {"BadCheckEvery6", [](CSimFaults& f) { f.m_nBadCheckEvery = 6; }, ExpectResentAfterTimeouts},
    {"BadEndEvery6", [](CSimFaults& f) { f.m_nBadEndEvery = 6; }, ExpectResentAfterTimeouts},
    {"ShortLengthEvery6", [](CSimFaults& f) { f.m_nShortLengthEvery = 6; },
     ExpectResentAfterTimeouts},
    // A length of 388 is given up at the header; nothing is written past the buffer.
    {"LongLengthEvery6", [](CSimFaults& f) { f.m_nLongLengthEvery = 6; },
     ExpectResentAfterTimeouts},
    // Noise before every preamble, answers in pieces, slow answers: assembled as they come.
    {"GarbageEveryFrame", [](CSimFaults& f) { f.m_nGarbageEvery = 1; }, ExpectNoResends},
    {"SplitPreamble", [](CSimFaults& f) { f.m_nSplitBytes = 3; }, ExpectNoResends},
    {"SplitIntoSmallPieces", [](CSimFaults& f) { f.m_nSplitBytes = 7; }, ExpectNoResends},
    {"Slow", [](CSimFaults& f) { f.m_dDelayMs = 500; }, ExpectNoResends},
    // Half an answer, then the link closes: reopened, the half frame forgotten, written again.
    {"CloseEvery7", [](CSimFaults& f) { f.m_nCloseEvery = 7; },
     [](const CEngineClient& c, bool) {
         EXPECT_GE(c.m_nReopens, 4);
         EXPECT_EQ(c.m_nWrites, CONNECT_FRAMES + c.m_nReopens);
         EXPECT_EQ(c.m_nTimeouts, 0);
     }},
};

void PrintTo(const FaultCase& fault, std::ostream* pStream)
{
    *pStream << fault.pszName;
}

class KTVCommandSimTest : public EngineSimFixture,
                          public ::testing::TestWithParam<std::tuple<bool, FaultCase>>
{
};

TEST_P(KTVCommandSimTest, TheConnectReadSequenceLoadsTheDevice)
{
    const auto& [bUsb, fault] = GetParam();
    CSimFaults faults;
    fault.setFaults(faults);
    // Where every answer arrives whole, no exchange may time out: a clock on which a loaded
    // machine's late answer still comes within the client's reply wait of 15 s nominal
    // (1.5 s here; LiveLinkScale.h). The cases with missing or damaged answers wait out
    // their reply waits on the suite's clock.
    std::optional<CLiveLinkClock> clock;
    if (faults.m_nSilentEvery == 0 && faults.m_nBadCheckEvery == 0 && faults.m_nBadEndEvery == 0 &&
        faults.m_nShortLengthEvery == 0 && faults.m_nLongLengthEvery == 0)
        clock.emplace(0.1);
    m_sim.SetFaults(faults);
    std::unique_ptr<IEngineLink> pLink = OpenLink(bUsb);
    CEngineClient client(*pLink);
    EXPECT_TRUE(client.RunConnect());
    fault.check(client, bUsb);
    ExpectDeviceDataLoaded(client);
}

INSTANTIATE_TEST_SUITE_P(Faults, KTVCommandSimTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param).pszName) +
                                    (std::get<0>(info.param) ? "OverUsb" : "OverTcp");
                         });

class KTVCommandSimDeviceTest : public EngineSimFixture, public ::testing::Test
{
};

TEST_F(KTVCommandSimDeviceTest, ADeviceWithoutUsableFirmwareAsksForIt)
{
    m_sim.Device().SetNeedsFirmware(true);
    for (bool bUsb : {true, false}) {
        SCOPED_TRACE(bUsb ? "USB" : "TCP");
        g_bDeviceNeedsFirmware = 0;
        std::unique_ptr<IEngineLink> pLink = OpenLink(bUsb);
        CEngineClient client(*pLink);
        EXPECT_FALSE(client.RunConnect());
        // The handshake passed; the version read was answered with nothing and stays.
        EXPECT_EQ(g_bDeviceNeedsFirmware, 1);
        EXPECT_EQ(g_bHandshakePending, 0);
        EXPECT_EQ(client.m_view.Count(WM_DEVICE_NEEDS_FIRMWARE), 1u);
        EXPECT_EQ(client.m_view.Count(WM_DEVICE_VERSION_RECEIVED), 0u);
        EXPECT_EQ(client.m_engine.GetCount(), 1);
        EXPECT_EQ(client.m_nWrites, 2);
    }
}

TEST_F(KTVCommandSimDeviceTest, AForeignVersionIsStoredAndAnnouncedForTheViewToRefuse)
{
    m_sim.Device().SetVersion("RDKZ-DV2.01");
    std::unique_ptr<IEngineLink> pLink = OpenLink(false);
    CEngineClient client(*pLink);
    EXPECT_FALSE(client.RunConnect());
    EXPECT_TRUE(client.m_bVersionRefused);
    EXPECT_EQ(std::string(g_szDeviceVersion.begin(), g_szDeviceVersion.begin() + 11),
              "RDKZ-DV2.01");
    EXPECT_EQ(client.m_nWrites, 2);
}

TEST_F(KTVCommandSimDeviceTest, UpgradeStepsAcknowledgedByTheDeviceMoveTheDialog)
{
    CFakeProgressCtrl upgradeBar(10);
    CFakeStatusText status;
    g_pUpgradeProgress = &upgradeBar;
    g_pUpgradeStatus = &status;
    std::unique_ptr<IEngineLink> pLink = OpenLink(false);
    CEngineClient client(*pLink);
    auto step = [&](BYTE byStep, std::vector<BYTE> payload, int nSequence) {
        FrameFields fields;
        fields.byOpcode = OP_WRITE;
        fields.byAddress = 1;
        fields.byClass = CLASS_SYSTEM;
        fields.byItem = byStep;
        auto pMessage = std::make_unique<CSendData>(EncodeFrame(fields, payload));
        pMessage->SetCommand(byStep);
        pMessage->SetSequence(nSequence);
        client.m_engine.AddMessage(std::move(pMessage));
    };
    std::vector<BYTE> data(48, 0x5A);
    data[0] = data[1] = data[2] = data[3] = 0; // address 0
    step(IAP_DSP_REQUEST_INFO, std::vector<BYTE>(16, 0), 1);
    step(IAP_DSP_DATA, data, 2);
    step(HEXEnd, {0x12}, 3);
    for (int i = 0; i < 3; ++i)
        client.Exchange();
    EXPECT_EQ(client.m_engine.GetCount(), 0);
    EXPECT_EQ(status.m_texts,
              (std::vector<std::string>{"Programming Do not interrupt",
                                        "Programming Do not interrupt", "Update successfully"}));
    EXPECT_EQ(upgradeBar.m_positions, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(client.m_view.Count(WM_UPGRADE_DONE), 1u);
    EXPECT_EQ(g_bUpgradeFinished, 1);
    EXPECT_EQ(m_sim.Device().Firmware().nDspFrames, 1);
    EXPECT_TRUE(m_sim.Device().Firmware().bComplete);
}

TEST(KTVCommandSimProgramTest, TheConnectReadSequenceAgainstTheSimulatorProgram)
{
    // vxm350-sim in its own process on the test's clock, with faults from its command line;
    // stopped by the test, or else by its own time limit (a minute of real time).
    // The port held for the test, so that the client's connects reach this simulator only.
    const CLoopbackPortHold hold;
    const std::uint16_t nPort = hold.Port();
    ASSERT_NE(nPort, 0);
    setenv("VXM350_TIME_SCALE", std::to_string(CTiming::Scale()).c_str(), 1);
    const std::string strLimit = std::to_string(60 / CTiming::Scale());
    CEvent stop(true);
    CChildProcess::Result result;
    std::thread sim([&] {
        result = CChildProcess::Run({VXM_SIM_EXECUTABLE, "--port", std::to_string(nPort),
                                     "--max-seconds", strLimit, "--garbage-every", "2",
                                     "--split-bytes", "5", "--bad-check-every", "9"},
                                    120000 / CTiming::Scale(), &stop);
    });
    ResetProgramState(); // the program's start-up state
    std::unique_ptr<CTcpEngineLink> pLink;
    // The program starts listening as soon as it has started.
    const bool bListening = WaitFor(
        [&] {
            pLink = std::make_unique<CTcpEngineLink>(nPort);
            return pLink->IsOpen();
        },
        5000);
    EXPECT_TRUE(bListening) << "vxm350-sim did not listen on port " << nPort;
    if (bListening) {
        CEngineClient client(*pLink);
        EXPECT_TRUE(client.RunConnect());
        EXPECT_GE(client.m_nTimeouts, 2) << "every ninth answer had a bad check byte";
        const std::vector<BYTE> factory = CSimDevice::FactoryImage();
        for (int i = 0; i < ParamImage::OUTPUT_COUNT; ++i)
            EXPECT_EQ(HexText(g_ParamImage.Block(CLASS_OUTPUT, i)),
                      HexText(factory.data() + ParamImage::BlockOffset(CLASS_OUTPUT, i),
                              ParamImage::OUTPUT_SIZE))
                << "output " << i;
        EXPECT_EQ(std::string(g_szDeviceVersion.begin(), g_szDeviceVersion.begin() + 11),
                  "RDKZ-DV1.03");
        EXPECT_EQ(client.m_view.Count(WM_DEVICE_IMAGE_RECEIVED), 1u);
    }
    pLink.reset();
    stop.Set();
    sim.join();
    EXPECT_NE(result.eOutcome, CChildProcess::Outcome::Failed);
    EXPECT_NE(result.strOutput.find("listening on 127.0.0.1:" + std::to_string(nPort)),
              std::string::npos)
        << result.strOutput;
    ResetProgramState();
}

} // namespace
