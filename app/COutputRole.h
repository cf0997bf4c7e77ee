// The main view's output role: the output page, the twelve output strips below it and the
// delay window, their host (IOutputHost), the links between outputs and the form's buttons
// of the output map, the left/right link, the delay window and the output panel. The
// page's block sends, resets and copies go to the device operations.
#pragma once

#include "pages/output/IOutputHost.h"
#include "platform/WinTypes.h"

#include <QRect>
#include <array>
#include <memory>

class CBitButton;
class CDeviceOperations;
class CKTV_Data;
class CNewDelayDlg;
class COutputDlg;
class COutRoute_Dlg;
class CVXM350View;
class QWidget;

class COutputRole final : public IOutputHost
{
public:
    static constexpr int kOutputs = 12;
    // Strip i's place in the view, below the pages.
    static QRect StripRect(int i) { return {111 + 97 * i, 516, 91, 210}; }

    COutputRole(CVXM350View& view, CKTV_Data* pModel, CDeviceOperations& operations);
    ~COutputRole() override;
    COutputRole(const COutputRole&) = delete;
    COutputRole& operator=(const COutputRole&) = delete;

    // The page on the tab area at rcPage, and the strips on the view.
    void CreatePage(QWidget* pTab, const QRect& rcPage);
    void CreateStrips();
    COutputDlg& Page() { return *m_pPage; }
    COutRoute_Dlg& Strip(int i) { return *m_strips[static_cast<std::size_t>(i)]; }
    // The windows the role owns without parenting them, for the view's message drop.
    QWidget* DelayWindow() const;

    // Each strip shows its output's gain, delay, phase, on switch and mix sources.
    void LoadStrips();
    // The strips' backgrounds, link images, polarity style, type names and edits.
    void ApplyStripLanguage();
    void ShowStrips(bool bShow);
    void ShowSpeakerTypeNames();
    // The outputs take their types from the speaker map, the map's derived tables follow,
    // and unless bKeepLock a locked output map is unlocked.
    void ApplySpeakerMap(bool bKeepLock);
    void ResetOutputEq(int nOutput);
    void ResetLinkedOutputEq();

    // --- IOutputHost
    IMessageTarget* ViewTarget() override;
    IMessageTarget* OutputPageTarget() override;
    COutRoute_Dlg* GetOutputStrip(int nChannel) override;
    std::span<int, 12> ChannelEditedFlags() override;
    UINT TrackPopupMenu(QMenu& menu, const QPoint& ptScreen) override;
    COutputDlg* OutputPage() override { return m_pPage; }
    std::optional<OutputLinkTables> LinkTables() override;
    int FindFreeLinkGroup() override;
    void ResetCurrentOutputEq() override;
    void MuteOutputOnDevice(int nOutput) override;
    void SendOutputBlock(int nOutput) override;
    void SendOutputBlockWithProgress(int nOutput, int nFlag) override;
    LRESULT SetDelayUnit(WPARAM wParam, LPARAM nUnit) override;
    void ClearLinks() override;
    BOOL CopyLeftRightPairs(int nDirection) override;
    void UpdateLinkGroupStrips(int nChannel, int nGroup) override;
    void CopyChannel(int nFrom, int nTo) override;
    void CopyChannelWithCrossover(int nFrom, int nTo) override;
    void SetDefaultMix(int nOutput, BYTE byType) override;
    BOOL ReadOutputMapFile() override;
    void SaveOutputMapFile() override;
    int AskOutputMapReset() override;
    void SendOutputChannels(int nChannel, BOOL bAll) override;
    void RefreshAllPanels() override;
    void QueueRequest(const FrameRequest& request) override;

    // --- the strips' messages
    LRESULT OnSelectChannel(WPARAM wParam);
    LRESULT OnSpeakerTypeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripGain(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripMute(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripPolarity(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripDelay(WPARAM wParam, LPARAM lParam);
    LRESULT OnStripPhase(WPARAM wParam, LPARAM lParam);

    // --- the form's buttons
    void OnResetOutputMap();
    void OnLeftRightLinkButton();
    void OnDelayPanel();
    void OnShowOutputPanel();
    // Ends the delay window when it is open (the tuning was locked meanwhile).
    void CloseDelayWindow();

private:
    CVXM350View& m_view;
    CKTV_Data* m_pModel;
    CDeviceOperations& m_ops;
    COutputDlg* m_pPage = nullptr;
    std::array<COutRoute_Dlg*, kOutputs> m_strips{};
    std::unique_ptr<CNewDelayDlg> m_pDelayDlg;
    CBitButton* m_pLrLinkButton;
    CBitButton* m_pOutputPanelButton;
};
