#include "app/CVXM350View.h"

#include "app/AppGlobals.h"
#include "app/CEncryption.h"
#include "app/CLockDataDlg.h"
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350Doc.h"
#include "app/ViewForm.h"
#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/output/COutputDlg.h"
#include "platform/ISettingsStore.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CProgramMessageEvent.h"
#include "res/CSkinCatalogue.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"
#include "tables/BasePath.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <utility>

namespace {

// Drops the program messages queued for an object and its children.
void DropProgramMessages(QObject* pObject)
{
    const QEvent::Type eType = CProgramMessageEvent::EventType();
    QCoreApplication::removePostedEvents(pObject, eType);
    for (QObject* pChild : pObject->findChildren<QObject*>())
        QCoreApplication::removePostedEvents(pChild, eType);
}

} // namespace

CVXM350View::CVXM350View(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("VXM350View"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildViewForm(*this);
}

CVXM350View::~CVXM350View()
{
    OnDestroy();
}

void CVXM350View::OnDestroy()
{
    if (g_pView != this)
        return;
    // The worker, the USB claim and the reachability probe stop with the view, unless the
    // program's end has stopped them. An end still writing is over: the view goes.
    m_end.Abandon();
    m_bDestroyed = true;
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    DropPostedMessages();
    CloseSession();
}

// The window lingers until its deferred deletion, and the document may go first: what the
// worker, the probe or the pages posted before now is dropped, and the hold timer ends.
// Later messages and commands are refused (OnProgramMessage, OnCmdMsg).
void CVXM350View::DropPostedMessages()
{
    if (m_pInputs)
        m_pInputs->OnHoldTimer();
    DropProgramMessages(this);
    if (!m_pConnection)
        return;
    // The windows the roles own without parenting them.
    QObject* owned[] = {m_pInputs->InputPage(), m_pOutputs->DelayWindow(),
                        m_pConnection->TransferWindow()};
    for (QObject* pOwned : owned) {
        if (pOwned != nullptr)
            DropProgramMessages(pOwned);
    }
}

// No thread of the session outlives the view, and no model is in step with a device.
void CVXM350View::CloseSession()
{
    if (m_pConnection)
        m_pConnection->CloseSession();
    g_nLinkType = LINK_NONE;
    g_bDeviceSynced = 0;
    g_pView = nullptr;
    g_pLockDataDlg = nullptr; // a child of this view, destroyed with it
}

void CVXM350View::AttachDocumentData()
{
    CVXM350Doc* pDocument = GetDocument();
    m_pKTVData = pDocument != nullptr ? &pDocument->m_KTVData : nullptr;
}

void CVXM350View::OnInitialUpdate()
{
    g_pView = this;
    AttachDocumentData();
    if (m_pKTVData != nullptr)
        m_pKTVData->SetViewTarget(ViewTarget());
    CreateRoles();
    SetStartPaths();
    const bool bFirstStart = ReadLanguageSetting();
    // The first window's pictures are drawn on a thread of their own meanwhile.
    PrepareFirstPictures(g_bChineseUi != 0, g_nCurPage, BackgroundBitmapId());
    CreatePanels();
    ShowFirstState();
    LoadStartSettings(bFirstStart);
    StartWatching();
}

// The connection role makes the session and the operations the other roles use.
void CVXM350View::CreateRoles()
{
    m_pConnection = std::make_unique<CConnectionRole>(*this, m_pKTVData);
    CDeviceOperations& operations = m_pConnection->Operations();
    m_pOutputs = std::make_unique<COutputRole>(*this, m_pKTVData, operations);
    m_pInputs = std::make_unique<CInputRole>(*this, m_pKTVData, operations);
    m_pPresets = std::make_unique<CPresetsRole>(*this, m_pKTVData, operations);
    m_pFiles = std::make_unique<CViewFileHost>(*this, m_settings, operations);
}

void CVXM350View::SetStartPaths()
{
    const std::string strStartDir = QDir::currentPath().toStdString();
    g_szBasePath = strStartDir;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = i;
    g_szHelpPathCn = strStartDir + "/CH_Help.chm";
    g_szHelpPathEn = strStartDir + "/EN_Help.chm";
    m_settings.FilePath(4) = CViewSettings::MyDocuments();
}

void CVXM350View::ShowFirstState()
{
    SetLanguage(false);
    HighlightPresetButton(0, 0);
    SelectPage(g_nCurPage, FALSE);
    SelectInputSource(g_byInputChannel, 0);
    RegisterHidNotification();
    UpdateWindowTitle();
    g_pLockDataDlg = new CLockDataDlg(this);
    m_MsgBox.Create(this);
}

// One operation of the settings store, and only the settings work in it, so that the file
// is not held while the window is built: a first start writes every value it lacks in one
// save of the file, not one save per value.
void CVXM350View::LoadStartSettings(bool bFirstStart)
{
    theApp.GetSettings().Exclusive([this, bFirstStart] {
        if (bFirstStart)
            SaveDspMcuSettings();
        LoadDspMcuSettings();
        CreateUsbRegistryKey();
        SaveFilePath(0);
        LoadLineSet();
    });
}

// The screen's changes, the window drag and the keys of the whole program are watched, and
// the automatic connect is posted.
void CVXM350View::StartWatching()
{
    if (QScreen* pScreen = QGuiApplication::primaryScreen())
        connect(pScreen, &QScreen::availableGeometryChanged, this, &CVXM350View::OnSettingChange);
    m_drag.SetArea(rect());
    qApp->installEventFilter(this);
    PostMessage(WM_AUTO_CONNECT, 0, 0);
}

// The saved language overrides the locale; a first start (true) saves the locale's.
bool CVXM350View::ReadLanguageSetting()
{
    if (m_settings.HasDspMcuSection())
        m_settings.ReadDspMcuSettings();
    const bool bFirstStart = g_strLanguage.empty();
    if (bFirstStart)
        g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    else
        g_bChineseUi = g_strLanguage == "Chinese" ? 1 : 0;
    return bFirstStart;
}

int CVXM350View::SaveLineSet()
{
    m_settings.SaveLineSet();
    if (m_pOutputs)
        m_pOutputs->Page().RedrawGraph();
    return 1;
}

void CVXM350View::RegisterHidNotification()
{
    Session().Usb().RegisterHidNotification(*ViewTarget(), theApp.IsProductHidBackend());
}

// --- keys

// The keys and the focus of every window of the program: the view's own handling of Enter,
// Esc and Tab first, then the key reach (CKeyReach) drops a key for a control that does not
// show and moves a focus off one.
bool CVXM350View::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched->isWidgetType()) {
        if (pEvent->type() == QEvent::KeyPress)
            PreTranslateMessage(pWatched, pEvent);
        if (m_keyReach.Drops(*static_cast<QWidget*>(pWatched), *pEvent))
            return true;
    }
    return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
}

