/*
 * Shows one image at a time in a frameless splash window, tracked by s_pCurrent, and only once
 * EnableSplashScreen has switched splashes on. ShowSplashScreen creates and centres the window,
 * installs it as an application-wide event filter and arms a timer. The timer, or the first key or
 * mouse press, calls HideSplashScreen, which closes the window, and the close deletes it.
 */
#include "app/CSplashWnd.h"

#include "platform/CTiming.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <chrono>

namespace {
bool s_bEnabled = false;
CSplashWnd* s_pCurrent = nullptr;
} // namespace

void CSplashWnd::EnableSplashScreen(bool bEnable)
{
    s_bEnabled = bEnable;
}

bool CSplashWnd::IsEnabled()
{
    return s_bEnabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return s_pCurrent;
}

// The owner's top-level window becomes the parent, so HideSplashScreen can repaint that window
// once the splash is gone.
CSplashWnd::CSplashWnd(QWidget* pOwner)
    : QWidget(pOwner != nullptr ? pOwner->window() : nullptr,
              Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashWnd"));
    setAttribute(Qt::WA_DeleteOnClose);
    s_pCurrent = this;
}

// Clears s_pCurrent only if it still points here, since HideSplashScreen clears it before closing.
CSplashWnd::~CSplashWnd()
{
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    if (s_pCurrent == this)
        s_pCurrent = nullptr;
}

bool CSplashWnd::LoadBitmapFile(const QString& strFileName)
{
    return m_bitmap.load(strFileName);
}

bool CSplashWnd::ShowSplashScreen(unsigned nTimeOutMs, const QString& strFileName, QWidget* pParent)
{
    if (nTimeOutMs == 0 || !s_bEnabled || s_pCurrent != nullptr || strFileName.isEmpty())
        return false;
    auto* pSplash = new CSplashWnd(pParent);
    if (!pSplash->LoadBitmapFile(strFileName) || pSplash->m_bitmap.isNull()) {
        qDebug("Failed to create splash screen.");
        delete pSplash;
        return false;
    }
    pSplash->setFixedSize(pSplash->m_bitmap.size());
    if (QScreen* pScreen = QGuiApplication::primaryScreen())
        pSplash->move(pScreen->availableGeometry().center() - pSplash->rect().center());
    qApp->installEventFilter(pSplash);
    pSplash->show();
    // repaint draws at once, before control returns to the event loop.
    pSplash->repaint();
    // pSplash is the timer's context object, so the call is dropped if the splash was deleted
    // before the time-out.
    QTimer::singleShot(
        std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(nTimeOutMs)), pSplash,
        &CSplashWnd::HideSplashScreen);
    return true;
}

void CSplashWnd::HideSplashScreen()
{
    if (s_pCurrent == nullptr)
        return;
    CSplashWnd* pSplash = s_pCurrent;
    // Cleared before close, so a second hide, from the timer or another press, finds nothing to
    // do.
    s_pCurrent = nullptr;
    QWidget* pMain = pSplash->parentWidget();
    pSplash->close();
    if (pMain != nullptr)
        pMain->repaint();
}

bool CSplashWnd::PreTranslateAppMessage(const QEvent* pEvent)
{
    if (s_pCurrent == nullptr || pEvent == nullptr)
        return false;
    switch (pEvent->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        HideSplashScreen();
        // The press is consumed: it hides the splash and does not reach the widget under it.
        return true;
    default:
        return false;
    }
}

bool CSplashWnd::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (PreTranslateAppMessage(pEvent))
        return true;
    return QWidget::eventFilter(pWatched, pEvent);
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_bitmap);
}
