#include "res/CFileNameDialog.h"

#include "res/AfxMessageBox.h"
#include "res/CFileTypeProvider.h"
#include "res/CFolderAccess.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsFiles.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

namespace {

// The prompt caption in the interface language, no time-out.
int PromptValue()
{
    return CUiLanguage::IsChinese() ? -2 : -3;
}

} // namespace

CFileNameDialog::CFileNameDialog(QWidget* pParent, const QString& strTitle,
                                 const QString& strFolder, const QString& strFilter)
    : QFileDialog(pParent, strTitle, StartFolder(strFolder), strFilter)
{
    setOption(QFileDialog::DontUseNativeDialog, true);
    // Before the first of its folder's entries arrives from Qt's gatherer (a queued signal),
    // whose types the list keeps.
    setIconProvider(&CFileTypeProvider::Shared());
}

// Before QFileDialog's own destructor keeps the list's header.
CFileNameDialog::~CFileNameDialog()
{
    FitColumns(false);
}

QString CFileNameDialog::StartFolder(const QString& strFolder)
{
    if (CFolderAccess::Of(strFolder, CFolderAccess::Use::List) != CFolderAccess::State::Unreadable)
        return strFolder;
    QString strUp = QDir::cleanPath(QFileInfo(strFolder).absoluteFilePath());
    for (QString strAbove = QFileInfo(strUp).path(); strAbove != strUp;
         strAbove = QFileInfo(strUp).path()) {
        strUp = strAbove;
        if (CFolderAccess::IsReadable(strUp, CFolderAccess::Use::List))
            return strUp;
    }
    return QDir::homePath();
}

void CFileNameDialog::ReadNameBy(const CTypedFileName::Rules& rules)
{
    m_bReadName = true;
    m_rules = rules;
}

void CFileNameDialog::showEvent(QShowEvent* pEvent)
{
    // Every move of the dialog to another folder, whatever made it, sets its model's root.
    // The check runs after the move: undoing it from within would leave the list on the
    // folder being left.
    if (!m_bWatchingFolders) {
        if (auto* pModel = findChild<QFileSystemModel*>()) {
            m_bWatchingFolders = true;
            m_strReadable = directory().absolutePath();
            connect(pModel, &QFileSystemModel::rootPathChanged, this,
                    &CFileNameDialog::CheckShownFolder, Qt::QueuedConnection);
        }
    }
    // Qt greys the Open or Save button for a name it cannot find or take its own way (blanks
    // at the ends, a name too long); the name is read here, and a refusal says why, so the
    // button stays usable while the field holds text. The buttons exist once it is shown.
    if (m_bReadName && m_pAcceptButton == nullptr) {
        if (auto* pButtons = findChild<QDialogButtonBox*>()) {
            for (QAbstractButton* pButton : pButtons->buttons())
                if (pButtons->buttonRole(pButton) == QDialogButtonBox::AcceptRole)
                    m_pAcceptButton = pButton;
        }
        if (m_pAcceptButton != nullptr) {
            m_pAcceptButton->installEventFilter(this);
            // After the dialog's own update of the button on every change of the text.
            if (QLineEdit* pEdit = NameEdit())
                connect(pEdit, &QLineEdit::textChanged, this, &CFileNameDialog::KeepAcceptUsable);
        }
    }
    FitColumns(true);
    QFileDialog::showEvent(pEvent);
    FitPlaces();
}

void CFileNameDialog::FitPlaces()
{
    // Qt keeps the width of the places list from the last file dialog of any Qt program of
    // the user, as its names needed then: in the other language (or font) a place's name may
    // be cut ("Com..." after "计算机"). It is widened to the widest name, never narrowed: a
    // width the user dragged wider stays.
    auto* pSplitter = findChild<QSplitter*>(QStringLiteral("splitter"));
    auto* pPlaces = findChild<QListView*>(QStringLiteral("sidebar"));
    if (pSplitter == nullptr || pPlaces == nullptr || pSplitter->count() < 2 ||
        pSplitter->indexOf(pPlaces) != 0 || pPlaces->model() == nullptr)
        return;
    int nWidest = 0;
    for (int nRow = 0; nRow < pPlaces->model()->rowCount(); ++nRow)
        nWidest =
            std::max(nWidest, pPlaces->sizeHintForIndex(pPlaces->model()->index(nRow, 0)).width());
    const int nNeeded = nWidest + pPlaces->width() - pPlaces->viewport()->width();
    QList<int> sizes = pSplitter->sizes();
    if (sizes[0] >= nNeeded || sizes[1] <= nNeeded - sizes[0])
        return;
    sizes[1] -= nNeeded - sizes[0];
    sizes[0] = nNeeded;
    pSplitter->setSizes(sizes);
}

