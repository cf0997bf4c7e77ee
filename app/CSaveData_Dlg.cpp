#include "app/CSaveData_Dlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsConfirm.h"

// Asks YES, NO or Cancel and keeps the answer in m_nAnswer, which each button's handler sets
// before the dialog ends; the template's IDOK button is YES.
CSaveData_Dlg::CSaveData_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("SaveDataDialog"));
    CDialogBuilder builder(IDD_SAVE_DATA_DLG);
    builder.Bind(IDOK, &m_btnYes);
    builder.Bind(IDC_SAVE_DATA_NO, &m_btnNo);
    builder.Bind(IDCANCEL, &m_btnCancel);
    builder.Bind(IDC_SAVE_DATA_TEXT, &m_stQuestion);
    builder.Build(this);
    m_stQuestion.setAlignment(Qt::AlignCenter);
    m_btnYes.setDefault(true);
    connect(&m_btnYes, &QPushButton::clicked, this, &CSaveData_Dlg::OnOK);
    connect(&m_btnNo, &QPushButton::clicked, this, &CSaveData_Dlg::OnNo);
    connect(&m_btnCancel, &QPushButton::clicked, this, &CSaveData_Dlg::OnCancel);
}

CSaveData_Dlg::~CSaveData_Dlg() = default;

// The button and question texts come from the string table in the interface language, and the
// caption comes from the program's prompt texts.
BOOL CSaveData_Dlg::OnInitDialog()
{
    const bool bChinese = g_bChineseUi != 0;
    m_btnYes.setText(CStringTable::Text(IDS_BTN_YES, bChinese));
    m_btnNo.setText(CStringTable::Text(IDS_BTN_NO, bChinese));
    m_btnCancel.setText(CStringTable::Text(IDS_BTN_CANCEL, bChinese));
    m_stQuestion.setText(CStringTable::Text(IDS_SAVE_DATA_QUESTION, bChinese));
    const std::string_view strCaption = UiText(g_strPromptCn, g_strPromptEn);
    setWindowTitle(FromUtf8(strCaption));
    m_nAnswer = 1;
    return TRUE;
}

void CSaveData_Dlg::OnOK()
{
    m_nAnswer = kYes;
    EndDialog(IDOK);
}

void CSaveData_Dlg::OnNo()
{
    // NO ends with IDCANCEL just as Cancel does, so a caller must read GetResult to tell 7 from 2.
    m_nAnswer = kNo;
    EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel()
{
    // Also reached from reject, so Esc and the close box give kCancelled (2).
    m_nAnswer = kCancelled;
    EndDialog(IDCANCEL);
}

// Esc and the close box.
void CSaveData_Dlg::reject()
{
    OnCancel();
}
