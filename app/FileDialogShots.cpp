// Screenshot entries of the file dialogs' messages: a typed path refused for its missing
// folder (the longest reason), a folder that cannot be read, and the question before a file
// is replaced.
#include "app/MessageBoxShot.h"
#include "res/CStringTable.h"
#include "res/CWindowShots.h"
#include "res/ResourceIdsFiles.h"
#include "res/WinResTypes.h"

namespace {

QImage DrawNameRefused(const ShotContext& context)
{
    const QString strText = CStringTable::Text(IDS_FILE_NO_FOLDER)
                                .arg(QStringLiteral("/media/usb/Presets/Competition/Club"));
    return DrawMessageBox(strText, context.bChinese ? -2 : -3);
}

QImage DrawFolderUnreadable(const ShotContext& context)
{
    const QString strText = CStringTable::Text(IDS_FILE_FOLDER_UNREADABLE)
                                .arg(QStringLiteral("/media/usb/Presets/Competition/Club"));
    return DrawMessageBox(strText, context.bChinese ? -2 : -3);
}

QImage DrawReplaceQuestion(const ShotContext& context)
{
    const QString strText = CStringTable::Text(IDS_FILE_REPLACE).arg(QStringLiteral("Club.kzas"));
    return DrawMessageBox(strText, context.bChinese ? -2 : -3, MB_YESNO);
}

const CWindowShots::Registrar s_refused({"file-name-refused", "a file dialog's typed name refused",
                                         &DrawNameRefused});
const CWindowShots::Registrar s_unreadable({"file-folder-unreadable",
                                            "a file dialog's folder that cannot be read",
                                            &DrawFolderUnreadable});
const CWindowShots::Registrar s_replace({"file-replace-question",
                                         "a file dialog asking before a file is replaced",
                                         &DrawReplaceQuestion});

} // namespace
