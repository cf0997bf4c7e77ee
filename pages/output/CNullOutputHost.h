// A host of the output page that asks nothing of a view: it sends nothing, opens no menu,
// has no output page or link tables and keeps its own edit flags. For the page drawn or timed alone (screenshot entries,
// benchmarks) and as the base of tests' recording hosts.
#pragma once

#include "pages/output/IOutputHost.h"

class CNullOutputHost : public IOutputHost
{
public:
    IMessageTarget* ViewTarget() override { return nullptr; }
    IMessageTarget* OutputPageTarget() override { return nullptr; }
    COutRoute_Dlg* GetOutputStrip(int) override { return nullptr; }
    std::span<int, 12> ChannelEditedFlags() override { return std::span<int, 12>(m_nEdited); }
    UINT TrackPopupMenu(QMenu&, const QPoint&) override { return 0; }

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

    int AskOutputMapReset() override { return 0; }
    void SendOutputChannels(int, BOOL) override {}
    void RefreshAllPanels() override {}
    void QueueRequest(const FrameRequest&) override {}

    COutputDlg* OutputPage() override { return nullptr; }
    std::optional<OutputLinkTables> LinkTables() override { return std::nullopt; }
    int FindFreeLinkGroup() override { return 0; }

private:
    int m_nEdited[12] = {};
};
