/*
 * Runs open, save and folder dialogs through CFileDialogRunner and keeps the result in the form
 * the getters read. After DoModal, m_buffer holds either one full path or, for several files, the
 * folder followed by each file name. GetPathName, GetFileName, GetFileExt, GetFileDir and
 * GetNextPathName all parse that list. SelectFolder is separate and leaves its result in
 * m_strFolder.
 */
#include "controls/base/CFileDialogST.h"

#include "res/CFileDialogRunner.h"

#include <QFileInfo>

CFileDialogST::CFileDialogST(BOOL bOpenFileDialog, const QString& strDefExt,
                             const QString& strFileName, DWORD dwFlags, const QString& strFilter,
                             QWidget* pParentWnd)
    : m_bOpen(bOpenFileDialog), m_dwFlags(dwFlags | OFN_EXPLORER), m_strDefExt(strDefExt),
      m_strFilter(strFilter), m_pParent(pParentWnd)
{
    // A starting file name is kept as the first buffer entry, and DoModal splits it into a start
    // folder and a name.
    if (!strFileName.isEmpty())
        m_buffer << strFileName;
}

CFileDialogST::CFileDialogST() = default;

int CFileDialogST::DoModal()
{
    FileDialogRequest request;
    request.bOpen = m_bOpen != 0;
    // Several files can be chosen only in an open dialog with OFN_ALLOWMULTISELECT.
    request.bMultiple = request.bOpen && (m_dwFlags & OFN_ALLOWMULTISELECT) != 0;
    request.strFilter = NameFilters(m_strFilter);
    request.strDefaultSuffix = m_strDefExt;
    if (!m_buffer.isEmpty()) {
        const QFileInfo start(m_buffer.constFirst());
        request.strFileName = start.fileName();
        // A bare name has path ".", which gives no start folder.
        if (start.path() != QLatin1String("."))
            request.strFolder = start.path();
    }
    const QStringList paths = CFileDialogRunner::RunMany(request, m_pParent);
    // Cancel leaves the buffer as it was.
    if (paths.isEmpty())
        return IDCANCEL;
    StoreSelection(paths);
    return IDOK;
}

void CFileDialogST::StoreSelection(const QStringList& paths)
{
    m_buffer.clear();
    m_strFileTitle = QFileInfo(paths.constFirst()).fileName();
    // Example: "/a/x.txt" and "/a/y.txt" give ["/a", "x.txt", "y.txt"]; the folder comes from the
    // first path alone, and m_strFileTitle is "x.txt".
    if (paths.size() == 1) {
        m_buffer << paths.constFirst();
        return;
    }
    m_buffer << QFileInfo(paths.constFirst()).path();
    for (const QString& strPath : paths)
        m_buffer << QFileInfo(strPath).fileName();
}

QString CFileDialogST::GetPathName() const
{
    // With several files this is the folder, not a file.
    return m_buffer.isEmpty() ? QString() : m_buffer.constFirst();
}

// The last dot splits the name: "b.tar.gz" gives "b.tar" and ".gz", ".bashrc" gives "" and
// ".bashrc", and a name without a dot gives itself and "".
QString CFileDialogST::GetFileName() const
{
    const QString strName = GetPathName().section(QLatin1Char('/'), -1);
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    return nDot < 0 ? strName : strName.left(nDot);
}

QString CFileDialogST::GetFileExt() const
{
    const QString strName = GetPathName().section(QLatin1Char('/'), -1);
    const qsizetype nDot = strName.lastIndexOf(QLatin1Char('.'));
    return nDot < 0 ? QString() : strName.mid(nDot);
}

QString CFileDialogST::GetFileDir() const
{
    const QString strPath = GetPathName();
    const qsizetype nSlash = strPath.lastIndexOf(QLatin1Char('/'));
    // The slash is kept: "/a/b.txt" gives "/a/", and a path without a slash gives an empty string.
    return nSlash < 0 ? QString() : strPath.left(nSlash + 1);
}

QString CFileDialogST::GetNextPathName(int& nPosition) const
{
    // A negative position or an empty buffer ends the walk.
    if (nPosition < 0 || m_buffer.isEmpty()) {
        nPosition = kNoPosition;
        return {};
    }
    if (nPosition == kStartPosition) {
        // Without multiple selection, or with one file chosen, the first string is the path.
        if ((m_dwFlags & OFN_ALLOWMULTISELECT) == 0 || m_buffer.size() == 1) {
            nPosition = kNoPosition;
            return m_buffer.constFirst();
        }
        // With ["/a", "x", "y"] the walk returns "/a/x", then "/a/y", and sets the position to
        // kNoPosition.
        nPosition = 1;
    }
    if (nPosition >= m_buffer.size()) {
        nPosition = kNoPosition;
        return {};
    }
    const QString& strFolder = m_buffer.constFirst();
    const QString& strName = m_buffer.at(nPosition);
    ++nPosition;
    if (nPosition >= m_buffer.size())
        nPosition = kNoPosition;
    if (strFolder.endsWith(QLatin1Char('/')))
        return strFolder + strName;
    return strFolder + QLatin1Char('/') + strName;
}

int CFileDialogST::SelectFolder(const QString& strTitle, const QString& strInitialFolder, UINT,
                                QWidget* pParentWnd)
{
    FileDialogRequest request;
    request.bFolder = true;
    request.strTitle = strTitle;
    request.strFolder = strInitialFolder;
    const QStringList paths = CFileDialogRunner::RunMany(request, pParentWnd);
    // An empty first path also counts as cancel.
    if (paths.isEmpty() || paths.constFirst().isEmpty())
        return IDCANCEL;
    m_strFolder = paths.constFirst();
    return IDOK;
}

QString CFileDialogST::NameFilters(const QString& strFilter)
{
    const QStringList parts = strFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The list is read as pairs of description and patterns, and a description without patterns is
    // dropped. Example: "Text|*.txt;*.log|All|*.*||" gives "Text (*.txt *.log);;All (*.*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& strDescription = parts[i];
        if (strDescription.isEmpty())
            break; // "||" ends the list
        const QString strPatterns =
            QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString strShown = QStringLiteral("(%1)").arg(strPatterns);
        // A description that already ends in its own "(patterns)" is kept unchanged.
        filters << (strDescription.endsWith(strShown)
                        ? strDescription
                        : QStringLiteral("%1 %2").arg(strDescription, strShown));
    }
    return filters.join(QStringLiteral(";;"));
}
