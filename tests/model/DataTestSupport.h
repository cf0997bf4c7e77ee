// Shared pieces of the channel and root-model tests: a fixture that puts the program-wide
// state back to start-up before and after every test, and a short description of a frame
// (built by the protocol layer from what the model asks, decoded with the frame codec) for
// golden comparisons.
#pragma once

#include "HexText.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamDefaults.h"
#include "model/image/ParamImages.h"
#include "model/image/SystemSettings.h"
#include "protocol/CSendData.h"
#include "protocol/FrameBuilders.h"
#include "protocol/FrameCodec.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Start-up state: the reset image, not synchronised, English, no links, no pending items,
// the preset name "Custom" already sent.
class DataTestBase : public ::testing::Test
{
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
    static void ResetGlobals()
    {
        ResetModelState();
        g_DataState.Reset();
        g_strPresetNameSent = g_strPresetName; // the start name has reached the device
    }
};

// "class/channel-or-item/group link: payload hex" of a frame, or a text naming what is
// wrong with it.
inline std::string FrameText(const CSendData* pFrame)
{
    if (pFrame == nullptr)
        return "(no frame)";
    const DecodedFrame d = DecodeFrame(pFrame->Frame());
    if (d.eError != FrameError::None || d.nLength != pFrame->GetSize())
        return "(bad frame)";
    std::string strText = std::to_string(d.fields.byClass) + "/" + std::to_string(d.fields.byItem) +
                          "/" + std::to_string(d.fields.byGroup);
    if (d.fields.byLink)
        strText += " link";
    return strText + ": " + HexText(d.payload);
}

inline std::string FrameText(const std::unique_ptr<CSendData>& pFrame)
{
    return FrameText(pFrame.get());
}

// The frame a writer or the synchronisation step asks for, built at once as the worker and
// the pages build it.
inline std::string FrameText(const FrameRequest& request)
{
    return FrameText(BuildFrame(request));
}

// Fills the bytes [nFirst, nLast] of a block with a sentinel.
inline void FillSentinel(BYTE* pBlock, int nFirst, int nLast, BYTE bySentinel = 0xAA)
{
    for (int i = nFirst; i <= nLast; ++i)
        pBlock[i] = bySentinel;
}
