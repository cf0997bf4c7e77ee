// Display texts that the channel data objects share (the parameter table shows them).
// UTF-8; the Chinese forms while g_bChineseUi is set.
#pragma once

#include "platform/WinTypes.h"

#include <string>

// "Pol+" / "Pol-", in Chinese 正相 / 反相.
std::string PolarityText(int nPolarity);
// "On" / "OFF" in both languages.
std::string OnText(int nOn);
// A gain code of 0.1 dB steps with 600 = 0 dB: "%0.1fdB" of code * 0.1 - 60.
std::string GainCodeText(int nCode);
// An input delay code: codes below 100 are 0.1 ms steps, from 100 on 10 ms + (code - 100)
// ms: "%0.1fms".
std::string InputDelayText(int nCode);
// An output delay in 48 kHz samples (0..960) in milliseconds, rounded half up to three
// decimals as the millisecond delay edit shows it: 1 -> "0.021ms", 960 -> "20.000ms".
std::string SampleDelayText(WORD wSamples);
// The extra value of an input: "%0.1f" of code * 0.1 - 30.
std::string ExtraValueText(int nCode);
// A noise-gate code: "OFF" for 0, else "%0.1fdBu" of code - 120.
std::string NoiseGateText(int nCode);
// "%d%".
std::string PercentText(int nValue);
