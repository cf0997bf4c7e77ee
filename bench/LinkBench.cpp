// link_bench: how fast an edit reaches the device, and how long the connect read sequence
// takes, with the program's worker, command engine and links against the simulated
// processor in this process (TCP on 127.0.0.1 only, and the fake HID backend), on the real
// clock.
//
//   link_bench [EDITS [CONNECTS]]     defaults 300 and 20
//
// Edit to wire, over TCP and over the fake HID backend: the time from an edit until the
// simulator holds the new bytes. Two ways in: a setter of the root model (an output's
// gain), which the worker picks up through the model's synchronisation step when its queue
// is empty, and a group written into the image and appended to the command queue, as the
// view's send functions do. Every edit writes a value the simulator does not hold yet
// (chosen from what it holds), so no pass finds its edits already there. Edits come at
// random moments of the worker's 5 ms cycle. The time is taken by the simulator itself, at
// the moment it stores the group: the bench sleeps until the simulator reports a write, so
// it neither adds its own polling to the figures nor takes a processor from the worker.
// Next to each pass: the gaps between the frames as the simulator received them (the 5 ms
// pause plus the exchange, and whatever the machine added to them), and how long the
// threads of this process were ready to run but waited for a processor, per second of
// the pass (Linux's per-thread scheduler statistics): a tail that comes with long gaps and
// long waits is the machine's, not the link's.
//
// Connect read sequence: from queuing the handshake reads and starting the worker until
// the view (on a thread of its own, as the interface thread) has been told that the image
// arrived: handshake, version, six names, seven system items, 4 music and 12 output
// blocks. Its floor is the 5 ms pauses between the exchanges, one fewer than the frames,
// plus the exchanges themselves: the same frames written by a bare client on the same link
// and their replies read back to back, without the program (the median of 20 such runs).
#include "BenchStats.h"
#include "comm/CDeviceSession.h"
#include "comm/CKTVCommand.h"
#include "comm/CLinkWorker.h"
#include "comm/CommGlobals.h"
#include "comm/ConnectReads.h"
#include "comm/LinkGlobals.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The simulator is this process: loopback is its adapter, and it always answers.
class LoopbackProbe : public INetProbe
{
public:
    std::vector<NetAdapter> LocalAdapters() override { return {{"127.0.0.1", "255.0.0.0"}}; }
    bool Ping(const std::string&, const CEvent*) override { return true; }
};

class BenchUsbHost : public IUsbLinkHost
{
public:
    bool IsConnected() override { return true; }
    int ConnectUsbPath(const std::string&) override { return 0; }
    void HandleDeviceRemoval() override {}
    void ShowUsbConnectFailure() override {}
    void OnUsbClosed() override {}
};

// The main view's side of the connect sequence, on its own thread: a verified version
// queues the reads, the image's arrival is noted, each status is taken.
class BenchView : public IMessageTarget
{
public:
    BenchView() : m_thread([this] { Run(); }) {}
    ~BenchView() override { Stop(); }
    // The session the handlers act on; set before the first message can come.
    void SetSession(CDeviceSession* pSession) { m_pSession = pSession; }
    // Ends the view's thread; before the session goes.
    void Stop()
    {
        {
            std::scoped_lock lock(m_mutex);
            m_bQuit = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }
    bool PostMessage(UINT nMsg, WPARAM, LPARAM) override
    {
        {
            std::scoped_lock lock(m_mutex);
            m_messages.push_back(nMsg);
        }
        m_cv.notify_all();
        return true;
    }
    LRESULT SendMessage(UINT, WPARAM, LPARAM) override { return 0; }

    // Waits (at most 10 s) for the image; the moment it arrived, or nothing.
    bool WaitForImage(Clock::time_point* pWhen)
    {
        std::unique_lock lock(m_mutex);
        const bool bArrived =
            m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_bImage; });
        *pWhen = m_imageTime;
        m_bImage = false;
        return bArrived;
    }
    int LinkLosses() const { return m_nLinkLost; }

