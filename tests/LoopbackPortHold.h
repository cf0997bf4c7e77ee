// A loopback TCP port kept for one test while the simulator behind it stops and starts.
//
// A port the system chose and that nothing holds any more may be chosen again at once, by
// any test's bind to port 0 or by any outgoing connection's local end. A test that starts
// its simulator on a port, stops it and starts it again on the same port (the program under
// test was told that port) would then find the port taken, or worse, another test's
// simulator on it.
//
// The hold is a socket bound to 127.0.0.1 with SO_REUSEADDR that never listens. While it is
// open, the system gives the port to no bind to port 0 and to no outgoing connection, and a
// plain bind to it fails; a simulator, which binds with SO_REUSEADDR too, may still listen
// on it, as often as it is started again. Closed with the object.
#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class CLoopbackPortHold
{
public:
    CLoopbackPortHold()
    {
        m_nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_nSocket < 0)
            return;
        const int nOn = 1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t nLength = sizeof address;
        if (::setsockopt(m_nSocket, SOL_SOCKET, SO_REUSEADDR, &nOn, sizeof nOn) == 0 &&
            ::bind(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(m_nSocket, reinterpret_cast<sockaddr*>(&address), &nLength) == 0)
            m_nPort = ntohs(address.sin_port);
    }
    ~CLoopbackPortHold()
    {
        if (m_nSocket >= 0)
            ::close(m_nSocket);
    }
    CLoopbackPortHold(const CLoopbackPortHold&) = delete;
    CLoopbackPortHold& operator=(const CLoopbackPortHold&) = delete;

    // The port held; 0 when none could be had.
    std::uint16_t Port() const { return m_nPort; }

private:
    int m_nSocket = -1;
    std::uint16_t m_nPort = 0;
};
