#include "res/CFileNameDialog.h"

#include "res/AfxMessageBox.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsFiles.h"

#include <QLineEdit>

namespace {

// The prompt caption in the interface language, no time-out.
int PromptValue()
{
    return CUiLanguage::IsChinese() ? -2 : -3;
}

} // namespace

CFileNameDialog::CFileNameDialog(QWidget* pParent, const QString& strTitle,
                                 const QString& strFolder, const QString& strFilter)
    : QFileDialog(pParent, strTitle, strFolder, strFilter)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
}

void CFileNameDialog::ReadNameBy(const CTypedFileName::Rules& rules)
{
    m_bReadName = true;
    m_rules = rules;
}

QLineEdit* CFileNameDialog::NameEdit() const
{
    return findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QStringList CFileNameDialog::ChosenFiles() const
{
    if (!m_strChosen.isEmpty())
        return {m_strChosen};
    return selectedFiles();
}

void CFileNameDialog::accept()
{
    QLineEdit* pEdit = NameEdit();
    const QString strTyped = pEdit != nullptr ? pEdit->text() : QString();
    // Nothing typed: the list's choice alone (a folder opens, a file in an open dialog).
    if (!m_bReadName || strTyped.isEmpty()) {
        QFileDialog::accept();
        return;
    }
    const CTypedFileName name = CTypedFileName::Read(directory().absolutePath(), strTyped, m_rules);
    switch (name.eKind) {
    case CTypedFileName::Kind::Folder:
        setDirectory(name.strPath);
        pEdit->clear();
        return;
    case CTypedFileName::Kind::Refused:
        AfxMessageBox(name.RefusalText(), MB_OK, PromptValue());
        return;
    case CTypedFileName::Kind::File:
        break;
    }
    if (!m_rules.bOpen && name.bExists &&
        AfxMessageBox(CStringTable::Text(IDS_FILE_REPLACE).arg(name.strName), MB_YESNO,
                      PromptValue()) != IDYES)
        return;
    m_strChosen = name.strPath;
    // Qt's own accept would read the field again, as a list.
    QDialog::accept();
}
