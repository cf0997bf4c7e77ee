#include "app/CMessageBox.h"

#include "app/AppGlobals.h"
#include "app/CDisplayDlg.h"
#include "model/image/ProgramTexts.h"
#include "platform/CTiming.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTextBoundaryFinder>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <chrono>

namespace {

CMessageBox::ModalHook& Hook()
{
    static CMessageBox::ModalHook hook;
    return hook;
}

QString FromView(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<int>(str.size()));
}

// The text with every run that no line break can split (a long file name) shortened in its
// middle to the width: the centred line would cut such a run on both sides, and with it a
// file's extension. Its start and its end stay. Paths break after each slash, so only a
// name too long for a line of its own is shortened.
QString FitUnbreakableRuns(const QString& strText, const QFontMetrics& metrics, int nWidth)
{
    QString strFitted;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, strText);
    qsizetype nStart = 0;
    while (breaks.toNextBoundary() != -1) {
        const QString strRun = strText.mid(nStart, breaks.position() - nStart);
        nStart = breaks.position();
        // The blanks and the line end after a run take no room at the end of a line.
        qsizetype nDrawn = strRun.size();
        while (nDrawn > 0 && strRun.at(nDrawn - 1).isSpace())
            --nDrawn;
        const QString strDrawn = strRun.left(nDrawn);
        if (metrics.horizontalAdvance(strDrawn) <= nWidth) {
            strFitted += strRun;
            continue;
        }
        // The shortened run starts a line: there it fits whole, and the line is not broken
        // after its ellipsis.
        if (!strFitted.isEmpty() && !strFitted.endsWith(QLatin1Char('\n')))
            strFitted += QLatin1Char('\n');
        strFitted += metrics.elidedText(strDrawn, Qt::ElideMiddle, nWidth) + strRun.mid(nDrawn);
    }
    return strFitted;
}

} // namespace

