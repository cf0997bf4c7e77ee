/*
 * Builds the lock's password dialog from its template, binds the four widgets to their control ids
 * and wires OK and the third button. The caller sets m_nMode before DoModal; OnInitDialog reads it
 * to pick the captions and resets every result field. OK stores the text only when IsValidPassword
 * accepts it, and the caller reads m_strPassword, m_bHasPassword and m_bReset once the dialog
 * ends.
 */
#include "app/CUnEncryption.h"

#include "controls/labels/CTransparentStatic.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/CTextBytes.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QLineEdit>
#include <QPushButton>

CUnEncryption::CUnEncryption(QWidget* pParent) : CModalDialog(pParent)
{
    setObjectName(QStringLiteral("PasswordDialog"));
    m_btnReset = new QPushButton(this);
    m_btnOk = new QPushButton(this);
    m_editPassword = new QLineEdit(this);
    m_staticPrompt = new CTransparentStatic(this);
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_LOCK_RESET, m_btnReset);
    builder.Bind(IDOK, m_btnOk);
    builder.Bind(IDC_LOCK_PASSWORD, m_editPassword);
    builder.Bind(IDC_LOCK_PROMPT, m_staticPrompt);
    builder.Build(this);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setAlignment(Qt::AlignCenter);
    m_btnOk->setDefault(true);
    connect(m_btnOk, &QPushButton::clicked, this, &CUnEncryption::OnOK);
    connect(m_btnReset, &QPushButton::clicked, this, &CUnEncryption::OnReset);
}

CUnEncryption::~CUnEncryption() = default;

bool CUnEncryption::IsValidPassword(const QString& strText)
{
    if (strText.isEmpty() || strText.front().isSpace() || strText.back().isSpace())
        return false;
    for (const QChar ch : strText) {
        if (ch.category() == QChar::Other_Control || ch.isSurrogate())
            return false;
    }
    const std::string strUtf8 = strText.toStdString();
    const std::string strBytes = CTextBytes::Utf8ToGbk(strUtf8);
    // A character the code page cannot hold comes back as another one ('?').
    return strBytes.size() == PASSWORD_BYTES && CTextBytes::GbkToUtf8(strBytes) == strUtf8;
}

BOOL CUnEncryption::OnInitDialog()
{
    const bool bUnlock = m_nMode == MODE_UNLOCK;
    setWindowTitle(CStringTable::Text(IDS_LOCK_CAPTION));
    m_btnOk->setText(CStringTable::Text(bUnlock ? IDS_LOCK_UNLOCK_OK : IDS_LOCK_SET_OK));
    m_btnReset->setText(CStringTable::Text(bUnlock ? IDS_LOCK_UNLOCK_RESET : IDS_LOCK_SET_CANCEL));
    m_staticPrompt->SetWindowText(CStringTable::Text(IDS_LOCK_PROMPT));
    // The cap counts characters, so six Chinese characters still fit in the edit; IsValidPassword
    // refuses them at OK because they take 12 bytes.
    m_editPassword->setMaxLength(PASSWORD_BYTES);
    m_editPassword->clear();
    m_editPassword->setFocus();
    // Each run starts from no password and no reset, so a dialog object that is run again never
    // reports an earlier run's result.
    m_strPassword.clear();
    m_bHasPassword = FALSE;
    m_bReset = FALSE;
    return TRUE;
}

void CUnEncryption::OnOK()
{
    m_strPassword = m_editPassword->text();
    if (IsValidPassword(m_strPassword)) {
        StorePassword();
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(FromUtf8(UiText(g_strPasswordLengthCn, g_strPasswordLengthEn)), MB_OK,
                  MESSAGE_VALUE);
    // After a refusal the dialog stays open with the edit emptied and focused, so the user can
    // type again at once.
    m_strPassword.clear();
    m_editPassword->clear();
    m_editPassword->setFocus();
}

void CUnEncryption::StorePassword()
{
    m_bHasPassword = m_strPassword.isEmpty() ? FALSE : TRUE;
}

void CUnEncryption::OnReset()
{
    // The lock button arms the reset only while the tuning is locked; in set mode this is
    // a plain Cancel.
    if (g_bDeviceLocked == 1)
        m_bReset = TRUE;
    // Reset and Cancel both end with IDCANCEL; the caller tells them apart only through m_bReset.
    EndDialog(IDCANCEL);
}
