/*
 * Starts and ends the program. InitInstance resets program state, installs the message-box handler
 * and the model notifier, reads the splash flag, ignores SIGPIPE, and stops on a registration
 * switch. It then opens settings, takes the device address from the environment, clears the
 * link-group tables, picks the interface language from the locale, and opens the main frame with
 * its document. ExitInstance tears these down: documents, frame, template, program objects,
 * notifier, handler and the quit-signal watch. Settings, the HID backend and the network probe are
 * either injected through setters or created here on first use and owned. Quit signals arrive
 * through a socket notifier and end the program through the main frame.
 */
#include "app/CVXM350App.h"

#include "app/AppGlobals.h"
#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CMessageBox.h"
#include "app/CSplashWnd.h"
#include "app/CUpData_Thread.h"
#include "app/CVXM350View.h"
#include "app/CViewSettings.h"
#include "comm/CHidApiBackend.h"
#include "comm/CSystemNetProbe.h"
#include "comm/CommGlobals.h"
#include "controls/lists/CComBoxBtn.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ProgramTexts.h"
#include "pages/input/CInputNoiseDlg.h"
#include "platform/CIniSettingsStore.h"
#include "platform/CLoopbackGuard.h"
#include "platform/CQuitSignals.h"
#include "platform/CTiming.h"
#include "res/AfxMessageBox.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "tables/CProgramDlg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QIcon>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QThread>
#include <csignal>
#include <cstdio>
#include <cstdlib>

// The one application object, living for the whole process.
CVXM350App theApp;

// The framework's diagnostic traces, for a developer's eyes only: off unless switched on
// (QT_LOGGING_RULES="vxm350.app.debug=true"), as a trace goes to an attached debugger and
// nowhere else.
Q_LOGGING_CATEGORY(lcAppTrace, "vxm350.app", QtInfoMsg)

namespace {

// The framework's command-line scan: only the splash flag is of interest, and it is off
// when the program is started as an embedded or automation server.
struct CCommandLineInfo
{
    // Stays true unless an Embedding or Automation switch appears.
    bool m_bShowSplash = true;

    void ParseCommandLine(const QStringList& args)
    {
        for (const QString& arg : args) {
            // Only arguments that start with '-' or '/' and have at least one more character are
            // looked at. The comparison ignores case, so "/embedding" and "-AUTOMATION" both turn
            // the splash off.
            if (arg.size() < 2 || (arg[0] != u'-' && arg[0] != u'/'))
                continue;
            const QString strFlag = arg.mid(1);
            if (strFlag.compare(QStringLiteral("Embedding"), Qt::CaseInsensitive) == 0 ||
                strFlag.compare(QStringLiteral("Automation"), Qt::CaseInsensitive) == 0)
                m_bShowSplash = false;
        }
    }
};

} // namespace

CVXM350App::CVXM350App() = default;
CVXM350App::~CVXM350App() = default;

void CVXM350App::SetCommandLine(const QStringList& args)
{
    m_args = args;
    // FindRegistrationSwitch scans this space-joined line.
    m_strCmdLine = args.join(u' ');
}

void CVXM350App::SetSettingsStore(ISettingsStore* pStore)
{
    m_pSettings = pStore;
}

void CVXM350App::PrepareWindowShot(ISettingsStore& settings, bool bChinese)
{
    // For a window shot, the language is set by hand: it is written to the store, put into
    // g_bChineseUi and applied to Qt's texts, and the fonts are built. InitInstance is not called
    // here.
    settings.WriteString(CViewSettings::kDspMcuSection, "Language",
                         bChinese ? "Chinese" : "English");
    SetSettingsStore(&settings);
    // An empty command line, so no switch from the real one applies.
    SetCommandLine({});
    g_bChineseUi = bChinese ? 1 : 0;
    CUiLanguage::ApplyToQt();
    CreateProgramFonts();
}

void CVXM350App::SetLocaleProvider(std::function<int()> fnLcid)
{
    m_fnLcid = std::move(fnLcid);
}

void CVXM350App::SetHidBackend(IHidBackend* pBackend)
{
    // An injected backend replaces any owned one and frees it; the caller keeps owning pBackend.
    m_pHidBackend = pBackend;
    m_pOwnHid.reset();
}

void CVXM350App::SetNetProbe(INetProbe* pProbe)
{
    m_pNetProbe = pProbe;
    m_pOwnProbe.reset();
}

IHidBackend& CVXM350App::GetHidBackend()
{
    // When none was injected, a backend is created on first use, and later calls return that same
    // one.
    if (m_pHidBackend == nullptr) {
        m_pOwnHid = std::make_unique<CHidApiBackend>();
        m_pHidBackend = m_pOwnHid.get();
    }
    return *m_pHidBackend;
}

