// The setup dialog (template 874): a frameless, skinned top-level window that recalls the
// device's machine presets, connects, switches the language and lets the administrator in.
// Nothing in the program opens it.
//
// Page 0 shows the administrator, page-1 and language buttons; page 1 the preset buttons
// 1..6 and the page-0 button. Presets 7..10 exist and stay hidden (the device has six).
// Connect, minimise and close are always shown. A press anywhere on the window drags it;
// Enter and Esc only take the focus. While it is open the view forwards its device-image
// and link-lost messages to it (g_pAddSetDlg).
#pragma once

#include "controls/buttons/CBitButton.h"
#include "res/CModalDialog.h"

#include <array>

class ISetupHost;

class CAddSet_Dlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 874;
    static constexpr int kPresetButtons = 10;
    static constexpr int kPresetsShown = 6;

    CAddSet_Dlg(ISetupHost& host, QWidget* pParent = nullptr);
    ~CAddSet_Dlg() override;

    // Runs the dialog; the program's pointer to it (g_pAddSetDlg) lives from its
    // initialisation until the run ends.
    int DoModal();

    int Page() const { return m_nPage; }
    // The highlighted preset button (0..9), -1 for none.
    int LitPreset() const { return m_nLitPreset; }
    int IsAdministrator() const { return m_bAdministrator; }

    void OnConnect();
    void OnMinimise();
    void OnClose();
    void OnPreset(int nPreset); // 1..10
    void OnAdministrator();
    void ShowPage(int nPage);
    void OnLanguage();

protected:
    BOOL OnInitDialog() override;
    void reject() override;
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeviceImage(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam);
    void ApplySkins();
    void LightPreset(int nIndex);
    CBitButton* Button(UINT nId);

    ISetupHost& m_host;
    CBitButton m_btnConnect;
    CBitButton m_btnMinimise;
    CBitButton m_btnClose;
    std::array<CBitButton, kPresetButtons> m_btnPreset;
    CBitButton m_btnAdministrator;
    CBitButton m_btnPage1;
    CBitButton m_btnPage0;
    CBitButton m_btnLanguage;
    int m_nPage = 0;
    int m_nLitPreset = -1;
    int m_bAdministrator = 0;
};
