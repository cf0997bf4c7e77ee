/*
 * Locks and unlocks the tuning with a password. Lock and Unlock run the password dialog, then,
 * while holding g_csSendQueue, change g_bDeviceLocked and g_bUnlockPending and write a mark into
 * each output's parameter-image block. An unlock dialog that ends without IDOK but sets m_bReset
 * leads to ResetOutputs, which restores and sends the factory output blocks. EditsTuning and the
 * two menu helpers share kEditCommandLists, so an id added to either list is counted and switched
 * alike.
 */
#include "app/CTuningLock.h"

#include "app/CUnEncryption.h"
#include "app/CVXM350Doc.h"
#include "app/IPresetFileHost.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SendQueueLock.h"
#include "platform/CTextBytes.h"
#include "platform/qt/Utf8.h"
#include "res/AfxMessageBox.h"
#include "res/CMenu.h"
#include "res/ResourceIds.h"

#include <algorithm>
#include <mutex>

namespace {

// The editing commands: the header buttons the unlocked view shows, and the others: the
// output-panel button the form hides, the settings menu's factory reset, and the preset
// menu's items that load a tuning over the live one or write the device's stored presets.
constexpr UINT kEditButtons[] = {IDC_MAIN_DELAY_PANEL, IDC_MAIN_LR_LINK, IDC_MAIN_RESET_MAP,
                                 IDC_MAIN_MIX_PANEL};
constexpr UINT kOtherEditCommands[] = {
    IDC_MAIN_OUTPUT_PANEL,    ID_RESTORE_FACTORY,  ID_LOAD_MACHINE_PRESET,   ID_SAVE_MACHINE_PRESET,
    ID_DELETE_MACHINE_PRESET, ID_LOAD_PRESET_FILE, ID_LOAD_ALL_PRESETS_FILE,
};
constexpr std::span<const UINT> kEditCommandLists[] = {kEditButtons, kOtherEditCommands};

} // namespace

void CTuningLock::OnLockButton(BOOL bChecked)
{
    // A checked button unlocks and an unchecked one locks, because bChecked is inverted into
    // LockParameters' bSet.
    LockParameters(bChecked ? FALSE : TRUE);
}

void CTuningLock::LockParameters(BOOL bSet)
{
    if (bSet)
        Lock();
    else
        Unlock();
}

void CTuningLock::WriteMarks(BYTE byMark)
{
    CKTV_Data& data = m_host.Document().m_KTVData;
    std::scoped_lock lock(g_csSendQueue);
    // Every output's block gets the mark. Each model output that exists has its name flagged as
    // changed, and a null from GetOutput is skipped.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i) {
        g_ParamImage.Output(i)[ParamImage::OUT_LOCK_MARK] = byMark;
        if (CKTV_OutData* pOutput = data.GetOutput(i))
            pOutput->SetNameChanged(TRUE);
    }
}

void CTuningLock::Lock()
{
    CUnEncryption dialog(m_host.DialogParent());
    dialog.m_nMode = CUnEncryption::MODE_SET;
    // Anything but IDOK leaves the lock state, the password and the image untouched.
    if (dialog.DoModal() != IDOK)
        return;
    {
        std::scoped_lock lock(g_csSendQueue);
        g_strLockPassword = dialog.m_strPassword.toStdString();
        // The dialog took exactly six bytes of code page 936: nothing beyond output 0's
        // block is written.
        const std::string strBytes = CTextBytes::Utf8ToGbk(g_strLockPassword);
        BYTE* pPassword = g_ParamImage.Output(0) + PASSWORD_OFFSET;
        // Zero-filled first, so a shorter byte string leaves no bytes of an earlier password
        // behind.
        std::fill_n(pPassword, PASSWORD_BYTES, BYTE{0});
        std::copy_n(strBytes.begin(), std::min<std::size_t>(strBytes.size(), PASSWORD_BYTES),
                    pPassword);
        g_bDeviceLocked = 1;
        g_bUnlockPending = 0;
        WriteMarks(LOCKED_MARK);
    }
    m_host.ShowLockState(TRUE);
}

