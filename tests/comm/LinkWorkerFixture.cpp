/*
 * Records and inspects test traffic for link-worker tests. A recording HID backend wraps the fake
 * backend's device handles, counting opens and timestamping every full-size report written or
 * read. The fixture gives each test its own log file, which the simulator writes to, and opens a
 * session over USB or TCP. Messages are queued under the send-queue lock, and the received frames
 * are read back from the log's "Recv: " lines. TearDown resets program state and restores the
 * timing scale saved in SetUp.
 */
#include "LinkWorkerFixture.h"

#include "HexText.h"
#include "ProgramStateReset.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTiming.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

// A handle of the fake backend whose reports the backend records.
class RecordingHidDevice : public IHidDevice
{
public:
    // Takes ownership of the inner handle but keeps only a reference to the backend, so the
    // backend must outlive every handle it opens.
    RecordingHidDevice(RecordingHidBackend& backend, std::unique_ptr<IHidDevice> pInner)
        : m_backend(backend), m_pInner(std::move(pInner))
    {
    }
    int WriteReport(const BYTE* pReport, int nLength) override
    {
        const int n = m_pInner->WriteReport(pReport, nLength);
        // Only complete reports are recorded; short writes, timeouts and errors pass through
        // unrecorded with the inner result.
        if (n == REPORT_SIZE)
            m_backend.Record(true, pReport);
        return n;
    }
    int ReadReport(BYTE* pReport, int nSize, double dTimeoutMs) override
    {
        const int n = m_pInner->ReadReport(pReport, nSize, dTimeoutMs);
        if (n == REPORT_SIZE)
            m_backend.Record(false, pReport);
        return n;
    }
    void Close() override { m_pInner->Close(); }

private:
    RecordingHidBackend& m_backend;
    std::unique_ptr<IHidDevice> m_pInner;
};

std::unique_ptr<IHidDevice> RecordingHidBackend::Open(const std::string& strPath)
{
    std::unique_ptr<IHidDevice> pInner = m_inner.Open(strPath);
    // A failed open returns null without counting as an open.
    if (pInner == nullptr)
        return nullptr;
    {
        std::scoped_lock lock(m_mutex);
        ++m_nOpens;
    }
    return std::make_unique<RecordingHidDevice>(*this, std::move(pInner));
}

void RecordingHidBackend::Record(bool bWrite, const BYTE* pReport)
{
    Event event{bWrite, {}, std::chrono::steady_clock::now()};
    // Copies a whole report's worth of bytes, so the caller must supply at least that many; the
    // time is taken before the lock.
    std::copy_n(pReport, event.report.size(), event.report.begin());
    std::scoped_lock lock(m_mutex);
    m_events.push_back(event);
}

void LinkWorkerFixture::SetUp()
{
    m_dSavedScale = CTiming::Scale();
    ResetProgramState();
    const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string strName = std::string(pInfo->test_suite_name()) + "-" + pInfo->name();
    // Parameterized test names contain '/', which would otherwise split the log name into
    // directories.
    std::replace(strName.begin(), strName.end(), '/', '-');
    m_strLogPath = (std::filesystem::temp_directory_path() /
                    ("vxm350-worker-" + std::to_string(::getpid()) + "-" + strName + ".log"))
                       .string();
    // Clears a log left by an earlier run with the same process id and test name.
    std::filesystem::remove(m_strLogPath);
    ASSERT_TRUE(m_log.Open(m_strLogPath));
    m_sim.SetLog(&m_log);
    m_engine.SetOwner(&m_view);
}

void LinkWorkerFixture::TearDown()
{
    // The scale is restored last, after state reset, so that TearDown runs on the test's own
    // clock.
    m_worker.StopWorker(1);
    m_net.StopPing(true);
    m_net.Close();
    m_server.Stop();
    m_engine.SetOwner(nullptr);
    m_sim.SetLog(nullptr);
    std::filesystem::remove(m_strLogPath);
    ResetProgramState();
    CTiming::SetScale(m_dSavedScale);
}

void LinkWorkerFixture::SetScale(double dScale)
{
    CTiming::SetScale(dScale);
}

void LinkWorkerFixture::Open(Link eLink, CDeviceSession& session)
{
    if (eLink == Link::Usb) {
        m_strUsbPath = m_fakeBackend.Plug(m_sim);
        ASSERT_TRUE(session.OpenUsbPath(m_strUsbPath));
        return;
    }
    std::string strError;
    ASSERT_TRUE(m_server.Start(0, &strError)) << strError;
    g_strDeviceIp = "127.0.0.1";
    g_nDevicePort = m_server.Port();
    session.Net().m_bReachable = 1;
    ASSERT_TRUE(session.OpenNetwork());
    // The server listens on an ephemeral port; the session counts as open only once exactly one
    // connection was accepted.
    ASSERT_TRUE(WaitFor([&] { return m_server.Accepted() == 1; }, LINK_WAIT_MS));
}

void LinkWorkerFixture::Queue(std::unique_ptr<CSendData> pMessage)
{
    std::scoped_lock lock(g_csSendQueue);
    m_engine.AddMessage(std::move(pMessage));
}

bool LinkWorkerFixture::WaitForMessage(UINT nMsg)
{
    return WaitFor([&] { return m_view.Count(nMsg) > 0; }, LINK_WAIT_MS);
}

std::vector<std::vector<BYTE>> LinkWorkerFixture::FramesOnTheWire() const
{
    std::vector<std::vector<BYTE>> frames;
    std::ifstream file(m_strLogPath);
    std::string strLine;
    static const std::string kRecv = "Recv: ";
    // rfind at position 0 is a prefix test; the rest of each matching line is parsed as hex bytes.
    while (std::getline(file, strLine))
        if (strLine.rfind(kRecv, 0) == 0)
            frames.push_back(HexBytes(strLine.substr(kRecv.size())));
    return frames;
}

std::vector<BYTE> LinkWorkerFixture::Bytes(const std::unique_ptr<CSendData>& pMessage)
{
    return {pMessage->Frame().begin(), pMessage->Frame().end()};
}

void LinkWorkerFixture::ReadLoaded()
{
    // Takes the same lock as Queue, so this cannot interleave with a message being added.
    std::scoped_lock lock(g_csSendQueue);
    m_engine.Return().BeginRead(CDeviceReturn::Read::Whole);
    m_engine.Return().LoadWholeRead({});
}
