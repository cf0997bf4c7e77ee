/*
 * Builds the notice dialog from template IDD_WARN, binding the button and label before Build lays
 * them out. DoModal sets the texts through OnInitDialog, runs the dialog modally, and maps
 * Accepted to IDOK and any other result to IDCANCEL.
 */
#include "app/CWarnDlg.h"

#include "res/CDialogBuilder.h"
#include "res/CModalRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include <QLabel>
#include <QPushButton>

CWarnDlg::CWarnDlg(QWidget* pParent)
    : QDialog(pParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("WarnDlg"));
    m_btnOk = new QPushButton(this);
    m_staticText = new QLabel(this);
    CDialogBuilder builder(IDD_WARN);
    builder.Bind(IDOK, m_btnOk);
    builder.Bind(IDC_WARN_TEXT, m_staticText);
    builder.Build(this);
    m_staticText->setWordWrap(true);
    connect(m_btnOk, &QPushButton::clicked, this, &QDialog::accept);
}

bool CWarnDlg::OnInitDialog()
{
    m_staticText->setText(m_strText);
    m_btnOk->setText(CStringTable::Text(IDS_BTN_QUIT));
    return true;
}

int CWarnDlg::DoModal()
{
    // m_strText must be set before this call, because OnInitDialog copies it into the label on
    // each run.
    OnInitDialog();
    return CModalRunner::Run(*this) == QDialog::Accepted ? IDOK : IDCANCEL;
}
