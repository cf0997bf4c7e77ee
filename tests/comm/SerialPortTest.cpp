// The serial link on a pseudo-terminal pair: the simulator serves the master side and the
// port opens the other. The port's settings, a frame handed over as the worker would and
// its reply through the engine's serial parser, silence, a damaged reply, the wait after
// step 54, Close in the middle of a wait, a path that is no terminal, and the COM lists'
// choice of entry.
#include "LiveLinkScale.h"
#include "ProgramStateReset.h"
#include "WaitFor.h"
#include "comm/CKTVCommand.h"
#include "comm/LinkGlobals.h"
#include "comm/serial/CSerialPort.h"
#include "comm/serial/EnumComPorts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CMessageRecorder.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "sim/CSimSerialPty.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <unistd.h>

namespace {

// Fixture for the serial tests. Members are built in declaration order, so m_sim exists before
// m_pty takes it and m_engine exists before m_port takes it. Members are destroyed in reverse
// order, so m_engineTarget goes before m_engine; that is why TearDown clears the engine's owner.
class SerialPortTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Program-wide state is reset on both sides of each test because tests set globals such as
        // g_bUpgradeMode that would otherwise carry over.
        ResetProgramState();
        // The scale in force is kept so that TearDown can put it back, even after a test sets its
        // own scale (the Close test sets 1).
        m_dScale = CTiming::Scale();
        // Writes are counted: a clock on which a loaded machine still answers within the
        // reply wait (500 ms nominal), so that no frame goes out twice unasked
        // (LiveLinkScale.h).
        CTiming::SetScale(std::max(m_dScale, LIVE_LINK_SCALE));
        std::string strError;
        // A pty that fails to start ends the test here with the simulator's error text, before any
        // port call.
        ASSERT_TRUE(m_pty.Start(&strError)) << strError;
        // The engine's messages go to m_engineTarget and the port's go to m_owner, so counts of
        // WM_LEVEL_DATA_RECEIVED and WM_LINK_LOST never mix.
        m_engine.SetOwner(&m_engineTarget);
        // Error texts are collected instead of shown; the non-terminal test checks there is
        // exactly one.
        m_port.SetErrorReporter(
            [this](const std::string& strText) { m_errors.push_back(strText); });
    }
    void TearDown() override
    {
        // The port is closed before the pty's master side is stopped. The engine's owner is
        // cleared before m_engineTarget is destroyed, so the engine is not left pointing at it.
        m_port.Close();
        m_pty.Stop();
        m_engine.SetOwner(nullptr);
        CTiming::SetScale(m_dScale);
        ResetProgramState();
    }

    // Opens the port on the pty and lets its thread run.
    void OpenAndStart()
    {
        // Open alone leaves the port's thread idle (see the first test), so each data test needs
        // both steps.
        ASSERT_TRUE(m_port.Open(&m_owner, m_pty.SlavePath()));
        ASSERT_TRUE(m_port.StartThread());
    }
    // Queues the frame in the engine (the head the reply answers) and hands it over.
    void Hand(std::unique_ptr<CSendData> pFrame)
    {
        // Both calls run under g_csSendQueue, the lock the tests also take to read the engine's
        // count.
        std::scoped_lock lock(g_csSendQueue);
        // SendFrame is given the frame before std::move hands ownership to the engine; after the
        // move pFrame is empty, so these two lines cannot be swapped.
        m_port.SendFrame(*pFrame);
        m_engine.AddMessage(std::move(pFrame));
    }
    // A group write of class CLASS_POLL; the simulator counts each one it answers as a status
    // poll.
    static std::unique_ptr<CSendData> Poll() { return BuildGroupWriteFrame(CLASS_POLL, 0, 0); }

    CSimulator m_sim;
    CSimSerialPty m_pty{m_sim};
    CKTVCommand m_engine;
    CMessageRecorder m_engineTarget; // the engine's messages
    CMessageRecorder m_owner;        // the port's
    CSerialPort m_port{m_engine};
    std::vector<std::string> m_errors;
    double m_dScale = 1;
};