INetProbe& CVXM350App::GetNetProbe()
{
    // Same lazy rule as the HID backend: the injected probe if any, otherwise one created once and
    // owned here.
    if (m_pNetProbe == nullptr) {
        m_pOwnProbe = std::make_unique<CSystemNetProbe>();
        m_pNetProbe = m_pOwnProbe.get();
    }
    return *m_pNetProbe;
}

void CVXM350App::ApplyDeviceAddressOverrides()
{
    if (const char* pszAddress = std::getenv("VXM350_DEVICE_ADDRESS")) {
        std::uint32_t nAddress = 0;
        // Only a dotted IPv4 address is taken, and the port stays as it was; a bad value is
        // reported on stderr and ignored.
        if (CLoopbackGuard::ParseIPv4(pszAddress, nAddress))
            SetDeviceAddress(pszAddress, GetDeviceAddress().nPort);
        else
            std::fprintf(stderr, "VXM350_DEVICE_ADDRESS: \"%s\" is not a dotted IPv4 address\n",
                         pszAddress);
    }
    if (const char* pszPort = std::getenv("VXM350_DEVICE_PORT")) {
        const std::string strPort = pszPort;
        // The value must be one to five digits and nothing else, then 1..65535. For example,
        // "8080" is taken, while "0", "70000", "+80" and " 80" are refused.
        const bool bDigits = !strPort.empty() && strPort.size() <= 5 &&
                             strPort.find_first_not_of("0123456789") == std::string::npos;
        const long nPort = bDigits ? std::strtol(strPort.c_str(), nullptr, 10) : 0;
        if (nPort >= 1 && nPort <= 65535)
            SetDeviceAddress(GetDeviceAddress().strIp, static_cast<int>(nPort));
        else
            std::fprintf(stderr, "VXM350_DEVICE_PORT: \"%s\" is not a port number 1..65535\n",
                         pszPort);
    }
}

void CVXM350App::ResetProgramState()
{
    ResetModelState();
    g_DataState.Reset();
    ResetCommState();
    g_DropListState.Reset();
    g_InputPageState.Reset();
    g_OutputLinkState.Reset();
    g_TablesState.Reset();
    g_AppState.Reset();
    // Qt's own texts in the language the reset chose.
    CUiLanguage::ApplyToQt();
}

CMainFrame* CVXM350App::GetMainWnd() const
{
    return m_pMainWnd.data();
}

ISettingsStore& CVXM350App::GetSettings()
{
    // An injected store wins. Otherwise an INI store at the default path is created once and kept,
    // and it is used again if the injected store is later cleared.
    if (m_pSettings == nullptr) {
        if (!m_pOwnSettings)
            m_pOwnSettings = std::make_unique<CIniSettingsStore>(CIniSettingsStore::DefaultPath());
        m_pSettings = m_pOwnSettings.get();
    }
    return *m_pSettings;
}

bool CVXM350App::AfxSocketInit()
{
    // A write to a socket whose peer has gone must report an error, not end the process.
    return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
}

CVXM350App::CmdSwitch CVXM350App::FindRegistrationSwitch(const QString& strCmdLine)
{
    // After each '-' or '/', the whole rest of the line is compared with the switch.
    for (qsizetype nPos = 0; nPos < strCmdLine.size(); ++nPos) {
        if (strCmdLine[nPos] != u'-' && strCmdLine[nPos] != u'/')
            continue;
        // The whole rest of the line must equal the switch. For "app -x /regserver", the rest
        // after '/' is "regserver" and gives RegServer; "/RegServer x" matches nothing.
        const QString strRest = strCmdLine.mid(nPos + 1);
        if (strRest.compare(QStringLiteral("UnregServer"), Qt::CaseInsensitive) == 0)
            return CmdSwitch::UnregServer;
        if (strRest.compare(QStringLiteral("RegServer"), Qt::CaseInsensitive) == 0)
            return CmdSwitch::RegServer;
    }
    return CmdSwitch::None;
}

bool CVXM350App::InitATL()
{
    m_bAtlStarted = true;
    // A registration switch makes InitInstance return false with exit code 0.
    if (FindRegistrationSwitch(m_strCmdLine) != CmdSwitch::None) {
        // Nothing to register or unregister here; the switch ends the program.
        m_bAtlStarted = false;
        return false;
    }
    return true;
}

