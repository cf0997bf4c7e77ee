// The link chooser (template 144, caption "Link"): USB, WIFI or COM as the link to the
// processor, with the COM list enabled only for COM. OK ("Link") stores the choice in
// g_nLinkType (radio index + 1) and sets g_bLinkTypeUnchanged when it is the link type
// already set; the chosen COM port stays in the dialog (m_strComPort). Nothing in the
// program opens it.
#pragma once

#include "controls/buttons/CButtonRadio.h"
#include "res/CModalDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <string>

class CConnectDlg : public CModalDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 144;

    explicit CConnectDlg(QWidget* pParent = nullptr);
    ~CConnectDlg() override;

    // The radio index of a link type (0 USB, 1 network, 2 serial; -1 for none) and back.
    static int RadioOfLinkType(int nLinkType);
    static int LinkTypeOfRadio(int nRadio);

    void OnRadioUsb();
    void OnRadioWifi();
    void OnRadioCom();
    void OnComPortChanged(int nIndex);
    void OnOK();

    // The radio chosen now (the data exchange's value), -1 with none checked.
    int Radio() const;
    QComboBox& ComPortList() { return m_cbComPort; }
    CButtonRadio& RadioButton(int nRadio);
    QPushButton& OkButton() { return m_btnOk; }

    int m_nRadio = 0;
    std::string m_strComPort;

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void FillComPortList();
    void UpdateData(bool bSaveAndValidate);

    QComboBox m_cbComPort; // 1896
    QPushButton m_btnOk;   // 1
    CButtonRadio m_rdUsb;  // 1798
    CButtonRadio m_rdWifi; // 1799
    CButtonRadio m_rdCom;  // 1888
};
