// The model's program state object: every legacy name is a reference into it, and Reset()
// (and the layer's reset, ResetModelState) brings back the start of the program.
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Each legacy name is dirtied alone and must make g_ModelState differ from a freshly constructed
// ModelState, which shows the name refers into the state. Reset() must then make the two equal
// again.
TEST(ProgramStateTest, EveryModelNameDirtiesTheStateAndResetRestoresTheStart)
{
    const struct
    {
        const char* pszName;
        // Changes the name's value away from its start value; names whose start value is non-empty
        // are cleared or shortened instead.
        std::function<void()> dirty;
    } cases[] = {
        {"g_strPresetName", [] { g_strPresetName = "Bass"; }},
        {"g_strPresetNameSent", [] { g_strPresetNameSent = "Bass"; }},
        {"g_strComPort", [] { g_strComPort = "COM3"; }},
        {"g_strModelName", [] { g_strModelName.clear(); }},
        {"g_nCurPage", [] { g_nCurPage = 3; }},
        {"g_nAppMode", [] { g_nAppMode = 2; }},
        {"g_nCurOutput", [] { g_nCurOutput = 11; }},
        {"g_nInputConfig", [] { g_nInputConfig = 2; }},
        {"g_nDeviceStatus", [] { g_nDeviceStatus[34] = -1; }},
        {"g_nStartupQuery", [] { g_nStartupQuery.pop_back(); }},
        {"g_FrameHeader", [] { g_FrameHeader[3] = 0; }},
        {"g_nDeviceAddress", [] { g_nDeviceAddress = 7; }},
        {"g_nLinkGroup", [] { g_nLinkGroup[5] = 4; }},
        {"g_bLinkEnabled", [] { g_bLinkEnabled = 1; }},
        {"g_nDelayLinkGroup", [] { g_nDelayLinkGroup[3] = 2; }},
        {"g_bOutputMapLocked", [] { g_bOutputMapLocked = 1; }},
        {"g_bShowCurve", [] { g_bShowCurve[0] = 1; }},
        {"g_bChineseUi", [] { g_bChineseUi = 1; }},
        {"g_bDeviceSynced", [] { g_bDeviceSynced = 1; }},
        {"g_bNetworkOpen", [] { g_bNetworkOpen = 1; }},
        {"g_bUpdateSucceeded", [] { g_bUpdateSucceeded = 1; }},
        {"g_b96kMode", [] { g_b96kMode = 1; }},
        {"g_bSendItem5", [] { g_bSendItem5 = 1; }},
        {"g_bSendItem2", [] { g_bSendItem2 = 1; }},
        {"g_bSendItem0", [] { g_bSendItem0 = 1; }},
        {"g_bSendItem8", [] { g_bSendItem8 = 1; }},
        {"g_bModelChanged", [] { g_bModelChanged = 1; }},
        {"g_bDeviceLocked", [] { g_bDeviceLocked = 1; }},
        {"g_bUnlockPending", [] { g_bUnlockPending = 1; }},
        {"g_ReplyStatus", [] { g_ReplyStatus[5] = 1; }},
        {"g_HexParseState", [] { g_HexParseState = 3; }},
        {"g_szFirmwareVersion", [] { g_szFirmwareVersion[0] = 'V'; }},
        {"g_strDeviceIp", [] { g_strDeviceIp = "127.0.0.1"; }},
        {"g_nDevicePort", [] { g_nDevicePort = 1; }},
        {"g_strLanguage", [] { g_strLanguage = "Chinese"; }},
        {"g_strAllFilePath", [] { g_strAllFilePath = "/tmp/a"; }},
        {"g_strAllFileTemp", [] { g_strAllFileTemp = "/tmp/b"; }},
        {"g_strUsbDevicePath", [] { g_strUsbDevicePath = "/dev/hidraw0"; }},
        {"g_strFirmwarePath", [] { g_strFirmwarePath = "/tmp/f.hex"; }},
        {"g_strLockPassword", [] { g_strLockPassword = "123456"; }},
        {"g_strUnlockPassword", [] { g_strUnlockPassword.clear(); }},
        {"g_strAdminPassword", [] { g_strAdminPassword.clear(); }},
        {"g_UsbDevicePaths", [] { g_UsbDevicePaths.push_back("/dev/hidraw0"); }},
        {"g_FreeUsbDevices", [] { g_FreeUsbDevices.push_back("/dev/hidraw0"); }},
    };
    // A default-constructed ModelState holds the start values that Reset() and ResetModelState()
    // must reproduce.
    const ModelState start;
    for (const auto& c : cases) {
        // Resetting before each case stops an earlier case from hiding one that does not change
        // the state.
        g_ModelState.Reset();
        c.dirty();
        EXPECT_FALSE(g_ModelState == start) << c.pszName << " is not a name of the state";
        g_ModelState.Reset();
        EXPECT_TRUE(g_ModelState == start) << c.pszName;
    }
    // All at once, through the layer's reset, which also runs the start-up reset of the
    // image: its share of the state agrees with the start values.
    for (const auto& c : cases)
        c.dirty();
    // The effect preset records are checked separately below; setting their first and last bytes
    // makes that check cover both ends of the table.
    g_EffectPresetRecords[EFFECT_PRESET_COUNT - 1][EFFECT_PRESET_RECORD_SIZE - 1] = 0x8F;
    g_EffectPresetRecords[0][0] = 'E';
    // ResetModelState resets the state and also runs the image's start-up reset, which must zero
    // every effect preset record.
    ResetModelState();
    for (const auto& record : g_EffectPresetRecords)
        EXPECT_TRUE(
            std::all_of(std::begin(record), std::end(record), [](BYTE b) { return b == 0; }));
    EXPECT_TRUE(g_ModelState == start);
    // The start unlock password and the start-up query list are checked by value, since comparing
    // with a default ModelState alone would not catch a start value changed in both places.
    EXPECT_EQ(g_strUnlockPassword, "482916");
    EXPECT_EQ(g_nStartupQuery, (std::vector<int>{0, 52, 2, 5, 6, 7, 4}));
}

} // namespace
