// One script of the program's transfers, run by the view's tests (through the view's
// operations) and by the device operations' tests (without a window) against the tuned
// simulator, and the frames each step queues, compared with the recorded fixture
// tests/fixtures/transfer-frames.txt frame for frame: bytes, progress number and batch
// marks.
//
// Each step has a setup, run before the link is left to settle (so that the idle step has
// sent what the setup changed), and the operation, run holding g_csSendQueue so that the
// frames it queues can be read before the worker takes any. The steps run in order on one
// connection: each starts from the state the previous ones left.
#pragma once

#include "HexText.h"

#include "comm/CKTVCommand.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CrossoverRecord.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "protocol/CSendData.h"
#include "protocol/FrameCodec.h"

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// What the script asks of the side that runs it.
class ITransferDriver
{
public:
    virtual ~ITransferDriver() = default;

    virtual CKTV_Data& Model() = 0;
    virtual void SendPreset(int nPreset, BOOL bFull) = 0;
    virtual void SendAllPresets() = 0;
    // The all-presets save's read of the six stored presets (its file already chosen).
    virtual void ReadAllPresets() = 0;
    virtual void ReadAllFromDevice(int nPreset) = 0;
    virtual void SendOutputBlock(int nOutput) = 0;
    virtual void SendOutputBlockWithProgress(int nOutput, int nFlag) = 0;
    virtual void MuteOutputOnDevice(int nOutput) = 0;
    virtual void SendInputBlock(int nInput, int nFlag) = 0;
    virtual void ResetCurrentOutputEq() = 0;
    virtual void ResetInputEq(int nInput) = 0;
    virtual void CopyChannel(int nFrom, int nTo) = 0;
    virtual void CopyChannelWithCrossover(int nFrom, int nTo) = 0;
    virtual BOOL CopyLeftRightPairs(int nDirection) = 0;
    virtual void SendCommand(int nItem, int nPreset) = 0;
    virtual void SendOutputChannels(int nChannel, BOOL bAll) = 0;
    virtual void SendPresetNameAndSelect(int nPreset) = 0;
};

struct TransferStep
{
    std::string strName;
    std::function<void(ITransferDriver&)> setup; // may be empty
    std::function<void(ITransferDriver&)> run;
};

// One queued frame as the fixture holds it.
struct QueuedFrame
{
    std::string strBytes; // spaced hex
    int nProgress = 0;
    int nSequence = 0;
    int nReadEnd = 0;
    int nWriteEnd = 0;

