// vxm350-sim as a separate process: the line it prints, the connect sequence over TCP, its
// log, faults chosen on the command line, its time limit and its refusals.
#include "ConnectScript.h"
#include "LoopbackPortHold.h"
#include "RawLink.h"
#include "WaitFor.h"
#include "platform/CTiming.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Nominal bounds for a process that does little: it prints its first line at once, and runs
// by itself for at most the 20 s of its time limit below.
constexpr double START_MS = 5000;
constexpr double EXIT_MS = 30000;

// One run of the executable with its standard output and error in pipes.
class SimProcess
{
public:
    explicit SimProcess(const std::vector<std::string>& args)
    {
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<std::string> all = {VXM_SIM_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& str : all)
            argv.push_back(str.data());
        argv.push_back(nullptr);
        // The child runs on the same clock as the test, whatever the environment says.
        std::vector<std::string> env = {"VXM350_TIME_SCALE=" + std::to_string(CTiming::Scale())};
        for (char** p = environ; *p != nullptr; ++p) {
            if (std::string(*p).rfind("VXM350_TIME_SCALE=", 0) != 0)
                env.emplace_back(*p);
        }
        std::vector<char*> envp;
        for (std::string& str : env)
            envp.push_back(str.data());
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, VXM_SIM_EXECUTABLE, &actions, nullptr, argv.data(), envp.data()) !=
            0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        m_nOut = out[0];
        m_nErr = err[0];
    }

    ~SimProcess()
    {
        if (m_pid > 0 && !m_bExited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_nOut, m_nErr})
            if (fd >= 0)
                close(fd);
    }

    // The first line of standard output (or what came of it within START_MS).
    std::string FirstLine()
    {
        std::string strLine;
        const bool bEnded = WaitFor(
            [&] {
                for (pollfd fd{m_nOut, POLLIN, 0}; poll(&fd, 1, 0) > 0;) {
                    char c = 0;
                    if (read(m_nOut, &c, 1) != 1 || c == '\n')
                        return true;
                    strLine += c;
                }
                return false;
            },
            START_MS);
        EXPECT_TRUE(bEnded) << "no whole line on standard output";
        return strLine;
    }

    std::uint16_t Port()
    {
        const std::string strLine = FirstLine();
        const std::string strPrefix = "vxm350-sim: listening on 127.0.0.1:";
        if (strLine.rfind(strPrefix, 0) != 0) {
            ADD_FAILURE() << "first line: \"" << strLine << "\"";
            return 0;
        }
        return static_cast<std::uint16_t>(std::stoi(strLine.substr(strPrefix.size())));
    }

    void Signal(int nSignal) { kill(m_pid, nSignal); }

    // The exit code, or -1 when the process did not end within EXIT_MS.
    int WaitForExit()
    {
        int nStatus = 0;
        if (!WaitFor([&] { return waitpid(m_pid, &nStatus, WNOHANG) == m_pid; }, EXIT_MS))
            return -1;
        m_bExited = true;
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
    }

    // Standard error; call after the process has ended.
    std::string ErrorText()
    {
        std::string str;
        char buffer[256];
        for (ssize_t n; (n = read(m_nErr, buffer, sizeof buffer)) > 0;)
            str.append(buffer, static_cast<std::size_t>(n));
        return str;
    }

private:
    pid_t m_pid = -1;
    int m_nOut = -1;
    int m_nErr = -1;
    bool m_bExited = false;
};

std::string TempPath(const char* pszName)
{
    return ::testing::TempDir() + "vxm350-sim-" + std::to_string(getpid()) + "-" + pszName;
}

