/*
 * Snapshots every global a PC file load may touch, plus optionally the data model, and names the
 * parts in which two snapshots differ. Take copies everything under g_csSendQueue, so the snapshot
 * is one consistent moment with respect to the sending worker.
 */
#include "PresetFileState.h"

#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CArchive.h"

#include <algorithm>
#include <mutex>

// With pData null the model vector stays empty, so two such snapshots always agree on it.
PresetFileState PresetFileState::Take(CKTV_Data* pData)
{
    std::scoped_lock lock(g_csSendQueue);
    PresetFileState s;
    s.live = g_ParamImage;
    std::copy(std::begin(g_PresetImages), std::end(g_PresetImages), s.presets.begin());
    std::copy(std::begin(g_bySystemSettings), std::end(g_bySystemSettings), s.settings.begin());
    std::copy(std::begin(g_OutputCrossovers), std::end(g_OutputCrossovers), s.crossovers.begin());
    s.bLocked = g_bDeviceLocked;
    s.bUnlockPending = g_bUnlockPending;
    s.strLockPassword = g_strLockPassword;
    if (pData != nullptr) {
        CArchive ar(s.model);
        pData->Serialize(ar);
    }
    s.bModelChanged = g_bModelChanged;
    s.bSendItem8 = g_bSendItem8;
    std::copy(std::begin(g_nLinkGroup), std::end(g_nLinkGroup), s.linkGroups.begin());
    s.strPresetName = g_strPresetName;
    return s;
}

// Parts are listed in a fixed order and joined with ", "; the two lock flags count as one part,
// and an empty string means no difference.
std::string PresetFileState::Diff(const PresetFileState& other) const
{
    std::string strDiff;
    auto note = [&strDiff](bool bDiffers, const char* pszPart) {
        if (bDiffers)
            strDiff += (strDiff.empty() ? "" : ", ") + std::string(pszPart);
    };
    note(live != other.live, "live image");
    note(presets != other.presets, "preset images");
    note(settings != other.settings, "system settings");
    note(crossovers != other.crossovers, "output-map crossovers");
    note(bLocked != other.bLocked || bUnlockPending != other.bUnlockPending, "lock flags");
    note(strLockPassword != other.strLockPassword, "lock password");
    note(model != other.model, "data model");
    note(bModelChanged != other.bModelChanged, "g_bModelChanged");
    note(bSendItem8 != other.bSendItem8, "g_bSendItem8");
    note(linkGroups != other.linkGroups, "link groups");
    note(strPresetName != other.strPresetName, "preset name");
    return strDiff;
}
