// What the PC-file commands and the tuning lock ask of the main view. The view implements
// it (CViewFileHost); tests give a host of their own that records the calls.
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <string>

class CVXM350Doc;
class QWidget;

class IPresetFileHost
{
public:
    virtual ~IPresetFileHost() = default;

    // Parent of the file and password dialogs.
    virtual QWidget* DialogParent() = 0;
    virtual CVXM350Doc& Document() = 0;
    virtual BOOL IsConnected() const = 0;

    // The folder the dialog of a file kind (1 one preset, 2 all presets, 3 output map) starts
    // in: the remembered one, read from the settings, when the user can read it. The
    // remembered folder changes only by StoreFolder, after a dialog's OK.
    virtual std::string LoadFolder(int nKind) = 0;
    virtual void StoreFolder(int nKind, const std::string& strFolder) = 0;

    // The view's operations that a loaded file or the lock runs.
    virtual void ClearLinks() = 0;
    virtual void SetPresetNameFromFile(const QString& strTitle) = 0;
    virtual void SendPreset(int nPreset, BOOL bFull) = 0;
    virtual void SendAllPresets() = 0;
    virtual void SelectInputSource(int nKind, BOOL bApply) = 0;
    virtual void RefreshOutputMap(BOOL bKeepLock) = 0;
    virtual void RefreshAllPanels() = 0;
    virtual void CheckOutputMapLock() = 0;
    // The preset-name button: its text and check.
    virtual void ShowPresetNameButton(const QString& strText, BOOL bChecked) = 0;
    // Posts WM_PRESET_FILE_LOADED to the view.
    virtual void PostPresetFileLoaded() = 0;

    // Called with the state just set in g_bDeviceLocked. Locked: hides the output page, the mix panel, the overlay, the tab control and the
    // twelve strips and checks the lock button. Unlocked: shows the tab control and the
    // strips, the mix panel or the output page as the mix-panel button says, keeps the
    // overlay hidden and unchecks the lock button. Then the view is repainted (its
    // background follows the lock).
    virtual void ShowLockState(BOOL bLocked) = 0;
};
