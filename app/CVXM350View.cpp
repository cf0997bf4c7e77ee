#include "app/CVXM350View.h"

#include "app/AppGlobals.h"
#include "app/CLockDataDlg.h"
#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/ISettingsStore.h"
#include "platform/ProgramMessages.h"
#include "res/CSkinCatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardPaths>

namespace {

std::string MyDocuments()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
}

} // namespace

CVXM350View::CVXM350View(QWidget* pParent) : CMsgWnd<QWidget>(pParent)
{
    setObjectName(QStringLiteral("VXM350View"));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CVXM350View::~CVXM350View()
{
    OnDestroy();
}

void CVXM350View::OnDestroy()
{
    if (g_pView != this)
        return;
    g_pView = nullptr;
    g_pLockDataDlg = nullptr; // a child of this view, destroyed with it
}

ISettingsStore& CVXM350View::Settings() const
{
    return theApp.GetSettings();
}

void CVXM350View::OnInitialUpdate()
{
    m_bLockPressed = false;
    g_pView = this;
    m_szStartDir = QDir::currentPath().toStdString();
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        g_nLinkGroup[i] = i;
    m_szFilePath[3] = MyDocuments();
    m_bConnected = false;

    // The saved language overrides the locale; the first start saves the locale's.
    LoadDspMcuSettings();
    if (g_strLanguage.empty()) {
        g_strLanguage = g_bChineseUi ? "Chinese" : "English";
        SaveDspMcuSettings();
    } else {
        g_bChineseUi = g_strLanguage == "Chinese" ? 1 : 0;
    }

    SetLanguage(false);
    UpdateWindowTitle();

    g_pLockDataDlg = new CLockDataDlg(this);
    m_MsgBox.Create(this);
    LoadDspMcuSettings();

    m_rcDrag = rect();
    m_bDragging = false;
    PostMessage(WM_AUTO_CONNECT, 0, 0);
}

bool CVXM350View::ReadValue(const char* pszValue, std::size_t nBuffer, std::string& strOut) const
{
    ISettingsStore& store = Settings();
    if (!store.HasValue(kDspMcuSection, pszValue))
        return false;
    std::string strValue = store.GetString(kDspMcuSection, pszValue);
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

int CVXM350View::LoadDspMcuSettings()
{
    ISettingsStore& store = Settings();
    if (store.GetKeys(kDspMcuSection).empty()) {
        store.WriteString(kDspMcuSection, "Name", g_strFirmwarePath);
        store.WriteString(kDspMcuSection, "Path", m_szFilePath[3]);
        store.WriteString(kDspMcuSection, "Language", g_strLanguage);
        return 1;
    }
    ReadValue("Name", kNameBuffer, g_strFirmwarePath);
    if (!ReadValue("Path", kPathBuffer, m_szFilePath[3]) || IsFolderMissing(m_szFilePath[3]))
        m_szFilePath[3] = MyDocuments();
    ReadValue("Language", kLanguageBuffer, g_strLanguage);
    return 1;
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

void CVXM350View::SetLanguage(bool bToggle)
{
    if (bToggle)
        g_bChineseUi = g_bChineseUi ? 0 : 1;
    ApplyLanguage();
    update();
}

void CVXM350View::ApplyLanguage()
{
    // The pages, strips and buttons relabel themselves here once they exist.
    g_strLanguage = g_bChineseUi ? "Chinese" : "English";
    SaveDspMcuSettings();
}

void CVXM350View::UpdateWindowTitle()
{
    if (g_nAppMode != 1 && g_nAppMode != 2)
        return;
    if (QWidget* pMain = theApp.GetMainWnd())
        pMain->setWindowTitle(
            QString::fromUtf8(g_strProductName.data(), static_cast<int>(g_strProductName.size())));
}

UINT CVXM350View::BackgroundBitmapId() const
{
    return g_bChineseUi ? 285 : 284;
}

bool CVXM350View::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CVXM350View> kMap[] = {
        {WM_AUTO_CONNECT, &CVXM350View::OnStartConnect},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CVXM350View::OnStartConnect(WPARAM, LPARAM)
{
    // Opens the device once the links exist; until then the program starts unconnected.
    return 0;
}

void CVXM350View::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(BackgroundBitmapId()));
}

// Window drag: a left press on the view's own background moves the whole main window.
void CVXM350View::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_rcDrag.contains(pEvent->position().toPoint())) {
        m_ptDragStart = pEvent->position().toPoint();
        m_bDragging = true;
        grabMouse();
    }
    QWidget::mousePressEvent(pEvent);
}

void CVXM350View::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (m_bDragging) {
        if (QWidget* pMain = theApp.GetMainWnd())
            pMain->move(pEvent->globalPosition().toPoint() - m_ptDragStart);
    }
    QWidget::mouseMoveEvent(pEvent);
}

void CVXM350View::mouseReleaseEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton && m_bDragging) {
        m_bDragging = false;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(pEvent);
}
