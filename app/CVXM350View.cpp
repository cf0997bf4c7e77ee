#include "app/CVXM350View.h"

#include "app/AppGlobals.h"
#include "app/CDisplayDlg.h"
#include "app/CLockDataDlg.h"
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "app/CVXM350Doc.h"
#include "comm/CDeviceOperations.h"
#include "comm/CDeviceSession.h"
#include "comm/LinkGlobals.h"
#include "controls/base/MouseCapture.h"
#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/buttons/CXPButton.h"
#include "controls/labels/CGradientProgressCtrl.h"
#include "controls/labels/CShow_Link.h"
#include "controls/lists/CComBoxBtn.h"
#include "controls/tabs/CEnTabCtrl.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "pages/output/CNewDelayDlg.h"
#include "pages/output/COutputDlg.h"
#include "platform/CNumberText.h"
#include "platform/ISettingsStore.h"
#include "platform/ProgramMessages.h"
#include "platform/qt/CProgramMessageEvent.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"
#include "tables/BasePath.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <span>
#include <vector>

namespace {

// Pictures of the first window with the output page shown, Chinese and English, in the
// order the window asks for them: the faders and curve column the page's construction
// loads; then, after the two large backgrounds, the faces and panels of its first paint.
struct FirstPicture
{
    UINT nCn, nEn;
};
constexpr FirstPicture kFirstBuilt[] = {
    {615, 615}, {610, 610}, {611, 611}, {613, 613}, {968, 968}, {281, 281},
    {283, 283}, {280, 280}, {282, 282}, {357, 357}, {358, 358},
};
constexpr FirstPicture kFirstPainted[] = {
    {8751, 8753}, {8701, 8720}, {8702, 8721}, {4310, 4300}, {4946, 4946}, {4948, 4948},
    {1125, 1129}, {1011, 1013}, {1138, 1142}, {4403, 4407}, {1252, 1255}, {7040, 7040},
    {7004, 359},  {7002, 8822}, {744, 740},   {8832, 8832}, {969, 969},   {972, 972},
    {975, 975},   {978, 978},   {981, 981},   {984, 984},   {988, 988},   {990, 990},
    {1193, 1193}, {1196, 1196}, {1199, 1199}, {1202, 1202}, {873, 1005},  {4332, 4322},
    {4333, 4323}, {4336, 4326}, {701, 701},   {739, 1153},  {1007, 1007}, {1151, 1152},
    {819, 819},   {594, 594},   {4380, 4370}, {526, 526},   {821, 821},   {824, 824},
    {827, 827},   {830, 830},   {833, 833},   {836, 836},   {839, 839},   {842, 842},
    {845, 845},   {848, 848},   {851, 851},
};

// The user's documents folder; the home folder where there is none.
std::string MyDocuments()
{
    const QString strDocs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!strDocs.isEmpty() && QFileInfo(strDocs).isDir())
        return strDocs.toStdString();
    return QDir::homePath().toStdString();
}

// The "PC_File" value of each file kind 1..4.
constexpr const char* kFilePathValues[4] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

} // namespace

