/*
 * Names each entry in the file dialogs' lists: non-files keep Qt's own type, and a file gets a
 * translated pattern filled with its suffix. One instance serves every dialog.
 */
#include "res/CFileTypeProvider.h"

#include "res/CFileTypeTranslator.h"

#include <QCoreApplication>
#include <QFileInfo>

QString CFileTypeProvider::type(const QFileInfo& info) const
{
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QString strSuffix = info.suffix();
    if (strSuffix.isEmpty())
        return QCoreApplication::translate(CFileTypeTranslator::kContext, "File");
    // The pattern is translated before arg fills it. For example, "a.tar.gz" has the suffix "gz",
    // so it shows as "gz File".
    return QCoreApplication::translate(CFileTypeTranslator::kContext, "%1 File").arg(strSuffix);
}

CFileTypeProvider& CFileTypeProvider::Shared()
{
    static CFileTypeProvider provider;
    return provider;
}
