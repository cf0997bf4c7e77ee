// Program-wide state of the application shell. The start page's view mode, g_nAppMode,
// lives with the model's globals, where the controls below the shell can read it.
#pragma once

#include "model/image/ModelGlobals.h"

#include <string>

class CVXM350View;
class CLockDataDlg;
class QLineEdit;

extern int g_nLcid; // the system's default locale id, read at start-up (0x804: Chinese, PRC)
extern CVXM350View* g_pView;         // the main view, from its initial update on
extern CLockDataDlg* g_pLockDataDlg; // the hidden communication monitor
extern QLineEdit* g_pLockEdit1;      // the monitor's two small edits (nothing reads them)
extern QLineEdit* g_pLockEdit2;
extern int g_nLineSet;             // EQ-curve display option, the "Line_Set" setting (initially 1)
extern std::string g_szBasePath;   // the current folder at start-up
extern std::string g_szHelpPathCn; // the help files beside it
extern std::string g_szHelpPathEn;

constexpr int LCID_CHINESE_PRC = 0x804;