CVXM350View::CVXM350View(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("VXM350View"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildForm();
    m_InPutDlg = std::make_unique<CInPutDlg>(*this, nullptr);
    m_NewDelayDlg = std::make_unique<CNewDelayDlg>(*this, nullptr);
    m_pHoldTimer = new QTimer(this);
    m_pHoldTimer->setSingleShot(true);
    connect(m_pHoldTimer, &QTimer::timeout, this, [this] { OnTimer(kHoldTimerId, 0); });
}

CVXM350View::~CVXM350View()
{
    OnDestroy();
}

// The form's controls, bound by id to their classes; the template places them.
void CVXM350View::BuildForm()
{
    CDialogBuilder builder(IDD_MAIN_FORM);
    auto bindXp = [&](UINT nId) {
        auto* pButton = new CXPButton(this);
        builder.Bind(nId, pButton);
        return pButton;
    };
    auto bindBit = [&](UINT nId) {
        auto* pButton = new CBitButton(this);
        builder.Bind(nId, pButton);
        return pButton;
    };
    m_btnConnect = bindXp(1413);
    m_btnPresetMenu = bindXp(8801);
    m_btnSettingsMenu = bindXp(8802);
    m_btnSystem = bindXp(8803);
    m_btnReport = bindXp(8804);
    for (int i = 0; i < 4; ++i)
        m_btnPreset[i] = bindXp(2066 + i);
    m_btnSwitch = bindBit(2561);
    m_btnPage0 = bindBit(2562);
    m_btnPage2 = bindBit(2563);
    m_btnPresetName = bindBit(2770);
    m_btnMinimize = bindBit(2772);
    m_btnExit = bindBit(2773);
    m_btnOutputPanel = bindBit(2819);
    bindBit(2820); // owner-drawn, hidden and disabled; the view keeps no member for it
    m_btnLock = bindBit(1415);
    m_btnMixPanel = bindBit(2855);
    m_btnLrLink = bindBit(1417);
    m_btnResetMap = bindBit(2821);
    m_btnDelayPanel = bindBit(2823);
    m_LinkCaption = new CShow_Link(this);
    builder.Bind(2776, m_LinkCaption);
    m_Progress = new CGradientProgressCtrl(this);
    builder.Bind(1414, m_Progress);
    m_Tab = new CEnTabCtrl(this);
    builder.Bind(1368, m_Tab);
    m_editPresetName = new QLineEdit(this);
    builder.Bind(1002, m_editPresetName);
    m_cbInputSource = new CComBoxBtn(this);
    builder.Bind(2822, m_cbInputSource);
    m_cbInputKind = new CComBoxBtn(this);
    builder.Bind(2824, m_cbInputKind);
    m_LinkLamp = new CBitmapSlider(this);
    builder.Bind(2905, m_LinkLamp);
    builder.Build(this);
    // The form is smaller than the view, which fills the child frame: the strips lie
    // below the form's 600 pixels.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_editPresetName->setReadOnly(true);
    m_editPresetName->setAlignment(Qt::AlignCenter);
}

void CVXM350View::OnDestroy()
{
    if (g_pView != this)
        return;
    // The worker, the USB claim and the reachability probe stop with the view, unless the
    // exit button has stopped them.
    if (!m_bClosing)
        StopSessionThreads();
    m_bClosing = TRUE;
    m_bDestroyed = true;
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    // The window lingers until its deferred deletion, and the document may go first: what
    // the worker, the probe or the pages posted before now is dropped, and the hold timer
    // ends. Later messages and commands are refused (OnProgramMessage, OnCmdMsg).
    m_pHoldTimer->stop();
    DropPostedMessages();
    // No thread of the session outlives the view, and no model is in step with a device.
    m_pOperations.reset();
    m_pSession.reset();
    g_nLinkType = LINK_NONE;
    g_bDeviceSynced = 0;
    g_pView = nullptr;
    g_pLockDataDlg = nullptr; // a child of this view, destroyed with it
}

void CVXM350View::DropPostedMessages()
{
    const QEvent::Type eType = CProgramMessageEvent::EventType();
    QCoreApplication::removePostedEvents(this, eType);
    for (QObject* pChild : findChildren<QObject*>())
        QCoreApplication::removePostedEvents(pChild, eType);
    // The windows the view owns without parenting them.
    QObject* owned[] = {m_InPutDlg.get(), m_NewDelayDlg.get(), m_pDisplayDlg.get()};
    for (QObject* pOwned : owned) {
        if (pOwned == nullptr)
            continue;
        QCoreApplication::removePostedEvents(pOwned, eType);
        for (QObject* pChild : pOwned->findChildren<QObject*>())
            QCoreApplication::removePostedEvents(pChild, eType);
    }
}

ISettingsStore& CVXM350View::Settings() const
{
    return theApp.GetSettings();
}

void CVXM350View::AttachDocumentData()
{
    CVXM350Doc* pDocument = GetDocument();
    m_pKTVData = pDocument != nullptr ? &pDocument->m_KTVData : nullptr;
}

void CVXM350View::OnInitialUpdate()
{
    m_bLockPressed = FALSE;
    g_pView = this;
    AttachDocumentData();
    if (m_pKTVData != nullptr)
        m_pKTVData->SetViewTarget(ViewTarget());
    // The engine, the links, the worker and the idle source; their messages come here.
    m_pSession = std::make_unique<CDeviceSession>(
        CDeviceSession::Parts{*ViewTarget(), theApp.GetHidBackend(), Settings(), *this,
                              theApp.GetNetProbe(), m_pKTVData});
    m_pOperations = std::make_unique<CDeviceOperations>(*m_pSession, m_pKTVData, *this);
    m_szStartDir = QDir::currentPath().toStdString();
    g_szBasePath = m_szStartDir;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = i;
    g_szHelpPathCn = m_szStartDir + "/CH_Help.chm";
    g_szHelpPathEn = m_szStartDir + "/EN_Help.chm";
    m_szFilePath[3] = MyDocuments();
    SetConnected(FALSE);

    // The saved language overrides the locale; a first start saves the locale's below.
    if (!Settings().GetKeys(kDspMcuSection).empty())
        ReadDspMcuSettings();
    const bool bFirstStart = g_strLanguage.empty();
    if (bFirstStart)
        g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    else
        g_bChineseUi = g_strLanguage == "Chinese" ? 1 : 0;

    // The first window's pictures are drawn on a thread of their own meanwhile.
    const bool bChinese = g_bChineseUi != 0;
    std::vector<UINT> firstPictures;
    const auto add = [&](std::span<const FirstPicture> pictures) {
        for (const FirstPicture& picture : pictures)
            firstPictures.push_back(bChinese ? picture.nCn : picture.nEn);
    };
    if (g_nCurPage == 1)
        add(kFirstBuilt);
    firstPictures.push_back(BackgroundBitmapId());
    if (g_nCurPage == 1) {
        firstPictures.push_back(bChinese ? IDB_OUTPUT_BACK_CN : IDB_OUTPUT_BACK_EN);
        add(kFirstPainted);
    }
    CSkinCatalogue::Prepare(firstPictures, bChinese);
    CreatePanels();
    SetLanguage(false);
    HighlightPresetButton(0, 0);
    SelectPage(g_nCurPage, FALSE);
    SelectInputSource(g_byInputChannel, 0);
    RegisterHidNotification();
    UpdateWindowTitle();

    g_pLockDataDlg = new CLockDataDlg(this);
    m_MsgBox.Create(this);
    // One operation of the settings store, and only the settings work in it, so that the
    // file is not held while the window is built: a first start writes every value it
    // lacks in one save of the file, not one save per value.
    Settings().Exclusive([this, bFirstStart] {
        if (bFirstStart)
            SaveDspMcuSettings();
        LoadDspMcuSettings();
        CreateUsbRegistryKey();
        SaveFilePath(0);
        LoadLineSet();
    });
    if (QScreen* pScreen = QGuiApplication::primaryScreen())
        connect(pScreen, &QScreen::availableGeometryChanged, this, &CVXM350View::OnSettingChange);

    m_rcDrag = rect();
    m_bDragging = false;
    qApp->installEventFilter(this);
    PostMessage(WM_AUTO_CONNECT, 0, 0);
}

// --- settings

bool CVXM350View::ReadValue(const char* pszSection, const char* pszValue, std::size_t nBuffer,
                            std::string& strOut) const
{
    ISettingsStore& store = Settings();
    if (!store.HasValue(pszSection, pszValue))
        return false;
    std::string strValue = store.GetString(pszSection, pszValue);
    if (strValue.size() + 1 > nBuffer)
        return false; // does not fit the buffer: the read fails
    strOut = std::move(strValue);
    return true;
}

bool CVXM350View::IsFolderMissing(const std::string& strPath)
{
    const QFileInfo info(QString::fromStdString(strPath));
    return strPath.empty() || !info.exists() || !info.isDir();
}

// A fresh "PC_File" group: every folder is the documents folder.
void CVXM350View::WriteAllFilePaths()
{
    const std::string strDocs = MyDocuments();
    for (int i = 0; i < 4; ++i) {
        m_szFilePath[i] = strDocs;
        Settings().WriteString(kPcFileSection, kFilePathValues[i], strDocs);
    }
}

int CVXM350View::LoadFilePath(int nKind)
{
    if (Settings().GetKeys(kPcFileSection).empty()) {
        WriteAllFilePaths();
        return 1;
    }
    if (nKind < 1 || nKind > 4)
        return 1;
    std::string& strPath = m_szFilePath[nKind - 1];
    if (!ReadValue(kPcFileSection, kFilePathValues[nKind - 1], kPathBuffer, strPath) ||
        IsFolderMissing(strPath)) {
        strPath = MyDocuments();
        Settings().WriteString(kPcFileSection, kFilePathValues[nKind - 1], strPath);
    }
    return 1;
}

int CVXM350View::SaveFilePath(int nKind)
{
    if (Settings().GetKeys(kPcFileSection).empty()) {
        WriteAllFilePaths();
        return 1;
    }
    if (nKind < 1 || nKind > 4)
        return 1; // only makes sure the group exists
    // The folder of a file the user chose: a save the user asked for, which also replaces a
    // settings file the store kept because it could not read it (set aside, not deleted).
    Settings().WriteString(kPcFileSection, kFilePathValues[nKind - 1], m_szFilePath[nKind - 1]);
    Settings().SaveByUser();
    return 1;
}

int CVXM350View::LoadDspMcuSettings()
{
    ISettingsStore& store = Settings();
    if (store.GetKeys(kDspMcuSection).empty()) {
        store.WriteString(kDspMcuSection, "Name", g_strFirmwarePath);
        store.WriteString(kDspMcuSection, "Path", m_szFilePath[3]);
        store.WriteString(kDspMcuSection, "Language", g_strLanguage);
        return 1;
    }
    ReadDspMcuSettings();
    return 1;
}

void CVXM350View::ReadDspMcuSettings()
{
    ReadValue(kDspMcuSection, "Name", kNameBuffer, g_strFirmwarePath);
    if (!ReadValue(kDspMcuSection, "Path", kPathBuffer, m_szFilePath[3]) ||
        IsFolderMissing(m_szFilePath[3]))
        m_szFilePath[3] = MyDocuments();
    ReadValue(kDspMcuSection, "Language", kLanguageBuffer, g_strLanguage);
}

int CVXM350View::SaveDspMcuSettings()
{
    ISettingsStore& store = Settings();
    if (store.GetKeys(kDspMcuSection).empty())
        return 1; // never creates the key
    store.WriteString(kDspMcuSection, "Name", g_strFirmwarePath);
    store.WriteString(kDspMcuSection, "Path", m_szFilePath[3]);
    store.WriteString(kDspMcuSection, "Language", g_strLanguage);
    return 1;
}

int CVXM350View::LoadLineSet()
{
    ISettingsStore& store = Settings();
    std::string strValue;
    if (store.GetKeys(kLineSetSection).empty()) {
        store.WriteString(kLineSetSection, "Line_Set", std::to_string(g_nLineSet));
        return 1;
    }
    if (ReadValue(kLineSetSection, "Line_Set", kLineSetBuffer, strValue))
        g_nLineSet = CNumberText::AtoI(strValue);
    return 1;
}

int& CVXM350View::LineSet()
{
    return g_nLineSet;
}

int CVXM350View::SaveLineSet()
{
    ISettingsStore& store = Settings();
    if (!store.GetKeys(kLineSetSection).empty())
        store.WriteString(kLineSetSection, "Line_Set", std::to_string(g_nLineSet));
    if (m_OutputDlg != nullptr)
        m_OutputDlg->RedrawGraph();
    return 1;
}

// --- keys

bool CVXM350View::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() == QEvent::KeyPress)
        PreTranslateMessage(pWatched, pEvent);
    return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
}

