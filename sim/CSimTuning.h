// The demo tuning: one fixed set of settings that a simulated processor can start from
// (vxm350-sim --tuned, CSimulator::Start::Tuned), so that a window connected to it shows
// the device's data and not the program's start-up values.
//
// It differs from the program's start-up image in everything the pages show:
//   live name       "Demo Tuning"
//   input           channel 3 (AUX), configuration 0, levels 48 52 44 56 40 36
//   source          code 0 (S/PDIF); power-up source 1
//   volume          main volume 45, volume on, noise threshold 50, switch on
//   outputs 1..12   FL tweeter, FR tweeter, FL midrange, FR midrange, FL woofer, FR woofer,
//                   RL tweeter, RR tweeter, RL woofer, RR woofer, C full range, subwoofer:
//                   twelve types, none repeated, each with its own crossover
//   per output o    EQ: band 4 + 2o at +3.0 dB and band 24 at -2.0 dB; gain -1.0 dB per
//                   output number (600 - 10 (o + 1)); delay 24 o samples; phase 20 + 15 o;
//                   polarity inverted on the odd outputs; output 8 (index 7) muted;
//                   mix sources: the left outputs take sources 1, 11, 13 at 80, the right
//                   ones 2, 12, 14 at 90, the centre and the subwoofer both sides at 70
//   stored presets  1 "Club", 2 "Concert", 3 "Quiet": the live settings with every output's
//                   gain 60, 30 and 120 codes lower and their own names; 4..6 stay blank
#pragma once

#include "platform/WinTypes.h"

#include <map>
#include <string>
#include <vector>

class CSimDevice;

class CSimTuning
{
public:
    static constexpr const char* LIVE_NAME = "Demo Tuning";
    static constexpr int NAMED_PRESETS = 3;

    // The live image (5000 bytes) and stored preset 1..3.
    static std::vector<BYTE> LiveImage();
    static std::vector<BYTE> PresetImage(int nPreset);
    static std::string PresetName(int nPreset);
    // System items 2, 5, 6, 7 and 8 of the tuning.
    static std::map<BYTE, std::vector<BYTE>> Items();

    // Puts the device into the tuning: live image, items and the three named presets.
    static void Apply(CSimDevice& device);
};
