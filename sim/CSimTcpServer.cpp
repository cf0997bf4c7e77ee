/*
 * Runs the simulator's TCP side: Start binds a loopback listening socket and starts one accept
 * thread, which gives each accepted connection its own thread running Serve. Serve feeds received
 * bytes, through a per-connection frame reader, to the shared CSimulator and sends back the chunks
 * it returns. Stop sets the stop event and writes one byte to the wake pipe. It never reads that
 * byte back, so every later poll in every thread returns at once, and each loop sees the flag and
 * ends. Finished connections are reaped under m_mutex and joined outside it.
 */
#include "sim/CSimTcpServer.h"

#include "platform/CLoopbackGuard.h"
#include "platform/CThreadLatency.h"
#include "platform/CTiming.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Nominal limits: how long one poll waits before it looks at the stop flag again, and how
// long a send may block on a peer that does not read.
constexpr double POLL_SLICE_MS = 500;
constexpr double SEND_LIMIT_MS = 2000;
} // namespace

CSimTcpServer::CSimTcpServer(CSimulator& sim) : m_sim(sim) {}

CSimTcpServer::~CSimTcpServer()
{
    Stop();
}

// Scales the nominal 500 ms slice and clamps it to at least 1 ms, because a poll timeout of 0
// would return at once and turn every loop into a busy spin.
int CSimTcpServer::PollWaitMs() const
{
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(POLL_SLICE_MS))
            .count();
    return ms < 1 ? 1 : static_cast<int>(ms);
}