    bool operator==(const QueuedFrame&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const QueuedFrame& f)
{
    return out << "P" << f.nProgress << " S" << f.nSequence << " R" << f.nReadEnd << " W"
               << f.nWriteEnd << ": " << f.strBytes;
}

// The frames queued from position nFrom on; the caller holds g_csSendQueue.
inline std::vector<QueuedFrame> QueuedSince(const CKTVCommand& command, int nFrom)
{
    std::vector<QueuedFrame> frames;
    for (int i = nFrom; i < command.GetCount(); ++i) {
        const CSendData* p = command.GetAt(i);
        frames.push_back({HexText(p->Frame()), p->GetProgressFlag(), p->GetSequence(),
                          p->IsReadBatchEnd(), p->IsWriteBatchEnd()});
    }
    return frames;
}

inline std::vector<TransferStep> TransferScript()
{
    using D = ITransferDriver;
    std::vector<TransferStep> steps;
    auto add = [&](std::string strName, std::function<void(D&)> setup,
                   std::function<void(D&)> run) {
        steps.push_back({std::move(strName), std::move(setup), std::move(run)});
    };
    // Stored presets unlike the live one and each other.
    add(
        "SendPreset(0, FALSE)",
        [](D&) {
            for (int p = 0; p < PRESET_IMAGE_COUNT; ++p) {
                g_PresetImages[p] = g_ParamImage;
                g_PresetImages[p][ParamImage::OUTPUT_OFFSET + 3] = static_cast<BYTE>(0x40 + p);
                g_PresetImages[p][ParamImage::MUSIC_OFFSET + 5] = static_cast<BYTE>(0x50 + p);
            }
        },
        [](D& d) { d.SendPreset(0, FALSE); });
    add("SendPreset(3, TRUE)", {}, [](D& d) { d.SendPreset(3, TRUE); });
    add("SendAllPresets()", {}, [](D& d) { d.SendAllPresets(); });
    add("ReadAllPresets()", {}, [](D& d) { d.ReadAllPresets(); });
    add("SendOutputBlock(7)", {}, [](D& d) { d.SendOutputBlock(7); });
    add(
        "SendOutputBlockWithProgress(4, 0)",
        [](D& d) {
            d.Model().GetOutput(4)->SetOn(0);
            d.Model().GetOutput(4)->SetMainChanged(0);
        },
        [](D& d) { d.SendOutputBlockWithProgress(4, 0); });
    add("MuteOutputOnDevice(2), SendOutputBlock(2)", {}, [](D& d) {
        d.MuteOutputOnDevice(2);
        d.SendOutputBlock(2);
    });
    add("SendInputBlock(1, 0)", {}, [](D& d) { d.SendInputBlock(1, 0); });
    add(
        "ResetCurrentOutputEq() over outputs 0, 2, 5",
        [](D&) {
            g_nCurOutput = 0;
            g_nLinkGroup[2] = 0;
            g_nLinkGroup[5] = 0;
        },
        [](D& d) { d.ResetCurrentOutputEq(); });
    add("ResetInputEq(2)", {}, [](D& d) { d.ResetInputEq(2); });
    add(
        "CopyChannel(1, 3)",
        [](D& d) {
            d.Model().ResetLinkGroups();
            d.Model().GetOutput(1)->SetGain(411);
            d.Model().GetOutput(1)->GetBand(6)->SetGain(5.0);
        },
        [](D& d) { d.CopyChannel(1, 3); });
    add(
        "CopyChannelWithCrossover(0, 9) onto a tweeter",
        [](D& d) {
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 9] = 7;
            CrossoverRecord record;
            d.Model().GetOutput(0)->PackCrossoverGroup(record);
            record.wHighFreq = 10;
            record.wLowFreq = 15;
            record.byHighSlope = SLOPE_OFF;
            const auto bytes = record.Bytes();
            d.Model().GetOutput(0)->LoadCrossoverGroup(CKTV_OutData::Group(bytes));
        },
        [](D& d) { d.CopyChannelWithCrossover(0, 9); });
    add(
        "CopyLeftRightPairs(0)",
        [](D& d) {
            d.Model().ResetLinkGroups();
            for (int o = 0; o < 12; ++o)
                g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + o] = 0;
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 0] = 1;
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 1] = 7;
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 5] = 6;
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 2] = 12;
            RecalcSpeakerMap();
            FindLeftRightPairs();
            d.Model().GetOutput(5)->SetGain(405);
        },
        [](D& d) { d.CopyLeftRightPairs(0); });
    add(
        "CopyLeftRightPairs(1)", [](D& d) { d.Model().ResetLinkGroups(); },
        [](D& d) { d.CopyLeftRightPairs(1); });
    add("SendCommand(items 5, 2, 13, 52)", {}, [](D& d) {
        d.SendCommand(ITEM_VOLUME, 0);
        d.SendCommand(ITEM_INPUT, 0);
        d.SendCommand(ITEM_OPTIONS, 0);
        d.SendCommand(ITEM_MODE_TABLE, 0);
    });
    add(
        "SendOutputChannels(5, FALSE)",
        [](D&) {
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + 5] = 3;
            g_byOutputMap[5] = 3;
        },
        [](D& d) { d.SendOutputChannels(5, FALSE); });
    add("SendOutputChannels(0, TRUE)", {}, [](D& d) { d.SendOutputChannels(0, TRUE); });
    add("SendPresetNameAndSelect(4)", {}, [](D& d) { d.SendPresetNameAndSelect(4); });
    add("ReadAllFromDevice(2)", {}, [](D& d) { d.ReadAllFromDevice(2); });
    return steps;
}

// The fixture: for each step a line "== NAME", then one line per queued frame.
using TransferFrames = std::map<std::string, std::vector<QueuedFrame>>;

inline TransferFrames ReadTransferFrames(const std::string& strPath)
{
    TransferFrames frames;
    std::ifstream in(strPath);
    std::vector<QueuedFrame>* pStep = nullptr;
    for (std::string strLine; std::getline(in, strLine);) {
        if (strLine.rfind("== ", 0) == 0) {
            pStep = &frames[strLine.substr(3)];
            continue;
        }
        if (pStep == nullptr || strLine.empty() || strLine[0] != 'P')
            continue;
        QueuedFrame f;
        std::istringstream fields(strLine);
        char c = 0;
        fields >> c >> f.nProgress >> c >> f.nSequence >> c >> f.nReadEnd >> c >> f.nWriteEnd;
        const std::size_t nColon = strLine.find(": ");
        if (nColon == std::string::npos)
            continue;
        f.strBytes = strLine.substr(nColon + 2);
        pStep->push_back(f);
    }
    return frames;
}

inline void WriteTransferFrames(const std::string& strPath, const std::vector<TransferStep>& script,
                                const TransferFrames& frames)
{
    std::ofstream out(strPath);
    out << "# Generated by the view's transfer script test (tests/app/TransferScriptTest.cpp,\n"
           "# VXM350_RECORD_TRANSFERS=path): the frames each step of tests/TransferScript.h\n"
           "# queues, connected to the tuned simulator. P progress flag, S sequence number,\n"
           "# R read batch end, W write batch end, then the frame's bytes.\n";
    for (const TransferStep& step : script) {
        out << "== " << step.strName << "\n";
        const auto it = frames.find(step.strName);
        if (it == frames.end())
            continue;
        for (const QueuedFrame& f : it->second)
            out << f << "\n";
    }
}
