// A view for input pages drawn or timed alone (screenshot entries, benchmarks): what they
// post goes to the target given (none by default), every request is dropped.
#pragma once

#include "pages/input/IInputHost.h"

#include <array>

class CNullInputHost : public IInputHost
{
public:
    explicit CNullInputHost(IMessageTarget* pTarget = nullptr) : m_pTarget(pTarget) {}

    IMessageTarget* ViewTarget() override { return m_pTarget; }
    std::span<CRect, 12> MixColumnRects() override { return m_rcMixColumns; }
    void RequestSendItem5(BOOL) override {}
    void SendCommand(int, int) override {}
    void StartHoldTimer() override {}
    void InputChannelChanged() override {}
    void SendInputBlock(int, int) override {}
    void ResetInputEq(int) override {}
    int& LineSet() override { return m_nLineSet; }
    int SaveLineSet() override { return 1; }
    void NotifyInputSourceChanged() override {}

private:
    IMessageTarget* m_pTarget;
    std::array<CRect, 12> m_rcMixColumns{};
    int m_nLineSet = 1;
};
