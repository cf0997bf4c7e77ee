// What the model asks to send: the data objects' group writers and the synchronisation
// step write the parameter image and return a FrameRequest that names the frame; the
// protocol layer (protocol/FrameBuilders.h, BuildFrame) builds its bytes from the image
// and the system settings. A request that sends nothing is empty (false).
//
// The parameter classes and the system items are numbered here, as the frames carry them,
// so that the model can name them without knowing the frame layout.
#pragma once

#include "platform/WinTypes.h"

// CLASS_POLL only names the idle status poll; it never stands in a frame.
enum FrameClass : BYTE {
    CLASS_MIC = 1,
    CLASS_EFFECT = 2,
    CLASS_MUSIC = 3,
    CLASS_OUTPUT = 4,
    CLASS_POLL = 7,
    CLASS_SYSTEM = 9,
};

enum SystemItem : BYTE {
    ITEM_PRESET_NAME = 0,
    ITEM_INPUT = 2,
    ITEM_STATUS = 3,
    ITEM_VERSION = 4,
    ITEM_VOLUME = 5,
    ITEM_OUTPUT_MAP_1 = 6,
    ITEM_OUTPUT_MAP_2 = 7,
    ITEM_OPTIONS = 8,
    ITEM_MACHINE_PRESET = 52,
    ITEM_MODE_TABLE = 64,
    ITEM_WIFI_RESET = 65,
    ITEM_FACTORY_RESET = 96,
    ITEM_HANDSHAKE = 0xCC,
};

enum class FrameKind : BYTE {
    None,        // nothing to send
    GroupWrite,  // one 8-byte group of the live image (class, channel, group)
    BlockWrite,  // a whole block to device preset nPreset (class, channel, live, effect)
    SystemWrite, // a system item (item, preset)
    StatusPoll,  // the idle status poll
};

struct FrameRequest
{
    FrameKind eKind = FrameKind::None;
    int nClass = 0;   // FrameClass; CLASS_SYSTEM for a system write
    int nChannel = 0; // channel of a group or block write; the item of a system write
    int nGroup = 0;
    int nPreset = 0;
    // Block writes: the bytes come from the live image (else from stored preset image
    // nPreset); bPresetEffect takes an effect block from the image rather than from an
    // effect preset record. The link flag of an output frame is not named here: the
    // builder reads it from the image (IsOutputLinked), as the device expects it.
    int bLive = 1;
    int bPresetEffect = 1;

    static constexpr FrameRequest Group(int nClass, int nChannel, int nGroup)
    {
        return {FrameKind::GroupWrite, nClass, nChannel, nGroup, 0, 1, 1};
    }
    static constexpr FrameRequest Block(int nPreset, int nClass, int nChannel, int bLive = 1,
                                        int bPresetEffect = 1)
    {
        return {FrameKind::BlockWrite, nClass, nChannel, 0, nPreset, bLive, bPresetEffect};
    }
    static constexpr FrameRequest SystemWrite(int nItem, int nPreset = 0)
    {
        return {FrameKind::SystemWrite, CLASS_SYSTEM, nItem, 0, nPreset, 1, 1};
    }
    static constexpr FrameRequest StatusPoll()
    {
        return {FrameKind::StatusPoll, CLASS_POLL, 0, 0, 0, 1, 1};
    }

    // Something to send.
    explicit constexpr operator bool() const { return eKind != FrameKind::None; }
    friend constexpr bool operator==(const FrameRequest&, const FrameRequest&) = default;
};
