/*
 * Builds the About dialog from its template, binding the icon, version, notice and OK controls,
 * and fills in the texts when the dialog initialises; OK ends it with IDOK.
 */
#include "app/CAboutDlg.h"

#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsSetup.h"

CAboutDlg::CAboutDlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    CDialogBuilder builder(IDD_ABOUTBOX);
    builder.Bind(IDC_ABOUT_ICON, &m_icon);
    builder.Bind(IDC_ABOUT_VERSION, &m_stVersion);
    builder.Bind(IDC_ABOUT_NOTICE, &m_stNotice);
    builder.Bind(IDOK, &m_btnOk);
    builder.Build(this);
    // The icon comes from the skin catalogue and is set after Build, pinned to the label's
    // top-left corner.
    m_icon.setPixmap(CSkinCatalogue::Pixmap(IDR_MAINFRAME, SkinType::Icon));
    m_icon.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_btnOk.setDefault(true);
    connect(&m_btnOk, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
}

CAboutDlg::~CAboutDlg() = default;

BOOL CAboutDlg::OnInitDialog()
{
    // The caption, notice and OK text follow g_bChineseUi as it is when the dialog opens; the
    // version line is the same in both languages.
    const bool bChinese = g_bChineseUi != 0;
    setWindowTitle(CStringTable::Text(IDS_ABOUT_CAPTION, bChinese));
    m_stVersion.setText(QStringLiteral("ZT-300 Version 1.0"));
    m_stNotice.setText(CStringTable::Text(IDS_ABOUT_NOTICE, bChinese));
    m_btnOk.setText(CStringTable::Text(IDS_BTN_OK, bChinese));
    return TRUE;
}