void CTuningLock::Unlock()
{
    CUnEncryption dialog(m_host.DialogParent());
    dialog.m_nMode = CUnEncryption::MODE_UNLOCK;
    if (dialog.DoModal() == IDOK) {
        g_strUnlockPassword = dialog.m_strPassword.toStdString();
        // Compared as code page 936 bytes, the form in which Lock writes the password into the
        // image.
        if (CTextBytes::Utf8ToGbk(g_strUnlockPassword) !=
            CTextBytes::Utf8ToGbk(g_strLockPassword)) {
            const std::string_view strText =
                UiText(g_strPasswordMismatchCn, g_strPasswordMismatchEn);
            AfxMessageBox(FromUtf8(strText), MB_OK, MESSAGE_VALUE);
            return;
        }
        {
            std::scoped_lock lock(g_csSendQueue);
            g_bDeviceLocked = 0;
            g_bUnlockPending = 1;
            WriteMarks(UNLOCKED_MARK);
        }
        m_host.RefreshAllPanels();
        m_host.ShowLockState(FALSE);
        return;
    }
    // The dialog ended without IDOK; only its reset choice goes any further, to the factory
    // outputs.
    if (!dialog.m_bReset)
        return;
    ResetOutputs();
    m_host.RefreshAllPanels();
    m_host.ShowLockState(FALSE);
}

void CTuningLock::ResetOutputs()
{
    std::scoped_lock lock(g_csSendQueue);
    g_bDeviceLocked = 0;
    g_bUnlockPending = 0;
    // The factory blocks' name slots hold blanks: no mark and no password remain.
    for (int i = 0; i < OUTPUT_CHANNELS; ++i)
        std::copy(g_DefaultOutputBlocks[i].begin(), g_DefaultOutputBlocks[i].end(),
                  g_ParamImage.Output(i));
    // The crossovers are fixed after the factory copy; the model is then reloaded from the image
    // and the whole preset is sent, so model and device both get the fixed image.
    FixTweeterCrossovers();
    m_host.Document().m_KTVData.LoadFromImage(g_ParamImage, CKTV_Data::KIND_FILE);
    m_host.ClearLinks();
    m_host.SendPreset(0, TRUE);
}

std::string CTuningLock::StoredPassword()
{
    return StoredLockPassword();
}

void CTuningLock::OnLockDataReceived()
{
    // Only a locked device has a stored password to read; the lock state and panels are refreshed
    // either way.
    if (g_bDeviceLocked)
        g_strLockPassword = StoredPassword();
    m_host.ShowLockState(g_bDeviceLocked ? TRUE : FALSE);
    m_host.RefreshAllPanels();
}

void CTuningLock::LoadLockPassword()
{
    std::scoped_lock lock(g_csSendQueue);
    if (HasOutputMark()) {
        g_strLockPassword = StoredPassword();
        g_bDeviceLocked = 1;
    } else {
        g_bDeviceLocked = 0;
    }
}

bool CTuningLock::EditsTuning(UINT nCommandId)
{
    // True when the id is in either list, for example ID_RESTORE_FACTORY or IDC_MAIN_LR_LINK.
    return std::ranges::any_of(kEditCommandLists, [nCommandId](std::span<const UINT> commands) {
        return std::ranges::find(commands, nCommandId) != commands.end();
    });
}

std::span<const UINT> CTuningLock::EditButtons()
{
    return kEditButtons;
}

void CTuningLock::EnableEditItems(CMenu& menu)
{
    for (const std::span<const UINT> commands : kEditCommandLists) {
        // Each item is enabled exactly when the device is unlocked.
        for (const UINT nId : commands)
            menu.EnableMenuItem(nId, g_bDeviceLocked == 0);
    }
}

void CTuningLock::GreyEditItems(CMenu& menu)
{
    // Only greys: while locked every edit item is disabled, and while unlocked the menu is left as
    // it is.
    if (g_bDeviceLocked != 0)
        EnableEditItems(menu);
}
