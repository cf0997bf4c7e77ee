#include "res/CTypedFileName.h"

#include "res/CFolderAccess.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Something is there under the name: a file, a folder, or a link (also one to nothing).
bool IsThere(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}

CTypedFileName Refused(CTypedFileName::Refusal eRefusal, const QString& strName)
{
    CTypedFileName name;
    name.eKind = CTypedFileName::Kind::Refused;
    name.eRefusal = eRefusal;
    name.strName = strName;
    return name;
}

CTypedFileName Found(CTypedFileName::Kind eKind, const QFileInfo& info, const QString& strName)
{
    CTypedFileName name;
    name.eKind = eKind;
    name.eRefusal = CTypedFileName::Refusal::None;
    name.strName = strName;
    name.bExists = IsThere(info);
    name.strPath = eKind == CTypedFileName::Kind::Folder ? QDir::cleanPath(info.absoluteFilePath())
                                                         : info.absoluteFilePath();
    return name;
}

QString WithSuffix(const QString& strName, const CTypedFileName::Rules& rules)
{
    if (rules.strSuffix.isEmpty())
        return strName;
    const QString strEnding = QLatin1Char('.') + rules.strSuffix;
    const bool bHasIt =
        rules.bAlwaysSuffix ? strName.endsWith(strEnding) : strName.contains(QLatin1Char('.'));
    return bHasIt ? strName : strName + strEnding;
}

// A name without a slash, read in the folder.
CTypedFileName ReadName(const QString& strFolder, const QString& strTyped,
                        const CTypedFileName::Rules& rules)
{
    using Kind = CTypedFileName::Kind;
    using Refusal = CTypedFileName::Refusal;
    const QDir folder(strFolder);
    const QString strTrimmed = strTyped.trimmed();
    if (strTrimmed.isEmpty())
        return Refused(Refusal::Blank, strTyped);
    const QFileInfo typed(folder.filePath(strTyped));
    // The name as it stands when it is there (picked in the list), else without the blanks.
    const QString strBase = IsThere(typed) ? strTyped : strTrimmed;
    const QFileInfo base(folder.filePath(strBase));
    if (base.isDir())
        return Found(Kind::Folder, base, strBase);

    if (rules.bOpen) {
        if (IsThere(base))
            return Found(Kind::File, base, strBase);
        if (!rules.strSuffix.isEmpty() && !strBase.contains(QLatin1Char('.'))) {
            const QString strWithSuffix = strBase + QLatin1Char('.') + rules.strSuffix;
            const QFileInfo withSuffix(folder.filePath(strWithSuffix));
            if (IsThere(withSuffix))
                return Found(withSuffix.isDir() ? Kind::Folder : Kind::File, withSuffix,
                             strWithSuffix);
        }
        return Refused(Refusal::NotFound, strBase);
    }

    const QString strName = WithSuffix(strBase, rules);
    if (QFile::encodeName(strName).size() > CTypedFileName::kMaxNameBytes)
        return Refused(Refusal::TooLong, strName);
    const QFileInfo chosen(folder.filePath(strName));
    return Found(chosen.isDir() ? Kind::Folder : Kind::File, chosen, strName);
}

QString WithoutLeadingBlanks(const QString& str)
{
    qsizetype n = 0;
    while (n < str.size() && str.at(n).isSpace())
        ++n;
    return str.mid(n);
}

// The folder that the part of a path up to its last slash names, seen from the folder shown.
QString PathFolder(const QString& strShown, const QString& strPart)
{
    const QString strHome = QStringLiteral("~/");
    const QString strFolder = strPart.startsWith(strHome)
                                  ? QDir::homePath() + strPart.mid(strHome.size() - 1)
                                  : QDir(strShown).filePath(strPart);
    return QDir::cleanPath(strFolder);
}

// A folder a name is read in (passed through), or that a name would show (listed), that the
// user cannot have so: the refusal (not there, or not to be read) naming it, in name; false
// when the user's rights allow that use. The folder and the name are copies: they may be
// name's own.
bool RefuseFolder(QString strFolder, QString strName, CFolderAccess::Use eUse, CTypedFileName& name)
{
    switch (CFolderAccess::Of(strFolder, eUse)) {
    case CFolderAccess::State::Readable:
        return false;
    case CFolderAccess::State::Unreadable:
        name = Refused(CTypedFileName::Refusal::Unreadable, strName);
        break;
    case CFolderAccess::State::Missing:
        name = Refused(CTypedFileName::Refusal::NoFolder, strName);
        break;
    }
    name.strFolder = strFolder;
    return true;
}

} // namespace

CTypedFileName CTypedFileName::Read(const QString& strFolder, const QString& strTyped,
                                    const Rules& rules)
{
    const qsizetype nSlash = strTyped.lastIndexOf(QLatin1Char('/'));
    QString strReadIn = QDir::cleanPath(strFolder);
    QString strRest = strTyped;
    if (nSlash >= 0) {
        // The folder part as typed when that folder is there, else without the blanks before
        // it.
        const QString strPart = strTyped.left(nSlash + 1);
        strReadIn = PathFolder(strFolder, strPart);
        if (CFolderAccess::Of(strReadIn, CFolderAccess::Use::PassThrough) ==
            CFolderAccess::State::Missing)
            strReadIn = PathFolder(strFolder, WithoutLeadingBlanks(strPart));
        strRest = strTyped.mid(nSlash + 1);
    }
    // A path that ends in its slash shows the folder it names; any other text is a name read
    // in it, which needs only to pass through it.
    const bool bShowsReadIn = nSlash >= 0 && strRest.trimmed().isEmpty();
    CTypedFileName name;
    if (RefuseFolder(strReadIn, strRest,
                     bShowsReadIn ? CFolderAccess::Use::List : CFolderAccess::Use::PassThrough,
                     name))
        return name;
    if (bShowsReadIn)
        name = Found(Kind::Folder, QFileInfo(strReadIn), strTyped.trimmed());
    else
        name = ReadName(strReadIn, strRest, rules);
    name.strFolder = strReadIn;
    // A folder a name shows is listed in turn.
    if (name.eKind == Kind::Folder)
        RefuseFolder(name.strPath, name.strName, CFolderAccess::Use::List, name);
    return name;
}

QString CTypedFileName::RefusalText() const
{
    switch (eRefusal) {
    case Refusal::None:
        break;
    case Refusal::Blank:
        return CStringTable::Text(IDS_FILE_NAME_BLANK);
    case Refusal::NoFolder:
        return CStringTable::Text(IDS_FILE_NO_FOLDER).arg(strFolder);
    case Refusal::Unreadable:
        return CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE).arg(strFolder);
    case Refusal::TooLong:
        return CStringTable::Text(IDS_FILE_NAME_TOO_LONG);
    case Refusal::NotFound:
        return CStringTable::Text(IDS_FILE_NOT_FOUND).arg(strName);
    }
    return {};
}
