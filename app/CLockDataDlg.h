// The communication monitor (template 109): two logs, the data written to the device and
// the data read from it, each line optionally stamped with the performance counter in
// seconds. The main view creates it hidden; Clear empties both logs.
//
// A line is the text, then with a time " (延时(秒)=12.345678 )", then with a new line
// "\r\n". The logs keep exactly these bytes; the edits show them.
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;

class CLockDataDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CLockDataDlg(QWidget* pParent);

    void AppendWriteLog(const QString& strText, bool bWithTime, bool bNewLine);
    void AppendReadLog(const QString& strText, bool bWithTime, bool bNewLine);
    void OnClear();
    // Empties both logs and shows the window.
    void ShowMonitor();

    const QString& GetWriteLog() const { return m_strWriteLog; }
    const QString& GetReadLog() const { return m_strReadLog; }

    // The suffix of a stamped line for a performance-counter value.
    static QString TimeStamp(std::int64_t nCounter);

private:
    static void Append(QPlainTextEdit* pEdit, QString& strLog, const QString& strText,
                       bool bWithTime, bool bNewLine);

    QPlainTextEdit* m_pWriteLog = nullptr;
    QPlainTextEdit* m_pReadLog = nullptr;
    QString m_strWriteLog;
    QString m_strReadLog;
};
