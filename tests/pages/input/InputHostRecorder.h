// A stand-in for the main view as the input pages see it: what they ask of it is recorded,
// the messages they post to it land in a message recorder.
#pragma once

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
    void SendInputBlock(int, int) override {}
    void ResetInputEq(int) override {}

    void Clear()
    {
        m_view.Clear();
        m_item5Requests.clear();
        m_commands.clear();
        m_nHoldTimers = 0;
    }

    CMessageRecorder m_view;
    std::array<CRect, 12> m_rcMixColumns{};
    std::vector<BOOL> m_item5Requests;
    std::vector<std::pair<int, int>> m_commands; // item, preset
    int m_nHoldTimers = 0;
};
