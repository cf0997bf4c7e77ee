// The main view's files role: the PC files (one preset, all presets, the output map) and
// the tuning lock, run by CPresetFileCommands and CTuningLock over the view's operations
// (IPresetFileHost). The folders are the view's settings.
#pragma once

#include "app/IPresetFileHost.h"

class CBitButton;
class CDeviceOperations;
class CViewSettings;
class CVXM350View;

class CViewFileHost final : public IPresetFileHost
{
public:
    CViewFileHost(CVXM350View& view, CViewSettings& settings, CDeviceOperations& operations);

    // --- the commands (each returns 1 when a file was written or applied, else 0)
    int SavePresetFile();
    int ReadPresetFile();
    int ChooseAllPresetsFile();
    int SaveAllPresetsFile();
    int ReadAllPresetsFile();
    void ShowPresetNameFromImage();
    BOOL ReadOutputMapFile();
    void SaveOutputMapFile();
    // Menu 726: asks for the all-presets file, then reads the six stored presets (96 block
    // reads); WM_PRESET_IMAGES_RECEIVED then writes the file (SaveAllPresetsFile).
    BOOL ReadAllPresetsForSave();
    // The six stored presets have arrived: the file is written and the batch ends.
    void OnPresetImages();

    // --- the tuning lock
    void OnLockButton();
    void LockParameters(BOOL bSet);
    void OnLockDataReceived();

    // --- IPresetFileHost
    QWidget* DialogParent() override;
    CVXM350Doc& Document() override;
    BOOL IsConnected() const override;
    std::string LoadFolder(int nKind) override;
    void StoreFolder(int nKind, const std::string& strFolder) override;
    void ClearLinks() override;
    void SetPresetNameFromFile(const QString& strTitle) override;
    void SendPreset(int nPreset, BOOL bFull) override;
    void SendAllPresets() override;
    void SelectInputSource(int nKind, BOOL bApply) override;
    void RefreshOutputMap(BOOL bKeepLock) override;
    void RefreshAllPanels() override;
    void CheckOutputMapLock() override;
    void ShowPresetNameButton(const QString& strText, BOOL bChecked) override;
    void PostPresetFileLoaded() override;
    // Called with the lock state just set in g_bDeviceLocked.
    void ShowLockState(BOOL bLocked) override;

private:
    CVXM350View& m_view;
    CViewSettings& m_settings;
    CDeviceOperations& m_ops;
    CBitButton* m_pLockButton;
};