CMessageBox::CMessageBox(const QString& strText, UINT nType, const QString& strCaption, int nValue,
                         QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_strText(strText), m_nType(nType), m_nValue(nValue), m_strCaption(strCaption)
{
    BuildFromTemplate();
}

CMessageBox::CMessageBox(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_strCaption(FromView(g_strProductName))
{
    BuildFromTemplate();
}

CMessageBox::~CMessageBox() = default;

void CMessageBox::SetMessage(const QString& strText, UINT nType, int nValue)
{
    m_strText = strText;
    m_nType = nType;
    m_nValue = nValue;
}

void CMessageBox::BuildFromTemplate()
{
    setObjectName(QStringLiteral("MessageBox"));
    m_pOk = new QPushButton(this);
    m_pCancel = new QPushButton(this);
    m_pText = new QLabel(this);
    CDialogBuilder builder(IDD_MESSAGE_BOX);
    builder.Bind(IDOK, m_pOk);
    builder.Bind(IDCANCEL, m_pCancel);
    builder.Bind(IDC_MSG_TEXT, m_pText);
    builder.Build(this);
    m_pOk->setDefault(true);
    m_pText->setAlignment(Qt::AlignCenter);
    m_pText->setWordWrap(true);
    m_pText->setTextFormat(Qt::PlainText);
    connect(m_pOk, &QPushButton::clicked, this, &CMessageBox::OnOK);
    connect(m_pCancel, &QPushButton::clicked, this, &CMessageBox::OnCancel);
    m_pTimer = new QTimer(this);
    m_pTimer->setSingleShot(true);
    m_pTimer->setTimerType(Qt::PreciseTimer); // a box never closes before its time
    connect(m_pTimer, &QTimer::timeout, this, &CMessageBox::OnTimer);
}

CMessageBox::ModalHook CMessageBox::SetModalHook(ModalHook hook)
{
    ModalHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

int CMessageBox::Answer(UINT nType, Press press)
{
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
        return IDOK;
    case MB_YESNO:
        return press == Press::Ok ? IDYES : IDNO;
    case MB_QUIT:
        return IDCANCEL;
    default:
        return press == Press::Ok ? IDOK : IDCANCEL;
    }
}

bool CMessageBox::OnInitDialog()
{
    const bool bChinese = CUiLanguage::IsChinese();
    setWindowTitle(m_strCaption);

    m_nTimeoutMs = 0;
    if (m_nValue != 0) {
        if (m_nValue == 2000)
            setWindowTitle(FromView(bChinese ? g_strPromptCn : g_strPromptEn));
        else if (m_nValue == 2001)
            setWindowTitle(FromView(bChinese ? g_strWarningCn : g_strWarningEn));
        if (m_nValue > 0)
            m_nTimeoutMs = m_nValue;
    }
    switch (m_nValue) {
    case -2:
        setWindowTitle(FromView(g_strPromptCn));
        break;
    case -3:
        setWindowTitle(FromView(g_strPromptEn));
        break;
    case -4:
        setWindowTitle(FromView(g_strWarningCn));
        break;
    case -5:
        setWindowTitle(FromView(g_strWarningEn));
        break;
    default:
        break;
    }

    // The button set alone decides the buttons: an icon bit (a failure raised with the
    // warning icon) once left the template's OK and Cancel, and a failure that can be
    // cancelled means nothing.
    switch (m_nType & MB_TYPEMASK) {
    case MB_OK:
        m_pOk->setText(CStringTable::Text(IDS_BTN_OK, bChinese));
        CentreButton(m_pOk, m_pCancel);
        break;
    case MB_OKCANCEL:
        m_pOk->setText(CStringTable::Text(IDS_BTN_OK, bChinese));
        m_pCancel->setText(CStringTable::Text(IDS_BTN_CANCEL, bChinese));
        break;
    case MB_YESNO:
        m_pOk->setText(CStringTable::Text(IDS_BTN_YES, bChinese));
        m_pCancel->setText(CStringTable::Text(IDS_BTN_NO, bChinese));
        break;
    case MB_QUIT:
        m_pCancel->setText(CStringTable::Text(IDS_BTN_QUIT, bChinese));
        CentreButton(m_pCancel, m_pOk);
        break;
    default:
        break;
    }
    LayoutText();
    if (m_pOk->isVisibleTo(this))
        m_pOk->setFocus();
    else
        m_pCancel->setFocus();
    m_bInitialised = true;
    return true;
}

// The template puts the text low on the field and as wide as the box, so that a short text
// sits under an empty band and a long one runs from edge to edge and onto the buttons.
void CMessageBox::LayoutText()
{
    constexpr int kMargin = 12;
    const int nWidth = width() - 2 * kMargin;
    m_pText->setText(FitUnbreakableRuns(m_strText, m_pText->fontMetrics(), nWidth));
    const int nNeeded = m_pText->heightForWidth(nWidth);
    const int nRoom = FieldBottom() - 2 * kMargin;
    if (nNeeded > nRoom) {
        const int nMore = nNeeded - nRoom;
        setFixedSize(width(), height() + nMore);
        for (QPushButton* pButton : {m_pOk, m_pCancel})
            pButton->move(pButton->x(), pButton->y() + nMore);
    }
    m_pText->setGeometry(kMargin, kMargin, nWidth, FieldBottom() - 2 * kMargin);
}

int CMessageBox::FieldBottom() const
{
    return m_pOk->y() - 10;
}

void CMessageBox::CentreButton(QPushButton* pShown, QPushButton* pHidden)
{
    pShown->move((width() - pShown->width()) / 2, pShown->y());
    pShown->setDefault(true);
    pHidden->hide();
}

// The transfer window stays on top while it shows: a box shown meanwhile (a transfer cut,
// the link lost) goes over it, so that it is read whole. It stays on top as that window does,
// and it is that window's own: a window manager keeps a window of the whole program's, as the
// transfer window is, above a box of the main window's, but never above its own box.
void CMessageBox::KeepOverTransfer()
{
    if (g_pDisplayDlg == nullptr || !g_pDisplayDlg->isVisible())
        return;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // Its own window made now (not through winId(), which would give the main window's
    // widgets native windows of their own as well), to be that window's before it shows.
    create();
    if (QWindow* pWindow = windowHandle(); pWindow != nullptr)
        pWindow->setTransientParent(g_pDisplayDlg->windowHandle());
}

int CMessageBox::DoModal()
{
    OnInitDialog();
    KeepOverTransfer();
    if (Hook()) {
        m_nResult = Hook()(*this);
        return m_nResult;
    }
    const QCoreApplication* pApp = QCoreApplication::instance();
    if (pApp == nullptr || QThread::currentThread() != pApp->thread()) {
        // Boxes belong to the interface thread; elsewhere the box cannot be shown.
        qWarning("message box raised outside the interface thread: %s", qPrintable(m_strText));
        m_nResult = Answer(m_nType, Press::Timeout);
        return m_nResult;
    }
    if (m_nTimeoutMs > 0)
        m_pTimer->start(
            std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(m_nTimeoutMs)));
    exec();
    m_pTimer->stop();
    return m_nResult;
}

void CMessageBox::OnOK()
{
    m_nResult = Answer(m_nType, Press::Ok);
    QDialog::accept();
}

void CMessageBox::OnCancel()
{
    m_nResult = Answer(m_nType, Press::Cancel);
    QDialog::reject();
}

void CMessageBox::OnTimer()
{
    m_nResult = Answer(m_nType, Press::Timeout);
    QDialog::accept();
}

void CMessageBox::accept()
{
    OnOK();
}

void CMessageBox::reject()
{
    // Escape and the close box.
    OnCancel();
}

void CMessageBox::keyPressEvent(QKeyEvent* pEvent)
{
    const bool bEnter = pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
    if (bEnter && pEvent->modifiers() == Qt::NoModifier) {
        // Enter presses the button with the focus, else the default one.
        auto* pFocus = qobject_cast<QPushButton*>(focusWidget());
        if (pFocus == m_pCancel && m_pCancel->isVisible())
            OnCancel();
        else if (m_pOk->isVisible())
            OnOK();
        else
            OnCancel();
        return;
    }
    QDialog::keyPressEvent(pEvent);
}

void CMessageBox::paintEvent(QPaintEvent* pEvent)
{
    // The text sits on a light field; the buttons on the dialog colour below it.
    QPainter painter(this);
    const int nBand = FieldBottom();
    painter.fillRect(QRect(0, 0, width(), nBand), QColor::fromRgba(SkinPalette::kPanelLight));
    painter.fillRect(QRect(0, nBand, width(), 1), QColor::fromRgba(SkinPalette::kLine));
    QDialog::paintEvent(pEvent);
}
