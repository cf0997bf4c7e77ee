// The progress window (template 104, "Data transmission"): a small top-most window with a
// blinking status text and a progress bar that tells the user that data is being
// transferred. It cannot be closed by the user (no close box; Enter, Escape and a close
// request of the user's do nothing) and hides itself once g_bTransferBusy has cleared.
// Shown, it never keeps the program running: the main window's close still ends it, and the
// close Qt gives every window on the way out goes through.
//
// One instance lives as long as the main view, which creates it hidden; g_pDisplayDlg
// points to it and g_pProgress to its bar, which the command engine moves from the worker
// thread through the bar's thread-safe SetPos (never by touching the widget).
//
// Two modes. Transfer: timer 8 (200 ms) blinks the text navy and red while the transfer
// runs, then shows "End of data transmission" and hides. Factory reset (the Wi-Fi module's
// defaults, system item 65): the window drives the bar over 0..110 itself, holding at 108
// while the command is unanswered; after the answer it shows 110, counts twelve more ticks
// unseen and hides with "Load factory default success" on the thirteenth.
//
// While shown it holds back the input of windows as a disabled window takes none, each
// control keeping its own look (CInputBlock; a control disabled on its own stays so). With
// bDisableOwner (the bulk transfers, a recall): the machine-preset dialog (transfer mode) or
// the advanced network dialog (factory-reset mode), each only while it exists. Without it
// (the device's read): the owner (the view) and every window open over it at that moment
// that a transfer could be started from (the machine-preset dialog, a file dialog, the
// lock's dialogs), so that nothing starts on a device before its read is loaded. The
// program's message boxes (they close themselves) and this window are never blocked, nor a
// window opened while the block lasts; an open popup menu closes as a block begins. Shown
// again for another transfer, the block moves to that one's windows; hiding lifts it,
// whatever became of them.
#pragma once

#include "app/AppGlobals.h"
#include "comm/IProgressCtrl.h"
#include "platform/WinTypes.h"
#include "platform/qt/CInputBlock.h"
#include "platform/qt/CMsgWnd.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class CFontStatic;
class CGradientProgressCtrl;
class QTimer;

class CDisplayDlg : public CMsgWnd<QDialog>
{
    Q_OBJECT

public:
    static constexpr UINT kTimerId = 8;
    static constexpr int kTimerMs = 200;
    static constexpr int kFactoryRange = 110;
    static constexpr COLORREF kNavy = RGB(0, 0, 128);
    static constexpr COLORREF kRed = RGB(255, 0, 0);

    // The owner is the view: the window centres on it and blocks it. The window itself is
    // top-level without a Qt parent, outside every window it blocks.
    explicit CDisplayDlg(QWidget* pOwner);
    ~CDisplayDlg() override;

    bool OnInitDialog();
    void ShowTransfer(BOOL bDisableOwner);
    // The status text and the caption of the mode in the interface language: when shown,
    // and again at a switch (a bulk transfer leaves the view usable, menu included).
    void ApplyLanguage();
    void SetFactoryResetMode();
    void HideTransfer();
    void OnTimer(UINT nId);
    // Stops the timer and hides the window for good (only the setup dialog, which nothing
    // opens, calls it).
    void DestroyTransferWindow();

    // The bar as the communication code sees it (g_pProgress).
    IProgressCtrl& Progress() { return m_progressAdapter; }
    CGradientProgressCtrl* ProgressBar() const { return m_Progress; }
    CFontStatic* StatusText() const { return m_staticText; }
    bool IsTimerRunning() const;
    BOOL IsFactoryResetMode() const { return m_bFactoryReset; }
    // The widget takes no input for the transfer shown (it is, or lies in, a blocked window).
    bool Blocks(const QWidget& widget) const { return m_inputBlock.IsBlocked(&widget); }

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void reject() override {}

private:
    class CProgressAdapter : public IProgressCtrl
    {
    public:
        explicit CProgressAdapter(CDisplayDlg& dialog) : m_dialog(dialog) {}
        void SetPos(int nPos) override;
        int GetPos() const override;
        void GetRange(int& nLower, int& nUpper) const override;

    private:
        CDisplayDlg& m_dialog;
    };

    // The windows ShowTransfer blocks for the flag and the mode.
    QList<QWidget*> BlockedWindows(BOOL bDisableOwner) const;
    void SetStatus(const QString& strText);

    QPointer<QWidget> m_pOwner;
    CGradientProgressCtrl* m_Progress = nullptr;
    CFontStatic* m_staticText = nullptr;
    QTimer* m_pTimer = nullptr;
    CProgressAdapter m_progressAdapter{*this};
    QString m_strTransferCn;
    QString m_strTransferEn;
    BOOL m_bBlink = FALSE;
    BOOL m_bDisableOwner = FALSE;
    BOOL m_bFactoryReset = FALSE;
    int m_nFactoryPos = 0;
    CInputBlock m_inputBlock;
};
