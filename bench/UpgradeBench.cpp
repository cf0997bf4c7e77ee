// upgrade_bench: whole firmware upgrades of a DSP and MCU file, with the program's worker,
// command engine, upgrade exchanges and links against the simulated processor in this
// process (TCP on 127.0.0.1 only, and the fake HID backend), on the real clock.
//
//   upgrade_bench [RUNS [MCU_KIB]]     defaults 1 and 60
//
// For each link: the total from opening the link for the upgrade until the last step is
// answered; the fixed waits (the enter pattern, 1 s over USB and 4 s over TCP, until the
// first step reaches the device; over USB the restart after step 54, its 5 s wait and the
// reopen, until the next step arrives); and the data phase from the first data frame to
// the last step: frames, seconds, frames per second and image bytes per second, next to
// the floor that a 5 ms pause per exchange would set. The upgrade's exchanges have no pause
// of their own, so the data phase may well beat that floor. The times of the frames are
// the simulator's, taken as it received them.
#include "BenchStats.h"
#include "comm/CDeviceSession.h"
#include "comm/CFirmwareFile.h"
#include "comm/CFirmwareUpgrade.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"
#include "protocol/CSendData.h"
#include "sim/CFakeHidBackend.h"
#include "sim/CSimTcpServer.h"
#include "sim/CSimulator.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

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

std::vector<BYTE> Pattern(std::size_t nSize, BYTE bySeed)
{
    std::vector<BYTE> bytes(nSize);
    for (std::size_t i = 0; i < nSize; ++i)
        bytes[i] = static_cast<BYTE>(bySeed + i * 13 + (i >> 9));
    return bytes;
}

std::vector<BYTE> FirmwareFile(std::size_t nMcuBytes)
{
    std::vector<BYTE> file = {'W', 'D', 'S', 'P'};
    const std::vector<BYTE> dsp = Pattern(CFirmwareFile::DSP_IMAGE_SIZE, 3);
    file.insert(file.end(), dsp.begin(), dsp.end());
    file.push_back(0);
    file.insert(file.end(), {'W', 'M', 'C', 'U'});
    const std::vector<BYTE> mcu = Pattern(nMcuBytes, 7);
    file.insert(file.end(), mcu.begin(), mcu.end());
    return file;
}

struct Run
{
    bool bOk = false;
    double dTotalMs = 0;
    double dEnterMs = 0;   // start until the first step reached the device
    double dRestartMs = 0; // USB: step 54 until the next step
    double dDataMs = 0;    // first data frame until the last step
    int nDataFrames = 0;
    long long nPatternReports = 0; // TCP: 65-byte reports of the enter pattern
};

