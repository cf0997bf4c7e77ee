/*
 * Sets up a command engine whose every image, setting and status entry holds a known value before
 * each test. SetUp resets program state, fills the live image, each preset image and the system
 * settings with different arithmetic patterns, and points the progress and upgrade-status globals
 * at the fixture's fakes. It then makes the recording view the engine's owner and takes m_before
 * last, so a test can compare a fresh Snapshot against it. The helpers build reply frames, queue a
 * message for replies to land on, and write the posted messages as one string.
 */
#include "EngineFixture.h"

#include "ProgramStateReset.h"

#include <algorithm>
#include <cstdio>
#include <map>

EngineFixture::Snapshot EngineFixture::Snapshot::Take()
{
    Snapshot s;
    // Copies every live and preset image, every settings byte and every status entry, so a later
    // Take can be compared whole with operator==.
    s.live = g_ParamImage;
    std::copy(std::begin(g_PresetImages), std::end(g_PresetImages), s.presets.begin());
    std::copy_n(g_bySystemSettings, SYSTEM_SETTINGS_SIZE, s.settings.begin());
    std::copy_n(g_nDeviceStatus, DEVICE_STATUS_SIZE, s.status.begin());
    return s;
}

void EngineFixture::SetUp()
{
    ResetProgramState();
    for (int i = 0; i < ParamImage::SIZE; ++i) {
        const auto n = static_cast<std::size_t>(i);
        // Each image gets its own pattern. At i = 0 the live image holds 1, preset 0 holds 17 and
        // preset 1 holds 34, so a byte written into the wrong image differs from m_before.
        g_ParamImage[n] = static_cast<BYTE>(i * 3 + 1);
        for (int p = 0; p < PRESET_IMAGE_COUNT; ++p)
            g_PresetImages[p][n] = static_cast<BYTE>(i * 5 + 17 * (p + 1));
    }
    for (int i = 0; i < SYSTEM_SETTINGS_SIZE; ++i)
        g_bySystemSettings[i] = static_cast<BYTE>(0xC0 + i);
    // Every status entry starts at -1, so any other value the engine stores there shows against
    // m_before.
    std::fill_n(g_nDeviceStatus, DEVICE_STATUS_SIZE, -1);
    g_pProgress = &m_bar;
    g_pUpgradeProgress = &m_upgradeBar;
    g_pUpgradeStatus = &m_status;
    m_engine.SetOwner(&m_view);
    // Taken after all the filling and wiring, so it holds exactly the state a test starts from.
    m_before = Snapshot::Take();
}

void EngineFixture::TearDown()
{
    ResetProgramState();
}

CSendData& EngineFixture::Queue()
{
    // The reference is taken before the pointer is handed to the engine, so the test can still set
    // flags on that message after it is queued.
    std::unique_ptr<CSendData> pMessage = BuildSystemReadFrame(ITEM_STATUS, 0);
    CSendData& message = *pMessage;
    m_engine.AddMessage(std::move(pMessage));
    return message;
}

int EngineFixture::Feed(const std::vector<BYTE>& bytes)
{
    // A copy is passed, so the caller's bytes stay as they were whatever the engine does with the
    // chunk.
    std::vector<BYTE> chunk = bytes;
    return m_engine.OnNetworkData(chunk);
}

std::vector<BYTE> EngineFixture::Reply(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem,
                                       BYTE byGroup, const std::vector<BYTE>& payload)
{
    FrameFields fields;
    fields.byOpcode = byOpcode;
    // Every reply comes from address 1. Only the opcode, preset, class, item and group vary.
    fields.byAddress = 1;
    fields.byPreset = byPreset;
    fields.byClass = byClass;
    fields.byItem = byItem;
    fields.byGroup = byGroup;
    return EncodeFrame(fields, payload);
}

std::vector<BYTE> EngineFixture::Pattern(std::size_t n, int nSeed)
{
    std::vector<BYTE> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<BYTE>((i * 11 + static_cast<std::size_t>(nSeed) * 29 + 7) % 253);
    return bytes;
}

std::string EngineFixture::Posted() const
{
    // A message not in this table is written as "?".
    static const std::map<UINT, const char*> s_names = {
        {WM_DEVICE_IMAGE_RECEIVED, "IMAGE"},
        {WM_PRESET_IMAGES_RECEIVED, "PRESETS"},
        {WM_SYSTEM_DATA_RECEIVED, "SYSTEM"},
        {WM_LEVEL_DATA_RECEIVED, "LEVEL"},
        {WM_TRANSFER_DONE, "DONE"},
        {WM_UPGRADE_DONE, "UPGRADE_DONE"},
        {WM_DEVICE_NEEDS_FIRMWARE, "NEEDS_FIRMWARE"},
        {WM_DEVICE_VERSION_RECEIVED, "VERSION"},
        {WM_COMMAND_RESULT, "RESULT"},
    };
    std::string str;
    for (const RecordedMessage& m : m_view.Messages()) {
        const auto it = s_names.find(m.nMsg);
        char sz[64];
        // A blank goes only between entries. For example, "IMAGE(0,0) DONE(1,0)!sent" is an image
        // message followed by a done message that was sent rather than posted.
        std::snprintf(sz, sizeof sz, "%s%s(%lld,%lld)", str.empty() ? "" : " ",
                      it != s_names.end() ? it->second : "?", static_cast<long long>(m.wParam),
                      static_cast<long long>(m.lParam));
        str += sz;
        if (m.bSent)
            str += "!sent";
    }
    return str;
}
