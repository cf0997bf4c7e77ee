/*
 * Maps the grid's classic system-colour indices onto roles of the application palette and returns
 * that role's colour from the Active group as a COLORREF, so the grid is drawn in the current Qt
 * palette.
 */
#include "tables/GridSysColors.h"

#include <QGuiApplication>
#include <QPalette>

COLORREF GridSysColor(int nIndex)
{
    QPalette::ColorRole role = QPalette::NoRole;
    switch (nIndex) {
    case COLOR_WINDOW:
        role = QPalette::Base;
        break;
    case COLOR_WINDOWTEXT:
        role = QPalette::WindowText;
        break;
    case COLOR_HIGHLIGHT:
        role = QPalette::Highlight;
        break;
    case COLOR_HIGHLIGHTTEXT:
        role = QPalette::HighlightedText;
        break;
    case COLOR_BTNFACE:
        role = QPalette::Button;
        break;
    case COLOR_BTNSHADOW:
        role = QPalette::Dark;
        break;
    case COLOR_3DHIGHLIGHT:
        role = QPalette::Light;
        break;
    case COLOR_3DDKSHADOW:
        role = QPalette::Shadow;
        break;
    case COLOR_3DLIGHT:
        role = QPalette::Midlight;
        break;
    case COLOR_INFOTEXT:
        role = QPalette::ToolTipText;
        break;
    case COLOR_INFOBK:
        role = QPalette::ToolTipBase;
        break;
    // An index without a matching role returns black at once, before the palette is read.
    default:
        return RGB(0, 0, 0);
    }
    // The Active group is read whatever the window's state; the alpha channel is dropped.
    const QColor colour = QGuiApplication::palette().color(QPalette::Active, role);
    return RGB(colour.red(), colour.green(), colour.blue());
}