TEST_F(SerialPortTest, OpensTheLineAt57600EightBitsNoParityOneStopBit)
{
    ASSERT_TRUE(m_port.Open(&m_owner, m_pty.SlavePath()));
    EXPECT_TRUE(m_port.IsOpen());
    const CSimSerialPty::Settings settings = m_pty.LineSettings();
    EXPECT_EQ(settings.nBaud, 57600);
    EXPECT_EQ(settings.nDataBits, 8);
    EXPECT_EQ(settings.cParity, 'N');
    EXPECT_EQ(settings.nStopBits, 1);
    // After Open alone, the thread is not yet running.
    EXPECT_FALSE(m_port.IsThreadAlive()) << "its passes wait for StartThread";
    EXPECT_TRUE(m_errors.empty());
    m_port.Close();
    EXPECT_FALSE(m_port.IsOpen());
}

TEST_F(SerialPortTest, AFrameHandedOverIsWrittenAndItsReplyAssembled)
{
    OpenAndStart();
    Hand(Poll());
    ASSERT_TRUE(WaitFor([&] { return m_port.ReplyEvent().IsSet(); }, 5000));
    // One frame received and one try: the reply came without a second write.
    EXPECT_EQ(m_sim.FramesReceived(), 1);
    EXPECT_EQ(m_sim.Device().StatusPolls(), 1);
    EXPECT_EQ(m_port.Tries(), 1);
    {
        std::scoped_lock lock(g_csSendQueue);
        EXPECT_EQ(m_engine.GetCount(), 0) << "the reply removed the head";
    }
    // The assembled reply reaches the engine's owner exactly once.
    EXPECT_EQ(m_engineTarget.Count(WM_LEVEL_DATA_RECEIVED), 1u);

    // The next frame, the next pass.
    m_engine.LevelDataHandled();
    // Second pass on the same open port, after the engine was told the first level data was
    // handled.
    Hand(Poll());
    ASSERT_TRUE(WaitFor([&] { return m_port.ReplyEvent().IsSet(); }, 5000));
    // A poll count of 2 shows the second frame was answered; the event alone could not show that.
    EXPECT_EQ(m_sim.Device().StatusPolls(), 2);
    EXPECT_EQ(m_owner.Count(WM_LINK_LOST), 0u);
}

TEST_F(SerialPortTest, SilenceIsALostLinkAfterThreeWrites)
{
    CSimFaults faults;
    // Every frame goes unanswered.
    faults.m_nSilentEvery = 1;
    m_sim.SetFaults(faults);
    OpenAndStart();
    Hand(Poll());
    ASSERT_TRUE(WaitFor([&] { return m_owner.Count(WM_LINK_LOST) > 0; }, 20000));
    EXPECT_EQ(m_owner.MessagesOf(WM_LINK_LOST)[0].lParam, LINK_SERIAL);
    // Exactly three writes before the loss; the loss message carries LINK_SERIAL in lParam.
    EXPECT_EQ(m_sim.FramesReceived(), 3);
    // Letting time pass shows the loss is reported once and that no further frame is written.
    KeepRunning(2000);
    EXPECT_EQ(m_owner.Count(WM_LINK_LOST), 1u);
    EXPECT_EQ(m_sim.FramesReceived(), 3) << "nothing more after the loss";
    EXPECT_FALSE(m_port.ReplyEvent().IsSet());
}

