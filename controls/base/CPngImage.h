// An image with an alpha channel that the PNG button draws; empty until loaded.
#pragma once

#include <QImage>
#include <memory>

class CPngImage
{
public:
    virtual ~CPngImage() = default;

    void Empty() { m_pBitmap.reset(); }
    // The image, or null while empty.
    const QImage* GetBitmap() const { return m_pBitmap.get(); }

protected:
    std::unique_ptr<QImage> m_pBitmap;
};
