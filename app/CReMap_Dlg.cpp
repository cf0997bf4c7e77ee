#include "app/CReMap_Dlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

// Asks how the output map is reset and keeps the answer in m_nChoice, which each button's handler
// sets before ending the dialog; the template's IDOK button is Emptied.
CReMap_Dlg::CReMap_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("RemapDialog"));
    CDialogBuilder builder(IDD_REMAP_DLG);
    builder.Bind(IDOK, &m_btnEmptied);
    builder.Bind(IDC_REMAP_DEFAULT, &m_btnDefault);
    builder.Bind(IDCANCEL, &m_btnCancel);
    builder.Bind(IDC_REMAP_TEXT, &m_stQuestion);
    builder.Build(this);
    m_stQuestion.setAlignment(Qt::AlignCenter);
    m_btnEmptied.setDefault(true);
    connect(&m_btnEmptied, &QPushButton::clicked, this, &CReMap_Dlg::OnOK);
    connect(&m_btnDefault, &QPushButton::clicked, this, &CReMap_Dlg::OnDefault);
    connect(&m_btnCancel, &QPushButton::clicked, this, &CReMap_Dlg::OnCancel);
}

CReMap_Dlg::~CReMap_Dlg() = default;

// The texts follow the interface language each time the dialog is shown, and the choice starts at
// Emptied again.
BOOL CReMap_Dlg::OnInitDialog()
{
    const bool bChinese = g_bChineseUi != 0;
    m_btnEmptied.setText(CStringTable::Text(IDS_REMAP_EMPTIED, bChinese));
    m_btnDefault.setText(CStringTable::Text(IDS_REMAP_DEFAULT, bChinese));
    m_btnCancel.setText(CStringTable::Text(IDS_BTN_CANCEL, bChinese));
    m_stQuestion.setText(CStringTable::Text(IDS_REMAP_QUESTION, bChinese));
    const std::string_view strCaption = UiText(g_strPromptCn, g_strPromptEn);
    setWindowTitle(FromUtf8(strCaption));
    m_nChoice = kEmptied;
    return TRUE;
}

void CReMap_Dlg::OnOK()
{
    m_nChoice = kEmptied;
    EndDialog(IDOK);
}

void CReMap_Dlg::OnDefault()
{
    // Ends with IDOK just as Emptied does, so only GetResult tells the two apart.
    m_nChoice = kDefault;
    EndDialog(IDOK);
}

void CReMap_Dlg::OnCancel()
{
    m_nChoice = kCancelled;
    EndDialog(IDCANCEL);
}

void CReMap_Dlg::reject()
{
    // Esc and the close box come here, so they record kCancelled rather than leaving the kEmptied
    // set by OnInitDialog.
    OnCancel();
}