private:
    void Run()
    {
        std::unique_lock lock(m_mutex);
        while (true) {
            m_cv.wait(lock, [&] { return m_bQuit || !m_messages.empty(); });
            if (m_bQuit)
                return;
            const UINT nMsg = m_messages.front();
            m_messages.pop_front();
            lock.unlock();
            Handle(nMsg);
            lock.lock();
        }
    }
    void Handle(UINT nMsg)
    {
        CDeviceSession* pSession = m_pSession.load();
        if (pSession == nullptr)
            return;
        if (nMsg == WM_DEVICE_VERSION_RECEIVED) {
            pSession->QueueConnectReads();
            g_bDeviceSynced = 1;
        } else if (nMsg == WM_LEVEL_DATA_RECEIVED) {
            pSession->Command().LevelDataHandled();
        } else if (nMsg == WM_LINK_LOST) {
            ++m_nLinkLost;
        } else if (nMsg == WM_DEVICE_IMAGE_RECEIVED) {
            {
                std::scoped_lock lock(m_mutex);
                m_imageTime = Clock::now();
                m_bImage = true;
            }
            m_cv.notify_all();
        }
    }

    std::atomic<CDeviceSession*> m_pSession{nullptr};
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::deque<UINT> m_messages;
    bool m_bQuit = false;
    bool m_bImage = false;
    Clock::time_point m_imageTime;
    std::atomic<int> m_nLinkLost{0};
    std::thread m_thread;
};

struct Rig
{
    CSimulator sim;
    CSimTcpServer server{sim};
    CFakeHidBackend fakeHid;
    CMemorySettingsStore settings;
    BenchUsbHost host;
    LoopbackProbe probe;
    CKTV_Data data;
    BenchView view;
    // The worker's idle frames come from the model's synchronisation step.
    CDeviceSession session{{view, fakeHid, settings, host, probe, &data}};
    CKTVCommand& engine = session.Command();
    std::string strUsbPath;

    Rig() { view.SetSession(&session); }
    ~Rig() { view.Stop(); }

    bool Open(bool bUsb)
    {
        engine.ClearQueue();
        if (bUsb) {
            session.Usb().CloseHandle();
            return session.OpenUsbPath(strUsbPath);
        }
        session.Net().Close();
        return session.OpenNetwork();
    }
};

// Milliseconds the threads of this process have spent ready to run but waiting for a
// processor, summed over the threads alive now; -1 where the kernel does not say.
double RunnableWaitMs()
{
    std::error_code error;
    double dTotalNs = 0;
    bool bAny = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::ifstream stat(entry.path() / "schedstat");
        long long nRunNs = 0;
        long long nWaitNs = 0;
        if (stat >> nRunNs >> nWaitNs) {
            dTotalNs += static_cast<double>(nWaitNs);
            bAny = true;
        }
    }
    return bAny ? dTotalNs / 1e6 : -1;
}

// The gaps in ms between the frames the simulator received from `since` on.
std::vector<double> FrameGapsMs(const CSimulator& sim, Clock::time_point since)
{
    std::vector<double> gaps;
    const std::vector<Clock::time_point> times = sim.FrameTimes();
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i - 1] >= since)
            gaps.push_back(Ms(times[i] - times[i - 1]));
    }
    return gaps;
}

std::vector<BYTE> SimGroup(Rig& rig, int nChannel, int nGroup)
{
    const std::vector<BYTE> image = rig.sim.Device().Image(0);
    const auto it = image.begin() + ParamImage::GroupOffset(CLASS_OUTPUT, nChannel, nGroup);
    return {it, it + ParamImage::GROUP_SIZE};
}

// The connect sequence's frames as the worker writes them, in order.
std::vector<std::vector<BYTE>> ConnectFrames()
{
    std::scoped_lock lock(g_csSendQueue);
    CKTVCommand engine;
    QueueHandshakeReads(engine);
    QueueConnectReads(engine);
    g_bHandshakePending = 0;
    std::vector<std::vector<BYTE>> frames;
    while (const CSendData* pHead = engine.GetHead()) {
        frames.emplace_back(pHead->Frame().begin(), pHead->Frame().end());
        engine.RemoveHead();
    }
    return frames;
}

