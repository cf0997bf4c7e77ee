/*
 * Builds the link chooser, turns the current link type into a radio index at initialisation, fills
 * the COM list from the ports found, and on OK writes the chosen type back to g_nLinkType.
 * UpdateData moves the choice between the radios and m_nRadio: true reads the checked radio, false
 * checks the stored one. Each radio handler reads the choice first, then enables the COM list for
 * COM only.
 */
#include "app/CConnectDlg.h"

#include "comm/LinkGlobals.h"
#include "comm/serial/EnumComPorts.h"
#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsUpgrade.h"
#include "res/WinResTypes.h"

#include <QPainter>
#include <array>

CConnectDlg::CConnectDlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("ConnectDialog"));
    CDialogBuilder builder(IDD_CONNECT_DLG);
    builder.Bind(IDC_LINK_COM_LIST, &m_cbComPort);
    builder.Bind(IDOK, &m_btnOk);
    builder.Bind(IDC_LINK_USB, &m_rdUsb);
    builder.Bind(IDC_LINK_WIFI, &m_rdWifi);
    builder.Bind(IDC_LINK_COM, &m_rdCom);
    builder.Build(this);
    m_cbComPort.setAccessibleName(QStringLiteral("COM port"));
    connect(&m_rdUsb, &QAbstractButton::clicked, this, &CConnectDlg::OnRadioUsb);
    connect(&m_rdWifi, &QAbstractButton::clicked, this, &CConnectDlg::OnRadioWifi);
    connect(&m_rdCom, &QAbstractButton::clicked, this, &CConnectDlg::OnRadioCom);
    connect(&m_cbComPort, &QComboBox::currentIndexChanged, this, &CConnectDlg::OnComPortChanged);
    connect(&m_btnOk, &QPushButton::clicked, this, &CConnectDlg::OnOK);
}

CConnectDlg::~CConnectDlg() = default;

int CConnectDlg::RadioOfLinkType(int nLinkType)
{
    switch (nLinkType) {
    case LINK_USB:
        return 0;
    case LINK_NETWORK:
        return 1;
    case LINK_SERIAL:
        return 2;
    default:
        return -1;
    }
}

int CConnectDlg::LinkTypeOfRadio(int nRadio)
{
    // Radio 2 gives link type 3; -1, or any index outside 0..2, gives LINK_NONE.
    return nRadio >= 0 && nRadio <= 2 ? nRadio + 1 : LINK_NONE;
}

CButtonRadio& CConnectDlg::RadioButton(int nRadio)
{
    switch (nRadio) {
    case 1:
        return m_rdWifi;
    case 2:
        return m_rdCom;
    default:
        // Any index other than 1 or 2 returns the USB radio.
        return m_rdUsb;
    }
}

int CConnectDlg::Radio() const
{
    const std::array<const CButtonRadio*, 3> radios = {&m_rdUsb, &m_rdWifi, &m_rdCom};
    for (std::size_t i = 0; i < radios.size(); ++i) {
        if (radios[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CConnectDlg::OnInitDialog()
{
    for (CButtonRadio* pRadio : {&m_rdUsb, &m_rdWifi, &m_rdCom})
        pRadio->SetTextColor(RGB(0, 0, 0));
    if (g_bChineseUi) {
        m_rdUsb.setText(CStringTable::Text(IDS_LINK_USB, true));
        m_rdWifi.setText(CStringTable::Text(IDS_LINK_WIFI, true));
        m_rdCom.setText(CStringTable::Text(IDS_LINK_COM, true));
        m_btnOk.setText(CStringTable::Text(IDS_LINK_CAPTION, true));
        setWindowTitle(CStringTable::Text(IDS_LINK_CAPTION, true));
    }
    // With no known link type, m_nRadio keeps its value (0, USB, in a fresh dialog) and the COM
    // list keeps its template state.
    switch (g_nLinkType) {
    case LINK_USB:
    case LINK_NETWORK:
        m_nRadio = RadioOfLinkType(g_nLinkType);
        m_cbComPort.setEnabled(false);
        break;
    case LINK_SERIAL:
        m_nRadio = 2;
        m_cbComPort.setEnabled(true);
        break;
    default:
        break;
    }
    FillComPortList();
    UpdateData(false);
    return TRUE;
}

void CConnectDlg::FillComPortList()
{
    std::vector<SComPortInfo> ports;
    EnumComPorts(ports, false);
    // ChooseComPort picks the entry from the previous port name, and the port it settles on
    // replaces m_strComPort.
    const ComPortChoice choice = ChooseComPort(ports, m_strComPort);
    // Signals are blocked so that clearing and refilling the list does not run OnComPortChanged
    // and overwrite m_strComPort partway through.
    const QSignalBlocker block(m_cbComPort);
    m_cbComPort.clear();
    for (const std::string& strName : choice.names)
        m_cbComPort.addItem(QString::fromStdString(strName));
    m_cbComPort.setCurrentIndex(choice.nSelected);
    m_strComPort = choice.strPort;
}

void CConnectDlg::UpdateData(bool bSaveAndValidate)
{
    if (bSaveAndValidate) {
        m_nRadio = Radio();
        return;
    }
    // An index outside 0..2 checks nothing and leaves the radios as they are.
    if (m_nRadio >= 0 && m_nRadio <= 2)
        RadioButton(m_nRadio).setChecked(true);
}

void CConnectDlg::OnRadioUsb()
{
    UpdateData(true);
    m_cbComPort.setEnabled(false);
}

void CConnectDlg::OnRadioWifi()
{
    UpdateData(true);
    m_cbComPort.setEnabled(false);
}

void CConnectDlg::OnRadioCom()
{
    UpdateData(true);
    m_cbComPort.setEnabled(true);
}

void CConnectDlg::OnComPortChanged(int nIndex)
{
    // Index -1 comes when the list is emptied and is ignored.
    if (nIndex >= 0)
        m_strComPort = m_cbComPort.itemText(nIndex).toStdString();
}

void CConnectDlg::OnOK()
{
    UpdateData(true);
    const int nLinkType = LinkTypeOfRadio(m_nRadio);
    // The flag is only set here; a changed link type leaves it as it was.
    if (nLinkType == g_nLinkType)
        g_bLinkTypeUnchanged = 1;
    g_nLinkType = nLinkType;
    EndDialog(IDOK);
}

void CConnectDlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // Falls back to the palette's window colour until the shared dialog brush has been created.
    painter.fillRect(rect(), g_brDialogBack.IsCreated() ? g_brDialogBack.Color()
                                                        : palette().window().color());
    CModalDialog::paintEvent(pEvent);
}
