// The numeric edit paired with a slider, as the slider uses it: it lights the edit while
// the slider has the focus.
#pragma once

#include "platform/WinTypes.h"

class ILinkedEdit
{
public:
    virtual ~ILinkedEdit() = default;
    virtual void SetHighlight(BOOL bHighlight) = 0;
};
