#include "app/CHelpCommands.h"

#include "app/AppGlobals.h"
#include "app/CMessageBox.h"
#include "app/CVersionDlg.h"
#include "model/image/ModelGlobals.h"
#include "res/CDesktopOpener.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

#include <QFileInfo>
#include <QUrl>

void CHelpCommands::OnHelp()
{
    const bool bChinese = g_bChineseUi != 0;
    const QString strPath = QString::fromStdString(bChinese ? g_szHelpPathCn : g_szHelpPathEn);
    const QFileInfo file(strPath);
    if (!strPath.isEmpty() && file.isFile() && CDesktopOpener::Open(QUrl::fromLocalFile(strPath)))
        return;
    CMessageBox box(CStringTable::Text(IDS_HELP_MISSING, bChinese), 6,
                    CStringTable::Text(IDS_HELP_CAPTION, bChinese), 0);
    box.DoModal();
}

void CHelpCommands::OnAbout(QWidget* pParent)
{
    CVersionDlg dialog(pParent);
    dialog.DoModal();
}
