// The comm layer's program state objects: every legacy name is a reference into the engine
// or the link state, and ResetCommState brings back the start of the program.
#include "comm/CommGlobals.h"
#include "comm/LinkGlobals.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class NullProgress : public IProgressCtrl
{
public:
    void SetPos(int) override {}
    int GetPos() const override { return 0; }
    void GetRange(int& nLower, int& nUpper) const override { nLower = nUpper = 0; }
};

class NullStatus : public IStatusText
{
public:
    void ShowUpgradeStatus(UpgradeStatus) override {}
};

TEST(CommStateTest, EveryCommNameDirtiesItsStateAndResetRestoresTheStart)
{
    // These are static locals, so the capture-less lambdas below can take their addresses, and the
    // stored pointers stay valid after each lambda returns.
    static NullProgress s_bar;
    static NullStatus s_status;
    // Each row writes a value that differs from its name's start value, so the write must show in
    // one of the two states. g_bNetReceiveEnabled is written 0, so its row passes only if that
    // flag starts nonzero.
    const struct
    {
        const char* pszName;
        std::function<void()> dirty;
    } cases[] = {
        {"g_bHandshakePending", [] { g_bHandshakePending = 1; }},
        {"g_bTransferBusy", [] { g_bTransferBusy = 1; }},
        {"g_bMcuImageLoaded", [] { g_bMcuImageLoaded = 1; }},
        {"g_nFirmwareBlockCount", [] { g_nFirmwareBlockCount = 5963; }},
        {"g_pProgress", [] { g_pProgress = &s_bar; }},
        {"g_pUpgradeProgress", [] { g_pUpgradeProgress = &s_bar; }},
        {"g_pUpgradeStatus", [] { g_pUpgradeStatus = &s_status; }},
        {"g_nLinkType", [] { g_nLinkType = LINK_NETWORK; }},
        {"g_bUsbOpen", [] { g_bUsbOpen = 1; }},
        {"g_nReconnectCount", [] { g_nReconnectCount = 2; }},
        {"g_nUpgradeStepSent", [] { g_nUpgradeStepSent = HEXData; }},
        {"g_bUpgradeMode", [] { g_bUpgradeMode = 1; }},
        {"g_bUpgradeWaiting", [] { g_bUpgradeWaiting = 1; }},
        {"g_bUpgradeFinished", [] { g_bUpgradeFinished = 1; }},
        {"g_bUpgradeCancel", [] { g_bUpgradeCancel = 1; }},
        {"g_bDeviceNeedsFirmware", [] { g_bDeviceNeedsFirmware = 1; }},
        {"g_bLinkTypeUnchanged", [] { g_bLinkTypeUnchanged = 1; }},
        {"g_bNetReceiveEnabled", [] { g_bNetReceiveEnabled = 0; }},
        {"g_bNetReplyFlag", [] { g_bNetReplyFlag = 1; }},
    };
    // Default-constructed states stand for the start of the program. ResetCommState is expected to
    // bring both states back to them.
    const EngineState engineStart;
    const LinkState linkStart;
    for (const auto& c : cases) {
        // Resetting before every row means each row starts from the start values, so an earlier
        // row's write cannot hide this row's change.
        ResetCommState();
        c.dirty();
        // If both states still equal their start values after the write, the name refers to
        // neither state, and the row's name is printed.
        EXPECT_FALSE(g_EngineState == engineStart && g_LinkState == linkStart)
            << c.pszName << " is not a name of either state";
        ResetCommState();
        EXPECT_TRUE(g_EngineState == engineStart) << c.pszName;
        EXPECT_TRUE(g_LinkState == linkStart) << c.pszName;
    }
}

} // namespace
