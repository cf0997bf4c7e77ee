// A device that goes away and comes back, as its one owner (CDeviceReturn) sees it: the
// states a link passes through, and who may write in each: the idle step's changes, the
// writes queued (they wait while the device back is read, and behind those that waited until
// the worker puts them first), anyone asking whether a write queued now goes out; the whole
// read merged and ended as one step, only while it is the running read of the device back.
// Also what the device copy (CDeviceCopy) takes as the device's.
#include "HexText.h"
#include "comm/CDeviceCopy.h"
#include "comm/CDeviceReturn.h"
#include "model/image/FrameRequest.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using State = CDeviceReturn::State;
using Reopen = CDeviceReturn::Reopen;
using Read = CDeviceReturn::Read;
using Arrival = CDeviceReturn::Arrival;

struct Step
{
    const char* pszWhat;
    std::function<void(CDeviceReturn&, CDeviceCopy&)> act;
    State eState;
    bool bMayAddChanges; // the worker's idle step adds the model's next change
    bool bWritesWait;    // a write queued now is held
    bool bCanTakeWrites; // a write queued now goes out
    Arrival eImage;      // an image of the live settings arriving now
};

const auto kNothing = [](CDeviceReturn&, CDeviceCopy&) {};

const auto kBack = [](CDeviceReturn& back, CDeviceCopy& device) {
    EXPECT_EQ(back.Reopened(true, device), Reopen::Ended);
};