TEST_F(SerialPortTest, ADamagedReplyIsWrittenAgainThenTheLinkIsLost)
{
    CSimFaults faults;
    // Every reply carries a bad check, so each one counts as a failed try.
    faults.m_nBadCheckEvery = 1;
    m_sim.SetFaults(faults);
    OpenAndStart();
    Hand(Poll());
    ASSERT_TRUE(WaitFor([&] { return m_owner.Count(WM_LINK_LOST) > 0; }, 20000));
    // The damaged replies lead to rewrites until MAX_WRITES frames have gone out, then the link is
    // lost.
    EXPECT_EQ(m_sim.FramesReceived(), CSerialPort::MAX_WRITES);
    EXPECT_FALSE(m_port.ReplyEvent().IsSet());

    // Damaged once only: the second write is answered.
    m_port.Close();
    m_owner.Clear();
    faults.m_nBadCheckEvery = 0;
    m_sim.SetFaults(faults);
    CSimFaults once;
    // The simulator's frame count keeps running across the two opens. Worked example: if three
    // frames came in above, the value is 4. The first write of this run is the fourth frame and
    // gets the damaged reply, the fifth is answered, and Tries() is 2.
    once.m_nBadCheckEvery = static_cast<int>(m_sim.FramesReceived() + 1);
    m_sim.SetFaults(once);
    // The head left queued by the lost first run is dropped, so the next reply answers the new
    // frame.
    m_engine.ClearQueue();
    OpenAndStart();
    Hand(Poll());
    ASSERT_TRUE(WaitFor([&] { return m_port.ReplyEvent().IsSet(); }, 5000));
    EXPECT_EQ(m_port.Tries(), 2);
    EXPECT_EQ(m_owner.Count(WM_LINK_LOST), 0u);
}

TEST_F(SerialPortTest, AfterStep54TheThreadWaitsFourSecondsBeforeItReads)
{
    OpenAndStart();
    const auto start = std::chrono::steady_clock::now();
    // An upgrade frame for step HEXApply with 16 zero data bytes.
    Hand(BuildUpgradeFrame(HEXApply, std::vector<BYTE>(16, 0)));
    ASSERT_TRUE(WaitFor([&] { return m_port.ReplyEvent().IsSet(); }, 10000));
    // The elapsed time must be at least the apply wait stretched by the scale set in SetUp.
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              CTiming::Scaled(CSerialPort::APPLY_WAIT_MS));
    EXPECT_EQ(m_sim.Device().Firmware().nApply, 1);
}

TEST_F(SerialPortTest, CloseEndsTheThreadAtOnceWhateverItWaitsFor)
{
    // Real time: the reply wait of an upgrade lasts 5 s, and Close must not wait it out.
    CTiming::SetScale(1);
    CSimFaults faults;
    faults.m_nSilentEvery = 1;
    m_sim.SetFaults(faults);
    // Upgrade mode selects the longer UPGRADE_REPLY_WAIT_MS reply wait; at scale 1 that nominal
    // value is also real time.
    g_bUpgradeMode = 1;
    OpenAndStart();
    Hand(Poll());
    // Waiting until the silent simulator has the frame puts the thread inside its reply wait when
    // Close comes.
    ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() == 1; }, 5000));
    const auto start = std::chrono::steady_clock::now();
    // Close returns 1 here with the thread running, and no loss is reported for a wait it cut
    // short.
    EXPECT_EQ(m_port.Close(), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(static_cast<int>(CSerialPort::UPGRADE_REPLY_WAIT_MS)));
    EXPECT_FALSE(m_port.IsThreadAlive());
    EXPECT_FALSE(m_port.IsOpen());
    EXPECT_EQ(m_owner.Count(WM_LINK_LOST), 0u);
}

TEST_F(SerialPortTest, APathThatIsNoTerminalOpensToFalseWithTheErrorBox)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vxm350-not-a-tty-" + std::to_string(::getpid()));
    std::ofstream(file) << "plain file";
    EXPECT_FALSE(m_port.Open(&m_owner, file.string()));
    std::filesystem::remove(file);
    ASSERT_EQ(m_errors.size(), 1u);
    // The single error names GetCommState(), the step a regular file fails, unlike a missing path.
    EXPECT_NE(m_errors[0].find("GetCommState()"), std::string::npos) << m_errors[0];
    EXPECT_FALSE(m_port.IsOpen());
    // StartThread refuses a port that did not open.
    EXPECT_FALSE(m_port.StartThread());

    // A path that does not exist fails quietly.
    EXPECT_FALSE(m_port.Open(&m_owner, "/dev/vxm350-no-such-port"));
    EXPECT_EQ(m_errors.size(), 1u);
}

