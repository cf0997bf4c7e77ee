// Program-wide state of the application shell.
#pragma once

class CVXM350View;
class CLockDataDlg;
class QLineEdit;

extern int g_nLcid;      // the system's default locale id, read at start-up (0x804: Chinese, PRC)
extern int g_nAppMode;   // view mode of the start page: 1 (initial) or 2
extern CVXM350View* g_pView;          // the main view, from its initial update on
extern CLockDataDlg* g_pLockDataDlg;  // the hidden communication monitor
extern QLineEdit* g_pLockEdit1;       // the monitor's two small edits (nothing reads them)
extern QLineEdit* g_pLockEdit2;

constexpr int LCID_CHINESE_PRC = 0x804;