TEST(DeviceReturn, EachStateSaysWhoMayWrite)
{
    struct Scenario
    {
        const char* pszName;
        std::vector<Step> steps;
    } const scenarios[] = {
        {"a device that ends the link, is back and is read whole",
         {
             {"a link opened", kNothing, State::Present, true, false, true, Arrival::Other},
             {"the device ends it", [](auto& back, auto&) { back.LinkEnded(); }, State::Away, false,
              false, false, Arrival::Other},
             {"the worker opens it again", kBack, State::Back, false, true, false, Arrival::Other},
             {"the view reads it whole", [](auto& back, auto&) { back.BeginRead(Read::Whole); },
              State::Back, false, true, false, Arrival::Merge},
             {"a load alone does not end a whole read", [](auto& back, auto&) { back.Loaded(); },
              State::Back, false, true, false, Arrival::Merge},
             {"merged and loaded",
              [](auto& back, auto&) {
                  int nMerged = 0;
                  EXPECT_TRUE(back.LoadWholeRead([&](const CDeviceCopy&) { ++nMerged; }));
                  EXPECT_EQ(nMerged, 1);
              },
              State::Released, false, true, true, Arrival::Other},
             {"once only",
              [](auto& back, auto&) {
                  EXPECT_FALSE(back.LoadWholeRead([](const CDeviceCopy&) { ADD_FAILURE(); }));
              },
              State::Released, false, true, true, Arrival::Other},
             {"the worker puts the writes first",
              [](auto& back, auto&) { EXPECT_TRUE(back.TakeReleased()); }, State::Present, true,
              false, true, Arrival::Other},
             {"once only", [](auto& back, auto&) { EXPECT_FALSE(back.TakeReleased()); },
              State::Present, true, false, true, Arrival::Other},
         }},
        {"a device that went away, read as at connect",
         {
             {"no device at a reconnect", [](auto& back, auto&) { back.DeviceGone(); }, State::Away,
              false, false, false, Arrival::Other},
             {"the worker finds it again",
              [](auto& back, auto& device) {
                  EXPECT_EQ(back.Reopened(true, device), Reopen::WentAway);
              },
              State::Back, false, true, false, Arrival::Other},
             {"the connect's read begins again",
              [](auto& back, auto&) { back.BeginRead(Read::Connect); }, State::Back, false, true,
              false, Arrival::Other},
             {"nothing to merge",
              [](auto& back, auto&) {
                  EXPECT_FALSE(back.LoadWholeRead([](const CDeviceCopy&) { ADD_FAILURE(); }));
              },
              State::Back, false, true, false, Arrival::Other},
             {"its image loaded", [](auto& back, auto&) { back.Loaded(); }, State::Released, false,
              true, true, Arrival::Other},
         }},
        {"a reply lost on a connection kept open",
         {
             {"the worker opens it again",
              [](auto& back, auto& device) {
                  EXPECT_EQ(back.Reopened(true, device), Reopen::Kept);
              },
              State::Present, true, false, true, Arrival::Other},
             {"a load without a read after a return", [](auto& back, auto&) { back.Loaded(); },
              State::Present, true, false, true, Arrival::Other},
         }},
        {"a firmware upgrade's link opened again",
         {
             {"the device ends it", [](auto& back, auto&) { back.LinkEnded(); }, State::Away, false,
              false, false, Arrival::Other},
             {"opened again, nothing held",
              [](auto& back, auto& device) {
                  EXPECT_EQ(back.Reopened(false, device), Reopen::Ended);
                  EXPECT_EQ(back.Acknowledged(), nullptr);
              },
              State::Present, true, false, true, Arrival::Other},
         }},
        {"away again while it is read",
         {
             {"the device ends the link", [](auto& back, auto&) { back.LinkEnded(); }, State::Away,
              false, false, false, Arrival::Other},
             {"back", kBack, State::Back, false, true, false, Arrival::Other},
             {"read whole", [](auto& back, auto&) { back.BeginRead(Read::Whole); }, State::Back,
              false, true, false, Arrival::Merge},
             {"it goes again", [](auto& back, auto&) { back.LinkEnded(); }, State::Away, false,
              false, false, Arrival::Ignore},
             {"an image of the read that went is no load",
              [](auto& back, auto&) {
                  EXPECT_FALSE(back.LoadWholeRead([](const CDeviceCopy&) { ADD_FAILURE(); }));
              },
              State::Away, false, false, false, Arrival::Ignore},
             {"back again", kBack, State::Back, false, true, false, Arrival::Ignore},
             {"its read not yet begun: no load",
              [](auto& back, auto&) {
                  EXPECT_FALSE(back.LoadWholeRead([](const CDeviceCopy&) { ADD_FAILURE(); }));
              },
              State::Back, false, true, false, Arrival::Ignore},
             {"read whole again", [](auto& back, auto&) { back.BeginRead(Read::Whole); },
              State::Back, false, true, false, Arrival::Merge},
             {"loaded", [](auto& back, auto&) { EXPECT_TRUE(back.LoadWholeRead({})); },
              State::Released, false, true, true, Arrival::Other},
             {"gone again before the worker put the writes first",
              [](auto& back, auto&) { back.LinkEnded(); }, State::Away, false, false, false,
              Arrival::Other},
             {"back with nothing of the last read left", kBack, State::Back, false, true, false,
              Arrival::Other},
         }},
        {"a link closed while the device is read",
         {
             {"away", [](auto& back, auto&) { back.LinkEnded(); }, State::Away, false, false, false,
              Arrival::Other},
             {"back", kBack, State::Back, false, true, false, Arrival::Other},
             {"closed", [](auto& back, auto&) { back.Reset(); }, State::Present, true, false, true,
              Arrival::Other},
         }},
    };
    for (const Scenario& scenario : scenarios) {
        SCOPED_TRACE(scenario.pszName);
        CDeviceReturn back;
        CDeviceCopy device;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(step.pszWhat);
            step.act(back, device);
            EXPECT_EQ(back.GetState(), step.eState);
            EXPECT_EQ(back.MayAddChanges(), step.bMayAddChanges);
            EXPECT_EQ(back.WritesWait(), step.bWritesWait);
            EXPECT_EQ(back.CanTakeWrites(), step.bCanTakeWrites);
            EXPECT_EQ(back.ImageArrived(), step.eImage);
            EXPECT_EQ(back.Acknowledged() != nullptr, step.eState == State::Back);
        }
    }
}

