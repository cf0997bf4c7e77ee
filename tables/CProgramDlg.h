// The machine-preset dialog: lists the six presets stored on the device (number and name)
// in a grid and, by its mode, loads one into the live settings, saves the live settings
// into one under a new name, or deletes one's name. The view's menu commands 720-722 run
// it modally; every device command goes through the view (IProgramHost).
//
// A request comes from the action button (the focus row), a double-click (the mode's
// action, posted), the Delete key (delete), the end of an in-place edit (save, posted) or
// the grid's right-click menu (714 load, 713 save, 715 delete, in every mode). Each is
// carried out for rows 1..6 only, and only while a link is open and the device has been
// read (otherwise the user is told why and nothing changes) and the tuning is not locked
// (then nothing changes, silently: a locked tuning's presets are not loaded over it, saved
// or deleted). The dialog stays open after every action: Enter and Esc only take the
// focus, Tab moves nowhere, and Quit or the close box end it with IDCANCEL.
//
// g_pProgramDlg points to the dialog from the end of its initialisation until the opener
// clears it (or the dialog goes); the progress window disables the dialog through it while
// a load or a save runs.
//
// The names live in the parameter images (g_PresetImages, g_ParamImage), which the worker
// writes replies into: the dialog reads and writes them under g_csSendQueue, and holds it
// for the bytes only (never across a message box or the name entry).
#pragma once

#include "res/CKeepOpenDialog.h"
#include "tables/CComboGridCtrl.h"

#include <QPushButton>
#include <string>

#include <string>

class IProgramHost;

constexpr int PRESET_DLG_LOAD = 0;
constexpr int PRESET_DLG_SAVE_AS = 1;
constexpr int PRESET_DLG_DELETE = 2;

class CProgramDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 170;
    static constexpr int kNameColumnWidth = 262;

    explicit CProgramDlg(IProgramHost& host, QWidget* pParent = nullptr);
    ~CProgramDlg() override;

    // The three actions on m_nPreset (a save takes its name from m_strName).
    void LoadPreset();
    void SavePreset();
    void DeletePreset();

    // The texts in the interface language (caption and action by the mode).
    void ApplyLanguage();
    // The six names as the preset images now hold them (the device read again while the
    // dialog is open); the focus and the selection stay.
    void ShowPresetNames();

    CComboGridCtrl& Grid() { return m_Grid; }
    QPushButton& ActionButton() { return m_btnAction; }
    QPushButton& QuitButton() { return m_btnQuit; }
    int Preset() const { return m_nPreset; }
    const std::string& Name() const { return m_strName; }
    // What a request sets before it calls an action.
    void SetPreset(int nPreset) { m_nPreset = nPreset; }
    void SetName(const std::string& strName) { m_strName = strName; }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    IProgramHost* m_pView;
    BOOL m_bConnected = FALSE; // the view's connection state, refreshed at every request
    int m_nMode = PRESET_DLG_LOAD;

protected:
    BOOL OnInitDialog() override;
    bool focusNextPrevChild(bool bNext) override;

private:
    enum class Action { Load, Save, Delete };

    void SetUpGrid();
    void FillRows();
    // Carries out an action for the row of a cell (1..6 only).
    void Request(Action action, const CGridCellId& cell);
    // The mode's action for a cell: at once, or posted to the dialog itself.
    void RequestForMode(const CGridCellId& cell, bool bPosted);
    // True while a link is open, the device has been read and the tuning is not locked;
    // tells the user when the link or the read is missing.
    bool DeviceReady();
    // The name entry for m_nPreset, then the save; nothing on Cancel.
    void AskNameAndSave();
    // The first failed check of m_strName for preset m_nPreset (0: none).
    UINT NameCheckFailure() const;

    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnPresetGridLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnPresetGridSave(WPARAM wParam, LPARAM lParam);
    LRESULT OnPresetGridDelete(WPARAM wParam, LPARAM lParam);
    void OnActionButton();
    void OnGridDblClk(const CGridCellId& cell);
    void OnGridCellCleared(const CGridCellId& cell);
    void OnGridEndEdit(const CGridCellId& cell);
    void OnLoadCommand();
    void OnSaveAsCommand();
    void OnDeleteCommand();

    QPushButton m_btnQuit;
    QPushButton m_btnAction;
    CComboGridCtrl m_Grid;
    int m_nPreset = 1;
    std::string m_strName;
    CGridCellId m_cellSave;
    CGridCellId m_cellLoad;
    CGridCellId m_cellDelete;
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
