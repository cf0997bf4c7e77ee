/*
 * Defines the one AppState instance and binds each legacy global name as a reference to its field,
 * so g_AppState.Reset() also resets everything those names read.
 */
#include "app/AppGlobals.h"

AppState g_AppState;

int& g_nLcid = g_AppState.nLcid;
CVXM350View*& g_pView = g_AppState.pView;
CLockDataDlg*& g_pLockDataDlg = g_AppState.pLockDataDlg;
CDisplayDlg*& g_pDisplayDlg = g_AppState.pDisplayDlg;
QLineEdit*& g_pLockEdit1 = g_AppState.pLockEdit1;
QLineEdit*& g_pLockEdit2 = g_AppState.pLockEdit2;
int& g_nLineSet = g_AppState.nLineSet;
std::string& g_szHelpPathCn = g_AppState.szHelpPathCn;
std::string& g_szHelpPathEn = g_AppState.szHelpPathEn;
CAddSet_Dlg*& g_pAddSetDlg = g_AppState.pAddSetDlg;
