/*
 * Maps DrawText format flags onto Qt alignment and text flags, and applies the ellipsis flags
 * itself. DrawText elides only when one of the three ellipsis flags is set, then draws with the
 * mapped flags.
 */
#include "controls/base/DrawText.h"

#include <QFontMetrics>
#include <QPainter>

int DrawTextQtFlags(UINT nFormat)
{
    int flags = 0;
    // DT_RIGHT wins over DT_CENTER when both are set; neither of them gives left alignment.
    if (nFormat & DT_RIGHT)
        flags |= Qt::AlignRight;
    else if (nFormat & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else
        flags |= Qt::AlignLeft;

    // Vertical alignment needs DT_SINGLELINE. DT_BOTTOM wins over DT_VCENTER.
    if ((nFormat & DT_SINGLELINE) && (nFormat & DT_BOTTOM))
        flags |= Qt::AlignBottom;
    else if ((nFormat & DT_SINGLELINE) && (nFormat & DT_VCENTER))
        flags |= Qt::AlignVCenter;
    else
        flags |= Qt::AlignTop;

    if (nFormat & DT_SINGLELINE)
        flags |= Qt::TextSingleLine;
    else if (nFormat & DT_WORDBREAK)
        flags |= Qt::TextWordWrap;
    flags |= (nFormat & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic;
    return flags;
}

QString ElideForFormat(const QFontMetrics& metrics, const QString& strText, int nWidth,
                       UINT nFormat)
{
    // Text that already fits comes back unchanged, whatever the flags.
    if (metrics.horizontalAdvance(strText) <= nWidth)
        return strText;
    // Path ellipsis is tested first, so it wins when several ellipsis flags are set.
    if (nFormat & DT_PATH_ELLIPSIS)
        return metrics.elidedText(strText, Qt::ElideMiddle, nWidth);
    if (nFormat & DT_END_ELLIPSIS)
        return metrics.elidedText(strText, Qt::ElideRight, nWidth);
    if (nFormat & DT_WORD_ELLIPSIS) {
        // Whole words that fit, then the ellipsis; a first word too long is cut.
        const QString strEllipsis = QStringLiteral("...");
        QString strShown;
        for (const QString& strWord : strText.split(QLatin1Char(' '))) {
            const QString strNext =
                strShown.isEmpty() ? strWord : strShown + QLatin1Char(' ') + strWord;
            // The ellipsis is measured in every test, so the kept words plus "..." always fit
            // nWidth.
            if (metrics.horizontalAdvance(strNext + strEllipsis) > nWidth)
                break;
            strShown = strNext;
        }
        if (strShown.isEmpty())
            return metrics.elidedText(strText, Qt::ElideRight, nWidth);
        return strShown + strEllipsis;
    }
    // With no ellipsis flag the text comes back whole, even when it is too wide.
    return strText;
}

void DrawText(QPainter& painter, const QString& strText, const QRect& rect, UINT nFormat)
{
    QString strShown = strText;
    if (nFormat & (DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
        strShown = ElideForFormat(painter.fontMetrics(), strText, rect.width(), nFormat);
    painter.drawText(rect, DrawTextQtFlags(nFormat), strShown);
}
