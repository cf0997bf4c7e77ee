// A stand-in for the main view as the input pages see it: what they ask of it is recorded,
// the messages they post to it land in a message recorder.
#pragma once

#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "platform/CMessageRecorder.h"

#include <array>
#include <ostream>
#include <utility>
#include <vector>

inline void PrintTo(const RecordedMessage& msg, std::ostream* pOut)
{
    *pOut << "{WM_USER+0x" << std::hex << (msg.nMsg - WM_USER) << std::dec << ", " << msg.wParam
          << ", " << msg.lParam << (msg.bSent ? ", sent}" : "}");
}

class CInputHostRecorder : public IInputHost
{
public:
    IMessageTarget* ViewTarget() override { return &m_view; }
    std::span<CRect, 12> MixColumnRects() override { return m_rcMixColumns; }
    void RequestSendItem5(BOOL bSend) override { m_item5Requests.push_back(bSend); }
    void SendCommand(int nItem, int nPreset) override { m_commands.emplace_back(nItem, nPreset); }
    void StartHoldTimer() override { ++m_nHoldTimers; }
    void InputChannelChanged() override { m_channelNotices.push_back(g_byInputChannel); }
    void SendInputBlock(int nInput, int nFlag) override
    {
        m_inputBlocks.emplace_back(nInput, nFlag);
    }
    void ResetInputEq(int nInput) override { m_eqResets.push_back(nInput); }
    int& LineSet() override { return m_nLineSet; }
    int SaveLineSet() override
    {
        ++m_nLineSetSaves;
        return 1;
    }
    void NotifyInputSourceChanged() override { ++m_nSourceNotices; }

    void Clear()
    {
        m_view.Clear();
        m_item5Requests.clear();
        m_commands.clear();
        m_nHoldTimers = 0;
        m_inputBlocks.clear();
        m_eqResets.clear();
        m_nLineSetSaves = 0;
        m_nSourceNotices = 0;
        m_channelNotices.clear();
    }

    CMessageRecorder m_view;
    std::array<CRect, 12> m_rcMixColumns{};
    std::vector<BOOL> m_item5Requests;
    std::vector<std::pair<int, int>> m_commands; // item, preset
    int m_nHoldTimers = 0;
    std::vector<std::pair<int, int>> m_inputBlocks; // input, flag
    std::vector<int> m_eqResets;                    // input
    int m_nLineSet = 1;
    int m_nLineSetSaves = 0;
    int m_nSourceNotices = 0;
    std::vector<int> m_channelNotices; // the model's channel at each notice
};
