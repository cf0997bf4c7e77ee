/*
 * Picks the help file by the interface-language flag and hands it to the desktop opener only when
 * it exists as a file, with ShowHelpMissing as the opener's failure callback; the version dialog
 * runs modally and is then dropped.
 */
#include "app/CHelpCommands.h"

#include "app/AppGlobals.h"
#include "app/CMessageBox.h"
#include "app/CVersionDlg.h"
#include "model/image/ModelGlobals.h"
#include "res/CDesktopOpener.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

#include <QFileInfo>

namespace {

// "Not find help file!" with its "Help" caption and one "Quit" button, until it is closed.
void ShowHelpMissing()
{
    const bool bChinese = g_bChineseUi != 0;
    CMessageBox box(CStringTable::Text(IDS_HELP_MISSING, bChinese), 6,
                    CStringTable::Text(IDS_HELP_CAPTION, bChinese), 0);
    box.DoModal();
}

} // namespace

void CHelpCommands::OnHelp()
{
    const QString strPath =
        QString::fromStdString(g_bChineseUi != 0 ? g_szHelpPathCn : g_szHelpPathEn);
    // An empty path, a directory or a missing file shows the box at once and never reaches the
    // opener.
    if (strPath.isEmpty() || !QFileInfo(strPath).isFile()) {
        ShowHelpMissing();
        return;
    }
    CDesktopOpener::OpenFile(strPath, ShowHelpMissing);
}

void CHelpCommands::OnAbout(QWidget* pParent)
{
    CVersionDlg dialog(pParent);
    dialog.DoModal();
}
