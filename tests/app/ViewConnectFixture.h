// The program started against the simulator: settings in memory, the device address
// 127.0.0.1 and the port of an in-process TCP simulator (or none), the fake HID backend, the
// product's net probe, the message boxes answered by a hook that records them, and the
// simulator's log read back as the frames it received.
#pragma once

#include "AppFixture.h"
#include "LiveLinkScale.h"
#include "LoopbackPortHold.h"
#include "WaitFor.h"
#include "app/CDisplayDlg.h"
#include "app/CMessageBox.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/CKTVCommand.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "platform/CTiming.h"
#include "res/WinResTypes.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimLog.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

// One frame the simulator received: opcode A1 write / A2 read, preset, class, item, group.
struct SimFrame
{
    int nOpcode, nPreset, nClass, nItem, nGroup;
    bool operator==(const SimFrame&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SimFrame& f)
{
    return out << std::hex << "{" << f.nOpcode << " p" << f.nPreset << " c" << f.nClass << " i"
               << f.nItem << " g" << f.nGroup << "}" << std::dec;
}

inline SimFrame Read(int nClass, int nItem, int nPreset = 0, int nGroup = 0)
{
    return {0xA2, nPreset, nClass, nItem, nGroup};
}
inline SimFrame Write(int nClass, int nItem, int nPreset = 0, int nGroup = 0)
{
    return {0xA1, nPreset, nClass, nItem, nGroup};
}

// The frames a connect sends, in order, up to the name write.
inline std::vector<SimFrame> ConnectSequence()
{
    std::vector<SimFrame> frames = {Read(9, 0xCC), Read(9, 4)};
    for (int p = 1; p <= 6; ++p)
        frames.push_back(Read(9, 0, p));
    for (int nItem : {0, 52, 2, 5, 6, 7, 8})
        frames.push_back(Read(9, nItem));
    for (int i = 0; i < 4; ++i)
        frames.push_back(Read(3, i, 0, 0x77));
    for (int i = 0; i < 12; ++i)
        frames.push_back(Read(4, i, 0, 0x77));
    frames.push_back(Write(9, 0));
    return frames;
}

inline bool IsPoll(const SimFrame& f)
{
    return f.nClass == 9 && f.nItem == 3;
}

struct ShownBox
{
    QString strText;
    int nTimeoutMs;
    bool bOverTransfer = false; // it stays on top as the transfer window's own box
};

// The box stays on top as the transfer window does, and is that window's own, so that a
// window manager keeps it above that window.
inline bool OverTransfer(const CMessageBox& box)
{
    return box.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && g_pDisplayDlg != nullptr &&
           box.windowHandle() != nullptr &&
           box.windowHandle()->transientParent() == g_pDisplayDlg->windowHandle();
}

class ViewConnectFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The links' one-second receive wait must stay well above a loaded machine's
        // scheduling delays (LiveLinkScale.h).
        m_dSavedScale = CTiming::Scale();
        CTiming::SetScale(std::max(m_dSavedScale, LIVE_LINK_SCALE));
        ASSERT_TRUE(m_dir.isValid());
        m_boxHook.emplace([this](CMessageBox& box) {
            m_boxes.push_back({box.TextLabel()->text(), box.TimeoutMs(), OverTransfer(box)});
            return IDOK;
        });
        theApp.SetHidBackend(&m_hid);
        theApp.SetNetProbe(nullptr);
    }

    void TearDown() override
    {
        Stop();
        StopServer();
        m_sim.SetLog(nullptr);
        m_boxHook.reset();
        theApp.SetHidBackend(nullptr);
        ::unsetenv("VXM350_DEVICE_PORT");
        AppFixture::TearDown();
        CTiming::SetScale(m_dSavedScale);
    }

    // A simulator on TCP, tuned, logging to a new file; its port becomes the device port.
    // Without a port it takes the one the fixture holds, so that it may stop and start again
    // on the port the program was told without another test taking it in between.
    void StartServer(std::uint16_t nPort = 0)
    {
        if (nPort == 0) {
            ASSERT_NE(m_portHold.Port(), 0) << "no loopback port to hold";
            nPort = m_portHold.Port();
        }
        OpenLog();
        m_pServer = std::make_unique<CSimTcpServer>(m_sim);
        std::string strError;
        ASSERT_TRUE(m_pServer->Start(nPort, &strError)) << strError;
        ::setenv("VXM350_DEVICE_PORT", std::to_string(m_pServer->Port()).c_str(), 1);
    }

    // A device that answers every frame late, so that its read is seen: each answer comes
    // well within the receive wait (on this scale the read lasts over a second and an answer
    // has 200 ms to spare, which a loaded machine does not eat up). The program is started.
    void StartWithSlowDevice()
    {
        CTiming::SetScale(std::max(CTiming::Scale(), 0.25));
        CSimFaults faults;
        faults.m_dDelayMs = 200;
        m_sim.SetFaults(faults);
        StartServer();
        ASSERT_TRUE(Start());
    }

    // The simulator logs to a new file, which Received reads from now on.
    void OpenLog()
    {
        m_logs.push_back(std::make_unique<CSimLog>());
        m_strLog = m_dir.filePath(QStringLiteral("sim%1.log").arg(m_logs.size())).toStdString();
        ASSERT_TRUE(m_logs.back()->Open(m_strLog));
        m_sim.SetLog(m_logs.back().get());
    }

    void StopServer()
    {
        if (m_pServer)
            m_pServer->Stop();
        m_pServer.reset();
    }

    // The bytes of every frame received, as the current log holds them. A frame that a new
    // TCP connection starts with, the same as the last one before it, is the worker's write
    // again after its reply came later than the receive wait (it reconnects and writes the
    // head again, as it should, which a busy machine may ask of it at any frame): it counts
    // once. A frame sent twice on one connection counts twice.
    // bRewritesOnce false: every frame as written, the worker's writes again included.
    std::vector<std::vector<BYTE>> ReceivedBytes(bool bRewritesOnce = true) const
    {
        std::vector<std::vector<BYTE>> received;
        std::ifstream in(m_strLog);
        bool bNewConnection = false;
        for (std::string strLine; std::getline(in, strLine);) {
            if (strLine.starts_with("Note: tcp connection ") && strLine.ends_with(" opened"))
                bNewConnection = true;
            if (!strLine.starts_with("Recv: "))
                continue;
            std::istringstream hex(strLine.substr(6));
            std::vector<BYTE> bytes;
            for (std::string strByte; hex >> strByte;)
                bytes.push_back(static_cast<BYTE>(std::stoi(strByte, nullptr, 16)));
            if (!bRewritesOnce ||
                !(bNewConnection && !received.empty() && received.back() == bytes))
                received.push_back(std::move(bytes));
            bNewConnection = false;
        }
        return received;
    }

    // The frames received as the current log holds them.
    std::vector<SimFrame> Received(bool bRewritesOnce = true) const
    {
        std::vector<SimFrame> frames;
        for (const std::vector<BYTE>& bytes : ReceivedBytes(bRewritesOnce)) {
            if (bytes.size() >= 10)
                frames.push_back({bytes[4], bytes[6], bytes[7], bytes[8], bytes[9]});
        }
        return frames;
    }

    // The frames of all from the nFrom-th on, polls left out.
    static std::vector<SimFrame> WithoutPolls(const std::vector<SimFrame>& all, std::size_t nFrom)
    {
        std::vector<SimFrame> frames;
        for (std::size_t i = nFrom; i < all.size(); ++i) {
            if (!IsPoll(all[i]))
                frames.push_back(all[i]);
        }
        return frames;
    }

    // The frames received from the nFrom-th on, polls left out.
    std::vector<SimFrame> FramesSince(std::size_t nFrom) const
    {
        return WithoutPolls(Received(), nFrom);
    }

    // The same, a frame written twice in a row counted once (the worker's write again after a
    // reply later than the receive wait, as in SequenceThenPolls); pLast, when given, is the
    // last frame before nFrom that counted, whose repeat at the start is left out too.
    std::vector<SimFrame> FramesOnceSince(std::size_t nFrom, const SimFrame* pLast = nullptr) const
    {
        std::vector<SimFrame> frames = FramesSince(nFrom);
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
        if (pLast != nullptr && !frames.empty() && frames.front() == *pLast)
            frames.erase(frames.begin());
        return frames;
    }

    // What the simulator holds: an output's level of a mix source in the live image, and a
    // byte of a system item.
    BYTE MixLevelOnDevice(int nOutput, int nSource) const
    {
        return m_sim.Device().Image(
            0)[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, nOutput) + 263 + nSource];
    }

    BYTE SystemByte(int nItem, int nByte) const
    {
        return m_sim.Device().SystemItem(static_cast<BYTE>(nItem))[nByte];
    }

    // The connect sequence, then only polls. A frame written twice in a row is one frame:
    // on the scaled clock a busy test machine can exceed the one-second receive wait, and
    // the worker then writes the head again, as it should.
    bool SequenceThenPolls(int nMinPolls, std::string* pstrWhy = nullptr) const
    {
        std::vector<SimFrame> frames = Received();
        frames.erase(
            std::unique(frames.begin(), frames.end(),
                        [](const SimFrame& a, const SimFrame& b) { return a == b && !IsPoll(a); }),
            frames.end());
        const std::vector<SimFrame> expected = ConnectSequence();
        if (frames.size() < expected.size() + nMinPolls) {
            if (pstrWhy != nullptr)
                *pstrWhy = std::to_string(frames.size()) + " frames";
            return false;
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (!(frames[i] == expected[i])) {
                if (pstrWhy != nullptr) {
                    std::ostringstream out;
                    out << "frame " << i << ": " << frames[i] << " expected " << expected[i];
                    *pstrWhy = out.str();
                }
                return false;
            }
        }
        for (std::size_t i = expected.size(); i < frames.size(); ++i) {
            if (!IsPoll(frames[i])) {
                if (pstrWhy != nullptr) {
                    std::ostringstream out;
                    out << "frame " << i << ": " << frames[i] << " after the sequence";
                    *pstrWhy = out.str();
                }
                return false;
            }
        }
        return true;
    }

    CVXM350View& View() const { return *g_pView; }

    // The progress window blocks the view's input for the transfer it shows.
    bool ViewBlocked() const { return g_pDisplayDlg != nullptr && g_pDisplayDlg->Blocks(View()); }

    // The progress window has seen the read end and given the view back its input: a click
    // or drag before that goes nowhere.
    bool ViewTakesInput() const
    {
        return !ViewBlocked() && (g_pDisplayDlg == nullptr || !g_pDisplayDlg->isVisible());
    }

    // Started and connected (the connect sequence, then polls), the view taking input and
    // showing page nPage.
    void ConnectOnPage(int nPage)
    {
        StartServer();
        ASSERT_TRUE(Start());
        std::string strWhy;
        ASSERT_TRUE(WaitFor(
            [&] { return g_bDeviceSynced == 1 && SequenceThenPolls(1, &strWhy) && !ViewBlocked(); },
            60000))
            << strWhy;
        View().SelectPage(nPage, TRUE);
        QApplication::processEvents();
    }

    // The speaker type of an output in the simulator's system items 6 (outputs 0..7) and 7
    // (8..11).
    int SimOutputType(int nOutput) const
    {
        const std::vector<BYTE> item =
            m_sim.Device().SystemItem(static_cast<BYTE>(nOutput < 8 ? 6 : 7));
        const std::size_t i = static_cast<std::size_t>(nOutput < 8 ? nOutput : nOutput - 8);
        return i < item.size() ? item[i] : -1;
    }

    QTemporaryDir m_dir;
    CLoopbackPortHold m_portHold;
    CSimulator m_sim{CSimulator::Start::Tuned};
    CFakeHidBackend m_hid;
    std::vector<std::unique_ptr<CSimLog>> m_logs;
    std::string m_strLog;
    std::unique_ptr<CSimTcpServer> m_pServer;
    std::vector<ShownBox> m_boxes;
    // Answers the program's boxes with OK and records them; a test may emplace its own.
    std::optional<CMessageBox::ScopedHook> m_boxHook;
    double m_dSavedScale = 1;
};
