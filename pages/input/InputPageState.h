// The input pages' program state: the pointers through which the view and the pages reach
// the advanced settings dialog, the advanced setting dialog, the input EQ page and the level and delay page while their
// windows exist (each window sets its pointer when it is initialised and clears it when it
// goes; every caller tests it), and the level and delay page's delay unit. The legacy names
// are references into g_InputPageState, and
// g_InputPageState.Reset() puts them back to the start (only while no such window exists).
#pragma once

class CAdv_Seting;
class CInputNoiseDlg;
class CInPutDlg;
class CLevel_Delay_Dlg;

struct InputPageState
{
    CInputNoiseDlg* pAdvancedDlg = nullptr;
    CAdv_Seting* pAdvSetingDlg = nullptr;
    CInPutDlg* pInputPage = nullptr;
    CLevel_Delay_Dlg* pLevelDelayPage = nullptr;
    int nDelayUnit = 1; // the level and delay page's delay unit: 1 ms, 2 cm, 3 inch

    void Reset() { *this = InputPageState{}; }
    friend bool operator==(const InputPageState&, const InputPageState&) = default;
};
extern InputPageState g_InputPageState;
extern CInputNoiseDlg*& g_pAdvancedDlg;
extern CAdv_Seting*& g_pAdvSetingDlg; // the advanced setting dialog; nothing opens it
extern CInPutDlg*& g_pInputPage;
extern CLevel_Delay_Dlg*& g_pLevelDelayPage;
extern int& g_nDelayUnit;
