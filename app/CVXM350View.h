// The main view: the program's one window of content, inside the maximised child frame,
// which it fills (1278 x 728 pixels; its form, 853 x 400 dialog units of Arial 8, is
// 1280 x 600 at 96 DPI and places the controls the view will hold).
// It will own every page, strip and control of the interface and the device links; for
// now it holds the settings it reads at its initial update (the language and the
// firmware path), the hidden auxiliary windows, the background painting and the window
// drag.
//
// Settings (under "Software\RKV 20417 B-AV1.00_GB2312.exe", all strings):
//   "DspMcu": "Name" the firmware file, "Path" its folder, "Language" "Chinese"/"English".
// The saved language overrides the system locale; an empty one is written from it.
#pragma once

#include "app/CMsgBox.h"
#include "app/CViewBase.h"
#include "platform/qt/CMsgWnd.h"

#include <QPoint>
#include <QRect>
#include <QWidget>
#include <string>

class ISettingsStore;

class CVXM350View : public CMsgWnd<QWidget>, public CViewBase
{
    Q_OBJECT

public:
    static constexpr const char* kRegistryKey = "Software\\RKV 20417 B-AV1.00_GB2312.exe";
    static constexpr const char* kDspMcuSection = "Software\\RKV 20417 B-AV1.00_GB2312.exe\\DspMcu";
    // Buffer sizes of the values, terminator included: a longer value cannot be read.
    static constexpr std::size_t kNameBuffer = 300;
    static constexpr std::size_t kPathBuffer = 260;
    static constexpr std::size_t kLanguageBuffer = 10;

    explicit CVXM350View(QWidget* pParent = nullptr);
    ~CVXM350View() override;

    void OnInitialUpdate() override;
    void OnDestroy() override;
    QWidget* GetWidget() override { return this; }

    int LoadDspMcuSettings();
    int SaveDspMcuSettings();
    static bool IsFolderMissing(const std::string& strPath);

    void SetLanguage(bool bToggle);
    void ApplyLanguage();
    void UpdateWindowTitle();

    // The background bitmap for the interface language.
    UINT BackgroundBitmapId() const;

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnStartConnect(WPARAM wParam, LPARAM lParam);

    CMsgBox m_MsgBox;
    std::string m_szStartDir;
    std::string m_szFilePath[4]; // folders of the PC-file kinds 1-3 and of the firmware (kind 4)
    bool m_bLockPressed = false;
    bool m_bConnected = false;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    ISettingsStore& Settings() const;
    bool ReadValue(const char* pszValue, std::size_t nBuffer, std::string& strOut) const;

    QRect m_rcDrag;
    bool m_bDragging = false;
    QPoint m_ptDragStart;
};
