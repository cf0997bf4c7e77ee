// poll_floor PORT SECONDS: the floor of scripts/bench-idle. A bare client of the simulator
// on 127.0.0.1 that does what the connected, idle program asks of the kernel and nothing
// more: write the status poll, wait for its whole reply, pause 5 ms, again, for SECONDS.
// Prints, in scripts/bench-idle's words, its processor time per second and per poll: what
// any program polling at this pace pays on this machine before it draws anything.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval& tv) { return tv.tv_sec * 1000.0 + tv.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The program's status poll: a read of system item 3 with its 8-byte payload.
std::vector<std::uint8_t> StatusPoll()
{
    std::vector<std::uint8_t> frame = {0x82, 0x82, 0x82, 0xEE, 0xA2, 0x01, 0x00,
                                       0x09, 0x03, 0x00, 0x00, 0x00, 0x08, 0x00};
    frame.resize(frame.size() + 8, 0);
    std::uint8_t byCheck = 0;
    for (std::size_t i = 4; i < frame.size(); ++i)
        byCheck ^= frame[i];
    frame.push_back(byCheck);
    frame.push_back(0xAA);
    return frame;
}

// Reads one whole reply (its length from the header); false on a time-out or a close.
bool ReadReply(int nSocket)
{
    std::array<std::uint8_t, 512> buffer{};
    std::size_t nHave = 0;
    std::size_t nWant = 14;
    while (nHave < nWant) {
        pollfd pfd{nSocket, POLLIN, 0};
        if (poll(&pfd, 1, 2000) != 1)
            return false;
        const ssize_t n = recv(nSocket, buffer.data() + nHave, buffer.size() - nHave, 0);
        if (n <= 0)
            return false;
        nHave += static_cast<std::size_t>(n);
        if (nHave >= 14)
            nWant = std::min<std::size_t>(buffer.size(), 14u + buffer[12] + 256u * buffer[13] + 2u);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const int nPort = argc > 1 ? std::atoi(argv[1]) : 0;
    const int nSeconds = argc > 2 ? std::atoi(argv[2]) : 0;
    if (argc != 3 || nPort < 1 || nPort > 65535 || nSeconds < 1 || nSeconds > 600) {
        std::fprintf(stderr, "usage: poll_floor PORT SECONDS\n");
        return 2;
    }
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(nPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // the simulator; never another address
    if (nSocket < 0 ||
        connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::perror("poll_floor: connect");
        return 1;
    }
    const int nNoDelay = 1;
    setsockopt(nSocket, IPPROTO_TCP, TCP_NODELAY, &nNoDelay, sizeof nNoDelay);
    const std::vector<std::uint8_t> poll = StatusPoll();

    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::seconds(nSeconds);
    const double dCpuStart = CpuMs();
    long nPolls = 0;
    while (Clock::now() < end) {
        if (send(nSocket, poll.data(), poll.size(), 0) != static_cast<ssize_t>(poll.size()) ||
            !ReadReply(nSocket)) {
            std::fprintf(stderr, "poll_floor: the simulator stopped answering\n");
            return 1;
        }
        ++nPolls;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double dCpu = CpuMs() - dCpuStart;
    const double dSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(nSocket);
    std::printf("cpu_ms_s=%.2f polls_s=%.1f cpu_us_poll=%.1f\n", dCpu / dSeconds,
                static_cast<double>(nPolls) / dSeconds,
                nPolls > 0 ? 1000 * dCpu / static_cast<double>(nPolls) : 0.0);
    return 0;
}
