/*
 * Turns stored codes into display strings for the parameter table; CNumberText::Format builds the
 * numeric forms.
 */
#include "model/data/ChannelTexts.h"

#include "model/image/ModelGlobals.h"
#include "platform/CNumberText.h"

std::string PolarityText(int nPolarity)
{
    if (g_bChineseUi)
        return nPolarity != 0 ? "反相" : "正相";
    return nPolarity != 0 ? "Pol-" : "Pol+";
}

std::string OnText(int nOn)
{
    return nOn != 0 ? "On" : "OFF";
}

std::string GainCodeText(int nCode)
{
    // Code 600 shows 0.0dB, and code 0 shows -60.0dB.
    return CNumberText::Format("%0.1fdB", nCode * 0.1 - 60.0);
}

std::string InputDelayText(int nCode)
{
    // Code 99 gives 9.9 ms, 100 gives 10.0 ms and 105 gives 15.0 ms.
    const double dMs = nCode < 100 ? nCode * 0.1 : (nCode - 100) + 10.0;
    return CNumberText::Format("%0.1fms", dMs);
}

std::string SampleDelayText(WORD wSamples)
{
    // Microseconds rounded half up: samples * 1000 / 48 = samples * 125 / 6, plus 1/2.
    const long nMicro = (static_cast<long>(wSamples) * 250 + 6) / 12;
    // Splits into whole milliseconds and thousandths: 960 samples gives 20000, which shows as
    // 20.000ms.
    return CNumberText::Format("%ld.%03ldms", nMicro / 1000, nMicro % 1000);
}

std::string ExtraValueText(int nCode)
{
    return CNumberText::Format("%0.1f", nCode * 0.1 - 30.0);
}

std::string NoiseGateText(int nCode)
{
    if (nCode == 0)
        return "OFF";
    // Code 40 shows -80.0dBu; only 0 means off.
    return CNumberText::Format("%0.1fdBu", static_cast<double>(nCode - 120));
}

std::string PercentText(int nValue)
{
    return CNumberText::Format("%d%%", nValue);
}
