// The framework's About dialog (template 100): the program's icon, "ZT-300 Version 1.0"
// and a notice line, OK. The application's About command (57664) runs it; nothing in the
// program sends that command.
#pragma once

#include "res/CModalDialog.h"

#include <QLabel>
#include <QPushButton>

class CAboutDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 100;

    explicit CAboutDlg(QWidget* pParent = nullptr);
    ~CAboutDlg() override;

protected:
    BOOL OnInitDialog() override;

private:
    QLabel m_icon;
    QLabel m_stVersion;
    QLabel m_stNotice;
    QPushButton m_btnOk;
};