TEST(ComPortListTest, ChoosesTheStoredPortElseAUsbPortElseTheFirstElseNull)
{
    const auto port = [](const char* pszName, bool bUsb) {
        SComPortInfo info;
        info.strDevicePath = std::string("/dev/") + pszName;
        info.strPortName = pszName;
        info.strDisplayName = pszName;
        info.bUsb = bUsb;
        return info;
    };
    const std::vector<SComPortInfo> ports = {port("ttyS0", false), port("ttyUSB0", true),
                                             port("ttyUSB1", true)};
    SComPortInfo unnamed = port("", true);
    const struct
    {
        const char* pszName;
        std::vector<SComPortInfo> ports;
        std::string strStored;
        int nSelected;
        std::string strPort;
    } cases[] = {
        {"the stored name", ports, "ttyUSB1", 2, "ttyUSB1"},
        {"a USB port when the stored one is gone", ports, "ttyS9", 1, "ttyUSB0"},
        {"a USB port when nothing is stored", ports, "", 1, "ttyUSB0"},
        {"the first without a USB port", {port("ttyS0", false), port("ttyS1", false)}, "x", 0, "x"},
        {"NULL without a port", {}, "ttyS0", 0, "NULL"},
        {"ports without a name are not listed", {unnamed}, "", 0, "NULL"},
    };
    for (const auto& c : cases) {
        const ComPortChoice choice = ChooseComPort(c.ports, c.strStored);
        EXPECT_EQ(choice.nSelected, c.nSelected) << c.pszName;
        EXPECT_EQ(choice.strPort, c.strPort) << c.pszName;
        // The chosen index must always fall inside names, the one-entry "NULL" list included.
        ASSERT_LT(static_cast<std::size_t>(choice.nSelected), choice.names.size()) << c.pszName;
    }
    EXPECT_EQ(ChooseComPort({}, "").names, std::vector<std::string>{"NULL"});
}

TEST(ComPortListTest, DescriptionsAreCutBeforeTheirBracketedName)
{
    EXPECT_EQ(ComPortDescription("USB Serial (ttyUSB0)", "ttyUSB0"), "USB Serial");
    EXPECT_EQ(ComPortDescription("", "ttyS0"), "ttyS0");
    EXPECT_EQ(ComPortDescription(" (x)", "ttyS0"), " (x)") << "the bracket at the start stays";
    EXPECT_EQ(ComPortDescription("Serial (x) port", "ttyS0"), "Serial (x) port");
}

TEST(ComPortListTest, EnumeratesThePortsOfThisMachine)
{
    // A placeholder entry and a "stale" error show that EnumComPorts replaces the list and clears
    // the error. An entry it kept would fail the "/dev/" check below.
    std::vector<SComPortInfo> ports = {SComPortInfo{}};
    std::string strError = "stale";
    EXPECT_TRUE(EnumComPorts(ports, false, &strError));
    EXPECT_TRUE(strError.empty());
    for (const SComPortInfo& info : ports) {
        EXPECT_EQ(info.strDevicePath.rfind("/dev/", 0), 0u) << info.strDevicePath;
        EXPECT_EQ(info.strDisplayName, info.strPortName);
        EXPECT_FALSE(info.strDescription.empty());
    }
    std::vector<SComPortInfo> free;
    // With true the list may only shrink compared with the full list; no error pointer is passed
    // here.
    EXPECT_TRUE(EnumComPorts(free, true));
    EXPECT_LE(free.size(), ports.size());
}

} // namespace