// Bytes of a reply being read: true once a whole frame (preamble to end byte) is in.
bool ReplyComplete(const std::vector<BYTE>& bytes)
{
    for (std::size_t i = 0; i + FRAME_HEADER_SIZE <= bytes.size(); ++i) {
        if (bytes[i] != FRAME_PREAMBLE_BYTE || bytes[i + 1] != FRAME_PREAMBLE_BYTE ||
            bytes[i + 2] != FRAME_PREAMBLE_BYTE || bytes[i + 3] != FRAME_START_BYTE)
            continue;
        const std::size_t nLength =
            bytes[i + FRAME_OFS_LENGTH] | (bytes[i + FRAME_OFS_LENGTH + 1] << 8);
        return bytes.size() - i >= nLength + FRAME_OVERHEAD;
    }
    return false;
}

// One bare exchange over TCP: the frame out whole, the reply read until complete.
bool RawTcpExchange(int nSocket, const std::vector<BYTE>& frame)
{
    if (::send(nSocket, frame.data(), frame.size(), MSG_NOSIGNAL) !=
        static_cast<ssize_t>(frame.size()))
        return false;
    std::vector<BYTE> reply;
    BYTE buffer[1024];
    while (!ReplyComplete(reply)) {
        pollfd fd{nSocket, POLLIN, 0};
        if (::poll(&fd, 1, 1000) != 1)
            return false;
        const ssize_t n = ::recv(nSocket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        reply.insert(reply.end(), buffer, buffer + n);
    }
    return true;
}

// One bare exchange over USB: the frame as 64-byte reports, then reports until the reply
// is complete.
bool RawUsbExchange(IHidDevice& device, const std::vector<BYTE>& frame)
{
    std::array<BYTE, IHidDevice::REPORT_SIZE> report{};
    for (std::size_t i = 0; i < frame.size(); i += HID_REPORT_PAYLOAD) {
        report.fill(0);
        const std::size_t n = std::min<std::size_t>(HID_REPORT_PAYLOAD, frame.size() - i);
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(i), n, report.begin() + 1);
        if (device.WriteReport(report.data(), IHidDevice::REPORT_SIZE) != IHidDevice::REPORT_SIZE)
            return false;
    }
    std::vector<BYTE> reply;
    while (!ReplyComplete(reply)) {
        if (device.ReadReport(report.data(), IHidDevice::REPORT_SIZE, 1000) !=
            IHidDevice::REPORT_SIZE)
            return false;
        reply.insert(reply.end(), report.begin() + 1, report.end());
    }
    return true;
}

// The connect frames exchanged back to back by a bare client on the link: the median time
// of nRuns runs in ms, or -1 when an exchange failed.
double RawConnectExchangesMs(Rig& rig, bool bUsb, int nRuns)
{
    const std::vector<std::vector<BYTE>> frames = ConnectFrames();
    std::unique_ptr<IHidDevice> pDevice;
    int nSocket = -1;
    if (bUsb) {
        pDevice = rig.fakeHid.Open(rig.strUsbPath);
    } else {
        nSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(rig.server.Port()));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (nSocket >= 0 &&
            ::connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(nSocket);
            nSocket = -1;
        }
    }
    std::vector<double> times;
    for (int r = 0; r < nRuns && (pDevice != nullptr || nSocket >= 0); ++r) {
        const Clock::time_point start = Clock::now();
        for (const std::vector<BYTE>& frame : frames) {
            const bool bDone =
                bUsb ? RawUsbExchange(*pDevice, frame) : RawTcpExchange(nSocket, frame);
            if (!bDone) {
                times.clear();
                r = nRuns;
                break;
            }
        }
        if (r < nRuns)
            times.push_back(Ms(Clock::now() - start));
    }
    if (nSocket >= 0)
        ::close(nSocket);
    return times.empty() ? -1 : Summarise(times).dMedian;
}

