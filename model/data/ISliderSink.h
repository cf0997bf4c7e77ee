// The slider that an EQ band or crossover filter moves itself when a drag on the response
// graph changes it. The output page's sliders implement it; the model knows no widget.
#pragma once

class ISliderSink
{
public:
    virtual ~ISliderSink() = default;
    // Sets the slider from a parameter value (a band's gain position) through the
    // slider's own value mapping.
    virtual void SetValue(int nValue) = 0;
    // Sets the slider from a frequency in Hz (a crossover frequency) through the index of
    // the nearest point of the frequency axis.
    virtual void SetFreqValue(int nHz) = 0;
};
