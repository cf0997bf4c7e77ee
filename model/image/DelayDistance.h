// Output delays shown as distances. A delay is a count of 48 kHz samples, 0..960; 960
// stands for 20 ms exactly. The distance uses the speed of sound at 25 degrees C,
// c = 331 + 0.6 * 25 = 346 m/s, and is shown in whole centimetres or inches ("%0.0f").
#pragma once

#include <string>

constexpr int DELAY_MAX_SAMPLES = 960;

// One press of an up (step > 0) or down (step < 0) control on a distance shown in whole
// centimetres: the delay moves by step until the shown distance has changed by at least
// one unit. A step up from 960 or down from 0 (or a step of 0) leaves the delay as it is;
// the result is within 0..960.
int StepDelayCm(int nDelay, int nStep);
// The same in whole inches; the result is the sample nearest to the shown distance.
int StepDelayInch(int nDelay, int nStep);

// The time of a delay step as text: steps up to 476 are 0.021 ms each, larger steps are
// step - 466 ms; "%0.1fms" from 10 ms upward, else "%0.3fms".
std::string DelayToText(int nStep);
