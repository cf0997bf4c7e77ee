#include "FirmwareFuzzInput.h"

#include "comm/CDeviceSession.h"
#include "comm/CFirmwareFile.h"
#include "comm/CFirmwareUpgrade.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"
#include "model/image/SendQueueLock.h"
#include "platform/CMemorySettingsStore.h"
#include "platform/CMessageRecorder.h"
#include "protocol/FrameCodec.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

class NoHidBackend : public IHidBackend
{
public:
    std::vector<HidDeviceInfo> Enumerate(WORD, WORD) override { return {}; }
    std::unique_ptr<IHidDevice> Open(const std::string&) override { return nullptr; }
};

class NoUsbHost : public IUsbLinkHost
{
public:
    bool IsConnected() override { return false; }
    int ConnectUsbPath(const std::string&) override { return 0; }
    void HandleDeviceRemoval() override {}
    void ShowUsbConnectFailure() override {}
    void OnUsbClosed() override {}
};

class NoNetProbe : public INetProbe
{
public:
    std::vector<NetAdapter> LocalAdapters() override { return {}; }
    CEvent* AdapterChanges() override { return nullptr; }
    bool Ping(const std::string&, const CEvent*) override { return false; }
};

// A session per input (its reachability thread must end before the program's statics go).
struct Harness
{
    NoHidBackend backend;
    CMemorySettingsStore settings;
    NoUsbHost host;
    NoNetProbe probe;
    CMessageRecorder view;
    CDeviceSession session{{view, backend, settings, host, probe}};
};

struct Step
{
    int nStep;
    int nSequence;
    std::vector<BYTE> payload;
};

std::string Check(const std::vector<BYTE>& file, const CFirmwareFile& parsed,
                  const std::vector<Step>& steps)
{
    const bool bDsp = parsed.HasDspImage();
    const bool bMcu = parsed.HasMcuImage();
    if (steps.empty() || steps[0].nStep != UPGRADE_ENTER || steps[0].nSequence != 0)
        return "no enter pattern first";
    std::size_t i = 1;
    auto take = [&](int nStep) {
        if (i < steps.size() && steps[i].nStep == nStep)
            return &steps[i++];
        return static_cast<const Step*>(nullptr);
    };
    if (take(HEXApply) == nullptr)
        return "no step 54 after the enter pattern";
    if (bDsp) {
        if (take(IAP_DSP_REQUEST_INFO) == nullptr)
            return "no erase";
        std::vector<BYTE> data;
        std::uint32_t nExpected = 0;
        while (const Step* pStep = take(IAP_DSP_DATA)) {
            const std::vector<BYTE>& p = pStep->payload;
            const std::uint32_t nAddress =
                p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
            if (nAddress != nExpected)
                return "DSP address out of order";
            nExpected += 44;
            data.insert(data.end(), p.begin() + 4, p.end());
        }
        const std::vector<BYTE>& image = parsed.DspImage();
        if (data.size() != (image.size() + 43) / 44 * 44 ||
            !std::equal(image.begin(), image.end(), data.begin()) ||
            std::any_of(data.begin() + static_cast<std::ptrdiff_t>(image.size()), data.end(),
                        [](BYTE by) { return by != 0; }))
            return "DSP data differs from the image";
    }
    if (bMcu) {
        const Step* pStart = take(HEXStart);
        if (pStart == nullptr)
            return "no step 55";
        std::vector<BYTE> data = pStart->payload;
        while (const Step* pStep = take(HEXData))
            data.insert(data.end(), pStep->payload.begin(), pStep->payload.end());
        const std::vector<BYTE>& image = parsed.McuImage();
        const std::size_t nFrames = (image.size() - 4 + 47) / 48;
        if (data.size() != 4 + 48 * nFrames ||
            !std::equal(image.begin(), image.end(), data.begin()) ||
            std::any_of(data.begin() + static_cast<std::ptrdiff_t>(image.size()), data.end(),
                        [](BYTE by) { return by != 0xFF; }))
            return "MCU data differs from the image";
    }
    const Step* pEnd = take(HEXEnd);
    if (pEnd == nullptr || i != steps.size())
        return "no step 57 last";
    BYTE byCheck = 0x12;
    for (std::size_t k = 4; bMcu && k < parsed.McuImage().size(); ++k)
        byCheck ^= parsed.McuImage()[k];
    if (pEnd->payload.size() != 1 || pEnd->payload[0] != byCheck)
        return "wrong check byte";
    const int nLength = static_cast<int>(file.size());
    const int nBlocks = bDsp ? (nLength - 5 - 0x3FFFF) / 48 + 5957 : nLength / 48;
    if (parsed.BlockCount() != nBlocks || g_nFirmwareBlockCount != nBlocks + 6)
        return "wrong block count";
    if (g_bMcuImageLoaded != (bMcu ? 1 : 0))
        return "wrong MCU flag";
    for (std::size_t k = 1; k < steps.size(); ++k)
        if (steps[k].nSequence != static_cast<int>(k))
            return "sequence numbers out of order";
    return "";
}

} // namespace

namespace fuzz {

std::string RunFirmwareInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize == 0)
        return "";
    std::vector<BYTE> file;
    std::size_t nTail = 1;
    if ((pData[0] & 1) != 0) {
        const BYTE bySeed = nSize > 1 ? pData[1] : 0;
        file = {'W', 'D', 'S', 'P'};
        for (std::size_t i = 0; i < CFirmwareFile::DSP_IMAGE_SIZE; ++i)
            file.push_back(static_cast<BYTE>(bySeed + i));
        file.push_back(0);
        nTail = 2;
    }
    if (nSize > nTail)
        file.insert(file.end(), pData + nTail, pData + nSize);

    Harness h;
    CFirmwareUpgrade& upgrade = h.session.Upgrade();
    const CFirmwareFile::Result eResult = upgrade.LoadFirmwareBytes(file);
    std::vector<Step> steps;
    {
        std::scoped_lock lock(g_csSendQueue);
        CKTVCommand& command = h.session.Command();
        for (int nRound = 0; nRound < 100000; ++nRound) {
            upgrade.QueueNextUpgradeMessages();
            if (command.GetCount() == 0)
                break;
            while (const CSendData* pHead = command.GetHead()) {
                const DecodedFrame decoded = DecodeFrame(pHead->Frame());
                const FrameFields& f = decoded.fields;
                if (decoded.eError != FrameError::None || decoded.nLength != pHead->GetSize() ||
                    f.byOpcode != OP_WRITE || f.byAddress != 1 || f.byPreset != 0 ||
                    f.byClass != 9 || f.byItem != static_cast<BYTE>(pHead->GetCommand()) ||
                    f.byGroup != 0 || f.byLink != 0)
                    return "malformed upgrade frame";
                steps.push_back(
                    {pHead->GetCommand(), pHead->GetSequence(),
                     std::vector<BYTE>(decoded.payload.begin(), decoded.payload.end())});
                command.RemoveHead();
            }
        }
    }
    if (eResult != CFirmwareFile::Result::Loaded)
        return steps.empty() ? "" : "a refused file queued steps";
    return Check(file, upgrade.File(), steps);
}

} // namespace fuzz
