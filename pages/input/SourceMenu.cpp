/*
 * Runs the input source popup below its button and commits a chosen source; TrackSourceMenu
 * returns an index or -1, and ChooseSource rejects -1.
 */
#include "pages/input/SourceMenu.h"

#include "model/image/CSourceSelect.h"
#include "model/image/SystemSettings.h"
#include "res/CMenu.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsInput.h"

#include <QMenu>
#include <QWidget>

int TrackSourceMenu(CMenu& menuSource, const QWidget& button)
{
    QMenu* pPopup = menuSource.GetSubMenu(0);
    if (pPopup == nullptr)
        return -1;
    // Only sources 0, 1, 2 and 6 take their text from the string table; the rest keep the menu's
    // own text.
    for (const UINT s : {0u, 1u, 2u, 6u})
        menuSource.SetItemText(ID_SOURCE_FIRST + s, CStringTable::Text(IDS_IN_SOURCE_FIRST + s));
    for (int i = 0; i < SOURCE_COUNT; ++i)
        menuSource.EnableMenuItem(ID_SOURCE_FIRST + static_cast<UINT>(i),
                                  g_SourceSelect.m_bAllowed[i] != 0);
    // Opens two pixels below the button's bottom edge, in global coordinates.
    const UINT nChosen =
        CPopupMenuRunner::Track(*pPopup, button.mapToGlobal(QPoint(0, button.height() + 2)));
    if (nChosen >= ID_SOURCE_FIRST && nChosen < ID_SOURCE_FIRST + SOURCE_COUNT)
        return static_cast<int>(nChosen - ID_SOURCE_FIRST);
    return -1;
}

bool ChooseSource(int nSource)
{
    // Returns false without writing for an index out of range or for the current source.
    if (nSource < 0 || nSource >= SOURCE_COUNT || nSource == g_SourceSelect.m_nCurSource)
        return false;
    g_SourceSelect.m_nCurSource = nSource;
    SetSetting(g_bySourceCode, SourceIndexToCode(nSource));
    return true;
}
