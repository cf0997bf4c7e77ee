// The input noise threshold field of the advanced settings and noise threshold dialogs:
// a numeric field with its spin holding 20..80, shown as value - 120 in whole dBu and
// "OFF" at 20. The byte behind it (g_byNoiseThreshold, byte 3 of system item 5) holds 0
// for off and 21..80 otherwise; a stored value below 20 shows as off.
#pragma once

class CNumEdit;
class CNumSpin;
class IInputHost;

namespace NoiseThresholdField {

constexpr int kOff = 20;
constexpr int kMax = 80;

// The spin takes the field as its buddy and the range; the field its kind and font.
void SetUp(CNumEdit& edit, CNumSpin& spin);
// The field and spin show the stored byte.
void Show(CNumSpin& spin);
// A committed value: nothing when it equals the stored byte (so an off byte of 0 committed
// as off again counts as a change and is sent once more); otherwise the spin shows it, the
// byte takes it (0 for off) and item 5 is marked for the next synchronisation step.
void Apply(int nValue, CNumSpin& spin, IInputHost& host);

} // namespace NoiseThresholdField
