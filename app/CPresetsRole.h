// The main view's presets-and-tables role: the machine presets on the device (the
// machine-preset dialog, the preset buttons 2066..2069, the preset menu 112's device items),
// the preset name on the form (its button and edit, both hidden by the form, whose side
// effects on the image and the synchronisation step still count), the processor's own
// commands of the menus (factory settings, boot source, the system dialog) and the
// parameter tables; their host (IProgramHost). The machine-preset dialog and the grid plug
// in here.
#pragma once

#include "platform/WinTypes.h"
#include "res/CFont.h"
#include "res/CMenu.h"
#include "tables/IProgramHost.h"

#include <QString>
#include <array>

class CBitButton;
class CDeviceOperations;
class CKTV_Data;
class CVXM350View;
class CXPButton;
class QLineEdit;

class CPresetsRole final : public IProgramHost
{
public:
    CPresetsRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations);
    CPresetsRole(const CPresetsRole&) = delete;
    CPresetsRole& operator=(const CPresetsRole&) = delete;

    // The name button's faces; the name's font; the preset menu.
    void CreatePanels();
    void CreateFonts();
    void LoadMenu();
    // The preset menu button's faces in the interface language.
    void ApplyMenuSkin();
    CMenu& PresetMenu() { return m_menuPreset; }
    // After a language switch: "Custom" / "自定义" on the name button follows the language.
    void RelabelCustomCaption(bool bChinese);

    // --- IProgramHost
    void ReadAllFromDevice(int nPreset, int nUnused) override;
    void SendPresetNameAndSelect(int nPreset) override;
    void SendPreset(int nPreset, BOOL bFull) override;
    void ShowPresetName(BOOL bSendName) override;
    bool IsConnected() override;
    void SendCommand(int nItem, int nPreset) override;
    void ShowNotConnected() override;

    // --- the preset name
    LRESULT OnShowCustomName();
    void UpdatePresetNameButton();
    void SetPresetNameFromFile(const QString& strTitle);
    void ShowPresetNameButton(const QString& strText, BOOL bChecked);

    // --- commands
    void OnPresetButton(int nIndex);
    // The button of g_byCurPreset is unchecked when another is chosen (the caller has set
    // the new one's check) or when none is to be shown.
    void HighlightPresetButton(int nIndex, BOOL bSelect);
    void OnPresetMenuButton();
    // The machine-preset dialog in mode 0 (load), 1 (save) or 2 (delete).
    void RunMachinePresetDialog(int nMode);
    // Ends an open machine-preset dialog (the tuning has locked while it was open).
    void CloseMachinePresetDialog();
    void OnRestoreFactory();
    void OnBootDefaultSource();
    void OnSystemButton();
    void OpenDataView();

private:
    CVXM350View& m_view;
    CKTV_Data* m_pModel;
    CDeviceOperations& m_ops;
    CBitButton* m_pNameButton;
    QLineEdit* m_pNameEdit;
    CXPButton* m_pMenuButton;
    std::array<CXPButton*, 4> m_presetButtons{};
    CFont m_fontName;
    CMenu m_menuPreset; // 112
};
