// The numeric spin as the knob of a read-only edit uses it: one step of the value, from the
// edit's value, clamped to the spin's range. The numeric spin implements it; neither the
// knob nor the edit owns it.
#pragma once

class ISpinStepper
{
public:
    virtual ~ISpinStepper() = default;
    virtual void ApplyDelta(int nDelta) = 0;
};
