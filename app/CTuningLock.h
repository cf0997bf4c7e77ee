// The tuning lock: a six-character password locks the tuning; the marks and the password
// travel in the output blocks of the live image (byte 289 of every output '!' locked,
// ' ' unlocked; the password in bytes 290-295 of output 0), so that they reach the device
// through the name groups and whole-block writes and go into the PC files.
//
//   Lock        the password dialog in set mode; OK writes the password and the marks,
//               marks every output's name group changed (the synchronisation step sends
//               group 36 of all twelve), and the view hides its editing panels.
//   Unlock      the dialog in unlock mode; the same password (compared as code page 936
//               bytes) clears the marks, sets g_bUnlockPending (the next whole write of
//               output 0 carries ' ' at byte 288) and shows the panels again; another one
//               shows the mismatch message for 2 s and everything stays locked.
//   Reset       "reset" in unlock mode copies the factory output blocks over the live ones,
//               repairs the tweeter crossovers, reloads the model, dissolves the links,
//               sends the whole live preset and unlocks.
//   File/device a loaded file or a device image that carries the marks locks the program
//               again with the stored password (bytes 290-295 of output 0, trimmed).
//
// While locked the view hides the panels that edit the tuning, and every command that
// edits it, loads another tuning over it, writes the presets stored on the device, or shows
// a panel that does, is unavailable: its header button is hidden with the panels, its menu
// item greyed, and the command does nothing whoever sends it. They are the delay window,
// the left/right link, the output-map reset, the mix panel and output panel buttons, the
// factory reset (a locked tuning is discarded by the unlock dialog's "reset"), the
// machine-preset load, save and delete, and the loads of one-preset and all-presets files.
// A tuning that locks while the delay window or the machine-preset dialog is open (a device
// image that carries the marks) closes it. What the lock hides takes no key either, whatever
// held the focus: the keyboard reaches only controls that show (CKeyReach::IsReachable).
// The rest stays: the gain strip, the input lists, the switch and the system settings
// (advanced settings, boot source), the lock, the connection, the file saves (they leave the
// live tuning as it is: locked, a one-preset save does not name the live preset after its
// file), and the language, help, version and firmware items.
#pragma once

#include "model/image/ParamImage.h"
#include "platform/WinTypes.h"

#include <span>
#include <string>

class CMenu;
class IPresetFileHost;

class CTuningLock
{
public:
    static constexpr int PASSWORD_OFFSET = ParamImage::OUT_PASSWORD; // in output 0's block
    static constexpr int PASSWORD_BYTES = ParamImage::PASSWORD_BYTES;
    static constexpr BYTE LOCKED_MARK = '!';
    static constexpr BYTE UNLOCKED_MARK = ' ';
    // The mismatch message's box: prompt caption, closes after 2000 ms.
    static constexpr int MESSAGE_VALUE = 2000;

    explicit CTuningLock(IPresetFileHost& host) : m_host(host) {}

    // The lock button: set mode while it is unchecked, unlock mode while checked.
    void OnLockButton(BOOL bChecked);
    void LockParameters(BOOL bSet);
    // After a PC file was loaded (WM_PRESET_FILE_LOADED): the file routine has set
    // g_bDeviceLocked from the file's marks.
    void OnLockDataReceived();

    // Before the device's image is loaded into the model: locked when any output carries
    // the mark, with the password stored in output 0.
    static void LoadLockPassword();
    // The password stored in output 0 of the live image, trimmed.
    static std::string StoredPassword();

    // A command (button or menu item) that edits the tuning, replaces it, writes the
    // device's stored presets or shows a panel that does.
    static bool EditsTuning(UINT nCommandId);
    // The header buttons among them that the unlocked view shows.
    static std::span<const UINT> EditButtons();
    // The menu's items among them are greyed while the tuning is locked, enabled otherwise.
    static void EnableEditItems(CMenu& menu);
    // The menu's items among them are greyed while the tuning is locked; otherwise they keep
    // the state their owner gave them (the preset menu's need a link).
    static void GreyEditItems(CMenu& menu);

private:
    void Lock();
    void Unlock();
    // Writes the mark into every output block and marks the name groups changed.
    void WriteMarks(BYTE byMark);
    void ResetOutputs();

    IPresetFileHost& m_host;
};