Run UpgradeOnce(bool bUsb, const std::vector<BYTE>& file)
{
    ResetModelState();
    ResetCommState();
    CSimulator sim;
    CFakeHidBackend backend;
    CMemorySettingsStore settings;
    BenchUsbHost host;
    LoopbackProbe probe;
    CMessageRecorder view;
    CSimTcpServer server(sim);
    Run run;
    {
        CDeviceSession session({view, backend, settings, host, probe});
        CFirmwareUpgrade& upgrade = session.Upgrade();
        if (upgrade.LoadFirmwareBytes(file) != CFirmwareFile::Result::Loaded)
            return run;
        const Clock::time_point start = Clock::now();
        bool bOpen = false;
        if (bUsb) {
            g_nLinkType = LINK_USB;
            bOpen = upgrade.OpenUsbForUpgrade(backend.Plug(sim));
        } else if (server.Start(0)) {
            SetDeviceAddress("127.0.0.1", server.Port());
            session.Net().m_bReachable = 1;
            g_nLinkType = LINK_NETWORK;
            bOpen = upgrade.OpenNetworkForUpgrade();
        }
        if (!bOpen)
            return run;
        // Bounded: a whole upgrade takes seconds; a minute means something is wrong.
        while (view.Count(WM_UPGRADE_DONE) == 0 && view.Count(WM_LINK_LOST) == 0 &&
               Clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point end = Clock::now();
        session.StopWorker(1);
        session.CloseLink();
        server.Stop();
        run.bOk = view.Count(WM_UPGRADE_DONE) == 1 && view.Count(WM_LINK_LOST) == 0;
        const std::vector<CSimDevice::Clock::time_point> frames = sim.FrameTimes();
        // Frames in order: 54, 58, the DSP data, 55, the MCU data, 57.
        if (!run.bOk || frames.size() < 4 ||
            static_cast<long long>(frames.size()) != sim.FramesReceived())
            return run;
        run.dTotalMs = Ms(end - start);
        run.dEnterMs = Ms(frames[0] - start);
        run.dRestartMs = bUsb ? Ms(frames[1] - frames[0]) : 0;
        run.dDataMs = Ms(frames.back() - frames[2]);
        run.nDataFrames = static_cast<int>(frames.size()) - 2;
        // Every step and every pattern report travels as 65 bytes over TCP.
        run.nPatternReports = sim.BytesReceived() / HID_REPORT_SIZE - sim.FramesReceived();
    }
    ResetCommState();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    CLoopbackGuard::SetEnabled(true);
    CTiming::SetScale(1);
    const int nRuns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    const int nMcuKib = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    const std::size_t nMcuBytes = static_cast<std::size_t>(nMcuKib) * 1024;
    const std::vector<BYTE> file = FirmwareFile(nMcuBytes);
    const std::size_t nImageBytes = CFirmwareFile::DSP_IMAGE_SIZE + nMcuBytes;
    std::printf("upgrade_bench: DSP image %zu bytes, MCU image %zu bytes, %d run(s) per link, "
                "real clock\n",
                CFirmwareFile::DSP_IMAGE_SIZE, nMcuBytes, nRuns);
    for (const bool bUsb : {true, false}) {
        std::vector<double> total, enter, restart, data;
        int nFrames = 0;
        long long nPattern = 0;
        for (int i = 0; i < nRuns; ++i) {
            const Run run = UpgradeOnce(bUsb, file);
            if (!run.bOk) {
                std::printf("%s: run %d failed\n", bUsb ? "USB" : "TCP", i + 1);
                return 1;
            }
            total.push_back(run.dTotalMs);
            enter.push_back(run.dEnterMs);
            restart.push_back(run.dRestartMs);
            data.push_back(run.dDataMs);
            nFrames = run.nDataFrames;
            nPattern = run.nPatternReports;
        }
        const Stats t = Summarise(total), e = Summarise(enter), r = Summarise(restart),
                    d = Summarise(data);
        const double dSeconds = d.dMedian / 1000;
        std::printf("\n%s (median of %d)\n", bUsb ? "USB, fake HID backend" : "TCP, 127.0.0.1",
                    nRuns);
        std::printf("  total             %9.1f ms  (min %.1f, max %.1f)\n", t.dMedian, t.dMin,
                    t.dMax);
        std::printf("  enter pattern     %9.1f ms  (the pattern's %d ms, then the first step)\n",
                    e.dMedian, bUsb ? 1000 : 4000);
        if (!bUsb)
            std::printf("                    %lld reports of the pattern without pause\n",
                        nPattern);
        if (bUsb)
            std::printf("  restart after 54  %9.1f ms  (5000 ms wait, release, reopen)\n",
                        r.dMedian);
        std::printf("  data phase        %9.1f ms  %d frames, %.0f frames/s, %.0f image bytes/s\n",
                    d.dMedian, nFrames, dSeconds > 0 ? nFrames / dSeconds : 0.0,
                    dSeconds > 0 ? static_cast<double>(nImageBytes) / dSeconds : 0.0);
        std::printf("  floor of 5 ms per exchange  %9.1f ms (%d x 5 ms)\n", nFrames * 5.0, nFrames);
    }
    return 0;
}