int CVXM350App::LcidFromLocale(const QLocale& locale)
{
    struct Row
    {
        QLocale::Language language;
        QLocale::Territory territory; // AnyTerritory: every other territory of the language
        int nLcid;
    };
    // Rows are tried in order and the first match wins, so each territory row must come before its
    // language's AnyTerritory row; for example, Chinese in Taiwan meets its own row before the
    // catch-all.
    static const Row kRows[] = {
        {QLocale::Chinese, QLocale::China, 0x0804},
        {QLocale::Chinese, QLocale::Taiwan, 0x0404},
        {QLocale::Chinese, QLocale::HongKong, 0x0C04},
        {QLocale::Chinese, QLocale::Singapore, 0x1004},
        {QLocale::Chinese, QLocale::Macao, 0x1404},
        {QLocale::Chinese, QLocale::AnyTerritory, 0x0804},
        {QLocale::English, QLocale::UnitedKingdom, 0x0809},
        {QLocale::English, QLocale::AnyTerritory, 0x0409},
        {QLocale::German, QLocale::AnyTerritory, 0x0407},
        {QLocale::French, QLocale::AnyTerritory, 0x040C},
        {QLocale::Spanish, QLocale::AnyTerritory, 0x0C0A},
        {QLocale::Italian, QLocale::AnyTerritory, 0x0410},
        {QLocale::Japanese, QLocale::AnyTerritory, 0x0411},
        {QLocale::Korean, QLocale::AnyTerritory, 0x0412},
        {QLocale::Russian, QLocale::AnyTerritory, 0x0419},
        {QLocale::Portuguese, QLocale::Brazil, 0x0416},
        {QLocale::Portuguese, QLocale::AnyTerritory, 0x0816},
    };
    for (const Row& row : kRows) {
        if (row.language == locale.language() &&
            (row.territory == QLocale::AnyTerritory || row.territory == locale.territory()))
            return row.nLcid;
    }
    return 0x0409; // the C locale and languages without a row count as US English
}

int CVXM350App::FindFreeLinkGroup() const
{
    // Returns the first group whose used flag is 0; the result is 0 both when group 0 is free and
    // when every group is used.
    for (int nGroup = 0; nGroup < kLinkGroups; ++nGroup) {
        if (m_bLinkGroupUsed[nGroup] == 0)
            return nGroup;
    }
    return 0;
}

OutputLinkTables CVXM350App::LinkTables()
{
    return {m_bLinkGroupUsed, m_nLinkGroupCount, m_nLinkGroupMask, m_LinkState, m_nLinkNumber};
}

bool CVXM350App::InitInstance()
{
    m_nExitCode = 0;
    // Program state is reset before anything below reads it.
    ResetProgramState();
    // Every box raised through the handler goes through DoMessageBox, parented to the main window
    // once it exists.
    SetMessageBoxHandler([this](const QString& strText, UINT nType, int nValue) {
        return DoMessageBox(strText, nType, nValue);
    });
    SetModelNotifier(&m_modelMessages);

    CCommandLineInfo cmdInfo;
    cmdInfo.ParseCommandLine(m_args);
    CSplashWnd::EnableSplashScreen(cmdInfo.m_bShowSplash);

    // If SIGPIPE cannot be ignored, the start fails with exit code 1 after a message.
    if (!AfxSocketInit()) {
        AfxMessageBox(IDS_SOCKET_INIT_FAILED, MB_OK, -4);
        m_nExitCode = 1;
        return false;
    }
    if (!InitATL())
        return false;

    m_strRegistryKey = "Local AppWizard-Generated Applications";
    // Opens the settings now, creating the default store when none was injected.
    GetSettings();
    ApplyDeviceAddressOverrides();
    g_liPerfFreq = CTiming::PerfFrequency();

    // Every link group starts unused, with zero count, mask and number and a default link state.
    for (int i = 0; i < kLinkGroups; ++i) {
        m_bChannelEdited[i] = 0;
        m_bLinkGroupUsed[i] = 0;
        m_nLinkGroupCount[i] = 0;
        m_nLinkGroupMask[i] = 0;
        m_LinkState[i] = {};
        m_nLinkNumber[i] = 0;
    }
    CreateProgramFonts();

    // An injected locale provider wins over the system locale; only LCID_CHINESE_PRC selects the
    // Chinese interface.
    g_nLcid = m_fnLcid ? m_fnLcid() : LcidFromLocale(QLocale::system());
    g_bChineseUi = g_nLcid == LCID_CHINESE_PRC ? 1 : 0;
    CreateDialogBackBrush();
    // The speaker-type menu is loaded once, in the interface language, when the output
    // page takes the language (the view's initial update).

    m_pDocTemplate = std::make_unique<CMultiDocTemplate>(IDR_VXM350TYPE);

    auto* pMainFrame = new CMainFrame;
    // A frame that fails to load is deleted, and the start fails with exit code 1.
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME)) {
        delete pMainFrame;
        m_nExitCode = 1;
        return false;
    }
    m_pMainWnd = pMainFrame;
    QIcon icon;
    // Both pixmaps go into one icon, and Qt picks the size each place needs.
    for (UINT nIcon : {IDI_SMALL_ICON, IDR_MAINFRAME})
        icon.addPixmap(CSkinCatalogue::Pixmap(nIcon, SkinType::Icon));
    pMainFrame->setWindowIcon(icon);

    m_pDocTemplate->OpenDocumentFile(pMainFrame);

    pMainFrame->show();
    // The active child frame, if there is one, is maximised once the main frame shows.
    if (CChildFrame* pChild = pMainFrame->MDIGetActive())
        pChild->ShowMaximized();
    return true;
}

