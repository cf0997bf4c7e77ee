// The application object: runs the start-up, owns the document template and the main
// frame, keeps the link-group tables of the output strips, routes every message box of
// the program to CMessageBox, and releases the shared objects at exit.
//
// Start-up, in order (InitInstance): every layer's program state back to its start
// (ResetProgramState, so nothing read or set below is undone); command line and splash
// flag; socket start-up; the registration switches (RegServer/UnregServer end the program:
// there is nothing to register on this platform); the settings store under the application
// key and the device address overrides; the performance-counter frequency; the link tables;
// the nine fonts; the locale and the interface language; the dialog brush; the document
// template; the main frame with its icon; a new document (its child frame and the main
// view, whose output page loads the speaker-type menu in the interface language); the main
// frame shown with the child frame maximised.
//
// The program's end from outside (WatchQuitSignals, StopThreadsAtExit, both set up by main
// before the event loop runs): SIGTERM, SIGINT and SIGHUP end the event loop once the view
// has written to the device what it has not acknowledged (bounded), so that ExitInstance
// closes the document as at any end; an exit() from inside the event loop (the display's
// platform plugin ends the process so when its connection breaks) first stops every thread
// of the program and closes the device link, as the view's destruction does. It writes
// nothing more: exit has already destroyed the interface thread's thread-local objects (the
// text conversion's, which the pending writes' name check uses) and the statics made after
// main registered its handler.
//
// The display must already be set to 96 DPI (CDisplaySetup::FollowDesktopScale, or
// Force96Dpi for the tools, before the QApplication exists): the main program does that first.
#pragma once

#include "app/CMultiDocTemplate.h"
#include "model/image/IModelNotifier.h"
#include "pages/output/OutputLinkState.h"
#include "platform/WinTypes.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>

class CMainFrame;
class IHidBackend;
class INetProbe;
class ISettingsStore;
class QLocale;
class QSocketNotifier;

class CVXM350App
{
public:
    static constexpr int kLinkGroups = 12;

    using LinkState = OutputLinkMember;

    CVXM350App();
    ~CVXM350App();

    // What the start-up uses of its surroundings; tests and tools replace them.
    void SetCommandLine(const QStringList& args);        // the arguments after the program path
    void SetSettingsStore(ISettingsStore* pStore);       // null: the INI file in the config folder
    void SetLocaleProvider(std::function<int()> fnLcid); // null: the system's locale
    // null: hidapi with the udev device monitor; another backend (the simulator's fake one)
    // makes the device monitor use its enumeration fallback.
    void SetHidBackend(IHidBackend* pBackend);
    void SetNetProbe(INetProbe* pProbe); // null: the system's adapters and ping
    // The surroundings a window is drawn in by the screenshot tool and the checks over its
    // entries: the given settings with the interface language asked for, no command line,
    // and that language's program fonts.
    void PrepareWindowShot(ISettingsStore& settings, bool bChinese);

    // The device address from VXM350_DEVICE_ADDRESS (a dotted IPv4 address) and
    // VXM350_DEVICE_PORT (1..65535) replaces g_strDeviceIp / g_nDevicePort; any other value is
    // refused with one line on stderr and the default stays. Run by InitInstance.
    static void ApplyDeviceAddressOverrides();

    // Every layer's program state back to the start of the program: the model's
    // (ResetModelState: its state object, the image, the settings and selections), the data
    // objects', the comm layer's (ResetCommState), the drop lists', the input pages', the
    // tables' and the shell's (g_AppState), and Qt's own texts in English again. Only while
    // no worker or reachability thread runs and none of the windows the state points to
    // exists: before the first view, and in tests between runs of the program.
    static void ResetProgramState();

    bool InitInstance();
    int ExitInstance();

    // SIGTERM, SIGINT and SIGHUP end the event loop and every nested one (a dialog's), as
    // when the main frame closes, once the view has written what the device has not
    // acknowledged (CMainFrame::EndProgram), until StopWatchingQuitSignals (run by
    // ExitInstance).
    void WatchQuitSignals();
    void StopWatchingQuitSignals();
    // exit() called while the event loop runs: stops what the program runs before anything
    // static is destroyed: the upgrade dialog's probe, then, as the view's destruction
    // does, the worker, the USB claim, the reachability probe, the device monitor and the
    // link. False, and nothing done, off the interface thread.
    bool StopThreadsAtExit();

    // Shows a framework message box through CMessageBox: caption = the application's
    // name, value = the time-out or caption selector. Returns the box's answer.
    int DoMessageBox(const QString& strPrompt, UINT nType, int nValue);
    // The framework's About command (57664, sent by nothing): the about dialog.
    void OnAppAbout();

    // The registration switches: false (end the program) when the command line ends in
    // "-RegServer", "/UnregServer" or the like, in any letter case.
    bool InitATL();

    // The first link group whose m_bLinkGroupUsed entry is 0; 0 when all are in use.
    int FindFreeLinkGroup() const;
    // The link tables below, lent to the output strips.
    OutputLinkTables LinkTables();

    ISettingsStore& GetSettings();
    IHidBackend& GetHidBackend();
    INetProbe& GetNetProbe();
    // The device monitor may use udev (the product's own backend).
    bool IsProductHidBackend() const { return m_pHidBackend == nullptr || m_pOwnHid != nullptr; }
    CMainFrame* GetMainWnd() const;
    const QString& GetCommandLine() const { return m_strCmdLine; }
    const std::string& GetRegistryKey() const { return m_strRegistryKey; }
    int GetExitCode() const { return m_nExitCode; }

    enum class CmdSwitch { None, RegServer, UnregServer };
    static CmdSwitch FindRegistrationSwitch(const QString& strCmdLine);
    static int LcidFromLocale(const QLocale& locale);
    static bool AfxSocketInit();

    std::unique_ptr<CMultiDocTemplate> m_pDocTemplate;

    int m_bChannelEdited[kLinkGroups] = {};
    int m_bLinkGroupUsed[kLinkGroups] = {};
    int m_nLinkGroupCount[kLinkGroups] = {};
    int m_nLinkGroupMask[kLinkGroups] = {};
    LinkState m_LinkState[kLinkGroups] = {};
    int m_nLinkNumber[kLinkGroups] = {}; // per output: 0 in no group, g + 1 in group g
    bool m_bAtlStarted = false;

private:
    // A quit signal taken from the pipe: the program ends as WatchQuitSignals says.
    void OnQuitSignal();

    class CModelMessages : public IModelNotifier
    {
    public:
        void ShowModelMessage(const std::string& strText) override;
    };

    QStringList m_args;
    QString m_strCmdLine;
    std::string m_strRegistryKey;
    ISettingsStore* m_pSettings = nullptr;
    std::unique_ptr<ISettingsStore> m_pOwnSettings;
    IHidBackend* m_pHidBackend = nullptr;
    std::unique_ptr<IHidBackend> m_pOwnHid;
    INetProbe* m_pNetProbe = nullptr;
    std::unique_ptr<INetProbe> m_pOwnProbe;
    std::function<int()> m_fnLcid;
    QPointer<CMainFrame> m_pMainWnd;
    CModelMessages m_modelMessages;
    std::unique_ptr<QSocketNotifier> m_pQuitNotifier;
    int m_nExitCode = 0;
};

extern CVXM350App theApp;
