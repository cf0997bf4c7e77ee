/*
 * Builds the factory-reset warning from its template, binding the title, text and two buttons,
 * each button ending the modal run with its own code; OnInitDialog then sets the fonts, the red
 * title colour and every text from the string table in the interface language.
 */
#include "app/CINIT.h"

#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsConfirm.h"

CINIT::CINIT(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("InitDialog"));
    CDialogBuilder builder(IDD_INIT_DLG);
    builder.Bind(IDC_INIT_TITLE, &m_stTitle);
    builder.Bind(IDC_INIT_TEXT, &m_stText);
    builder.Bind(IDOK, &m_btnOk);
    builder.Bind(IDCANCEL, &m_btnCancel);
    builder.Build(this);
    m_stTitle.setAlignment(Qt::AlignCenter);
    m_stText.setAlignment(Qt::AlignCenter);
    // OK is the default button, so Enter ends the dialog with IDOK.
    m_btnOk.setDefault(true);
    connect(&m_btnOk, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
    connect(&m_btnCancel, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
}

CINIT::~CINIT() = default;

BOOL CINIT::OnInitDialog()
{
    const bool bChinese = g_bChineseUi != 0;
    // The dialog takes Arial 16 bold and the title Arial 14, drawn red on the dialog's own
    // background; the other controls keep the template's font.
    const QFont templateFont = font();
    // Each of these is given the template font explicitly before the dialog's font changes;
    // without it they would inherit Arial 16 bold through Qt's font propagation.
    for (QWidget* pControl : {static_cast<QWidget*>(&m_stText), static_cast<QWidget*>(&m_btnOk),
                              static_cast<QWidget*>(&m_btnCancel)})
        pControl->setFont(templateFont);
    setFont(g_fontBold16);
    m_stTitle.setFont(g_fontText14);
    QPalette palette = m_stTitle.palette();
    // kTitleColor is a COLORREF, so its red, green and blue parts are unpacked into a QColor.
    palette.setColor(QPalette::WindowText, QColor(GetRValue(kTitleColor), GetGValue(kTitleColor),
                                                  GetBValue(kTitleColor)));
    m_stTitle.setPalette(palette);
    m_stTitle.setAutoFillBackground(false);
    m_stTitle.setText(CStringTable::Text(IDS_INIT_TITLE, bChinese));
    m_stText.setText(CStringTable::Text(IDS_INIT_TEXT, bChinese));
    m_btnOk.setText(CStringTable::Text(IDS_BTN_OK, bChinese));
    m_btnCancel.setText(CStringTable::Text(IDS_INIT_QUIT, bChinese));
    setWindowTitle(CStringTable::Text(IDS_INIT_CAPTION, bChinese));
    return TRUE;
}
