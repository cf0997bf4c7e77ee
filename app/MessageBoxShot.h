// A message box for a screenshot entry: drawn as it would be shown, from its modal hook
// after its initialisation, and closed with OK.
#pragma once

#include "res/CStringTable.h"
#include "res/ResourceIds.h"
#include "res/WinResTypes.h"

#include <QImage>
#include <QString>

QImage DrawMessageBox(const QString& strText, int nValue, UINT nType = MB_OK,
                      const QString& strCaption = CStringTable::Text(IDS_APP_TITLE));
