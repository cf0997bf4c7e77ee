// The notice dialog (template 676): one text and one button, "退出"/"Quit". Nothing in
// the program opens it.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class CWarnDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CWarnDlg(QWidget* pParent = nullptr);

    bool OnInitDialog();
    int DoModal();

    QString m_strText;
    QPushButton* m_btnOk = nullptr;
    QLabel* m_staticText = nullptr;
};
