// The root of the data objects that mirror the parameter image: the effect block, the
// microphone, the four music inputs and the twelve outputs. It loads all of them from an
// image, writes all of them back, holds the outputs' link groups, and runs the idle
// synchronisation step through which edits reach the processor. One instance belongs to
// the document; the start-up reset (ResetParamImage) runs before it is made, because the
// outputs take their speaker types from g_bySpeakerMap.
//
// Synchronisation: the worker's idle source (comm/CModelIdleSource.h) calls SendNextChange
// whenever the command queue is empty, holding g_csSendQueue, builds the frame the
// returned FrameRequest names (protocol/FrameBuilders.h) under the same hold and queues
// it. The request names the first pending change in this order, or the status poll when
// nothing is pending:
//   1. system items 5, 2, 0 (which also sets g_byMachinePreset to 0), 8
//   2. while g_bModelChanged: the preset name, when the name in the image, the machine
//      preset or the last sent name say that the device's name is out of step
//      (WM_DEVICE_NAME_CHANGED is posted to the view, which then asks for item 0 again)
//   3. music inputs 0..3: main group, noise gate, bands 0..30
//   4. outputs 0..11: name, main group, crossover, mix B, limiter, mix A, bands 0..30
// Every group it sends is first written into the image and sets g_bModelChanged. A band
// or crossover whose target lies an octave or more from the device frequency moves one
// octave per call (each call sends the next device frequency) and then once more with the
// target itself, before any later change goes out.
#pragma once

#include "model/data/CEffect_Data.h"
#include "model/data/CKTV_MicRoute.h"
#include "model/data/CKTV_MusicRoute.h"
#include "model/data/CKTV_OutRoute.h"
#include "model/data/CrossoverRecord.h"
#include "model/image/FrameRequest.h"
#include "model/image/ParamImage.h"
#include "platform/CArchive.h"
#include "platform/IMessageTarget.h"

#include <atomic>
#include <memory>
#include <string>

// The data objects' program state: the crossover of each output as last saved for the
// output-map file (SaveCrossovers). g_OutputCrossovers is a reference into it. The link
// table g_pLinkOutput is not state but the root model's wiring (ResetLinkGroups).
struct DataState
{
    CrossoverRecord OutputCrossovers[OUTPUT_CHANNELS] = {};

    void Reset() { *this = DataState{}; }
    friend bool operator==(const DataState&, const DataState&) = default;
};
extern DataState g_DataState;
extern CrossoverRecord (&g_OutputCrossovers)[OUTPUT_CHANNELS];

class CKTV_Data
{
public:
    // Image kinds of LoadFromImage that carry the effect block.
    static constexpr int KIND_LIVE = 0;
    static constexpr int KIND_EFFECT = 6;
    static constexpr int KIND_FILE = -1;
    // The preset name field holds at most this many bytes of text (then a NUL).
    static constexpr int PRESET_NAME_BYTES = ParamImage::NAME_SIZE - 1;

    // Every element with its defaults, then ResetLinkGroups.
    CKTV_Data();
    // The outputs leave the link table as they are destroyed.
    ~CKTV_Data();
    CKTV_Data(const CKTV_Data&) = delete;
    CKTV_Data& operator=(const CKTV_Data&) = delete;

    // The window that takes WM_DEVICE_NAME_CHANGED (the main view); nullptr: none.
    void SetViewTarget(IMessageTarget* pTarget) { m_pViewTarget = pTarget; }

    // Elements (nullptr for an index outside the array).
    CMIC_InData* GetMic(int i) const { return m_MicRoute.GetMic(i); }
    CMusic_InData* GetMusic(int i) const { return m_MusicRoute.GetMusic(i); }
    CKTV_OutData* GetOutput(int i) const { return m_OutRoute.GetOutput(i); }
    CEffect_Data* GetEffect() { return &m_Effect; }
    CKTV_MicRoute& GetMicRoute() { return m_MicRoute; }
    CKTV_MusicRoute& GetMusicRoute() { return m_MusicRoute; }
    CKTV_OutRoute& GetOutRoute() { return m_OutRoute; }
    // The preset name as the last synchronisation step read it from the image.
    std::string GetName() const;

