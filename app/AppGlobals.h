// Program-wide state of the application shell. The start page's view mode, g_nAppMode,
// lives with the model's globals, where the controls below the shell can read it.
#pragma once

#include "model/image/ModelGlobals.h"

#include <string>

class CVXM350View;
class CLockDataDlg;
class CDisplayDlg;
class CAddSet_Dlg;
class QLineEdit;
class QWidget;

// The shell's program state: every value below lives in g_AppState, and each legacy name
// is a reference into it; g_AppState.Reset() puts all of it back to the start.
struct AppState
{
    int nLcid = 0;
    CVXM350View* pView = nullptr;
    CLockDataDlg* pLockDataDlg = nullptr;
    CDisplayDlg* pDisplayDlg = nullptr;
    QLineEdit* pLockEdit1 = nullptr;
    QLineEdit* pLockEdit2 = nullptr;
    int nLineSet = 1;
    std::string szHelpPathCn;
    std::string szHelpPathEn;
    CAddSet_Dlg* pAddSetDlg = nullptr;

    void Reset() { *this = AppState{}; }
    friend bool operator==(const AppState&, const AppState&) = default;
};
extern AppState g_AppState;

extern int& g_nLcid; // the system's default locale id, read at start-up (0x804: Chinese, PRC)
extern CVXM350View*& g_pView;         // the main view, from its initial update on
extern CLockDataDlg*& g_pLockDataDlg; // the hidden communication monitor
extern CDisplayDlg*& g_pDisplayDlg;   // the progress window, from the view's panels on
extern QLineEdit*& g_pLockEdit1;      // the monitor's two small edits (nothing reads them)
extern QLineEdit*& g_pLockEdit2;
extern int& g_nLineSet;             // EQ-curve display option, the "Line_Set" setting (initially 1)
extern std::string& g_szHelpPathCn; // the help files beside it
extern std::string& g_szHelpPathEn;
extern CAddSet_Dlg*& g_pAddSetDlg; // the setup dialog while it is open

constexpr int LCID_CHINESE_PRC = 0x804;
