/*
 * Builds the join-group dialog when it opens, enabling its four buttons from the flags the caller
 * set through EnableGroup. Each button ends the run through Choose with its group number: 1..3 for
 * the group buttons and 4 for OK. m_nGroup is reset to 0 at every opening, so a run that ends
 * without a button press reports no group.
 */
#include "pages/output/CChangeGroupNum.h"

#include "controls/labels/CTransparentStatic.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsStrip.h"

#include <QKeyEvent>
#include <QPushButton>

CChangeGroupNum::CChangeGroupNum(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("JoinGroupDialog"));
}

CChangeGroupNum::~CChangeGroupNum() = default;

BOOL CChangeGroupNum::OnInitDialog()
{
    m_nGroup = 0;
    // The prompt is created here with the dialog as parent and bound so the build places it at the
    // template's prompt control.
    m_pPrompt = new CTransparentStatic(this);
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_JOIN_PROMPT, m_pPrompt);
    builder.Build(this);
    const UINT ids[4] = {IDC_JOIN_GROUP1, IDC_JOIN_GROUP2, IDC_JOIN_GROUP3, IDOK};
    // Flags are copied in button order: index i is group i+1, and the OK button is group 4.
    const int bEnable[4] = {m_bEnable1, m_bEnable2, m_bEnable3, m_bEnable4};
    for (int i = 0; i < 4; ++i) {
        m_pButtons[i] = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(this, ids[i]));
        if (m_pButtons[i] == nullptr)
            return FALSE;
        m_pButtons[i]->setEnabled(bEnable[i] != 0);
        // The accessible names follow the same index, so the OK button is named "Group 4".
        m_pButtons[i]->setAccessibleName(QStringLiteral("Group %1").arg(i + 1));
    }
    connect(m_pButtons[0], &QPushButton::clicked, this, &CChangeGroupNum::OnJoin1);
    connect(m_pButtons[1], &QPushButton::clicked, this, &CChangeGroupNum::OnJoin2);
    connect(m_pButtons[2], &QPushButton::clicked, this, &CChangeGroupNum::OnJoin3);
    connect(m_pButtons[3], &QPushButton::clicked, this, &CChangeGroupNum::OnOK);
    setWindowTitle(CStringTable::Text(IDS_JOIN_GROUP_TITLE));
    m_pPrompt->SetText(CStringTable::Text(IDS_JOIN_GROUP_PROMPT));
    return TRUE;
}

void CChangeGroupNum::Choose(int nGroup)
{
    // The group is stored before EndDialog so that Group reads it once the modal run returns.
    m_nGroup = nGroup;
    EndDialog(IDOK);
}

void CChangeGroupNum::OnJoin1()
{
    Choose(1);
}

void CChangeGroupNum::OnJoin2()
{
    Choose(2);
}

void CChangeGroupNum::OnJoin3()
{
    Choose(3);
}

void CChangeGroupNum::OnOK()
{
    Choose(4);
}

// Enter is group 4 only while its button can be pressed; Esc cancels with no group.
void CChangeGroupNum::keyPressEvent(QKeyEvent* pEvent)
{
    switch (pEvent->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A disabled OK makes Enter do nothing, but the key is still accepted so the base dialog
        // never sees it.
        if (m_pButtons[3] != nullptr && m_pButtons[3]->isEnabled())
            OnOK();
        pEvent->accept();
        return;
    case Qt::Key_Escape:
        m_nGroup = 0;
        EndDialog(IDCANCEL);
        pEvent->accept();
        return;
    default:
        CModalDialog::keyPressEvent(pEvent);
    }
}

void CChangeGroupNum::EnableGroup(int nGroup, int bEnable)
{
    // Group n indexes its flag as n-1; numbers outside 1..4 change nothing. A flag takes effect
    // only at the next OnInitDialog.
    int* const pFlags[4] = {&m_bEnable1, &m_bEnable2, &m_bEnable3, &m_bEnable4};
    if (nGroup >= 1 && nGroup <= 4)
        *pFlags[nGroup - 1] = bEnable;
}
