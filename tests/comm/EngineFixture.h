// A command engine with a recording view, fake progress bars and every image and setting
// filled with a known pattern, so that a byte stored in the wrong place shows.
#pragma once

#include "FakeProgress.h"
#include "HexText.h"
#include "comm/CKTVCommand.h"
#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "platform/CMessageRecorder.h"
#include "platform/ProgramMessages.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

class EngineFixture : public ::testing::Test
{
protected:
    // All images, settings and status entries as they were after SetUp, to compare with.
    struct Snapshot
    {
        ParamImage live;
        std::array<ParamImage, PRESET_IMAGE_COUNT> presets;
        std::array<BYTE, SYSTEM_SETTINGS_SIZE> settings;
        std::array<int, DEVICE_STATUS_SIZE> status;

        static Snapshot Take();
        bool operator==(const Snapshot&) const = default;
    };

    void SetUp() override;
    void TearDown() override;

    // Queues a frame (which one does not matter: replies are not matched to the head) with
    // the flags a test sets on the returned message.
    CSendData& Queue();
    // Feeds bytes as one TCP chunk.
    int Feed(const std::vector<BYTE>& bytes);
    int Feed(const std::string& strHex) { return Feed(HexBytes(strHex)); }

    static std::vector<BYTE> Reply(BYTE byOpcode, BYTE byPreset, BYTE byClass, BYTE byItem,
                                   BYTE byGroup, const std::vector<BYTE>& payload);
    static std::vector<BYTE> Data(BYTE byPreset, BYTE byClass, BYTE byItem, BYTE byGroup,
                                  const std::vector<BYTE>& payload)
    {
        return Reply(OP_DATA, byPreset, byClass, byItem, byGroup, payload);
    }
    static std::vector<BYTE> Ack() { return Reply(OP_ACK, 0, 9, 2, 0, {}); }
    static std::vector<BYTE> Nak() { return Reply(OP_NAK, 0, 9, 2, 0, {}); }
    // n bytes of a pattern that differs from the fixture's own.
    static std::vector<BYTE> Pattern(std::size_t n, int nSeed);

    // The messages posted so far, "NAME(w,l)" separated by blanks.
    std::string Posted() const;

    CKTVCommand m_engine;
    CMessageRecorder m_view;
    CFakeProgressCtrl m_bar{40};
    CFakeProgressCtrl m_upgradeBar{200};
    CFakeStatusText m_status;
    Snapshot m_before;
};
