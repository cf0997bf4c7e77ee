// What the device holds as far as the program has heard it: the live settings' blocks of the
// music inputs and the outputs, and the system items, as the device last reported them (a
// data reply, the input channel, levels and volume switch of a status reply) or
// acknowledged them (a write it answered with an acknowledgement). The command engine keeps
// one (CKTVCommand::Device) up to date on the worker thread; a copy of it taken when a device
// went away tells, once the device is back, which fields of a write still to go the user
// changed (CPendingWrites::MergeFieldByField, model/image/GroupFields.h).
//
// Stored presets are not kept: nothing the user changes in part is written there. The names
// are, each as one field: the live name tells whether a name still to be written is the
// user's (CPendingWrites::SettleName), and a stored preset's name becomes the live name when
// a machine preset is selected (item 52), as the device does.
// Everything here is read and changed under g_csSendQueue.
#pragma once

#include "model/image/ParamImage.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/WinTypes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>

class CDeviceCopy
{
public:
    // A frame the device has taken (a write it acknowledged, opcode A1) or sent (a data
    // reply, 53), by its header bytes and payload: block and group writes of the live
    // settings, block replies into them (a recall's too), system items with a payload in the
    // system settings, the names. Anything else changes nothing.
    void Take(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
              std::span<const BYTE> payload);
    // A status reply: the device's input channel (entry 0), its six channel levels (2..7) and
    // its volume switch (14), which are items 2 and 5 as the device holds them.
    void TakeStatus(std::span<const BYTE> status);

    // A name as a name reply keeps it: its first 13 bytes, those outside 0x20..0x7F cleared.
    // A name written and a name reported compare in this form.
    static constexpr std::size_t NAME_KEPT_BYTES = 13;
    using KeptName = std::array<BYTE, NAME_KEPT_BYTES>;
    static KeptName KeepName(std::span<const BYTE> name);
    // The live name the device last acknowledged or reported, as kept; none before either,
    // nor after a machine preset selected whose stored name was not heard.
    const std::optional<KeptName>& LiveName() const { return m_liveName; }

    // Group nGroup of block (class, channel) of the live settings; empty when none exists.
    std::span<const BYTE> Group(int nClass, int nChannel, int nGroup) const;
    // The payload of system item nItem (as SystemItemSlice lays it out); empty for an item
    // without one.
    std::span<const BYTE> Item(int nItem) const;

    bool operator==(const CDeviceCopy&) const = default;

private:
    // The slice of m_settings where system item nItem lives (empty without one).
    std::span<BYTE> ItemBytes(int nItem);

    ParamImage m_live;
    std::array<BYTE, SYSTEM_SETTINGS_SIZE> m_settings{};
    std::optional<KeptName> m_liveName;
    std::array<std::optional<KeptName>, PRESET_IMAGE_COUNT> m_storedNames;
};
