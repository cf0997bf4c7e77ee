// A stand-in for the main view in the strip tests: it hands the strips a message recorder
// as the view's target and another as the output page's, keeps the per-output "edited" flags, tracks popups through the
// program's popup runner (so a test hook answers them), answers the output-map reset
// question with m_nResetAnswer and records what the output page asks of the view.
#pragma once

#include "pages/output/IOutputHost.h"
#include "platform/CMessageRecorder.h"
#include "res/CPopupMenuRunner.h"

#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SpeakerMap.h"
#include "pages/output/COutRoute_Dlg.h"

#include <array>
#include <utility>
#include <vector>

class CStripTestHost : public IOutputHost
{
public:
    IMessageTarget* ViewTarget() override { return &m_recorder; }
    IMessageTarget* OutputPageTarget() override { return &m_pageRecorder; }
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
    void ClearLinks() override
    {
        ++m_nClearLinks;
        for (int i = 0; i < 12; ++i)
            g_nLinkGroup[i] = i;
        g_bLinkEnabled = 0;
    }
    // Links each used pair as the view does (the target takes the source's number).
    BOOL CopyLeftRightPairs(int nDirection) override
    {
        m_directions.push_back(nDirection);
        BOOL bCopied = FALSE;
        for (const OutputPair& pair : g_LeftRightPairs) {
            if (!pair.nUsed)
                continue;
            const int nSource = nDirection == 1 ? pair.nSecond : pair.nFirst;
            g_nLinkGroup[nDirection == 1 ? pair.nFirst : pair.nSecond] = nSource;
            bCopied = TRUE;
        }
        return bCopied;
    }
    void UpdateLinkGroupStrips(int, int) override {}
    void CopyChannel(int nFrom, int nTo) override { m_copies.emplace_back(nFrom, nTo); }
    void CopyChannelWithCrossover(int nFrom, int nTo) override
    {
        m_crossoverCopies.emplace_back(nFrom, nTo);
    }
    void SetDefaultMix(int nOutput, BYTE byType) override { m_mixes.emplace_back(nOutput, byType); }
    BOOL ReadOutputMapFile() override { return FALSE; }
    void SaveOutputMapFile() override {}
    int AskOutputMapReset() override
    {
        ++m_nResetAsked;
        return m_nResetAnswer;
    }
    void SendOutputChannels(int nChannel, BOOL bAll) override
    {
        m_sends.emplace_back(nChannel, bAll);
    }
    void RefreshAllPanels() override { ++m_nRefreshAll; }
    void QueueRequest(const FrameRequest& request) override { m_requests.push_back(request); }
    COutputDlg* OutputPage() override { return nullptr; }
    std::optional<OutputLinkTables> LinkTables() override { return std::nullopt; }
    int FindFreeLinkGroup() override { return 0; }

    // Twelve strips in the view's places on pView, each on its output of the model.
    void CreateStrips(QWidget* pView, CKTV_Data& model)
    {
        for (int i = 0; i < 12; ++i) {
            auto* pStrip = new COutRoute_Dlg(*this, pView);
            pStrip->setGeometry(111 + 97 * i, 516, 91, 210);
            pStrip->Bind(i, model.GetOutput(i));
            pStrip->SetSelectButtonCheck(i == g_nCurOutput);
            m_pStrips[static_cast<std::size_t>(i)] = pStrip;
        }
    }

    CMessageRecorder m_recorder;
    CMessageRecorder m_pageRecorder;
    std::array<int, 12> m_bEdited{};
    std::array<COutRoute_Dlg*, 12> m_pStrips{};
    int m_nResetAnswer = 0;
    int m_nResetAsked = 0;
    int m_nClearLinks = 0;
    int m_nRefreshAll = 0;
    std::vector<int> m_directions;
    std::vector<std::pair<int, int>> m_copies;
    std::vector<std::pair<int, int>> m_crossoverCopies;
    std::vector<std::pair<int, int>> m_mixes;
    std::vector<std::pair<int, BOOL>> m_sends;
    std::vector<FrameRequest> m_requests;
};
