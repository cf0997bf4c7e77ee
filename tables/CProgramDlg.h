// The machine-preset dialog (load, save as, delete), run modally by the view's menu
// commands 720-722; g_pProgramDlg points to it from its initialisation until it goes.
// A placeholder: it ends at once with IDCANCEL.
#pragma once

#include "res/CModalDialog.h"

#include <string>

class IProgramHost;

class CProgramDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 170;

    explicit CProgramDlg(IProgramHost& host, QWidget* pParent = nullptr);
    ~CProgramDlg() override;

    IProgramHost* m_pView;
    BOOL m_bConnected = FALSE; // the view's connection state when it opened the dialog
    int m_nMode = 0;           // 0 load, 1 save as, 2 delete

protected:
    BOOL OnInitDialog() override;
};

// The tables' program state: g_pProgramDlg is a reference into g_TablesState, and
// g_TablesState.Reset() puts it back to the start (only while no such dialog exists).
struct TablesState
{
    CProgramDlg* pProgramDlg = nullptr;
    std::string szBasePath; // g_szBasePath (tables/BasePath.h)

    void Reset() { *this = TablesState{}; }
    friend bool operator==(const TablesState&, const TablesState&) = default;
};
extern TablesState g_TablesState;
extern CProgramDlg*& g_pProgramDlg;
