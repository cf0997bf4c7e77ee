/*
 * Serves the simulator over a pseudo-terminal. Start opens the pair, puts the line in raw mode,
 * makes a wake pipe and runs Serve on its own thread. Serve reads the master side, hands the bytes
 * to the simulator and writes back each answer chunk. Stop wakes Serve through the pipe, joins it
 * and closes every descriptor. LineSettings reports the line's current settings.
 */
#include "sim/CSimSerialPty.h"

#include "platform/CTiming.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

int BaudOf(speed_t speed)
{
    switch (speed) {
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    default:
        return 0;
    }
}

} // namespace

CSimSerialPty::CSimSerialPty(CSimulator& sim) : m_sim(sim) {}

CSimSerialPty::~CSimSerialPty()
{
    Stop();
}

bool CSimSerialPty::Start(std::string* pstrError)
{
    const auto fail = [&](const char* pszWhat) {
        if (pstrError != nullptr)
            *pstrError = std::string(pszWhat) + ": " + std::strerror(errno);
        // Stop closes whatever was opened before the failing call; errno is read into the message
        // first, while it still belongs to that call.
        Stop();
        return false;
    };
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    m_nMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_nMaster < 0)
        return fail("posix_openpt");
    if (::grantpt(m_nMaster) != 0 || ::unlockpt(m_nMaster) != 0)
        return fail("unlockpt");
    char szName[128] = {};
    if (::ptsname_r(m_nMaster, szName, sizeof szName) != 0)
        return fail("ptsname_r");
    m_strSlave = szName;
    // The slave side stays open here, so its termios can be set now and read later in
    // LineSettings.
    m_nSlave = ::open(szName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_nSlave < 0)
        return fail("open the slave side");
    termios raw{};
    if (::tcgetattr(m_nSlave, &raw) != 0)
        return fail("tcgetattr");
    ::cfmakeraw(&raw);
    // Raw mode means no byte is translated, echoed or held back waiting for a line end on its way
    // through.
    if (::tcsetattr(m_nSlave, TCSANOW, &raw) != 0)
        return fail("tcsetattr");
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        return fail("pipe2");
    m_bStop = false;
    m_thread = std::thread([this] { Serve(); });
    m_sim.LogNote("serial line " + m_strSlave);
    return true;
}

void CSimSerialPty::Stop()
{
    m_bStop = true;
    if (m_wakePipe[1] >= 0) {
        const char by = 1;
        // The byte is never read, so the pipe stays readable and every later poll on it in Serve
        // returns at once.
        [[maybe_unused]] const ssize_t n = ::write(m_wakePipe[1], &by, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    // Each descriptor is set to -1 after closing, so a second Stop, such as the destructor's,
    // closes nothing twice.
    for (int* pFd : {&m_nMaster, &m_nSlave, &m_wakePipe[0], &m_wakePipe[1]}) {
        if (*pFd >= 0)
            ::close(*pFd);
        *pFd = -1;
    }
}

CSimSerialPty::Settings CSimSerialPty::LineSettings() const
{
    Settings settings;
    termios line{};
    if (m_nSlave < 0 || ::tcgetattr(m_nSlave, &line) != 0)
        return settings;
    settings.nBaud = BaudOf(::cfgetospeed(&line));
    switch (line.c_cflag & CSIZE) {
    case CS5:
        settings.nDataBits = 5;
        break;
    case CS6:
        settings.nDataBits = 6;
        break;
    case CS7:
        settings.nDataBits = 7;
        break;
    default:
        settings.nDataBits = 8;
        break;
    }
    // PARENB off gives 'N'; with it on, PARODD picks 'O' over 'E'.
    settings.cParity = (line.c_cflag & PARENB) == 0 ? 'N' : (line.c_cflag & PARODD) ? 'O' : 'E';
    settings.nStopBits = (line.c_cflag & CSTOPB) ? 2 : 1;
    return settings;
}

bool CSimSerialPty::Write(const std::vector<BYTE>& bytes)
{
    std::size_t nDone = 0;
    while (nDone < bytes.size()) {
        const ssize_t n = ::write(m_nMaster, bytes.data() + nDone, bytes.size() - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nDone += static_cast<std::size_t>(n);
    }
    return true;
}

void CSimSerialPty::Serve()
{
    // One reader lasts for the life of the thread, so a frame split across reads is joined.
    CSimFrameReader reader;
    BYTE buffer[512];
    while (!m_bStop) {
        pollfd fds[2] = {{m_nMaster, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (fds[1].revents != 0 || m_bStop)
            return;
        if ((fds[0].revents & POLLIN) == 0) {
            // The program's side is closed for now (a hang-up): look again shortly.
            ::poll(fds + 1, 1, 10);
            continue;
        }
        const ssize_t n = ::read(m_nMaster, buffer, sizeof buffer);
        if (n <= 0)
            continue;
        for (const CSimulator::Chunk& chunk :
             m_sim.OnBytes(reader, buffer, static_cast<std::size_t>(n), CSimulator::Link::TCP)) {
            // The wait before an answer ends when the line is stopped.
            pollfd wake = {m_wakePipe[0], POLLIN, 0};
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(CTiming::Scaled(chunk.dDelayMs));
            if (chunk.dDelayMs > 0 && ::poll(&wake, 1, static_cast<int>(wait.count())) > 0)
                return;
            if (!Write(chunk.bytes))
                break;
            m_sim.LogSent(chunk.bytes);
            if (chunk.bCloseAfter) {
                m_sim.LogNote("serial line: an answer cut short (the line stays)");
                break;
            }
        }
    }
}
