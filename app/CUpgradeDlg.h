// The firmware-upgrade dialog (template 270, menu 727): the ".bin" file in the path edit,
// "Browse file", "Update" (check the file, choose the link, load the file, open the link or
// probe for it), the red status line, the bar with its percentage, and "Quit". Only that
// part shows: the dialog cuts itself to a 397 x 160 pixel client, below which lie the two
// group boxes, their labels, the three radio buttons and the COM list (filled, without
// handlers).
//
// Update looks at the file before anything else: a refused one (missing, a folder,
// unreadable, empty, too large, not a firmware file) is reported with its reason and leaves
// the link as it was. Every start clears the status line and the bar first, so neither keeps
// what an earlier upgrade left. Quit during an upgrade asks first; when the upgrade ends
// while the question is open, the question closes by itself and the dialog stays, showing
// the ending; an upgrade that ended just as YES was pressed is not aborted (its ending has
// been reported, and a link opened since is not the upgrade's).
//
// While the dialog is open, g_pUpgradeStatus is its status line and g_pUpgradeProgress its
// bar: the worker writes them from its thread (the status is posted to the dialog; the bar
// stores its position and repaints on the interface thread). The probe thread
// (CUpData_Thread) lives from the initialisation to every close of the dialog (Quit, the
// caption's close box, destruction): closing ends and joins it, and a link it opened that
// the dialog did not take over is closed again.
//
// Keys: Enter and Escape move the focus to the dialog and do nothing else; the close box
// acts as Quit.
#pragma once

#include "app/IUpgradeHost.h"
#include "comm/IProgressCtrl.h"
#include "comm/IStatusText.h"
#include "controls/buttons/CButtonRadio.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CSxGroupBox.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CMenu.h"
#include "res/CModalDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <string>

class CUpData_Thread;
class QMenu;

class CUpgradeDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 270;
    static constexpr int kClientWidth = 397;
    static constexpr int kClientHeight = 160;
    static constexpr double kProbeElapseMs = 500;
    static constexpr UINT kUsbMenuFirst = 6600;
    static constexpr int kUsbMenuMax = 101; // ids 6600..6700
    static constexpr COLORREF kStatusColor = RGB(255, 0, 0);
    // How often the open quit question looks whether the upgrade has ended.
    static constexpr double kQuestionWatchMs = 100;

    explicit CUpgradeDlg(IUpgradeHost& host, QWidget* pParent = nullptr);
    ~CUpgradeDlg() override;

    // Buttons and popup commands.
    void OnUpdate();
    void OnBrowse();
    void OnUsbDeviceMenu(UINT nId);
    void OnMenuUsb();
    void OnMenuNetwork();
    void OnCancelUpdate();
    // Starting on the chosen link: the file loaded, the link opened or probed for.
    void StartUsbUpdate(const std::string& strPath);
    void StartNetworkUpdate();
    void FillComPortList();

    LRESULT OnUpgradeProbeResult(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpgradeStatus(WPARAM wParam, LPARAM lParam);
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    // The status line and the bar as the communication code sees them.
    IStatusText& Status() { return m_statusAdapter; }
    IProgressCtrl& Progress() { return m_progressAdapter; }

    // Tests and the screenshot tool.
    QString StatusText() const { return m_stStatus.text(); }
    void SetStatusText(const QString& strText);
    CGradientProgressCtrl& ProgressBar() { return m_Progress; }
    CUpData_Thread* ProbeThread() const { return m_pProbeThread.get(); }
    const std::string& ComPort() const { return m_strComPort; }

protected:
    BOOL OnInitDialog() override;
    void closeEvent(QCloseEvent* pEvent) override;
    void reject() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    class CStatusAdapter : public IStatusText
    {
    public:
        explicit CStatusAdapter(CUpgradeDlg& dialog) : m_dialog(dialog) {}
        void ShowUpgradeStatus(UpgradeStatus eStatus) override;

    private:
        CUpgradeDlg& m_dialog;
    };
    class CProgressAdapter : public IProgressCtrl
    {
    public:
        explicit CProgressAdapter(CUpgradeDlg& dialog) : m_dialog(dialog) {}
        void SetPos(int nPos) override;
        int GetPos() const override;
        void GetRange(int& nLower, int& nUpper) const override;

    private:
        CUpgradeDlg& m_dialog;
    };

    // Enter and Escape: the focus to the dialog, nothing else.
    bool PreTranslateMessage(QEvent* pEvent);
    void RunCommand(UINT nId);
    UINT TrackBelowUpdate(QMenu& menu);
    // The path edit into g_strFirmwarePath, loaded; a refused file has been reported.
    bool LoadChosenFile();
    // The status line empty, the bar at 0.
    void ClearStatus();
    // The quit question during an upgrade: true for YES.
    bool AskToQuit();
    void StartProgress();
    // Ends the probe thread; a link it opened that no result handed over is closed again.
    void EndProbe();
    void CloseDialog(int nResult);

    IUpgradeHost& m_host;

    QComboBox m_cbComPort; // 1898
    QPushButton m_btnCancel;
    CSxGroupBox m_gbFile;          // 1889
    CSxGroupBox m_gbLink;          // 1890
    CTransparentStatic m_stLink;   // 1887
    CTransparentStatic m_stStatus; // 1886
    CGradientProgressCtrl m_Progress;
    CTransparentStatic m_stFile; // 1878
    QLineEdit m_editPath;
    QPushButton m_btnUpdate;
    QPushButton m_btnBrowse;
    CButtonRadio m_rdUsb;  // 1798
    CButtonRadio m_rdWifi; // 1880
    CButtonRadio m_rdCom;  // 1888
    std::string m_strComPort;
    CMenu m_menuLink; // 114
    std::unique_ptr<CUpData_Thread> m_pProbeThread;
    CStatusAdapter m_statusAdapter{*this};
    CProgressAdapter m_progressAdapter{*this};
    bool m_bClosing = false;
    bool m_bOpenTaken = false; // a probe's opened link was handed to the upgrade
};