bool CVXM350View::PreTranslateMessage(QObject* pTarget, QEvent* pEvent)
{
    auto* pWidget = qobject_cast<QWidget*>(pTarget);
    if (pWidget == nullptr || (pWidget != this && !isAncestorOf(pWidget)))
        return false;
    switch (static_cast<QKeyEvent*>(pEvent)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        setFocus();
        break;
    case Qt::Key_Tab:
        if (g_nCurPage == 1 && m_OutputDlg != nullptr)
            m_OutputDlg->StartKeyNavigation();
        break;
    default:
        break;
    }
    return false;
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

namespace {

std::function<void(const char*)>& CloseObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}

} // namespace

void CVXM350View::SetCloseObserver(std::function<void(const char* pszStep)> observer)
{
    CloseObserver() = std::move(observer);
}

void CVXM350View::StopSessionThreads()
{
    if (m_pSession == nullptr)
        return;
    auto observe = [](const char* pszStep) {
        if (CloseObserver())
            CloseObserver()(pszStep);
    };
    StopWorker(1);
    observe("worker");
    ReleaseUsbPath();
    observe("usb");
    m_pSession->Net().StopPing(false);
    observe("ping");
}

// Window drag: a left press on the view's own background moves the whole main window. A
// press that lands on a child control is the control's, even when the control passes it
// on: only the bare background (no child under the pointer) starts the drag.
void CVXM350View::mousePressEvent(QMouseEvent* pEvent)
{
    const QPoint pt = pEvent->position().toPoint();
    if (pEvent->button() == Qt::LeftButton && m_rcDrag.contains(pt) && childAt(pt) == nullptr) {
        QWidget* pMain = theApp.GetMainWnd();
        m_ptDragStart = pEvent->globalPosition().toPoint();
        m_ptWindowStart = pMain != nullptr ? pMain->pos() : QPoint();
        m_bDragging = true;
        // Moves without a button reach a widget only while it tracks the mouse: the one
        // that shows the release went elsewhere must arrive.
        m_bTrackedBeforeDrag = hasMouseTracking();
        setMouseTracking(true);
        grabMouse();
    }
    QWidget::mousePressEvent(pEvent);
}

void CVXM350View::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDragging) {
        if (QWidget* pMain = theApp.GetMainWnd())
            pMain->move(m_ptWindowStart + pEvent->globalPosition().toPoint() - m_ptDragStart);
    }
    QWidget::mouseMoveEvent(pEvent);
}

void CVXM350View::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton)
        EndWindowDrag();
    QWidget::mouseReleaseEvent(pEvent);
}

bool CVXM350View::event(QEvent* pEvent)
{
    if (m_bDragging && MouseCapture::EndsDrag(*this, *pEvent))
        EndWindowDrag();
    return CMsgWnd<QWidget>::event(pEvent);
}

void CVXM350View::EndWindowDrag()
{
    if (!m_bDragging)
        return;
    m_bDragging = false;
    releaseMouse();
    setMouseTracking(m_bTrackedBeforeDrag);
}
