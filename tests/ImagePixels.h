// Pixel counts of drawn images, for tests of skins and pictures.
#pragma once

#include <QImage>

// The pixels of the image that are not fully transparent.
inline int OpaquePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}
