// The fader linked to a numeric edit, as the edit uses it: it shows its focus mark while
// the edit has the focus. The bitmap slider implements it; the edit does not own it.
#pragma once

#include "platform/WinTypes.h"

class ILinkedSlider
{
public:
    virtual ~ILinkedSlider() = default;
    virtual void SetFocusRect(BOOL bFocus) = 0;
};
