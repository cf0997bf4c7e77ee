// The parameter images of the program and the small routines that read or mark them.
// All of them are guarded by g_csSendQueue (model/image/SendQueueLock.h); the routines here take
// it themselves.
#pragma once

#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"

#include <string>

// The live image: the one the data objects, the frame builders and the replies use.
extern ParamImage g_ParamImage;

// The six machine presets stored on the device; element k holds preset k + 1.
constexpr int PRESET_IMAGE_COUNT = 6;
extern ParamImage g_PresetImages[PRESET_IMAGE_COUNT];

// Effect preset records numbered 21..40: a 16-byte name, then an effect block. Nothing
// fills them; a block write can take its effect block from one.
constexpr int EFFECT_PRESET_FIRST = 21;
constexpr int EFFECT_PRESET_COUNT = 20;
constexpr int EFFECT_PRESET_RECORD_SIZE = ParamImage::NAME_SIZE + ParamImage::EFFECT_SIZE;
extern BYTE g_EffectPresetRecords[EFFECT_PRESET_COUNT][EFFECT_PRESET_RECORD_SIZE];

// Tweeter outputs (types 1, 7, 13, 16, 19 in g_bySpeakerMap) get a usable crossover in the
// live image: a high-pass below 20 Hz becomes 20 Hz and then a low-pass below 20 Hz
// becomes the top frequency; a high-pass slope "off" (8) becomes 12 dB/oct (1).
void FixTweeterCrossovers();

// TRUE when another output has the same link-group id in g_nLinkGroup.
int IsOutputLinked(int nOutput);

// TRUE when byte 289 of any output block of the live image is the lock mark '!'.
int HasOutputMark();
// Writes '!' (set) or ' ' into byte 289 of all twelve output blocks of the live image.
void SetOutputMarks(int bSet);
// The lock password stored in bytes 290-295 of output 0 of the live image, trimmed.
std::string StoredLockPassword();

// TRUE when another preset already has the name: with bMachine, the first nLength bytes
// (at most 16) are compared with the names of the machine presets except element nSelf;
// otherwise with the names of the effect preset records except record nSelf + 21.
int IsPresetNameUsed(int nSelf, const BYTE* pName, int bMachine, int nLength);
