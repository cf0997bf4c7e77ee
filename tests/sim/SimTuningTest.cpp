// The demo tuning: a simulator started from it holds settings that differ from the
// program's start-up image in everything the pages show, and a factory reset undoes it.
#include "model/image/ByteOrder.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "sim/CSimTuning.h"
#include "sim/CSimulator.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Reads the image's leading bytes as a C string that ends at the first zero byte; this is where
// the tests find a preset name.
std::string NameOf(const std::vector<BYTE>& image)
{
    return std::string(reinterpret_cast<const char*>(image.data()));
}

TEST(SimTuningTest, TunedDeviceHoldsTheDemoSettings)
{
    // Start::Tuned loads the demo tuning. Image 0 is named "Demo Tuning", images 1 to 3 carry
    // their own preset names and differ from image 0, and image 4 matches a simulator started
    // without tuning.
    CSimulator sim(CSimulator::Start::Tuned);
    const CSimDevice& device = sim.Device();
    EXPECT_EQ(NameOf(device.Image(0)), "Demo Tuning");
    EXPECT_EQ(device.SystemItem(CSimDevice::ITEM_INPUT)[0], 3);   // AUX
    EXPECT_EQ(device.SystemItem(CSimDevice::ITEM_OPTIONS)[4], 0); // S/PDIF
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(NameOf(device.Image(p)), CSimTuning::PresetName(p));
        EXPECT_NE(device.Image(p), device.Image(0)) << p;
    }
    EXPECT_EQ(device.Image(4), CSimulator().Device().Image(4));

    // Twelve speaker types, none repeated, and the same types in the output blocks.
    std::vector<BYTE> types = device.SystemItem(CSimDevice::ITEM_OUTPUT_MAP_A);
    const std::vector<BYTE> mapB = device.SystemItem(CSimDevice::ITEM_OUTPUT_MAP_B);
    // Appends the first four bytes of map B to map A to form the list of speaker types. A set size
    // of 12 proves no type repeats, and each output block's type byte in image 0 must equal the
    // entry at the same index.
    types.insert(types.end(), mapB.begin(), mapB.begin() + 4);
    EXPECT_EQ(std::set<BYTE>(types.begin(), types.end()).size(), 12u);
    const std::vector<BYTE> live = device.Image(0);
    for (int o = 0; o < 12; ++o)
        EXPECT_EQ(live[ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o) + ParamImage::OUT_TYPE],
                  types[o])
            << o;
}

TEST(SimTuningTest, EveryOutputDiffersFromTheStartupImageInWhatTheStripsShow)
{
    // Resetting first makes g_ParamImage hold the start-up image that the tuned live image is
    // compared against.
    ResetParamImage();
    const std::vector<BYTE> live = CSimTuning::LiveImage();
    int nMuted = 0;
    for (int o = 0; o < 12; ++o) {
        const int nBlock = ParamImage::BlockOffset(ParamImage::CLASS_OUTPUT, o);
        const BYTE* pTuned = &live[nBlock];
        const BYTE* pStart = g_ParamImage.Output(o);
        auto differs = [&](int nOffset, int nSize) {
            return !std::equal(pTuned + nOffset, pTuned + nOffset + nSize, pStart + nOffset);
        };
        // The first 31 * 8 bytes of each output block are compared as its EQ region.
        EXPECT_TRUE(differs(0, 31 * 8)) << "EQ of output " << o;
        EXPECT_TRUE(differs(ParamImage::OUT_GAIN, 2)) << "gain of output " << o;
        EXPECT_TRUE(differs(ParamImage::OUT_TYPE, 1)) << "type of output " << o;
        EXPECT_TRUE(differs(ParamImage::OUT_CROSSOVER, 8)) << "crossover of output " << o;
        EXPECT_TRUE(differs(ParamImage::OUT_MIX, 16)) << "mix of output " << o;
        // Output 0 is exempt from the delay and phase checks; only outputs 1 to 11 must differ
        // there.
        if (o > 0) {
            EXPECT_TRUE(differs(ParamImage::OUT_DELAY, 2)) << "delay of output " << o;
            EXPECT_TRUE(differs(ParamImage::OUT_LIMITER + 2, 1)) << "phase of output " << o;
        }
        // An OUT_MAIN byte of 0 counts as muted, and the tuning must mute exactly one output.
        nMuted += pTuned[ParamImage::OUT_MAIN] == 0 ? 1 : 0;
    }
    EXPECT_EQ(nMuted, 1);
}

TEST(SimTuningTest, FactoryResetUndoesTheTuning)
{
    CSimulator tuned(CSimulator::Start::Tuned);
    const CSimulator factory;
    CSimFrame reset;
    reset.m_byOpcode = CSimFrame::OP_WRITE;
    reset.m_byClass = CSimFrame::CLASS_SYSTEM;
    reset.m_byItem = CSimDevice::ITEM_FACTORY_RESET;
    reset.m_payload.assign(8, 0);
    // The factory-reset write, with an 8-byte zero payload, goes straight to the device through
    // Answer. Afterwards image 0 and the input item must equal those of a simulator started
    // without tuning.
    tuned.Device().Answer(reset);
    EXPECT_EQ(tuned.Device().Image(0), factory.Device().Image(0));
    EXPECT_EQ(tuned.Device().SystemItem(CSimDevice::ITEM_INPUT),
              factory.Device().SystemItem(CSimDevice::ITEM_INPUT));
}

} // namespace