// The copy of what the device had taken is the one of its first departure: back again
// before that read was loaded, the user's changes are still told from it.
TEST(DeviceReturn, TheCopyOfWhatTheDeviceTookIsTakenAtTheFirstDepartureAndKeptTillTheLoad)
{
    CDeviceReturn back;
    CDeviceCopy device;
    device.Take(OP_DATA, 0, CLASS_OUTPUT, 2, FRAME_GROUP_BLOCK, std::vector<BYTE>(296, 0x11));
    back.LinkEnded();
    back.Reopened(true, device);
    device.Take(OP_DATA, 0, CLASS_OUTPUT, 2, FRAME_GROUP_BLOCK, std::vector<BYTE>(296, 0x22));
    back.LinkEnded();
    back.Reopened(true, device);
    ASSERT_NE(back.Acknowledged(), nullptr);
    EXPECT_EQ(HexText(back.Acknowledged()->Group(CLASS_OUTPUT, 2, 31)), "11 11 11 11 11 11 11 11");
    back.BeginRead(Read::Whole);
    const CDeviceCopy* pMergedWith = nullptr;
    EXPECT_TRUE(back.LoadWholeRead([&](const CDeviceCopy& acknowledged) {
        pMergedWith = &acknowledged;
        EXPECT_EQ(HexText(acknowledged.Group(CLASS_OUTPUT, 2, 31)), "11 11 11 11 11 11 11 11");
    }));
    EXPECT_NE(pMergedWith, nullptr);
    EXPECT_EQ(back.Acknowledged(), nullptr) << "dropped with the merge";
    EXPECT_TRUE(back.TakeReleased());
    back.LinkEnded();
    back.Reopened(true, device);
    ASSERT_NE(back.Acknowledged(), nullptr);
    EXPECT_EQ(HexText(back.Acknowledged()->Group(CLASS_OUTPUT, 2, 31)), "22 22 22 22 22 22 22 22");
}

