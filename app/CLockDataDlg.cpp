/*
 * Keeps the write and read logs as strings; each append grows its string and shows it whole in a
 * read-only, unwrapped edit, scrolled to the end. The two monitor edits are published in globals
 * while the dialog lives and nulled when it is destroyed.
 */
#include "app/CLockDataDlg.h"

#include "app/AppGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CTiming.h"
#include "res/CDialogBuilder.h"
#include "res/ResourceIds.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

CLockDataDlg::CLockDataDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("LockDataDlg"));
    // The edits exist before the builder runs, so it can bind them to their template ids.
    m_pWriteLog = new QPlainTextEdit(this);
    m_pReadLog = new QPlainTextEdit(this);
    CDialogBuilder builder(IDD_LOCK_DATA);
    builder.Bind(IDC_WRITE_LOG, m_pWriteLog);
    builder.Bind(IDC_READ_LOG, m_pReadLog);
    builder.Build(this);
    for (QPlainTextEdit* pLog : {m_pWriteLog, m_pReadLog}) {
        pLog->setReadOnly(true);
        pLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    }
    // The two small edits are kept program-wide; nothing reads them.
    g_pLockEdit1 = qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(this, IDC_MONITOR_EDIT1));
    g_pLockEdit2 = qobject_cast<QLineEdit*>(CDialogBuilder::GetDlgItem(this, IDC_MONITOR_EDIT2));
    if (auto* pClear = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(this, IDC_CLEAR_LOGS)))
        connect(pClear, &QPushButton::clicked, this, &CLockDataDlg::OnClear);
    // The lambda has no context object, so it runs during destruction; without it the globals
    // would point at deleted edits.
    connect(this, &QObject::destroyed, [] {
        g_pLockEdit1 = nullptr;
        g_pLockEdit2 = nullptr;
    });
    hide();
}

QString CLockDataDlg::TimeStamp(std::int64_t nCounter)
{
    return QStringLiteral(" (") + QString::fromStdString(ElapsedTimeText(nCounter)) +
           QStringLiteral(")");
}

void CLockDataDlg::Append(QPlainTextEdit* pEdit, QString& strLog, const QString& strText,
                          bool bWithTime, bool bNewLine)
{
    strLog += strText;
    if (bWithTime)
        strLog += TimeStamp(CTiming::PerfCounter());
    if (bNewLine)
        strLog += QStringLiteral("\r\n");
    // The stored log keeps "\r\n" while the shown copy uses "\n": appending "ok" with a new line
    // and no time stores "ok\r\n" and shows "ok\n".
    QString strShown = strLog;
    strShown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    pEdit->setPlainText(strShown);
    // The whole text is replaced on each append, so the scroll bar is moved to its maximum to keep
    // the newest line in view.
    pEdit->verticalScrollBar()->setValue(pEdit->verticalScrollBar()->maximum());
}

void CLockDataDlg::AppendWriteLog(const QString& strText, bool bWithTime, bool bNewLine)
{
    Append(m_pWriteLog, m_strWriteLog, strText, bWithTime, bNewLine);
}

void CLockDataDlg::AppendReadLog(const QString& strText, bool bWithTime, bool bNewLine)
{
    Append(m_pReadLog, m_strReadLog, strText, bWithTime, bNewLine);
}

void CLockDataDlg::OnClear()
{
    m_strWriteLog.clear();
    m_strReadLog.clear();
    m_pWriteLog->clear();
    m_pReadLog->clear();
}

void CLockDataDlg::ShowMonitor()
{
    OnClear();
    show();
}
