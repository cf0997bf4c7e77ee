// Draws the skin images of the catalogue with QPainter, in the program's palette.
#pragma once

#include "res/CSkinCatalogue.h"

#include <QSize>

class QPainter;
class QRectF;
class QString;

class CSkinPainter
{
public:
    // Draws the row's image into (0, 0, size) with the words in the given language.
    static void Paint(QPainter& painter, const SkinDef& skin, const QSize& size, bool bChinese);

    static void PaintFace(QPainter& painter, const SkinDef& skin, const QSize& size,
                          const QString& strText);
    // How many face labels drawn on the calling thread so far did not fit even at the
    // smallest text size and were shortened with an ellipsis. The skin check reads it
    // before and after drawing each skin: a face too narrow for its words is a fault.
    static int ShortenedCount();
    static void PaintBackground(QPainter& painter, const SkinDef& skin, const QSize& size,
                                bool bChinese);
    // A rounded panel; with bHead a tinted head band across its top 19 pixels, where a
    // strip's select button and name sit.
    static void PaintPanel(QPainter& painter, const QSize& size, bool bAccent, bool bHead = true);
    static void PaintChannel(QPainter& painter, const QSize& size);
    // A dark display plate under a numeric edit's light text, a little larger than the
    // edit's rectangle rcEdit.
    static void PaintPlate(QPainter& painter, const QRectF& rcEdit);
    static void PaintThumb(QPainter& painter, const QSize& size, bool bActive);
    static void PaintLamp(QPainter& painter, const QSize& size, bool bLit);
    static void PaintAppIcon(QPainter& painter, const QSize& size);
    static void PaintGlyph(QPainter& painter, SkinGlyph glyph, const QRectF& rect,
                           const QColor& colour);
};