bool CSimTcpServer::Start(std::uint16_t nPort, std::string* pstrError)
{
    // The message is built from errno before Stop runs, because the close calls in Stop could
    // change errno.
    auto fail = [&](const std::string& strWhat) {
        if (pstrError != nullptr)
            *pstrError = strWhat + ": " + std::strerror(errno);
        Stop();
        return false;
    };
    // Calling Start again while already listening does nothing; after a Stop, a new Start makes a
    // fresh pipe and socket.
    if (m_nListen >= 0)
        return true;
    m_stop.Reset();
    if (pipe2(m_wakePipe, O_CLOEXEC) != 0)
        return fail("pipe");
    m_nListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_nListen < 0)
        return fail("socket");
    const int nOn = 1;
    setsockopt(m_nListen, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_nListen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return fail("cannot listen on 127.0.0.1:" + std::to_string(nPort));
    if (listen(m_nListen, MAX_CONNECTIONS) != 0)
        return fail("listen");
    // Reads back the bound address, so that with port 0 m_nPort holds the port the system chose.
    socklen_t nSize = sizeof address;
    if (getsockname(m_nListen, reinterpret_cast<sockaddr*>(&address), &nSize) != 0)
        return fail("getsockname");
    m_nPort = ntohs(address.sin_port);
    m_sim.LogNote("listening on 127.0.0.1:" + std::to_string(m_nPort));
    m_acceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

void CSimTcpServer::Stop()
{
    m_stop.Set();
    if (m_wakePipe[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const ssize_t n = write(m_wakePipe[1], &c, 1);
    }
    // The accept thread is joined before the connections are reaped, so that no new connection can
    // be added to the list once the final reap has run.
    if (m_acceptThread.joinable())
        m_acceptThread.join();
    // Joins every connection thread; each one sees the wake byte or the stop flag within one poll
    // slice, or within its chunk delay.
    ReapFinished(true);
    if (m_nListen >= 0)
        close(m_nListen);
    m_nListen = -1;
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
}

void CSimTcpServer::AcceptLoop()
{
    while (!m_stop.IsSet()) {
        pollfd fds[2] = {{m_nListen, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        const int nReady = poll(fds, 2, PollWaitMs());
        // Reaps on every wake-up, including timeouts, so that the MAX_CONNECTIONS check below
        // counts only connections still being served.
        ReapFinished(false);
        // Skips timeouts, errors and the wake pipe; the loop condition then decides whether to go
        // on.
        if (nReady <= 0 || (fds[1].revents & POLLIN) != 0 || (fds[0].revents & POLLIN) == 0)
            continue;
        sockaddr_in peer{};
        socklen_t nSize = sizeof peer;
        const int nSocket =
            accept4(m_nListen, reinterpret_cast<sockaddr*>(&peer), &nSize, SOCK_CLOEXEC);
        if (nSocket < 0)
            continue;
        std::string strRefusal;
        if (!CLoopbackGuard::IsAllowed(ntohl(peer.sin_addr.s_addr), &strRefusal)) {
            m_sim.LogNote(strRefusal);
            close(nSocket);
            continue;
        }
        // Held through the thread's creation, so that ReapFinished cannot move this connection out
        // before its thread member is set.
        std::scoped_lock lock(m_mutex);
        if (static_cast<int>(m_connections.size()) >= MAX_CONNECTIONS) {
            m_sim.LogNote("too many connections: one refused");
            close(nSocket);
            continue;
        }
        const int nOn = 1;
        // Frames are small and each one is answered at once, so Nagle's batching is turned off.
        setsockopt(nSocket, IPPROTO_TCP, TCP_NODELAY, &nOn, sizeof nOn);
        const auto sendLimit =
            std::chrono::duration_cast<std::chrono::microseconds>(CTiming::Scaled(SEND_LIMIT_MS));
        // Splits the scaled limit into seconds and microseconds: 2,500,000 µs becomes {2, 500000}.
        timeval tv{static_cast<time_t>(sendLimit.count() / 1000000),
                   static_cast<suseconds_t>(sendLimit.count() % 1000000)};
        setsockopt(nSocket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);

        auto pConnection = std::make_unique<Connection>();
        pConnection->nSocket = nSocket;
        pConnection->nId = ++m_nAccepted;
        // The reference stays valid after the move, because the Connection lives on the heap and
        // the list only holds its pointer.
        Connection& connection = *pConnection;
        m_connections.push_back(std::move(pConnection));
        connection.thread = std::thread([this, &connection] { Serve(connection); });
    }
}

void CSimTcpServer::Serve(Connection& connection)
{
    // A processor answers at once: on a busy machine the connection's thread must not make
    // the program's exchanges wait for other programs' time slices.
    CThreadLatency::RequestShortSlices();
    const std::string strName = "tcp connection " + std::to_string(connection.nId);
    m_sim.LogNote(strName + " opened");
    CSimFrameReader reader;
    BYTE buffer[1024];
    bool bOpen = true;
    while (bOpen && !m_stop.IsSet()) {
        pollfd fds[2] = {{connection.nSocket, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (poll(fds, 2, PollWaitMs()) <= 0 || (fds[1].revents & POLLIN) != 0)
            continue;
        const ssize_t n = recv(connection.nSocket, buffer, sizeof buffer, 0);
        // Interrupted or spurious reads retry; 0 means the peer closed, and any other negative
        // result ends the connection.
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            m_sim.LogNote(strName + (n == 0 ? " closed by the peer" : " failed"));
            break;
        }
        for (const CSimulator::Chunk& chunk :
             m_sim.OnBytes(reader, buffer, static_cast<std::size_t>(n), CSimulator::Link::TCP)) {
            // A chunk delay is cut short by Stop. A failed send, or a chunk that asks for a close
            // after it, also ends the connection.
            if ((chunk.dDelayMs > 0 && m_stop.Wait(chunk.dDelayMs)) ||
                !SendChunk(connection.nSocket, chunk) || chunk.bCloseAfter) {
                bOpen = false;
                break;
            }
        }
    }
    // The "closed" note is written only when the simulator ended the link; a peer close or failure
    // is noted above, and a Stop writes no note.
    if (!bOpen)
        m_sim.LogNote(strName + " closed");
    close(connection.nSocket);
    // Set last, after the socket is closed, so that the reaper joins only a thread that has
    // released everything.
    connection.bDone = true;
}

bool CSimTcpServer::SendChunk(int nSocket, const CSimulator::Chunk& chunk)
{
    std::size_t nSent = 0;
    while (nSent < chunk.bytes.size()) {
        // Loops over partial sends. MSG_NOSIGNAL turns a write to a closed peer into an error
        // instead of SIGPIPE, and the SO_SNDTIMEO limit also surfaces here as n < 0.
        const ssize_t n =
            send(nSocket, chunk.bytes.data() + nSent, chunk.bytes.size() - nSent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        nSent += static_cast<std::size_t>(n);
    }
    // Only chunks sent in full are logged.
    m_sim.LogSent(chunk.bytes);
    return true;
}

void CSimTcpServer::ReapFinished(bool bAll)
{
    std::list<std::unique_ptr<Connection>> finished;
    {
        std::scoped_lock lock(m_mutex);
        for (auto it = m_connections.begin(); it != m_connections.end();) {
            if (bAll || (*it)->bDone.load()) {
                finished.push_back(std::move(*it));
                it = m_connections.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside m_mutex, so the accept thread is never held up behind a connection that is
    // still finishing.
    for (auto& pConnection : finished) {
        if (pConnection->thread.joinable())
            pConnection->thread.join();
    }
}