    // Every output in its own link group (g_nLinkGroup[i] = i), g_pLinkOutput[i] = output
    // i, link-group editing off.
    void ResetLinkGroups();

    // Loads every element from an image: the effect block only for kind 0 (live) or 6,
    // then the microphone, the music inputs and the outputs. Nothing is marked changed.
    // File loads and the lock reset pass -1, the device-image handler the preset number.
    // bKeepChanged (the device read again while the user edits): every group with its
    // changed flag set keeps the value the user gave it, to be sent after the read.
    void LoadFromImage(const ParamImage& image, int nKind, bool bKeepChanged = false);
    // Writes every element into the live image without sending: effect block, microphone,
    // music inputs 0..3, outputs 0..11 (each writes the groups it owns).
    void StoreToImage();
    // Every element's group flags = 0 (the outputs' name flags stay; a filter still
    // ramping takes one step and stays changed); g_bSendItem5 = pendingVolume, item 2
    // cleared. The connect and link-close paths call it with 0.
    void ClearChangedFlags(int nPendingVolume);
    // The response graph's plot rectangle for the twelve outputs, the four music inputs,
    // or both.
    void SetOutputCurveRect(int nLeft, int nTop, int nRight, int nBottom);
    void SetMusicCurveRect(int nLeft, int nTop, int nRight, int nBottom);
    void SetCurveRect(int nLeft, int nTop, int nRight, int nBottom);
    // Each output's crossover into g_OutputCrossovers (the output-map file save).
    void SaveCrossovers();

    // The synchronisation step: exactly one request per call (see the file comment). Runs
    // on the worker with g_csSendQueue held; takes the lock itself as well.
    FrameRequest SendNextChange();

    // What the step still has to send, the part of the writes not yet acknowledged that
    // lives here (comm/CPendingWrites.h gathers the rest). Group nGroup of block (nClass,
    // nChannel) is changed and not yet sent; only what the step sends counts: a music
    // input's main group, noise gate and bands, an output's name, main group, crossover,
    // mix levels, limiter and bands.
    bool IsGroupChanged(int nClass, int nChannel, int nGroup) const;
    // Any such group.
    bool HasChanges() const;
    // The step owes the device the preset name: a change has been sent since the last full
    // read (g_bModelChanged) and the image's name, the machine preset or the last name sent
    // is out of step, so the next step writes the name.
    bool OwesPresetName() const;
    // Every group change given up (a factory reset supersedes them): no flag of a music input
    // or an output stays set, ramps and names included. The pending system items and the
    // name owed are the caller's (g_bSendItem*, g_bModelChanged).
    void DropChanges();

    // The effect block, the microphone array, the music array and the output array; the
    // name is not stored.
    void Serialize(CArchive& ar);

private:
    // Which write of the name the step owes, if any (see SendNextChange's step 2).
    enum class NameStep { None, Rename, Reselect, Resend };
    NameStep PresetNameStep() const;
    FrameRequest NextPresetNameChange();
    FrameRequest NextMusicChange(CMusic_InData& music);
    FrameRequest NextOutputChange(CKTV_OutData& output);
    // The name of the current preset as the device gets it: trimmed and at most 15 bytes.
    // Tells the user (once per write) when the name had to be cut.
    void WritePresetName(const std::string& strName);
    void PostNameChanged();

    CEffect_Data m_Effect;
    CKTV_MicRoute m_MicRoute;
    CKTV_MusicRoute m_MusicRoute;
    CKTV_OutRoute m_OutRoute;
    std::string m_strName;
    std::atomic<IMessageTarget*> m_pViewTarget{nullptr};
};
