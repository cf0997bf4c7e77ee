// Pixel counts of drawn images, for tests of skins and pictures, and the colour a control's
// text shows in.
#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdlib>

// The pixels of the image that are not fully transparent.
inline int OpaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// The colour the text of a control that draws no background of its own shows in: its parent
// drawn where the control lies, with its children and without them; of the pixels that
// differ, the one that differs most lies wholly under a letter. Invalid when the control
// draws nothing there.
inline QColor TextInk(QWidget& control)
{
    QWidget* pParent = control.parentWidget();
    const QRect rc = control.geometry();
    const auto draw = [&](QWidget::RenderFlags flags) {
        QImage image(rc.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        pParent->render(&image, QPoint(), QRegion(rc), flags);
        return image;
    };
    const QImage shown = draw(QWidget::DrawWindowBackground | QWidget::DrawChildren);
    const QImage bare = draw(QWidget::DrawWindowBackground);
    int nMost = 0;
    QColor ink;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = bare.pixel(x, y);
            const int nDiffers = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                                 std::abs(qBlue(a) - qBlue(b));
            if (nDiffers > nMost) {
                nMost = nDiffers;
                ink = QColor(a);
            }
        }
    }
    return ink;
}
