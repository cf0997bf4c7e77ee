// What the output page, the output strips and the delay window use of the main view. The
// pages never include app/; the view implements this interface and hands itself to them.
#pragma once

#include "model/image/FrameRequest.h"
#include "pages/output/OutputLinkState.h"
#include "platform/WinTypes.h"

#include <QPoint>
#include <optional>
#include <span>

class COutputDlg;
class COutRoute_Dlg;
class IMessageTarget;
class QMenu;

class IOutputHost
{
public:
    virtual ~IOutputHost() = default;

    // The view's message target: pages post WM_SHOW_PAGE_2, WM_SELECT_OUTPUT_CHANNEL ... to it.
    virtual IMessageTarget* ViewTarget() = 0;
    // The output page's message target: the channel-link dialog posts WM_APPLY_LINK_GROUP
    // to it (none: nothing is applied).
    virtual IMessageTarget* OutputPageTarget() = 0;
    // Output strip i (0..11), belonging to output i.
    virtual COutRoute_Dlg* GetOutputStrip(int nChannel) = 0;
    // The application's per-output "edited" flags, one per output.
    virtual std::span<int, 12> ChannelEditedFlags() = 0;
    // Tracks a popup menu at a screen point; returns the chosen command id, 0 for none.
    virtual UINT TrackPopupMenu(QMenu& menu, const QPoint& ptScreen) = 0;

    // Transfers and resets of the view.
    virtual void ResetCurrentOutputEq() = 0;
    virtual void MuteOutputOnDevice(int nOutput) = 0;
    virtual void SendOutputBlock(int nOutput) = 0;
    virtual void SendOutputBlockWithProgress(int nOutput, int nFlag) = 0;
    // Shows the delays of the twelve strips in unit 1 ms, 2 cm or 3 inch (wParam unused).
    virtual LRESULT SetDelayUnit(WPARAM wParam, LPARAM nUnit) = 0;

    // Links and copies.
    virtual void ClearLinks() = 0;
    virtual BOOL CopyLeftRightPairs(int nDirection) = 0;
    virtual void UpdateLinkGroupStrips(int nChannel, int nGroup) = 0;
    virtual void CopyChannel(int nFrom, int nTo) = 0;
    virtual void CopyChannelWithCrossover(int nFrom, int nTo) = 0;
    virtual void SetDefaultMix(int nOutput, BYTE byType) = 0;

    // The output-map file.
    virtual BOOL ReadOutputMapFile() = 0;
    virtual void SaveOutputMapFile() = 0;

    // The output map and the links of the output page.
    // Runs the output-map reset question: 1 emptied, 2 default, 0 cancelled.
    virtual int AskOutputMapReset() = 0;
    // Queues system items 6 and 7 and the crossovers of all outputs (bAll) or of one.
    virtual void SendOutputChannels(int nChannel, BOOL bAll) = 0;
    // Every panel shows the model again.
    virtual void RefreshAllPanels() = 0;
    // Builds the frame a request names and appends it to the command queue while a device
    // is connected; the caller holds g_csSendQueue when frames must stay together.
    virtual void QueueRequest(const FrameRequest& request) = 0;

    // The strips' link groups. The output page, which mutes, refreshes and redraws for
    // them (none: nothing of it is done); the application's link tables (none: the link
    // buttons do nothing); the first group not in use, 0 also when all are in use (the
    // used flags tell the two apart).
    virtual COutputDlg* OutputPage() = 0;
    virtual std::optional<OutputLinkTables> LinkTables() = 0;
    virtual int FindFreeLinkGroup() = 0;
};
