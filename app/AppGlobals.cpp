#include "app/AppGlobals.h"

int g_nLcid = 0;
CVXM350View* g_pView = nullptr;
CLockDataDlg* g_pLockDataDlg = nullptr;
QLineEdit* g_pLockEdit1 = nullptr;
QLineEdit* g_pLockEdit2 = nullptr;
int g_nLineSet = 1;
std::string g_szBasePath;
std::string g_szHelpPathCn;
std::string g_szHelpPathEn;
