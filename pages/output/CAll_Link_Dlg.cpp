/*
 * Builds the left/right link dialog from its template by binding the member buttons and label to
 * the template's ids, and keeps the chosen direction in m_nSyncMode. Each click on either radio
 * reads the whole group again, so SyncMode matches the checked radio when OK ends the run.
 * OnInitDialog checks the radio for the starting mode, swaps in string-table texts for the Chinese
 * interface and sets the caption by language.
 */
#include "pages/output/CAll_Link_Dlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/qt/Utf8.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/ResourceIdsStrip.h"

CAll_Link_Dlg::CAll_Link_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("LrLinkDialog"));
    CDialogBuilder builder(IDD_ALL_LINK_DLG);
    builder.Bind(IDOK, &m_btnOK);
    builder.Bind(IDCANCEL, &m_btnCancel);
    builder.Bind(IDC_LRLINK_PROMPT, &m_stPrompt);
    builder.Bind(IDC_LRLINK_LEFT_TO_RIGHT, &m_rdLeftToRight);
    builder.Bind(IDC_LRLINK_RIGHT_TO_LEFT, &m_rdRightToLeft);
    builder.Build(this);
    // Auto-exclusive radios uncheck each other, which lets ReadSyncMode look only at the
    // right-to-left button.
    m_rdLeftToRight.setAutoExclusive(true);
    m_rdRightToLeft.setAutoExclusive(true);
    m_rdLeftToRight.setCheckable(true);
    m_rdRightToLeft.setCheckable(true);
    m_btnOK.setDefault(true);
    // OK and Cancel end the modal run with their own id; SyncMode is meant to be read only after
    // IDOK.
    connect(&m_btnOK, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
    connect(&m_btnCancel, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
    connect(&m_rdLeftToRight, &QAbstractButton::clicked, this, &CAll_Link_Dlg::OnLeftToRight);
    connect(&m_rdRightToLeft, &QAbstractButton::clicked, this, &CAll_Link_Dlg::OnRightToLeft);
}

CAll_Link_Dlg::~CAll_Link_Dlg() = default;

BOOL CAll_Link_Dlg::OnInitDialog()
{
    // The radio group shows the direction it starts with.
    (m_nSyncMode == 1 ? m_rdRightToLeft : m_rdLeftToRight).setChecked(true);
    // Outside the Chinese interface the texts set by the build stay as they are.
    if (g_bChineseUi) {
        m_stPrompt.SetWindowText(CStringTable::Text(IDS_LRLINK_PROMPT, true));
        m_rdLeftToRight.setText(CStringTable::Text(IDS_LRLINK_LEFT_TO_RIGHT, true));
        m_rdRightToLeft.setText(CStringTable::Text(IDS_LRLINK_RIGHT_TO_LEFT, true));
        m_btnOK.setText(CStringTable::Text(IDS_BTN_OK, true));
        m_btnCancel.setText(CStringTable::Text(IDS_BTN_CANCEL, true));
    }
    // The caption is one of two prompt strings, picked by the interface language.
    const std::string_view strCaption = UiText(g_strPromptCn, g_strPromptEn);
    setWindowTitle(FromUtf8(strCaption));
    return TRUE;
}

void CAll_Link_Dlg::ReadSyncMode()
{
    // Any state but right-to-left checked counts as 0, left to right.
    m_nSyncMode = m_rdRightToLeft.isChecked() ? 1 : 0;
}

void CAll_Link_Dlg::OnLeftToRight()
{
    ReadSyncMode();
}

void CAll_Link_Dlg::OnRightToLeft()
{
    ReadSyncMode();
}
