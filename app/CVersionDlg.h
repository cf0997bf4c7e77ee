// The version dialog (template 269, settings menu "About"): the software version, the
// version the connected device reported, a picture and a notice line. Its two buttons are
// labelled against their roles, as the program always had them: 8802 "Help" does nothing,
// 1874 "Quit" ends the dialog with IDOK. The link label 1895 exists and stays hidden.
// Opening it clears the upgrade mode of the link.
#pragma once

#include "controls/labels/CHyLink.h"
#include "controls/labels/CTransparentStatic.h"
#include "res/CModalDialog.h"

#include <QLabel>
#include <QPushButton>

class CVersionDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 269;

    explicit CVersionDlg(QWidget* pParent = nullptr);
    ~CVersionDlg() override;

    // Button 1874: ends the dialog.
    void OnUpgrade();
    // Button 8802: nothing.
    void OnQuit();

    // The device's version text after its lead ("Device version " + the trimmed 12 bytes).
    static QString DeviceVersionText(bool bChinese);

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QLabel m_picture;
    CHyLink m_link;
    CTransparentStatic m_stNotice;
    QPushButton m_btnHelp;
    CTransparentStatic m_stSoftware;
    CTransparentStatic m_stDevice;
    CTransparentStatic m_stEmpty;
    QPushButton m_btnQuit;
};
