// The simulator on a serial line: a raw client on the slave side of its pseudo-terminal
// pair gets the same answers as over TCP, faults included, and the line settings it sets
// can be read back.
#include "RawLink.h"
#include "platform/CTiming.h"
#include "sim/CSimSerialPty.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// The program's side of the line, as a raw client.
class PtyLink : public raw::Link
{
public:
    explicit PtyLink(const std::string& strPath)
        : m_nFile(::open(strPath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC))
    {
    }
    ~PtyLink() override
    {
        if (m_nFile >= 0)
            ::close(m_nFile);
    }
    bool IsOpen() const { return m_nFile >= 0; }
    bool Send(const std::vector<BYTE>& frame) override
    {
        return ::write(m_nFile, frame.data(), frame.size()) == static_cast<ssize_t>(frame.size());
    }
    int Receive(std::vector<BYTE>& out, double dNominalMs) override
    {
        pollfd fd = {m_nFile, POLLIN, 0};
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(dNominalMs));
        if (::poll(&fd, 1, static_cast<int>(wait.count())) <= 0)
            return 0;
        BYTE buffer[512];
        const ssize_t n = ::read(m_nFile, buffer, sizeof buffer);
        if (n <= 0)
            return -1;
        out.insert(out.end(), buffer, buffer + n);
        return static_cast<int>(n);
    }
    int File() const { return m_nFile; }

private:
    int m_nFile;
};

TEST(SimSerialTest, AnswersOnThePseudoTerminalAsOverTcp)
{
    CSimulator sim;
    CSimSerialPty pty(sim);
    std::string strError;
    ASSERT_TRUE(pty.Start(&strError)) << strError;
    ASSERT_EQ(pty.SlavePath().rfind("/dev/pts/", 0), 0u) << pty.SlavePath();
    PtyLink link(pty.SlavePath());
    ASSERT_TRUE(link.IsOpen());

    const auto replies = raw::Exchange(link, raw::Read(0, 9, 0xCC, 0));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(HexText(replies[0].bytes), "82 82 82 EE 53 01 00 09 CC 00 00 00 01 00 00 96 AA");

    // Faults as on the other links: a refusal.
    CSimFaults faults;
    faults.m_nNakEvery = 1;
    sim.SetFaults(faults);
    EXPECT_EQ(raw::Exchange(link, raw::Read(0, 9, 3, 0)).at(0).Opcode(), 0x52);

    // The settings the program's side sets are the line's.
    termios line{};
    ASSERT_EQ(::tcgetattr(link.File(), &line), 0);
    ::cfsetspeed(&line, B57600);
    line.c_cflag = (line.c_cflag & ~(CSIZE | PARENB | CSTOPB)) | CS8;
    ASSERT_EQ(::tcsetattr(link.File(), TCSANOW, &line), 0);
    const CSimSerialPty::Settings settings = pty.LineSettings();
    EXPECT_EQ(settings.nBaud, 57600);
    EXPECT_EQ(settings.nDataBits, 8);
    EXPECT_EQ(settings.cParity, 'N');
    EXPECT_EQ(settings.nStopBits, 1);
    pty.Stop();
}

} // namespace