// One edit of output nEdit % 12: its gain through the setter, or new bytes for one of its
// band groups queued directly. Returns the milliseconds until the simulator's group
// changed, or -1 when it did not within a second.
double TimeOneEdit(Rig& rig, bool bSetter, int nEdit)
{
    const int nChannel = nEdit % ParamImage::OUTPUT_COUNT;
    const int nGroup = bSetter ? CKTV_OutData::GROUP_MAIN : nEdit % 31;
    const std::vector<BYTE> before = SimGroup(rig, nChannel, nGroup);
    const std::size_t nOffset = ParamImage::GroupOffset(CLASS_OUTPUT, nChannel, nGroup);
    CSimDevice& device = rig.sim.Device();
    std::uint64_t nWrites = device.ImageWrites();
    Clock::time_point start;
    {
        std::scoped_lock lock(g_csSendQueue);
        if (bSetter) {
            // A gain that neither the simulator nor the model holds.
            CKTV_OutData* pOutput = rig.data.GetOutput(nChannel);
            const int nSimGain = before[2] | (before[3] << 8);
            WORD wGain = 100;
            while (wGain == nSimGain || wGain == pOutput->GetGain())
                wGain = static_cast<WORD>(wGain + 50);
            start = Clock::now();
            pOutput->SetGain(wGain);
        } else {
            // Every byte one more than the simulator holds.
            std::span<BYTE> group = g_ParamImage.Group(CLASS_OUTPUT, nChannel, nGroup);
            for (std::size_t i = 0; i < group.size(); ++i)
                group[i] = static_cast<BYTE>(before[i] + 1);
            start = Clock::now();
            rig.engine.AddMessage(BuildGroupWriteFrame(CLASS_OUTPUT, nChannel, nGroup));
        }
    }
    // Woken by each write the simulator makes; bounded by the deadline.
    const Clock::time_point deadline = start + std::chrono::seconds(1);
    while (true) {
        if (SimGroup(rig, nChannel, nGroup) != before)
            return std::max(0.0, Ms(device.LiveWriteTime(nOffset) - start));
        const double dLeftMs = Ms(deadline - Clock::now());
        if (dLeftMs <= 0)
            return -1;
        nWrites = device.WaitForImageWrite(nWrites, dLeftMs);
    }
}

void BenchEdits(Rig& rig, bool bUsb, int nEdits)
{
    const char* pszLink = bUsb ? "USB (fake HID)" : "TCP";
    if (!rig.Open(bUsb)) {
        std::printf("edit to wire over %s: cannot open the link\n", pszLink);
        return;
    }
    rig.session.StartWorker();
    {
        const int nPollsBefore = rig.sim.Device().StatusPolls();
        const long long nExchangesBefore = rig.session.Worker().m_nExchanges.load();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const int nPolls = rig.sim.Device().StatusPolls() - nPollsBefore;
        const long long nExchanges = rig.session.Worker().m_nExchanges.load() - nExchangesBefore;
        std::printf("idle link over %s: %d status polls in %lld exchanges per second, one every "
                    "%.2f ms\n",
                    pszLink, nPolls, nExchanges, nPolls > 0 ? 1000.0 / nPolls : 0.0);
    }
    std::mt19937 random(20417);
    std::uniform_int_distribution<int> gapUs(0, 10000);
    for (bool bSetter : {true, false}) {
        // Setters mark their groups only while a device is synchronised.
        g_bDeviceSynced = bSetter ? 1 : 0;
        std::vector<double> latencies;
        int nLost = 0;
        const Clock::time_point passStart = Clock::now();
        const double dWaitBefore = RunnableWaitMs();
        for (int i = 0; i < nEdits; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(gapUs(random)));
            const double dMs = TimeOneEdit(rig, bSetter, i);
            if (dMs < 0)
                ++nLost;
            else
                latencies.push_back(dMs);
        }
        const double dPassMs = Ms(Clock::now() - passStart);
        const double dWaitMs = RunnableWaitMs() - dWaitBefore;
        const Stats s = Summarise(latencies);
        std::printf("edit to wire over %s, %-36s %4d edits: median %6.2f ms  p99 %6.2f ms  min "
                    "%5.2f  max %6.2f%s\n",
                    pszLink,
                    bSetter ? "setter, then the synchronisation step:"
                            : "group written and queued:",
                    nEdits, s.dMedian, s.dP99, s.dMin, s.dMax,
                    nLost != 0 ? "  (some edits never arrived!)" : "");
        const Stats gaps = Summarise(FrameGapsMs(rig.sim, passStart));
        std::printf("    frames at the simulator: gap median %.2f ms  p99 %.2f  max %.2f;  this "
                    "process's threads waited for a processor %.1f ms per second\n",
                    gaps.dMedian, gaps.dP99, gaps.dMax,
                    dWaitBefore < 0 ? -1.0 : dWaitMs * 1000.0 / std::max(1.0, dPassMs));
    }
    g_bDeviceSynced = 0;
    rig.session.StopWorker(1);
    rig.session.Net().StopPing(true);
}