void CVXM350App::OnAppAbout()
{
    CAboutDlg dialog;
    dialog.DoModal();
}

int CVXM350App::ExitInstance()
{
    m_bAtlStarted = false;
    // Documents close before the frame is deleted, and the frame goes before the template and the
    // program objects.
    if (m_pDocTemplate)
        m_pDocTemplate->CloseAllDocuments();
    // Through the QPointer, a frame that was already destroyed reads as null, and deleting null
    // does nothing.
    delete m_pMainWnd.data();
    m_pMainWnd = nullptr;
    m_pDocTemplate.reset();
    DestroyProgramObjects();
    SetModelNotifier(nullptr);
    SetMessageBoxHandler({});
    StopWatchingQuitSignals();
    return m_nExitCode;
}

void CVXM350App::WatchQuitSignals()
{
    // Installed at most once; if Install fails with a negative descriptor, quit signals stay
    // unwatched.
    if (m_pQuitNotifier)
        return;
    const int nFd = CQuitSignals::Install();
    if (nFd < 0)
        return;
    m_pQuitNotifier = std::make_unique<QSocketNotifier>(nFd, QSocketNotifier::Read);
    // The notifier fires on the interface thread when the descriptor becomes readable, and only a
    // nonzero Take leads to OnQuitSignal.
    QObject::connect(m_pQuitNotifier.get(), &QSocketNotifier::activated, [this] {
        if (CQuitSignals::Take() != 0)
            OnQuitSignal();
    });
}

void CVXM350App::OnQuitSignal()
{
    // QCoreApplication::exit, not quit: a window may refuse to close (the upgrade dialog asks
    // first), and the signal's sender does not wait for an answer. What the user changed
    // goes to the device before (the view's flush, bounded).
    const auto fnExit = [] { QCoreApplication::exit(0); };
    // Without a main frame, the event loop exits at once.
    if (CMainFrame* pFrame = GetMainWnd())
        pFrame->EndProgram(fnExit);
    else
        fnExit();
}

void CVXM350App::StopWatchingQuitSignals()
{
    if (!m_pQuitNotifier)
        return;
    // The notifier is destroyed before Uninstall, so it never watches a released descriptor.
    m_pQuitNotifier.reset();
    CQuitSignals::Uninstall();
}

bool CVXM350App::StopThreadsAtExit()
{
    const QCoreApplication* pApp = QCoreApplication::instance();
    // Runs only on the application object's thread; anywhere else it does nothing and returns
    // false.
    if (pApp == nullptr || QThread::currentThread() != pApp->thread())
        return false;
    // The probe first: it opens links through the session.
    CUpData_Thread::QuitAll();
    // The view's OnDestroy runs after the probe threads, and only when a view exists.
    if (g_pView != nullptr)
        g_pView->OnDestroy();
    return true;
}

int CVXM350App::DoMessageBox(const QString& strPrompt, UINT nType, int nValue)
{
    // A box with no icon type is still shown; only a debug trace notes the missing icon.
    if ((nType & MB_ICONMASK) == 0)
        qCDebug(lcAppTrace, "Warning: no icon specified for message box.");
    CMessageBox box(strPrompt, nType, CStringTable::Text(IDS_APP_TITLE), nValue, m_pMainWnd);
    box.DoModal();
    return box.GetResult();
}

void CVXM350App::CModelMessages::ShowModelMessage(const std::string& strText)
{
    // Any thread: the box is raised later on the interface thread.
    const QString strMessage = QString::fromStdString(strText);
    // With no application object the message is dropped. Otherwise the text is captured by value,
    // and the box appears when the event loop reaches it.
    if (QCoreApplication* pApp = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            pApp, [strMessage] { AfxMessageBox(strMessage, MB_OK, 0); }, Qt::QueuedConnection);
}
