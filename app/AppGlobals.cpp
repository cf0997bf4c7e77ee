#include "app/AppGlobals.h"

int g_nLcid = 0;
CVXM350View* g_pView = nullptr;
CLockDataDlg* g_pLockDataDlg = nullptr;
QLineEdit* g_pLockEdit1 = nullptr;
QLineEdit* g_pLockEdit2 = nullptr;
