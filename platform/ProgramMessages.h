// The program's own window messages: WM_USER + offset, with their parameters, who posts
// them and who handles them. Unless a line says "sent", a message is posted.
//
// Three numbers carry two meanings that the receiving window tells apart:
// 0x12C, 0x12D and 0x322 (0x191 likewise has two senders).
//
// Threads: the worker and the reply parser reach the interface only through 0x6E-0x71,
// 0x96, 0x97, 0x9A, 0x9F, 0xA0, 0xA1, 0xC7 and 0x12C; the reachability thread only through
// 0x1F4; the upgrade probe thread only through 0xC7 and 0xC8. Everything coming from the
// worker is posted: a send would block the worker on the interface thread, which may itself
// be waiting for the worker to stop.
#pragma once

#include "platform/WinTypes.h"

enum ProgramMessage : UINT {
    // wParam, lParam
    WM_SKINBUTTON_UNCHECK = WM_USER + 0x10, // 0, 0: skinned radio button to the others of its group
    WM_EQ_BAND_CHANGED =
        WM_USER + 0x64, // band, input index: graph to its page, dragged band committed
    WM_EQ_EDIT_KILLFOCUS = WM_USER + 0x65, // 0, 0: graph lost the focus
    WM_EQ_BAND_FOCUS =
        WM_USER + 0x66, // band 0-30 / 31 high-pass / 32 low-pass, input index (no sender)
    WM_DEVICE_IMAGE_RECEIVED =
        WM_USER + 0x6E, // preset number, 0: engine, last output block of an image
    WM_PRESET_IMAGES_RECEIVED = WM_USER + 0x6F, // 6, 0: engine, last block of stored preset 6
    WM_SYSTEM_DATA_RECEIVED =
        WM_USER + 0x70,                      // 0, 0: engine, system item 8 / the 98-byte mode table
    WM_LEVEL_DATA_RECEIVED = WM_USER + 0x71, // 0, status byte count: engine, reply to the idle poll
    WM_ID_TABLE_RECEIVED = WM_USER + 0x72,   // 0, 0: sent by a reply handler that nothing calls
    WM_EFFECT_DATA_RECEIVED = WM_USER + 0x77, // (no sender): view refreshes the effect panel
    WM_DEVICE_NOTIFY = WM_USER + 0x78,        // (no sender)
    WM_TRANSFER_DONE =
        WM_USER + 0x96,               // 0, 1 write batch / 0 read batch: engine, batch end answered
    WM_UPGRADE_DONE = WM_USER + 0x97, // 0, 57: engine, last upgrade step answered
    WM_NETWORK_RECONNECT = WM_USER + 0x99, // (no sender)
    WM_LINK_LOST = WM_USER + 0x9A,  // 0, 0 / 2 off the local subnet / 3 serial: worker to the view
    WM_USB_REOPEN = WM_USER + 0x9B, // (no sender)
    WM_AUTO_CONNECT = WM_USER + 0x9C,        // 0, 0: view to itself after its initial update
    WM_STOP_PING = WM_USER + 0x9D,           // 0, 0: view to itself after a network connect
    WM_UPGRADE_LINK_FAILED = WM_USER + 0x9E, // 0, 0: view's upgrade link probe
    WM_LINK_REOPENED = WM_USER + 0x9F, // 0 / 1 the device is back, 0: worker, link opened again
    WM_DEVICE_NEEDS_FIRMWARE = WM_USER + 0xA0,   // 0, 0: engine, data reply of length 0
    WM_DEVICE_VERSION_RECEIVED = WM_USER + 0xA1, // 0, 0: engine, 11-byte version reply
    WM_DEVICE_NAME_CHANGED =
        WM_USER + 0xA2,                 // 0, 0: root model's sync step, new device or preset name
    WM_UPGRADE_STATUS = WM_USER + 0xC7, // status, 0: upgrade statuses to the upgrade dialog's line
    WM_UPGRADE_PROBE_RESULT =
        WM_USER + 0xC8, // 0, nonzero opened / 0 failed: probe thread to the upgrade dialog
    WM_SLIDER_FOCUS = WM_USER + 0xC9,           // (no sender): slider takes the focus
    WM_STRIP_MUTE_CHANGED = WM_USER + 0xCA,     // output, on/off: output strip to the view
    WM_SELECT_OUTPUT_CHANNEL = WM_USER + 0xCB,  // output, 0: strips and the output page to the view
    WM_COPY_CHANNEL = WM_USER + 0xCC,           // 0, 0: Ctrl+C in an output strip or a mix column
    WM_PASTE_CHANNEL = WM_USER + 0xCD,          // 0, 0: Ctrl+V likewise
    WM_STRIP_GAIN_CHANGED = WM_USER + 0xCE,     // output, gain: output strip to the view
    WM_STRIP_POLARITY_CHANGED = WM_USER + 0xCF, // output, value
    WM_STRIP_DELAY_CHANGED = WM_USER + 0xD0,    // output, value
    // Mix-source toggles of an output strip: WM_USER + 0xD0 + source, wParam output, lParam on/off.
    WM_STRIP_MIX1_TOGGLED = WM_USER + 0xD1,
    WM_STRIP_MIX2_TOGGLED = WM_USER + 0xD2,
    WM_STRIP_MIX3_TOGGLED = WM_USER + 0xD3,
    WM_STRIP_MIX4_TOGGLED = WM_USER + 0xD4,
    WM_STRIP_MIX5_TOGGLED = WM_USER + 0xD5,
    WM_STRIP_MIX6_TOGGLED = WM_USER + 0xD6,
    WM_STRIP_MIX7_TOGGLED = WM_USER + 0xD7,
    WM_STRIP_MIX8_TOGGLED = WM_USER + 0xD8,
    WM_STRIP_MIX9_TOGGLED = WM_USER + 0xD9,
    WM_STRIP_MIX10_TOGGLED = WM_USER + 0xDA,
    WM_STRIP_MIX11_TOGGLED = WM_USER + 0xDB,
    WM_STRIP_MIX12_TOGGLED = WM_USER + 0xDC,
    WM_STRIP_MIX13_TOGGLED = WM_USER + 0xDD,
    WM_STRIP_MIX14_TOGGLED = WM_USER + 0xDE,
    WM_STRIP_MIX15_TOGGLED = WM_USER + 0xDF,
    WM_STRIP_MIX16_TOGGLED = WM_USER + 0xE0,
    WM_SET_OUTPUT_TYPE = WM_USER + 0xE1, // output, speaker type 0-30: strip's type menu to the view
    WM_SET_DEFAULT_MIX = WM_USER + 0xE2, // output, speaker type (no sender)
    WM_STRIP_PHASE_CHANGED = WM_USER + 0xE3, // output, value
    // Bitmap button mouse message 513 / 515 / 516, 0: a bitmap button to its parent (an
    // output strip's link button). Its own number: it once shared 0xDC with mix source 12's
    // toggle, so a bitmap button on the view would have read as a toggle of output 513.
    WM_BITBUTTON_REPEAT = WM_USER + 0xE4,
    // (a) 0, 1 acknowledged / 0 refused or unanswered: engine to the view (Wi-Fi factory default result);
    // (b) control id, repeat count: skinned button's repeat timer to its parent.
    WM_COMMAND_RESULT = WM_USER + 0x12C,
    // (a) 0, 0: output page to the view; (b) control id, repeat count: owner-drawn button's repeat timer.
    WM_SHOW_PAGE_2 = WM_USER + 0x12D,
    WM_APPLY_LINK_GROUP =
        WM_USER + 0x12E,              // link group, 0/1: channel-link dialog to the output page
    WM_VIEW_NOTIFY = WM_USER + 0x12F, // (no sender)
    WM_PRESET_GRID_SAVE = WM_USER + 0x190, // 0, 0: machine-preset grid in save mode
    // 0, (a) input mode 0-5 from the input selector strip / (b) 0 from the machine-preset grid in load mode.
    WM_INPUT_MODE_CHANGED = WM_USER + 0x191,
    WM_PRESET_GRID_DELETE = WM_USER + 0x192, // 0, 0: machine-preset grid in delete mode
    WM_DEVICE_REACHABLE = WM_USER + 0x1F4,   // 0, 0: reachability thread to the view
    WM_PRESET_FILE_LOADED = WM_USER + 0x1F5, // 0, 0: view's preset file readers to the view
    WM_INPUT_TYPE_SELECT = WM_USER + 0x258,  // (no sender)
    WM_INPUT_TYPE_CHANGED = WM_USER + 0x259, // flag, input type
    WM_CONTROL_HOVER =
        WM_USER + 0x25A, // flags or -1, control id: sent by hovered controls to their parent
    WM_EDIT_ARROW_NAV = WM_USER + 0x2BC, // control id, 37 left / 39 right
    WM_EDIT_ENTER_NAV = WM_USER + 0x2BD, // control id, 0
    // (a) item index, 0: sent by the drop window to its button;
    // (b) button control id, item index: posted by drop-list buttons to their parent.
    WM_DROPLIST_SELECTED = WM_USER + 0x322,
    WM_SPIN_DELTA = WM_USER + 0x44C,    // control id, step delta: numeric spin to its parent
    WM_GAIN_CHANGED = WM_USER + 0x1F58, // control id, position or value: gain strip to the view
    WM_DELAY_UNIT_CHANGED =
        WM_USER + 0x1F59,                   // unused, unit 1 ms / 2 cm / 3 inch (or list index + 1)
    WM_SHOW_MIX_PANEL = WM_USER + 0x1F5A,   // unused, flag
    WM_MIX_ROW_SELECTED = WM_USER + 0x1F5C, // row 0-16, 0: mix column to the mix panel
    WM_MIX_SELECT_CHANNEL = WM_USER + 0x1F5D, // channel, 0: mix column clicked
    WM_MIX_SOURCE_SWITCH = WM_USER + 0x1F5E,  // channel | source 1-16 << 16, level: column to panel
    WM_MIX_SOURCE_SWITCH_FWD = WM_USER + 0x1F5F,  // as received: mix panel to the view
    WM_MIX_SELECT_CHANNEL_FWD = WM_USER + 0x1F60, // channel, 0: mix panel to the view
    WM_SLIDER_MOVING = WM_USER + 0x24D1,          // control id, position: slider during a drag
    WM_SLIDER_MOVED = WM_USER + 0x24D2, // control id, position: slider at the end of a move
};

// The mix-source toggle message of source 1..16.
constexpr UINT StripMixToggledMessage(int nSource)
{
    return WM_USER + 0xD0 + static_cast<UINT>(nSource);
}
