/*
 * Defines the shared state and binds each legacy global as a reference to its field, so both names
 * agree.
 */
#include "pages/input/InputPageState.h"

InputPageState g_InputPageState;
CInputNoiseDlg*& g_pAdvancedDlg = g_InputPageState.pAdvancedDlg;
CAdv_Seting*& g_pAdvSetingDlg = g_InputPageState.pAdvSetingDlg;
CInPutDlg*& g_pInputPage = g_InputPageState.pInputPage;
CLevel_Delay_Dlg*& g_pLevelDelayPage = g_InputPageState.pLevelDelayPage;
int& g_nDelayUnit = g_InputPageState.nDelayUnit;
