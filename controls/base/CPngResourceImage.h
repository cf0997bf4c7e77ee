// A PNG image loaded by its resource id from the skin catalogue.
#pragma once

#include "controls/base/CPngImage.h"
#include "platform/WinTypes.h"

class CPngResourceImage : public CPngImage
{
public:
    // Empties the holder, then loads the image; false (and empty) when there is none.
    bool Load(UINT nId, const char* pszType = "PNG");
    bool LoadFromResource(UINT nId, const char* pszType);
};
