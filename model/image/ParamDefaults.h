// The factory output blocks and the start-up reset of the parameter image, the system
// settings and the program-wide state around them.
#pragma once

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"

#include <array>

using OutputBlockBytes = std::array<BYTE, ParamImage::OUTPUT_SIZE>;

// The twelve factory output blocks: ISO band frequencies at 0 dB and bandwidth index 52,
// on, 0 dB gain, no delay, PEQ mode, the factory speaker type and crossover, the default
// mix, limiter A4 01 14 00 14 00 00 00, name of seven blanks. The tuning-lock reset copies
// them over the live output blocks.
extern const std::array<OutputBlockBytes, OUTPUT_CHANNELS> g_DefaultOutputBlocks;

// The start-up reset: band records at 1000 Hz / 0 dB in every block, blank preset names,
// the system defaults, the frame preamble and the connect query list, the default speaker
// types with their mix levels and map states, link and source selection state. Every
// byte it does not name is zero afterwards (the images and settings are cleared first, so
// a second reset gives the same result as the first).
void ResetParamImage();

// The model's program state back to the start of the program: g_ModelState.Reset(), then
// ResetParamImage, and the effect preset records emptied. Only while the worker and the reachability thread are stopped (tests,
// and before the first connection).
void ResetModelState();

// Clears the state of the last firmware-file check.
void ResetFirmwareInfo();
// Both clear g_bNetworkOpen: the first at start-up, the second when the network link closes.
void ResetIoCounters();
void ResetNetCounters();
