// The shell's program state object: every legacy name is a reference into it, and Reset()
// brings back the start of the program. The program's reset brings back every layer's.
#include "app/AppGlobals.h"
#include "app/CVXM350App.h"
#include "comm/CommGlobals.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/output/OutputLinkState.h"
#include "tables/BasePath.h"
#include "tables/CProgramDlg.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(AppStateTest, EveryShellNameDirtiesTheStateAndResetRestoresTheStart)
{
    const struct
    {
        const char* pszName;
        std::function<void()> dirty;
    } cases[] = {
        {"g_nLcid", [] { g_nLcid = LCID_CHINESE_PRC; }},
        {"g_pView", [] { g_pView = reinterpret_cast<CVXM350View*>(&g_AppState); }},
        {"g_pLockDataDlg", [] { g_pLockDataDlg = reinterpret_cast<CLockDataDlg*>(&g_AppState); }},
        {"g_pDisplayDlg", [] { g_pDisplayDlg = reinterpret_cast<CDisplayDlg*>(&g_AppState); }},
        {"g_pLockEdit1", [] { g_pLockEdit1 = reinterpret_cast<QLineEdit*>(&g_AppState); }},
        {"g_pLockEdit2", [] { g_pLockEdit2 = reinterpret_cast<QLineEdit*>(&g_AppState); }},
        {"g_nLineSet", [] { g_nLineSet = 0; }},
        {"g_szHelpPathCn", [] { g_szHelpPathCn = "/tmp/cn"; }},
        {"g_szHelpPathEn", [] { g_szHelpPathEn = "/tmp/en"; }},
        {"g_pAddSetDlg", [] { g_pAddSetDlg = reinterpret_cast<CAddSet_Dlg*>(&g_AppState); }},
    };
    const AppState saved = g_AppState;
    const AppState start;
    for (const auto& c : cases) {
        g_AppState.Reset();
        c.dirty(); // pointers only compared, never followed
        EXPECT_FALSE(g_AppState == start) << c.pszName << " is not a name of the state";
        g_AppState.Reset();
        EXPECT_TRUE(g_AppState == start) << c.pszName;
    }
    g_AppState = saved;
}

// The states of the layers without a file of globals of their own: each name is a reference
// into its layer's object.
TEST(AppStateTest, TheDropListInputPageAndTablesNamesBelongToTheirStates)
{
    g_bSourceIsCurrent = 1;
    EXPECT_FALSE(g_DropListState == DropListState{});
    g_DropListState.Reset();
    EXPECT_EQ(g_bSourceIsCurrent, 0);

    // Each pointer alone makes the state differ; the reset clears them all. None is followed.
    g_pAdvancedDlg = reinterpret_cast<CInputNoiseDlg*>(&g_InputPageState);
    EXPECT_FALSE(g_InputPageState == InputPageState{});
    g_InputPageState.Reset();
    g_pInputPage = reinterpret_cast<CInPutDlg*>(&g_InputPageState);
    EXPECT_FALSE(g_InputPageState == InputPageState{});
    g_InputPageState.Reset();
    g_pLevelDelayPage = reinterpret_cast<CLevel_Delay_Dlg*>(&g_InputPageState);
    EXPECT_FALSE(g_InputPageState == InputPageState{});
    g_InputPageState.Reset();
    g_pAdvSetingDlg = reinterpret_cast<CAdv_Seting*>(&g_InputPageState);
    EXPECT_FALSE(g_InputPageState == InputPageState{});
    g_pAdvancedDlg = reinterpret_cast<CInputNoiseDlg*>(&g_InputPageState);
    g_pInputPage = reinterpret_cast<CInPutDlg*>(&g_InputPageState);
    g_InputPageState.Reset();
    EXPECT_EQ(g_pAdvancedDlg, nullptr);
    EXPECT_EQ(g_pInputPage, nullptr);
    EXPECT_EQ(g_pLevelDelayPage, nullptr);
    EXPECT_EQ(g_pAdvSetingDlg, nullptr);

    g_pProgramDlg = reinterpret_cast<CProgramDlg*>(&g_TablesState);
    EXPECT_FALSE(g_TablesState == TablesState{});
    g_TablesState.Reset();
    EXPECT_EQ(g_pProgramDlg, nullptr);
    g_szBasePath = "/tmp";
    EXPECT_FALSE(g_TablesState == TablesState{});
    g_TablesState.Reset();
    EXPECT_EQ(g_szBasePath, "");

    // The output strips' group being formed.
    g_nLastLinkChannel = 4;
    EXPECT_FALSE(g_OutputLinkState == OutputLinkState{});
    g_OutputLinkState.Reset();
    g_bLinkGroupOpen = 1;
    EXPECT_FALSE(g_OutputLinkState == OutputLinkState{});
    g_OutputLinkState.Reset();
    EXPECT_EQ(g_nLastLinkChannel, -1);
    EXPECT_EQ(g_bLinkGroupOpen, 0);
}

// The reset the program starts with leaves no layer's state as an earlier run left it.
TEST(AppStateTest, TheProgramResetBringsEveryLayersStateToItsStart)
{
    g_strPresetName = "Left over";
    g_EffectPresetRecords[0][0] = 'E';
    g_OutputCrossovers[2].wLowFreq = 999;
    g_bTransferBusy = 1;
    g_nLinkType = LINK_NETWORK;
    g_bSourceIsCurrent = 1;
    g_pAdvancedDlg = reinterpret_cast<CInputNoiseDlg*>(&g_InputPageState); // never followed
    g_pInputPage = reinterpret_cast<CInPutDlg*>(&g_InputPageState);
    g_pLevelDelayPage = reinterpret_cast<CLevel_Delay_Dlg*>(&g_InputPageState);
    g_pProgramDlg = reinterpret_cast<CProgramDlg*>(&g_TablesState);
    g_szBasePath = "/tmp";
    g_nLastLinkChannel = 3;
    g_bLinkGroupOpen = 1;

    CVXM350App::ResetProgramState();
    EXPECT_TRUE(g_ModelState == ModelState{});
    EXPECT_EQ(g_EffectPresetRecords[0][0], 0);
    EXPECT_TRUE(g_DataState == DataState{});
    EXPECT_TRUE(g_EngineState == EngineState{});
    EXPECT_TRUE(g_LinkState == LinkState{});
    EXPECT_TRUE(g_DropListState == DropListState{});
    EXPECT_TRUE(g_InputPageState == InputPageState{});
    EXPECT_TRUE(g_TablesState == TablesState{});
    EXPECT_TRUE(g_OutputLinkState == OutputLinkState{});
    EXPECT_TRUE(g_AppState == AppState{});
}

} // namespace
