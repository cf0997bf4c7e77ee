// The view's serial port and listener socket: the port opened on the simulator's serial line
// and closed by the view's close paths (a disconnect, a link the port itself lost), a port
// that refuses its settings shown as an "Application Error", and the listener socket closed
// with the network link.
#include "ConnectedViewFixture.h"
#include "comm/LinkGlobals.h"
#include "comm/serial/CSerialPort.h"
#include "model/image/ModelGlobals.h"
#include "protocol/FrameBuilders.h"
#include "sim/CSimSerialPty.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

class ViewSerialLinkTest : public ConnectedViewFixture
{
protected:
    void SetUp() override
    {
        ConnectedViewFixture::SetUp();
        m_strSavedPort = g_strComPort;
        m_boxHook.emplace([this](CMessageBox& box) {
            m_captions.push_back(box.windowTitle());
            m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs()});
            return IDOK;
        });
    }
    void TearDown() override
    {
        ConnectedViewFixture::TearDown();
        m_pty.Stop();
        g_strComPort = m_strSavedPort;
    }

    // Started with no device to connect to.
    void StartAlone()
    {
        ASSERT_TRUE(Start());
        KeepRunning(300); // the start's own connect attempt finds nothing
        ASSERT_FALSE(View().IsConnected());
    }

    CSimSerialPty m_pty{m_sim};
    std::string m_strSavedPort;
    std::vector<QString> m_captions;
};

TEST_F(ViewSerialLinkTest, TheCloseByLinkTypeClosesThePort)
{
    enum class Close { Disconnect, LostByThePort };
    const struct
    {
        const char* pszName;
        Close eClose;
    } rows[] = {{"disconnect", Close::Disconnect}, {"a frame unanswered", Close::LostByThePort}};
    std::string strError;
    ASSERT_TRUE(m_pty.Start(&strError)) << strError;
    ASSERT_NO_FATAL_FAILURE(StartAlone());
    CSerialPort* pPort = View().Connection().SerialPort();
    ASSERT_NE(pPort, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        g_strComPort = m_pty.SlavePath();
        ASSERT_TRUE(View().OpenSerialPort());
        g_nLinkType = LINK_SERIAL;
        EXPECT_TRUE(View().IsConnected());
        EXPECT_TRUE(pPort->IsOpen());
        ASSERT_TRUE(WaitFor([&] { return pPort->IsThreadAlive(); }, 2000));
        if (row.eClose == Close::Disconnect) {
            View().Disconnect();
        } else {
            // The device stays silent: after three writes the port posts its lost link to
            // the view, whose handler closes by link type.
            CSimFaults faults;
            faults.m_nSilentEvery = 1;
            m_sim.SetFaults(faults);
            pPort->SendFrame(*BuildGroupWriteFrame(CLASS_POLL, 0, 0));
            EXPECT_TRUE(WaitFor([&] { return !View().IsConnected(); }, 20000));
            m_sim.SetFaults({});
        }
        EXPECT_FALSE(View().IsConnected());
        EXPECT_FALSE(pPort->IsOpen());
        EXPECT_FALSE(pPort->IsThreadAlive());
        EXPECT_EQ(g_bDeviceSynced, 0);
        EXPECT_EQ(g_bTransferBusy, 0);
    }
}

TEST_F(ViewSerialLinkTest, APortThatRefusesItsSettingsIsAnApplicationError)
{
    ASSERT_NO_FATAL_FAILURE(StartAlone());
    QTemporaryFile notATerminal;
    ASSERT_TRUE(notATerminal.open());
    const struct
    {
        const char* pszName;
        std::string strPort;
        bool bBox;
    } rows[] = {
        {"no such port", "/nonexistent/ttyS99", false},
        {"not a terminal", notATerminal.fileName().toStdString(), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        m_boxes.clear();
        m_captions.clear();
        g_strComPort = row.strPort;
        EXPECT_FALSE(View().OpenSerialPort());
        EXPECT_FALSE(View().IsConnected());
        EXPECT_FALSE(View().Connection().SerialPort()->IsOpen());
        ASSERT_EQ(m_boxes.size(), row.bBox ? 1u : 0u);
        if (row.bBox) {
            EXPECT_EQ(m_captions[0], QStringLiteral("Application Error"));
            EXPECT_TRUE(m_boxes[0].strText.contains(QStringLiteral("GetCommState()")))
                << m_boxes[0].strText.toStdString();
        }
    }
}

TEST_F(ViewSerialLinkTest, TheListenerSocketClosesWithTheNetwork)
{
    ASSERT_NO_FATAL_FAILURE(Connect(false));
    ASSERT_TRUE(View().Connection().ClientSocket().Connect("127.0.0.1", m_pServer->Port()));
    ASSERT_TRUE(View().Connection().ClientSocket().IsOpen());
    View().Disconnect();
    EXPECT_FALSE(View().IsConnected());
    EXPECT_FALSE(View().Connection().ClientSocket().IsOpen());
}

} // namespace
