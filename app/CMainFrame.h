// The main frame: the program's one top-level window, 1282 x 732 pixels, without
// caption, border, menu, status bar or tool bar. Its outer 2 pixels are cut off by a
// mask (the edge of the client area, which the frame never shows). It is created at
// (0, 0), centred on the desktop, and moved back to (0, 0) when the display changes.
//
// Commands (WM_COMMAND, wParam = id): 8000 and 8001 open the main view in mode 1 or 2
// (English), 32774 the start page; each first closes the open document.
//
// Closing (the window manager's close button or Alt+F4, the view's exit button): the frame
// closes once the active view has finished what it owes (the main view writes to the device
// what it has not acknowledged, CViewBase::EndAfterFlush); until then the close waits and the
// window stays as it is. A quit signal ends the program the same way (EndProgram).
#pragma once

#include "app/CChildFrame.h"
#include "platform/qt/CMsgWnd.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class CMainFrame : public CMsgWnd<QMainWindow>
{
    Q_OBJECT

public:
    static constexpr int kWidth = 1282;
    static constexpr int kHeight = 732;
    static constexpr int kEdge = 2;

    // Win32 WM_SIZE kinds as the size handler sees them.
    static constexpr int SIZE_RESTORED = 0;
    static constexpr int SIZE_MINIMIZED = 1;
    static constexpr int SIZE_MAXIMIZED = 2;

    CMainFrame();
    ~CMainFrame() override;

    // Creates the frame (resource 128): fixed size, frameless, centred. False on failure.
    bool LoadFrame(unsigned nIdResource);

    QWidget* GetClientArea() const { return m_pClientArea; }
    CChildFrame* MDIGetActive() const { return m_pActiveFrame; }
    void SetActiveFrame(CChildFrame* pFrame) { m_pActiveFrame = pFrame; }

    // The rectangle of a maximised child frame in the client area.
    static QRect ChildClientRect();
    // Top-left corner of a window of this size centred in the area and kept inside it.
    static QPoint CenterInArea(const QSize& size, const QRect& area);

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;

    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    void OnSize(int nType, int cx, int cy);
    LRESULT OnDisplayChange(WPARAM wParam = 0, LPARAM lParam = 0);
    void OnOpenMainViewMode1();
    void OnOpenMainViewMode2();
    void OnOpenStartPage();
    void OnFileClose();

    // The program is to end: the active view finishes first, then fnEnd runs (at once
    // without a view).
    void EndProgram(std::function<void()> fnEnd);

protected:
    void closeEvent(QCloseEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

private:
    void OnCreate();
    void OpenContent(unsigned nCommand);
    void WatchScreen(class QScreen* pScreen);
    CViewBase* ActiveView() const;

    QWidget* m_pClientArea = nullptr;
    QPointer<CChildFrame> m_pActiveFrame;
};
