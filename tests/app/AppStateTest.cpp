// The shell's program state object: every legacy name is a reference into it, and Reset()
// brings back the start of the program.
#include "app/AppGlobals.h"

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
        {"g_pLockEdit1", [] { g_pLockEdit1 = reinterpret_cast<QLineEdit*>(&g_AppState); }},
        {"g_pLockEdit2", [] { g_pLockEdit2 = reinterpret_cast<QLineEdit*>(&g_AppState); }},
        {"g_nLineSet", [] { g_nLineSet = 0; }},
        {"g_szBasePath", [] { g_szBasePath = "/tmp"; }},
        {"g_szHelpPathCn", [] { g_szHelpPathCn = "/tmp/cn"; }},
        {"g_szHelpPathEn", [] { g_szHelpPathEn = "/tmp/en"; }},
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

} // namespace