TEST(SimExecutableTest, ServesTheConnectSequenceAndLogsTheFrames)
{
    const std::string strLog = TempPath("connect.log");
    std::remove(strLog.c_str());
    SimProcess sim({"--port", "0", "--log", strLog});
    const std::uint16_t nPort = sim.Port();
    ASSERT_NE(nPort, 0);
    {
        raw::TcpLink link(nPort);
        ASSERT_TRUE(link.IsOpen());
        raw::RunConnectScript(link);
    }
    sim.Signal(SIGTERM);
    EXPECT_EQ(sim.WaitForExit(), 0);

    std::ifstream in(strLog);
    std::string strLine;
    std::vector<std::string> lines;
    while (std::getline(in, strLine))
        lines.push_back(strLine);
    auto has = [&](const std::string& str) {
        return std::find(lines.begin(), lines.end(), str) != lines.end();
    };
    EXPECT_TRUE(
        has("Recv: 82 82 82 EE A2 01 00 09 CC 00 00 00 08 00 00 00 00 00 00 00 00 00 6E AA"));
    EXPECT_TRUE(has("Sent: 82 82 82 EE 53 01 00 09 CC 00 00 00 01 00 00 96 AA"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& s) { return s.rfind("Recv: ", 0) == 0; }),
              31);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& s) { return s.rfind("Sent: ", 0) == 0; }),
              31);
    std::remove(strLog.c_str());
}

TEST(SimExecutableTest, TakesThePortGivenAndFaultsFromTheCommandLine)
{
    // A port held for the test: no other test can take it before the simulator listens.
    const CLoopbackPortHold hold;
    const std::uint16_t nFree = hold.Port();
    ASSERT_NE(nFree, 0);

    SimProcess sim({"--port", std::to_string(nFree), "--nak-every", "2", "--version", "RDKZ-DV2.00",
                    "--nak-step", "59:1", "--silent-step", "57", "--close-step", "59:2"});
    ASSERT_EQ(sim.Port(), nFree);
    raw::TcpLink link(nFree);
    ASSERT_TRUE(link.IsOpen());
    const std::vector<BYTE> version = raw::Read(0, 9, 4, 0);
    EXPECT_EQ(raw::Exchange(link, raw::Read(0, 9, 0xCC, 0)).at(0).Opcode(), 0x53);
    EXPECT_EQ(raw::Exchange(link, version).at(0).Opcode(), 0x52);
    const std::vector<BYTE> payload = raw::Exchange(link, version).at(0).Payload();
    EXPECT_EQ(std::string(payload.begin(), payload.end()), "RDKZ-DV2.00");
    // Frame 4 is refused by --nak-every; frame 5, the first step 59, is refused by
    // --nak-step and cut off by --close-step: half a refusal, then the link closes.
    EXPECT_EQ(raw::Exchange(link, raw::Read(0, 9, 3, 0)).at(0).Opcode(), 0x52);
    bool bClosed = false;
    const auto replies = raw::Exchange(link, raw::Write(0, 9, 59, 0, std::vector<BYTE>(48, 0)), 1,
                                       raw::ANSWER_WAIT_MS, &bClosed);
    EXPECT_TRUE(bClosed);
    EXPECT_TRUE(replies.empty());
    sim.Signal(SIGINT);
    EXPECT_EQ(sim.WaitForExit(), 0);
}

TEST(SimExecutableTest, StopsByItselfAfterMaxSeconds)
{
    // Nominal seconds: 20 s at the tests' time scale of 0.01 is 0.2 s.
    SimProcess sim({"--port", "0", "--max-seconds", "20"});
    EXPECT_NE(sim.Port(), 0);
    EXPECT_EQ(sim.WaitForExit(), 0);
}

TEST(SimExecutableTest, RefusesBadArgumentsAndABusyPort)
{
    SimProcess bad({"--port", "0", "--nak-every", "zero"});
    EXPECT_EQ(bad.WaitForExit(), 2);
    const std::string strError = bad.ErrorText();
    EXPECT_NE(strError.find("--nak-every takes"), std::string::npos) << strError;
    EXPECT_NE(strError.find("usage: vxm350-sim --port PORT"), std::string::npos) << strError;

    SimProcess first({"--port", "0"});
    const std::uint16_t nPort = first.Port();
    ASSERT_NE(nPort, 0);
    SimProcess second({"--port", std::to_string(nPort)});
    EXPECT_EQ(second.WaitForExit(), 1);
    EXPECT_NE(second.ErrorText().find("cannot listen on 127.0.0.1:" + std::to_string(nPort)),
              std::string::npos);
}

} // namespace
