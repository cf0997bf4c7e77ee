/*
 * Builds the version dialog from its template and binds its picture, labels and buttons. When it
 * opens, it fills their texts in the current language, and it paints its own background before the
 * base paint. Opening it sets g_bUpgradeMode to 0.
 */
#include "app/CVersionDlg.h"

#include "comm/LinkGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "model/image/TextFields.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsSetup.h"

#include <QPainter>

CVersionDlg::CVersionDlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("VersionDialog"));
    CDialogBuilder builder(IDD_VERSION_DLG);
    builder.Bind(IDC_VERSION_PICTURE, &m_picture);
    builder.Bind(IDC_VERSION_LINK, &m_link);
    builder.Bind(IDC_VERSION_NOTICE, &m_stNotice);
    builder.Bind(IDC_VERSION_HELP, &m_btnHelp);
    builder.Bind(IDC_VERSION_SOFTWARE, &m_stSoftware);
    builder.Bind(IDC_VERSION_DEVICE, &m_stDevice);
    builder.Bind(IDC_VERSION_EMPTY, &m_stEmpty);
    builder.Bind(IDC_VERSION_QUIT, &m_btnQuit);
    builder.Build(this);
    m_picture.setPixmap(CSkinCatalogue::Pixmap(IDB_VERSION_PICTURE));
    // The link keeps its address and is never shown.
    m_link.hide();
    // m_btnQuit is wired to OnUpgrade, which ends the dialog with IDOK. m_btnHelp is wired to
    // OnQuit, which does nothing.
    connect(&m_btnQuit, &QPushButton::clicked, this, &CVersionDlg::OnUpgrade);
    connect(&m_btnHelp, &QPushButton::clicked, this, &CVersionDlg::OnQuit);
}

CVersionDlg::~CVersionDlg() = default;

QString CVersionDlg::DeviceVersionText(bool bChinese)
{
    // The full size of g_szDeviceVersion goes to BytesToText, and its result is read as UTF-8
    // after the lead text from the string table.
    return CStringTable::Text(IDS_VERSION_DEVICE, bChinese) +
           FromUtf8(
               BytesToText(g_szDeviceVersion.data(), static_cast<int>(g_szDeviceVersion.size())));
}

BOOL CVersionDlg::OnInitDialog()
{
    // This is cleared each time the dialog opens, before any of its texts are set.
    g_bUpgradeMode = 0;
    const bool bChinese = g_bChineseUi != 0;
    setWindowTitle(CStringTable::Text(IDS_VERSION_CAPTION, bChinese));
    m_btnHelp.setText(CStringTable::Text(IDS_VERSION_HELP, bChinese));
    m_btnQuit.setText(CStringTable::Text(IDS_VERSION_QUIT, bChinese));
    m_stNotice.SetWindowText(CStringTable::Text(IDS_VERSION_NOTICE, bChinese));
    m_stDevice.SetWindowText(DeviceVersionText(bChinese));
    // UiText chooses between the Chinese and English software version strings.
    m_stSoftware.SetWindowText(FromUtf8(UiText(g_strSoftwareVersionCn, g_strSoftwareVersionEn)));
    return TRUE;
}

void CVersionDlg::OnUpgrade()
{
    EndDialog(IDOK);
}

void CVersionDlg::OnQuit() {}

void CVersionDlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // While g_brDialogBack has not been created, the palette's window colour is used. The base
    // paint then draws on top of the fill.
    painter.fillRect(rect(), g_brDialogBack.IsCreated() ? g_brDialogBack.Color()
                                                        : palette().window().color());
    CModalDialog::paintEvent(pEvent);
}
