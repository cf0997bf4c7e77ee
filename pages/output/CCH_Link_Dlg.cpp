/*
 * Builds the channel-pair dialog only when it opens. OnInitDialog builds the template, finds the
 * two radios by id, fails when either is missing, checks the radio for m_nChoice and wires OK and
 * Cancel only if the template has them. The pair given by SetPair picks the radio texts and the
 * caption from consecutive string ids. Each radio click reads the group into m_nChoice.
 */
#include "pages/output/CCH_Link_Dlg.h"

#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsStrip.h"

#include <QPushButton>
#include <QRadioButton>

CCH_Link_Dlg::CCH_Link_Dlg(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("ChannelPairDialog"));
}

CCH_Link_Dlg::~CCH_Link_Dlg() = default;

BOOL CCH_Link_Dlg::OnInitDialog()
{
    CDialogBuilder(IDD).Build(this);
    // qobject_cast yields nullptr when the item is absent or not a radio, and initialisation then
    // ends with FALSE.
    m_pFirst = qobject_cast<QRadioButton*>(CDialogBuilder::GetDlgItem(this, IDC_CHLINK_FIRST));
    m_pSecond = qobject_cast<QRadioButton*>(CDialogBuilder::GetDlgItem(this, IDC_CHLINK_SECOND));
    if (m_pFirst == nullptr || m_pSecond == nullptr)
        return FALSE;
    // The radio group holds the choice; the first channel is chosen at the start.
    (m_nChoice == 1 ? m_pSecond : m_pFirst)->setChecked(true);
    connect(m_pFirst, &QRadioButton::clicked, this, &CCH_Link_Dlg::OnFirstChannel);
    connect(m_pSecond, &QRadioButton::clicked, this, &CCH_Link_Dlg::OnSecondChannel);
    if (auto* pOk = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(this, IDOK)))
        connect(pOk, &QPushButton::clicked, this, [this] { EndDialog(IDOK); });
    if (auto* pCancel = qobject_cast<QPushButton*>(CDialogBuilder::GetDlgItem(this, IDCANCEL)))
        connect(pCancel, &QPushButton::clicked, this, [this] { EndDialog(IDCANCEL); });
    if (m_nPair >= 0 && m_nPair <= 2) {
        // Two texts per pair, counted from IDS_CHLINK_APPLY_FIRST: pair 2 takes ids first+4 and
        // first+5, with the title at IDS_CHLINK_PAIR_TITLE+2. A pair outside 0..2 keeps the
        // template's texts.
        const UINT nFirst = IDS_CHLINK_APPLY_FIRST + 2 * static_cast<UINT>(m_nPair);
        m_pFirst->setText(CStringTable::Text(nFirst));
        m_pSecond->setText(CStringTable::Text(nFirst + 1));
        setWindowTitle(CStringTable::Text(IDS_CHLINK_PAIR_TITLE + static_cast<UINT>(m_nPair)));
    }
    return TRUE;
}

void CCH_Link_Dlg::ReadChoice()
{
    // With no second radio found yet, the choice reads as 0, the first channel.
    m_nChoice = m_pSecond != nullptr && m_pSecond->isChecked() ? 1 : 0;
}

void CCH_Link_Dlg::OnFirstChannel()
{
    ReadChoice();
}

void CCH_Link_Dlg::OnSecondChannel()
{
    ReadChoice();
}
