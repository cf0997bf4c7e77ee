// The socket listener on 127.0.0.1: closing one never connected is harmless; addresses are
// checked before anything is sent; connected to a device that answers, a reply it receives
// goes to the engine and sets g_bNetReplyFlag, and without the engine it is only taken in.
#include "EngineFixture.h"
#include "comm/CClientSocket.h"
#include "comm/LinkGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CLoopbackGuard.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// A device on 127.0.0.1 that sends one reply to whoever connects, then keeps the connection.
class OneReplyServer
{
public:
    explicit OneReplyServer(std::vector<BYTE> reply) : m_reply(std::move(reply))
    {
        // The socket is made with close-on-exec so that it is not inherited by any process the
        // test starts.
        m_hListen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at zero, so bind takes a free port on loopback. The getsockname call
        // below reads back which port that was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_hListen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_hListen, 1);
        socklen_t nLength = sizeof address;
        ::getsockname(m_hListen, reinterpret_cast<sockaddr*>(&address), &nLength);
        m_nPort = ntohs(address.sin_port);
        // accept waits on its own thread for a single client. When a client arrives, the thread
        // sends the whole reply with MSG_NOSIGNAL, so a peer that has already closed gives an
        // error rather than a signal.
        m_thread = std::thread([this] {
            m_hPeer = ::accept(m_hListen, nullptr, nullptr);
            if (m_hPeer >= 0)
                ::send(m_hPeer, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
        });
    }
    // The listening socket is shut down first so that an accept still waiting returns and the join
    // can finish. After the join, m_hPeer is -1 unless a client was accepted.
    ~OneReplyServer()
    {
        ::shutdown(m_hListen, SHUT_RDWR);
        m_thread.join();
        if (m_hPeer >= 0)
            ::close(m_hPeer);
        ::close(m_hListen);
    }
    int Port() const { return m_nPort; }

private:
    std::vector<BYTE> m_reply;
    int m_hListen = -1;
    // This is written only by the accept thread, and the destructor reads it only after the join.
    int m_hPeer = -1;
    int m_nPort = 0;
    std::thread m_thread;
};

class ClientSocketTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Loopback connections are switched on so that the tests can connect to 127.0.0.1.
        CLoopbackGuard::SetEnabled(true);
        g_bNetReplyFlag = 0;
        g_bNetReceiveEnabled = 1;
    }
    // Both flags go back to their SetUp values, so one test's receive setting does not leak into
    // the next.
    void TearDown() override
    {
        g_bNetReplyFlag = 0;
        g_bNetReceiveEnabled = 1;
        EngineFixture::TearDown();
    }
};

TEST_F(ClientSocketTest, ClosingAndSendingWithoutAConnectionAreHarmless)
{
    CClientSocket socket(&m_engine);
    socket.Close();
    socket.Close();
    // A send with no connection must return without sending or failing.
    socket.SendBuffer("\x01\x02", 2);
    EXPECT_FALSE(socket.IsOpen());
    EXPECT_FALSE(socket.PollReceive(10));
    EXPECT_EQ(socket.OnMessagePending(), FALSE);
}

TEST_F(ClientSocketTest, OnlyAValidatedLoopbackAddressIsTried)
{
    CClientSocket socket(&m_engine);
    for (const char* pszAddress : {"", "localhost", "127.0.0.01", "10.0.0.1", "192.168.1.1"})
        EXPECT_FALSE(socket.Connect(pszAddress, 8899)) << pszAddress;
    // Port 0 and 70000 fall outside 1-65535.
    EXPECT_FALSE(socket.Connect("127.0.0.1", 0));
    EXPECT_FALSE(socket.Connect("127.0.0.1", 70000));
}

TEST_F(ClientSocketTest, AReplyReceivedGoesToTheEngine)
{
    OneReplyServer device(Ack());
    // The one queued entry is still counted (1) if the reply is only taken in. It is gone (0) once
    // the engine has handled the reply.
    Queue();
    CClientSocket socket(&m_engine);
    ASSERT_TRUE(socket.Connect("127.0.0.1", device.Port()));
    ASSERT_TRUE(socket.PollReceive(5000));
    EXPECT_EQ(socket.LastReceived(), static_cast<int>(Ack().size()));
    EXPECT_EQ(g_bNetReplyFlag, 1);
    EXPECT_EQ(m_engine.GetCount(), 0);
    socket.Close();
    EXPECT_FALSE(socket.IsOpen());
}

TEST_F(ClientSocketTest, WithoutTheEngineOrWithReceivingOffTheReplyIsOnlyTakenIn)
{
    // With false, no engine is given and receiving stays on. With true, the engine is given but
    // receiving is off.
    for (const bool bEngine : {false, true}) {
        OneReplyServer device(Ack());
        Queue();
        g_bNetReceiveEnabled = bEngine ? 0 : 1;
        CClientSocket socket(bEngine ? &m_engine : nullptr);
        ASSERT_TRUE(socket.Connect("127.0.0.1", device.Port()));
        ASSERT_TRUE(socket.PollReceive(5000));
        EXPECT_EQ(socket.LastReceived(), static_cast<int>(Ack().size()));
        EXPECT_EQ(g_bNetReplyFlag, 0);
        EXPECT_EQ(m_engine.GetCount(), 1);
        // The queue is emptied under the send-queue lock, so the next round's Queue() starts from
        // zero.
        std::scoped_lock lock(g_csSendQueue);
        m_engine.ClearQueue();
    }
}

} // namespace