void BenchConnect(Rig& rig, bool bUsb, int nRuns)
{
    std::vector<double> times;
    long long nFrames = 0;
    for (int i = 0; i < nRuns; ++i) {
        ResetParamImage();
        if (!rig.Open(bUsb)) {
            std::printf("connect over %s: cannot open the link\n", bUsb ? "USB" : "TCP");
            return;
        }
        const long long nFramesBefore = rig.sim.FramesReceived();
        g_bDeviceSynced = 0;
        rig.session.QueueHandshakeReads();
        const Clock::time_point start = Clock::now();
        rig.session.StartWorker();
        Clock::time_point done;
        const bool bArrived = rig.view.WaitForImage(&done);
        const long long nFramesAfter = rig.sim.FramesReceived();
        rig.session.StopWorker(1);
        rig.session.Net().StopPing(true);
        if (!bArrived) {
            std::printf("connect over %s: the image did not arrive\n", bUsb ? "USB" : "TCP");
            return;
        }
        times.push_back(Ms(done - start));
        nFrames += nFramesAfter - nFramesBefore;
    }
    const Stats s = Summarise(times);
    const double dPauses = (CONNECT_FRAMES - 1) * CLinkWorker::EXCHANGE_PAUSE_MS;
    const double dExchanges = RawConnectExchangesMs(rig, bUsb, 20);
    std::printf(
        "connect read sequence over %s (%d frames, %d runs): median %6.1f ms  min %6.1f  max %6.1f;"
        "  floor %d x 5 ms + the exchanges %.2f ms = %.2f ms; frames per run %.1f\n",
        bUsb ? "USB (fake HID)" : "TCP", CONNECT_FRAMES, nRuns, s.dMedian, s.dMin, s.dMax,
        CONNECT_FRAMES - 1, dExchanges, dPauses + std::max(0.0, dExchanges),
        static_cast<double>(nFrames) / nRuns);
}

} // namespace

int main(int argc, char** argv)
{
    const int nEdits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const int nConnects = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    CLoopbackGuard::SetEnabled(true);
    CTiming::SetScale(1.0);
    SetDeviceAddress("127.0.0.1", GetDeviceAddress().nPort);
    ResetParamImage();

    Rig rig;
    std::string strError;
    if (!rig.server.Start(0, &strError)) {
        std::fprintf(stderr, "link_bench: %s\n", strError.c_str());
        return 1;
    }
    SetDeviceAddress("127.0.0.1", rig.server.Port());
    rig.session.Net().m_bReachable = 1;
    rig.strUsbPath = rig.fakeHid.Plug(rig.sim);

    BenchEdits(rig, false, nEdits);
    BenchEdits(rig, true, nEdits);
    BenchConnect(rig, false, nConnects);
    BenchConnect(rig, true, nConnects);
    if (rig.view.LinkLosses() != 0)
        std::printf("link losses during the run: %d\n", rig.view.LinkLosses());
    return 0;
}
