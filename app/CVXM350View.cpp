#include "app/CVXM350View.h"

#include "app/AppGlobals.h"
#include "app/CEncryption.h"
#include "app/CLockDataDlg.h"
#include "app/CMainFrame.h"
#include "app/CTuningLock.h"
#include "app/CVXM350App.h"
#include "app/CVXM350Doc.h"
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
#include "pages/output/COutputDlg.h"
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
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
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

// The form's controls by id and class; the template places them.
struct FormControl
{
    UINT nId;
    QWidget* (*pfnMake)(QWidget* pParent);
};

template <class T>
QWidget* Make(QWidget* pParent)
{
    return new T(pParent);
}

constexpr FormControl kFormControls[] = {
    {IDC_MAIN_CONNECT, &Make<CXPButton>},
    {IDC_MAIN_PRESET_MENU, &Make<CXPButton>},
    {IDC_MAIN_SETTINGS_MENU, &Make<CXPButton>},
    {IDC_MAIN_SYSTEM, &Make<CXPButton>},
    {IDC_MAIN_REPORT, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 1, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 2, &Make<CXPButton>},
    {IDC_MAIN_PRESET_FIRST + 3, &Make<CXPButton>},
    {IDC_MAIN_SWITCH, &Make<CBitButton>},
    {IDC_MAIN_PAGE_0, &Make<CBitButton>},
    {IDC_MAIN_PAGE_2, &Make<CBitButton>},
    {IDC_MAIN_PRESET_NAME, &Make<CBitButton>},
    {IDC_MAIN_MINIMIZE, &Make<CBitButton>},
    {IDC_MAIN_EXIT, &Make<CBitButton>},
    {IDC_MAIN_OUTPUT_PANEL, &Make<CBitButton>},
    {IDC_MAIN_UNUSED_BUTTON, &Make<CBitButton>},
    {IDC_MAIN_LOCK, &Make<CBitButton>},
    {IDC_MAIN_MIX_PANEL, &Make<CBitButton>},
    {IDC_MAIN_LR_LINK, &Make<CBitButton>},
    {IDC_MAIN_RESET_MAP, &Make<CBitButton>},
    {IDC_MAIN_DELAY_PANEL, &Make<CBitButton>},
    {IDC_MAIN_LINK_CAPTION, &Make<CShow_Link>},
    {IDC_MAIN_TRANSFER_BAR, &Make<CGradientProgressCtrl>},
    {IDC_MAIN_TAB, &Make<CEnTabCtrl>},
    {IDC_MAIN_PRESET_NAME_EDIT, &Make<QLineEdit>},
    {IDC_MAIN_INPUT_SOURCE, &Make<CComBoxBtn>},
    {IDC_MAIN_INPUT_KIND, &Make<CComBoxBtn>},
    {IDC_MAIN_LINK_LAMP, &Make<CBitmapSlider>},
};

std::function<void(const char*)>& CloseObserver()
{
    static std::function<void(const char*)> observer;
    return observer;
}

} // namespace

CVXM350View::CVXM350View(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("VXM350View"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    BuildForm();
}

CVXM350View::~CVXM350View()
{
    OnDestroy();
}

// The form's controls, bound by id to their classes; the template places them.
void CVXM350View::BuildForm()
{
    CDialogBuilder builder(IDD_MAIN_FORM);
    for (const FormControl& control : kFormControls)
        builder.Bind(control.nId, control.pfnMake(this));
    builder.Build(this);
    // The form is smaller than the view, which fills the child frame: the strips lie
    // below the form's 600 pixels.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* pNameEdit = CDialogBuilder::Item<QLineEdit>(this, IDC_MAIN_PRESET_NAME_EDIT);
    pNameEdit->setReadOnly(true);
    pNameEdit->setAlignment(Qt::AlignCenter);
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
    if (m_pInputs)
        m_pInputs->OnHoldTimer();
    DropPostedMessages();
    // No thread of the session outlives the view, and no model is in step with a device.
    if (m_pConnection)
        m_pConnection->CloseSession();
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
    // The windows the roles own without parenting them.
    if (!m_pConnection)
        return;
    QObject* owned[] = {m_pInputs->InputPage(), m_pOutputs->DelayWindow(),
                        m_pConnection->TransferWindow()};
    for (QObject* pOwned : owned) {
        if (pOwned == nullptr)
            continue;
        QCoreApplication::removePostedEvents(pOwned, eType);
        for (QObject* pChild : pOwned->findChildren<QObject*>())
            QCoreApplication::removePostedEvents(pChild, eType);
    }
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
    // The connection role makes the session and the operations the other roles use.
    m_pConnection = std::make_unique<CConnectionRole>(*this, m_pKTVData);
    CDeviceOperations& operations = m_pConnection->Operations();
    m_pOutputs = std::make_unique<COutputRole>(*this, m_pKTVData, operations);
    m_pInputs = std::make_unique<CInputRole>(*this, m_pKTVData, operations);
    m_pPresets = std::make_unique<CPresetsRole>(*this, m_pKTVData, operations);
    m_pFiles = std::make_unique<CViewFileHost>(*this, m_settings, operations);
    const std::string strStartDir = QDir::currentPath().toStdString();
    g_szBasePath = strStartDir;
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = i;
    g_szHelpPathCn = strStartDir + "/CH_Help.chm";
    g_szHelpPathEn = strStartDir + "/EN_Help.chm";
    m_settings.FilePath(4) = CViewSettings::MyDocuments();
    const bool bFirstStart = ReadLanguageSetting();
    PrepareFirstPictures();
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
    theApp.GetSettings().Exclusive([this, bFirstStart] {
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

// The first window's pictures are drawn on a thread of their own meanwhile.
void CVXM350View::PrepareFirstPictures()
{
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

void CVXM350View::LoadLockPassword(int)
{
    CTuningLock::LoadLockPassword();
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
    const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
    if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape)
        setFocus();
    else if (nKey == Qt::Key_Tab && g_nCurPage == 1 && m_pOutputs)
        m_pOutputs->Page().StartKeyNavigation();
    return false;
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
// output page the walk through its edits starts; Qt's own focus chain never runs.
bool CVXM350View::focusNextPrevChild(bool)
{
    if (g_nCurPage == 1 && m_pOutputs)
        m_pOutputs->Page().StartKeyNavigation();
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

void CVXM350View::SetCloseObserver(std::function<void(const char* pszStep)> observer)
{
    CloseObserver() = std::move(observer);
}

void CVXM350View::StopSessionThreads()
{
    if (m_pConnection)
        m_pConnection->StopThreads([](const char* pszStep) {
            if (CloseObserver())
                CloseObserver()(pszStep);
        });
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
