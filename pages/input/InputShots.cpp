// Screenshot entries of the input dialogs: the advanced settings dialog in both layouts
// and the noise threshold dialog, each drawn through the modal runner's hook with values
// that show every field.
#include "model/image/SystemSettings.h"
#include "pages/input/CInputNoise.h"
#include "pages/input/CInputNoiseDlg.h"
#include "pages/input/CNullInputHost.h"
#include "res/CModalRunner.h"
#include "res/CWindowShots.h"

#include <QDialog>
#include <algorithm>

namespace {

template <class TDialog>
QImage GrabModal(TDialog& dialog)
{
    QImage image;
    CModalRunner::ScopedHook modalHook([&image](QDialog& shown) {
        shown.setFocus(); // no field highlighted
        image = CWindowShots::Grab(shown);
        return IDCANCEL;
    });
    dialog.DoModal();
    return image;
}

// The version text the connect check read; character 7 is the major version.
void SetDeviceVersion(const char* pszVersion)
{
    std::fill(g_szDeviceVersion.begin(), g_szDeviceVersion.end(), BYTE{0});
    for (std::size_t i = 0; pszVersion[i] != '\0' && i + 1 < g_szDeviceVersion.size(); ++i)
        g_szDeviceVersion[i] = static_cast<BYTE>(pszVersion[i]);
}

QImage DrawAdvanced(const char* pszVersion)
{
    SetDeviceVersion(pszVersion);
    g_byAdvLevel = 30;       // 70%
    g_byNoiseThreshold = 55; // -65dBu
    CNullInputHost host;
    CInputNoiseDlg dialog(host, nullptr);
    return GrabModal(dialog);
}

QImage DrawAdvancedSettings(const ShotContext&)
{
    return DrawAdvanced("DSP-V1.4.2");
}

// Such a processor does not pass the connect check: the version text is set in memory.
QImage DrawAdvancedSettingsV5(const ShotContext&)
{
    return DrawAdvanced("DSP-V1.5.0");
}

QImage DrawNoiseThreshold(const ShotContext&)
{
    g_byNoiseThreshold = 55; // the gate on
    CNullInputHost host;
    CInputNoise dialog(host);
    return GrabModal(dialog);
}

const CWindowShots::Registrar s_advanced({"advanced-settings",
                                          "advanced settings: attenuation and noise threshold",
                                          &DrawAdvancedSettings});
const CWindowShots::Registrar
    s_advancedV5({"advanced-settings-v5", "advanced settings of a version-5 processor (noise only)",
                  &DrawAdvancedSettingsV5});
const CWindowShots::Registrar s_noise({"noise-threshold", "noise threshold dialog: the gate switch",
                                       &DrawNoiseThreshold});

} // namespace
