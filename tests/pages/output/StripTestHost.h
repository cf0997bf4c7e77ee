// A stand-in for the main view in the strip tests: it hands the strips a message recorder
// as the view's target, keeps the per-output "edited" flags and tracks popups through the
// program's popup runner (so a test hook answers them); everything else does nothing.
#pragma once

#include "pages/output/IOutputHost.h"
#include "platform/CMessageRecorder.h"
#include "res/CPopupMenuRunner.h"

#include <array>

class CStripTestHost : public IOutputHost
{
public:
    IMessageTarget* ViewTarget() override { return &m_recorder; }
    COutRoute_Dlg* GetOutputStrip(int nChannel) override
    {
        return nChannel >= 0 && nChannel < 12 ? m_pStrips[static_cast<std::size_t>(nChannel)]
                                              : nullptr;
    }
    std::span<int, 12> ChannelEditedFlags() override { return m_bEdited; }
    UINT TrackPopupMenu(QMenu& menu, const QPoint& ptScreen) override
    {
        return CPopupMenuRunner::Track(menu, ptScreen);
    }
    void ResetCurrentOutputEq() override {}
    void MuteOutputOnDevice(int) override {}
    void SendOutputBlock(int) override {}
    void SendOutputBlockWithProgress(int, int) override {}
    LRESULT SetDelayUnit(WPARAM, LPARAM) override { return 0; }
    void ClearLinks() override {}
    BOOL CopyLeftRightPairs(int) override { return FALSE; }
    void UpdateLinkGroupStrips(int, int) override {}
    void CopyChannel(int, int) override {}
    void CopyChannelWithCrossover(int, int) override {}
    void SetDefaultMix(int, BYTE) override {}
    BOOL ReadOutputMapFile() override { return FALSE; }
    void SaveOutputMapFile() override {}

    CMessageRecorder m_recorder;
    std::array<int, 12> m_bEdited{};
    std::array<COutRoute_Dlg*, 12> m_pStrips{};
};