// The connect's read, the Wi-Fi reset's wait and a link's version; which transfers are cut.
TEST(DeviceReturn, TheVersionPassesOncePerLinkAndOnlyTransfersAreCut)
{
    CDeviceReturn back;
    EXPECT_FALSE(back.HasVersionPassed());
    EXPECT_TRUE(back.VersionPassed()) << "the first time on this link";
    EXPECT_FALSE(back.VersionPassed()) << "a link opened again";
    EXPECT_TRUE(back.HasVersionPassed());
    struct Row
    {
        TransferKind eKind;
        bool bCut;
    } const rows[] = {
        {TransferKind::ConnectRead, false},    {TransferKind::ReturnRead, false},
        {TransferKind::PresetRecall, true},    {TransferKind::PresetWrite, true},
        {TransferKind::AllPresetsWrite, true}, {TransferKind::AllPresetsRead, true},
        {TransferKind::FactoryReset, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CDeviceReturn::CutsTransfer(row.eKind), row.bCut) << static_cast<int>(row.eKind);
    back.BeginRead(Read::Whole);
    EXPECT_TRUE(back.DefersSystemData());
    back.Reset();
    EXPECT_FALSE(back.HasVersionPassed());
    EXPECT_EQ(back.ReturnRead(), Read::None);
    EXPECT_FALSE(back.DefersSystemData());
}

// The device copy takes the live settings' blocks and groups and the system items as the
// device reported or acknowledged them; stored presets, reads and the like change nothing.
TEST(DeviceCopy, ItTakesWhatTheDeviceReportedOrAcknowledged)
{
    const std::vector<BYTE> block(296, 0x33);
    struct Row
    {
        const char* pszName;
        BYTE byOpcode, byPreset, byClass, byItem, byGroup;
        std::vector<BYTE> payload;
        int nGroup;           // the output group (of output 2) that changes, or -1
        const char* pszGroup; // what it then holds
        int nItem;            // the system item that changes, or -1
        const char* pszItem;
    } const rows[] = {
        {"a block reply of the live settings", OP_DATA, 0, CLASS_OUTPUT, 2, FRAME_GROUP_BLOCK,
         block, 35, "33 33 33 33 33 33 33 33", -1, ""},
        {"a recall's block reply", OP_DATA, 3, CLASS_OUTPUT, 2, 0, block, 0,
         "33 33 33 33 33 33 33 33", -1, ""},
        {"a stored preset's block reply", OP_DATA, 3, CLASS_OUTPUT, 2, FRAME_GROUP_BLOCK, block, -1,
         "", -1, ""},
        {"a group write acknowledged", OP_WRITE, 0, CLASS_OUTPUT, 2, 31,
         HexBytes("01 00 58 02 30 00 00 05"), 31, "01 00 58 02 30 00 00 05", -1, ""},
        {"a block write to a stored preset", OP_WRITE, 5, CLASS_OUTPUT, 2, 0, block, -1, "", -1,
         ""},
        {"item 5 acknowledged", OP_WRITE, 0, CLASS_SYSTEM, 5, 0,
         HexBytes("2D 00 00 32 00 00 01 01"), -1, "", 5, "2D 00 00 32 00 00 01 01"},
        {"item 52 reported", OP_DATA, 0, CLASS_SYSTEM, 52, 0, {4}, -1, "", 52, "04"},
        {"a read request is nothing taken", OP_READ, 0, CLASS_SYSTEM, 2, 0,
         std::vector<BYTE>(8, 0x44), -1, "", -1, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        CDeviceCopy copy;
        const CDeviceCopy before = copy;
        copy.Take(row.byOpcode, row.byPreset, row.byClass, row.byItem, row.byGroup, row.payload);
        if (row.nGroup >= 0) {
            EXPECT_EQ(HexText(copy.Group(CLASS_OUTPUT, 2, row.nGroup)), row.pszGroup);
        }
        if (row.nItem >= 0) {
            EXPECT_EQ(HexText(copy.Item(row.nItem)), row.pszItem);
        }
        EXPECT_EQ(copy == before, row.nGroup < 0 && row.nItem < 0);
    }
    // A status reply: the input channel and levels (item 2), the volume switch (item 5).
    CDeviceCopy copy;
    std::vector<BYTE> status(35, 0);
    status[0] = 3;
    for (int i = 0; i < 6; ++i)
        status[static_cast<std::size_t>(2 + i)] = static_cast<BYTE>(40 + i);
    status[14] = 1;
    copy.TakeStatus(status);
    EXPECT_EQ(HexText(copy.Item(2)), "03 00 28 29 2A 2B 2C 2D");
    EXPECT_EQ(HexText(copy.Item(5)), "00 00 00 00 00 00 01 00");
}

// The live name as the device took or told it, in the form a name reply keeps (13 bytes, the
// unprintable cleared), so that a name written and a name read compare; a machine preset
// selected makes its stored name the live one, and one whose name was not heard leaves the
// live name unknown.
TEST(DeviceCopy, ItKeepsTheLiveNameAsAReplyKeepsIt)
{
    const auto name = [](const char* pszText) {
        std::vector<BYTE> field(16, 0);
        for (std::size_t i = 0; pszText[i] != 0 && i < field.size(); ++i)
            field[i] = static_cast<BYTE>(pszText[i]);
        return field;
    };
    const auto kept = [](const CDeviceCopy& copy) {
        const std::optional<CDeviceCopy::KeptName>& live = copy.LiveName();
        return live ? HexText(*live) : std::string("none");
    };
    struct Row
    {
        const char* pszName;
        BYTE byOpcode, byPreset, byItem;
        std::vector<BYTE> payload;
        const char* pszLive; // the live name after it, hex, or "none"
    } const rows[] = {
        {"nothing heard yet", OP_READ, 0, 0, name("Read"), "none"},
        {"the live name written", OP_WRITE, 0, 0, name("SAVED5"),
         "53 41 56 45 44 35 00 00 00 00 00 00 00"},
        {"a stored preset's name written", OP_WRITE, 3, 0, name("Three"),
         "53 41 56 45 44 35 00 00 00 00 00 00 00"},
        {"a reply: 13 bytes kept, the unprintable cleared", OP_DATA, 0, 0,
         HexBytes("41 01 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E"),
         "41 00 42 43 44 45 46 47 48 49 4A 4B 4C"},
        {"machine preset 3 selected",
         OP_DATA,
         0,
         52,
         {3},
         "54 68 72 65 65 00 00 00 00 00 00 00 00"},
        {"none selected", OP_WRITE, 0, 52, {0}, "54 68 72 65 65 00 00 00 00 00 00 00 00"},
        {"machine preset 4, its name unheard", OP_WRITE, 0, 52, {4}, "none"},
    };
    CDeviceCopy copy;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        copy.Take(row.byOpcode, row.byPreset, CLASS_SYSTEM, row.byItem, 0, row.payload);
        EXPECT_EQ(kept(copy), row.pszLive);
    }
}

} // namespace
