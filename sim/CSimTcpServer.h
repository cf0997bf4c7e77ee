// The simulator's network side: a TCP server on 127.0.0.1 that plays the processor's Wi-Fi
// module. Each connection has its own request parser and thread; all of them share one
// simulator. It never listens on any other address.
#pragma once

#include "platform/CEvent.h"
#include "sim/CSimulator.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CSimTcpServer
{
public:
    // Connections served at the same time; further ones are closed at once.
    static constexpr int MAX_CONNECTIONS = 8;

    explicit CSimTcpServer(CSimulator& sim);
    CSimTcpServer(const CSimTcpServer&) = delete;
    CSimTcpServer& operator=(const CSimTcpServer&) = delete;
    ~CSimTcpServer();

    // Listens on 127.0.0.1:nPort; port 0 lets the system choose a free one (see Port).
    bool Start(std::uint16_t nPort, std::string* pstrError = nullptr);
    std::uint16_t Port() const { return m_nPort; }

    // Closes every connection and the listening socket; waits for the threads to end.
    void Stop();

    // Connections accepted so far.
    int Accepted() const { return m_nAccepted.load(); }

private:
    struct Connection
    {
        int nSocket = -1;
        int nId = 0;
        std::thread thread;
        std::atomic<bool> bDone{false};
    };

    void AcceptLoop();
    void Serve(Connection& connection);
    bool SendChunk(int nSocket, const CSimulator::Chunk& chunk);
    void ReapFinished(bool bAll);
    int PollWaitMs() const;

    CSimulator& m_sim;
    int m_nListen = -1;
    int m_wakePipe[2] = {-1, -1}; // written once by Stop; every poll watches its read end
    std::uint16_t m_nPort = 0;
    CEvent m_stop;
    std::thread m_acceptThread;
    std::mutex m_mutex;
    std::list<std::unique_ptr<Connection>> m_connections;
    std::atomic<int> m_nAccepted{0};
};