void CFileNameDialog::FitColumns(bool bFit)
{
    // Qt sizes the size column for "128.88 GB", narrower than the sizes its model writes
    // ("34.55 KiB"), and cuts them; its date column takes what the others leave. Fitted to
    // their contents, size, type and date show whole whatever the folder, the header's
    // language and the font, and the name takes the rest of the width. Qt keeps the list's
    // header, resize modes included, for the next file dialog of every Qt program of the
    // user: the fitting is undone before it does, leaving the widths as drags would.
    auto* pList = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (pList == nullptr)
        return;
    QHeaderView* pHeader = pList->header();
    pHeader->setStretchLastSection(!bFit);
    pHeader->setSectionResizeMode(0, bFit ? QHeaderView::Stretch : QHeaderView::Interactive);
    for (int nColumn = 1; nColumn < pHeader->count(); ++nColumn)
        pHeader->setSectionResizeMode(nColumn, bFit ? QHeaderView::ResizeToContents
                                                    : QHeaderView::Interactive);
}

void CFileNameDialog::KeepAcceptUsable()
{
    const QLineEdit* pEdit = NameEdit();
    if (m_pAcceptButton != nullptr && !m_pAcceptButton->isEnabled() && pEdit != nullptr &&
        !pEdit->text().isEmpty())
        m_pAcceptButton->setEnabled(true);
}

bool CFileNameDialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pAcceptButton && pEvent->type() == QEvent::EnabledChange)
        KeepAcceptUsable();
    return QFileDialog::eventFilter(pWatched, pEvent);
}

void CFileNameDialog::ShowFolder(const QString& strFolder, const QString& strName)
{
    setDirectory(strFolder);
    QLineEdit* pEdit = NameEdit();
    pEdit->setText(strName);
    if (QCompleter* pCompleter = pEdit->completer())
        pCompleter->popup()->hide();
}

void CFileNameDialog::CheckShownFolder(const QString& strShown)
{
    // A later move has its own check; an empty root is the list of the computer's drives.
    if (strShown.isEmpty() || strShown != directory().absolutePath())
        return;
    switch (CFolderAccess::Of(strShown, CFolderAccess::Use::List)) {
    case CFolderAccess::State::Readable:
        m_strReadable = strShown;
        return;
    case CFolderAccess::State::Missing:
        return;
    case CFolderAccess::State::Unreadable:
        break;
    }
    setDirectory(m_strReadable);
    AfxMessageBox(CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(strShown), MB_OK,
                  PromptValue());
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
    if (name.eKind == CTypedFileName::Kind::Folder) {
        ShowFolder(name.strPath, QString());
        return;
    }
    // A path typed for a file: the dialog goes to its folder, and the field keeps the name,
    // so that what follows (a refusal, the replace question) is about that folder. It stays
    // where it is, the path in the field, for a folder that is not there, cannot be read, or
    // may be passed through but not listed.
    if (name.eRefusal != CTypedFileName::Refusal::NoFolder &&
        name.eRefusal != CTypedFileName::Refusal::Unreadable &&
        name.strFolder != QDir::cleanPath(directory().absolutePath()) &&
        CFolderAccess::IsReadable(name.strFolder, CFolderAccess::Use::List))
        ShowFolder(name.strFolder, name.strName);
    if (name.eKind == CTypedFileName::Kind::Refused) {
        AfxMessageBox(name.RefusalText(), MB_OK, PromptValue());
        return;
    }
    if (!m_rules.bOpen && name.bExists &&
        AfxMessageBox(CStringTable::Text(IDS_FILE_REPLACE).arg(name.strName), MB_YESNO,
                      PromptValue()) != IDYES)
        return;
    m_strChosen = name.strPath;
    // Qt's own accept would read the field again, as a list.
    QDialog::accept();
}
