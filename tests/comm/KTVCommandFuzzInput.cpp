#include "KTVCommandFuzzInput.h"

#include "CommGlobalsReset.h"
#include "FakeProgress.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"

#include <algorithm>
#include <array>
#include <vector>

namespace fuzz {

namespace {

constexpr int UPGRADE_STEPS[8] = {0, 54, 55, 56, 57, 58, 59, 60};

constexpr std::uint8_t REC_LEVEL_HANDLED = 0x7C;
constexpr std::uint8_t REC_FINISH_UPGRADE = 0x7D;
constexpr std::uint8_t REC_RESET_PARSER = 0x7E;
constexpr std::uint8_t REC_CLEAR_QUEUE = 0x7F;

void QueueFrames(CKTVCommand& engine, const std::vector<std::uint8_t>& flags)
{
    for (std::size_t i = 0; i < flags.size(); ++i) {
        std::unique_ptr<CSendData> pMessage = BuildSystemReadFrame(3, 0);
        const std::uint8_t by = flags[i];
        pMessage->SetSequence(by & 0x01 ? static_cast<int>(i) + 1 : 0);
        pMessage->SetReadBatchEnd((by >> 1) & 1);
        pMessage->SetWriteBatchEnd((by >> 2) & 1);
        pMessage->SetDoneOnAck((by >> 3) & 1);
        pMessage->SetNotifyResult((by >> 4) & 1);
        pMessage->SetCommand(UPGRADE_STEPS[by >> 5]);
        engine.AddMessage(std::move(pMessage));
    }
}

// Sets the program-wide state an input asks for, and puts it back afterwards.
class CGlobalsScope
{
public:
    CGlobalsScope(std::uint8_t bySetup, IProgressCtrl* pUpgradeBar, IStatusText* pStatus,
                  IProgressCtrl* pBar)
    {
        ResetCommGlobals();
        g_bHandshakePending = bySetup & 0x01;
        g_pUpgradeProgress = bySetup & 0x02 ? pUpgradeBar : nullptr;
        g_pUpgradeStatus = bySetup & 0x02 ? pStatus : nullptr;
        g_bUpgradeCancel = (bySetup >> 2) & 1;
        g_bMcuImageLoaded = (bySetup >> 3) & 1;
        g_pProgress = bySetup & 0x10 ? pBar : nullptr;
    }
    ~CGlobalsScope() { ResetCommGlobals(); }
    CGlobalsScope(const CGlobalsScope&) = delete;
    CGlobalsScope& operator=(const CGlobalsScope&) = delete;
};

} // namespace

std::string RunKTVCommandInput(const std::uint8_t* pData, std::size_t nSize)
{
    if (nSize < 2)
        return {};
    CFakeProgressCtrl upgradeBar(200);
    CFakeProgressCtrl transferBar(40);
    CFakeStatusText status;
    CGlobalsScope globals(pData[0], &upgradeBar, &status, &transferBar);

    std::size_t i = 2;
    std::vector<std::uint8_t> flags;
    for (int n = pData[1] & 0x0F; n > 0 && i < nSize; --n)
        flags.push_back(pData[i++]);

    CMessageRecorder view;
    CKTVCommand engine;
    engine.SetOwner(&view);
    QueueFrames(engine, flags);

    std::size_t nLevelSeen = 0;
    while (i < nSize) {
        const std::uint8_t byControl = pData[i++];
        const std::size_t nLeft = nSize - i;
        int nResult = 0;
        if (byControl & 0x80) {
            std::array<BYTE, HID_REPORT_SIZE> report{};
            const std::size_t n =
                std::min<std::size_t>({byControl & 0x7Fu, HID_REPORT_PAYLOAD, nLeft});
            std::copy_n(pData + i, n, report.begin() + 1);
            i += n;
            nResult = engine.OnUsbData(report);
            if (std::any_of(report.begin(), report.end(), [](BYTE by) { return by != 0; }))
                return "a USB report was not cleared";
        } else if (byControl == REC_LEVEL_HANDLED) {
            engine.LevelDataHandled();
            nLevelSeen = view.Count(WM_LEVEL_DATA_RECEIVED);
        } else if (byControl == REC_FINISH_UPGRADE) {
            engine.FinishUpgrade();
        } else if (byControl == REC_RESET_PARSER) {
            engine.ResetParser();
        } else if (byControl == REC_CLEAR_QUEUE) {
            engine.ClearQueue();
            QueueFrames(engine, flags);
        } else {
            const std::size_t n = std::min<std::size_t>(byControl, nLeft);
            std::vector<BYTE> chunk(pData + i, pData + i + n);
            i += n;
            nResult = engine.OnNetworkData(chunk);
        }
        if (nResult != 0 && nResult != 1)
            return "a feed returned " + std::to_string(nResult);
        if (view.Count(WM_LEVEL_DATA_RECEIVED) > nLevelSeen + 1)
            return "two level messages pending";
        if (engine.GetCount() > static_cast<int>(flags.size()))
            return "the queue grew";
    }
    return {};
}

} // namespace fuzz
