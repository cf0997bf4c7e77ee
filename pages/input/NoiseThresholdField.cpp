/*
 * Links the noise threshold field to its spin and moves values between the spin and the stored
 * byte; SetUp comes first, Show loads the byte, and Apply runs on each commit.
 */
#include "pages/input/NoiseThresholdField.h"

#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "res/ProgramObjects.h"

#include <algorithm>

namespace NoiseThresholdField {

namespace {

constexpr int kTextLimit = 8;

} // namespace

void SetUp(CNumEdit& edit, CNumSpin& spin)
{
    spin.SetBuddy(&edit);
    spin.SetRange32(kOff, kMax); // the field starts at off
    edit.SetScale(1.0);
    // With offset 120, a spin position of 55 shows as -65 dBu.
    edit.SetOffset(120.0);
    edit.SetKind(NK_DB_OFF_20, QStringLiteral("dBu"));
    edit.setMaxLength(kTextLimit);
    edit.setFont(g_fontText14);
}

void Show(CNumSpin& spin)
{
    // A stored 0 (off), or anything below 20, shows at 20, the off position.
    spin.SetPos(std::max<int>(g_byNoiseThreshold, kOff));
}

void Apply(int nValue, CNumSpin& spin, IInputHost& host)
{
    if (nValue == g_byNoiseThreshold)
        return;
    spin.SetPos(nValue);
    SetSetting(g_byNoiseThreshold, static_cast<BYTE>(nValue == kOff ? 0 : nValue));
    host.RequestSendItem5(TRUE);
}

} // namespace NoiseThresholdField
