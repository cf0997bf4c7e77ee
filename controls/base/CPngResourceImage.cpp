/*
 * Load forwards to LoadFromResource. LoadFromResource empties the holder first, so any failure
 * leaves it empty. On success it stores a premultiplied ARGB copy of the image.
 */
#include "controls/base/CPngResourceImage.h"

#include "res/ProgramObjects.h"

bool CPngResourceImage::Load(UINT nId, const char* pszType)
{
    return LoadFromResource(nId, pszType);
}

bool CPngResourceImage::LoadFromResource(UINT nId, const char* pszType)
{
    Empty();
    QImage image;
    if (!LoadResourceImage(nId, pszType, &image) || image.isNull())
        return false;
    m_pBitmap =
        std::make_unique<QImage>(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return true;
}