bool CVXM350View::PreTranslateMessage(QObject* pTarget, QEvent* pEvent)
{
    auto* pWidget = qobject_cast<QWidget*>(pTarget);
    if (pWidget == nullptr || (pWidget != this && !isAncestorOf(pWidget)))
        return false;
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape)
        setFocus();
    else if (nKey == Qt::Key_Tab)
        StartPageKeyWalk();
    return false;
}

// The output page's walk through its edits starts only while the page shows.
void CVXM350View::StartPageKeyWalk()
{
    if (g_nCurPage == 1 && m_pOutputs && CKeyReach::IsReachable(m_pOutputs->Page()))
        m_pOutputs->Page().StartKeyNavigation();
}

void CVXM350View::keyPressEvent(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape) {
        setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    CMsgWnd<QWidget>::keyPressEvent(pEvent);
}

// Tab anywhere in the view (the page's edits and the strips keep their own Tab): on the
// output page, while it shows, the walk through its edits starts; Qt's own focus chain
// never runs.
bool CVXM350View::focusNextPrevChild(bool)
{
    StartPageKeyWalk();
    return true;
}

// --- title, painting, drag

void CVXM350View::UpdateWindowTitle()
{
    if (g_nAppMode != 1 && g_nAppMode != 2)
        return;
    if (QWidget* pMain = theApp.GetMainWnd())
        pMain->setWindowTitle(
            QString::fromUtf8(g_strProductName.data(), static_cast<int>(g_strProductName.size())));
}

void CVXM350View::OnSettingChange()
{
    UpdateWindowTitle();
    if (QWidget* pMain = theApp.GetMainWnd())
        pMain->update();
}

UINT CVXM350View::BackgroundBitmapId() const
{
    // Character 7 of the device version: '5' marks the other device family.
    const bool bV5 = g_szDeviceVersion[7] == '5';
    const bool bLocked = g_bDeviceLocked == 1;
    if (bV5)
        return g_bChineseUi ? (bLocked ? 1265 : 1263) : (bLocked ? 1266 : 1264);
    return g_bChineseUi ? (bLocked ? 1208 : 285) : (bLocked ? 1209 : 284);
}

void CVXM350View::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(), BackgroundBitmapId(), CUiLanguage::IsChinese());
}

void CVXM350View::mousePressEvent(QMouseEvent* pEvent)
{
    m_drag.Press(*pEvent);
    QWidget::mousePressEvent(pEvent);
}

void CVXM350View::mouseMoveEvent(QMouseEvent* pEvent)
{
    m_drag.Move(*pEvent);
    QWidget::mouseMoveEvent(pEvent);
}

void CVXM350View::mouseReleaseEvent(QMouseEvent* pEvent)
{
    m_drag.Release(*pEvent);
    QWidget::mouseReleaseEvent(pEvent);
}

bool CVXM350View::event(QEvent* pEvent)
{
    m_drag.Watch(*pEvent);
    return CMsgWnd<QWidget>::event(pEvent);
}
