// The output strip's link button and link-group menu.
//
// The button reports three click kinds (WM_BITBUTTON_REPEAT): a single click links or
// releases the channel (a released channel may rejoin its group while its gain stays
// unedited), a double click starts a new group with the channel as the current one, and a
// right click takes the channel out of its group for good. Joining copies the settings of
// a linked member into the channel, the member muted around the copy. After every click the
// channel's link number goes into byte 287 of its output block (the last byte of the
// limiter group, which is then marked for the device) and into the button's image.
//
// Group indexes are checked before any table is touched: a checked button whose number
// names no group counts as in no group. A new group is refused while all twelve are in use
// (the click changes nothing), and a rejoin finding no linked member of its group left drops
// its right and links as a fresh click does. Leaving by double click frees the group's
// released members as a release does when the group empties.
#include "pages/output/COutRoute_Dlg.h"

#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SendQueueLock.h"
#include "pages/output/CJoDeSet_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "pages/output/CPhaseSettingDlg.h"
#include "pages/output/IOutputHost.h"
#include "pages/output/OutputLinkState.h"
#include "platform/ProgramMessages.h"
#include "res/CMenu.h"
#include "res/ResourceIdsStrip.h"

#include <QMenu>
#include <initializer_list>
#include <mutex>

const std::array<UINT, COutRoute_Dlg::kLinkGroups> COutRoute_Dlg::kLinkBitmapCn = {
    1020, 1021, 1022, 1023, 1024, 1025, 1026, 1027, 1101, 1102, 1103, 1104};
const std::array<UINT, COutRoute_Dlg::kLinkGroups> COutRoute_Dlg::kLinkBitmapEn = {
    1028, 1029, 1030, 1031, 1032, 1033, 1034, 1035, 1105, 1106, 1107, 1108};

namespace {

constexpr int kOutputs = OUTPUT_CHANNELS;
constexpr int kMenuOutputs = 8;      // the menu's masks name outputs 1..8
constexpr int kLinkNumberByte = 287; // of the output block: limiter group, byte 7

bool IsGroup(int nGroup)
{
    return nGroup >= 0 && nGroup < COutRoute_Dlg::kLinkGroups;
}

// The model's ids from the strips' numbers, for the numbers a click touched: each output of
// such a number carries the lowest index among them; the clicked channel without a number
// carries its own index.
void RenumberIds(const OutputLinkTables& t, int nChannel, std::initializer_list<int> numbers)
{
    std::scoped_lock lock(g_csSendQueue);
    for (const int nNumber : numbers) {
        if (nNumber == 0)
            continue;
        int nLowest = -1;
        for (int i = 0; i < kOutputs && nLowest < 0; ++i) {
            if (t.number[i] == nNumber)
                nLowest = i;
        }
        for (int i = 0; nLowest >= 0 && i < kOutputs; ++i) {
            if (t.number[i] == nNumber)
                g_nLinkGroup[i] = nLowest;
        }
    }
    if (t.number[nChannel] == 0)
        g_nLinkGroup[nChannel] = nChannel;
}

} // namespace

// One click on a strip's link button, worked through the application's tables.
class COutRoute_Dlg::CLinkClick
{
public:
    CLinkClick(COutRoute_Dlg& strip, OutputLinkTables& tables)
        : m_strip(strip), m_host(*strip.m_pView), m_t(tables), m_ch(strip.m_nChannel),
          m_nBit(1 << strip.m_nChannel)
    {
    }

    // False when the click changes nothing.
    bool Run(WPARAM wParam)
    {
        const int nOld = m_t.number[m_ch];
        const int nGroup = nOld - 1;
        const bool bLinked = m_strip.m_btnLink.GetCheck() && IsGroup(nGroup);
        BOOL bNew = FALSE;
        if (wParam == WM_RBUTTONDOWN) {
            if (!bLinked)
                return false;
            LeaveForGood(nGroup);
        } else if (wParam == WM_LBUTTONDOWN || wParam == WM_LBUTTONDBLCLK) {
            const bool bDouble = wParam == WM_LBUTTONDBLCLK;
            m_strip.m_nLinkClick = bDouble ? 2 : 1;
            if (!bLinked) {
                if (bDouble ? !StartAsCurrent(true) : !Link())
                    return false;
                bNew = TRUE;
            } else if (bDouble) {
                // Leaving frees the group when the channel is its last linked member.
                if (!HasFreeGroup() && m_t.count[nGroup] > 1)
                    return false;
                LeaveAndStart(nGroup);
                bNew = TRUE;
            } else {
                Release(nGroup);
            }
        } else {
            return false;
        }
        RenumberIds(m_t, m_ch, {nOld, m_t.number[m_ch]});
        m_strip.m_btnLink.SetCheck(bNew);
        return true;
    }

private:
    COutRoute_Dlg* Strip(int i) const { return m_host.GetOutputStrip(i); }

    bool HasFreeGroup() const
    {
        for (int g = 0; g < COutRoute_Dlg::kLinkGroups; ++g) {
            if (m_t.used[g] == 0)
                return true;
        }
        return false;
    }

    void Image(int g)
    {
        m_strip.m_btnLink.SetCheckedBitmap(COutRoute_Dlg::LinkBitmap(g, g_bChineseUi != 0));
    }
    void Add(int g)
    {
        m_t.count[g] += 1;
        m_t.mask[g] |= m_nBit;
    }
    void Open(int g)
    {
        m_t.used[g] = 1;
        Add(g);
    }
    // One member fewer in group g; the group is free when none is left.
    void Leave(int g)
    {
        if (m_t.count[g] > 0)
            m_t.count[g] -= 1;
        if (m_t.count[g] == 0)
            m_t.used[g] = 0;
    }
    // A freed group's released members lose their right to rejoin it.
    void ForgetReleased(int g)
    {
        if (m_t.used[g] != 0)
            return;
        for (int j = 0; j < kOutputs; ++j) {
            if ((m_t.mask[g] & (1 << j)) != 0)
                m_t.members[j].state = 0;
        }
        m_t.mask[g] = 0;
    }

    // The member's settings into the channel, the member's link muted around the copy.
    void CopyFrom(int m)
    {
        COutputDlg* pPage = m_host.OutputPage();
        {
            // The device hears the mute, the copy and the un-mute as one run of frames.
            std::scoped_lock lock(g_csSendQueue);
            if (pPage != nullptr)
                pPage->MuteLinkedChannels(m, TRUE);
            m_host.CopyChannel(m, m_ch);
            if (pPage != nullptr)
                pPage->MuteLinkedChannels(m, FALSE);
        }
        m_host.UpdateLinkGroupStrips(m, g_nLinkGroup[m_ch]);
        g_bLinkEnabled = 1;
        if (pPage != nullptr)
            pPage->RedrawGraph();
    }

    // The channel takes the number of `other`'s group and its settings.
    bool JoinGroupOf(int nOther)
    {
        if (nOther < 0 || nOther >= kOutputs || nOther == m_ch)
            return false;
        const int g = m_t.number[nOther] - 1;
        if (!IsGroup(g) || m_t.used[g] == 0)
            return false;
        const int nOld = m_t.number[m_ch];
        m_t.number[m_ch] = g + 1;
        RenumberIds(m_t, m_ch, {nOld, g + 1});
        CopyFrom(nOther);
        Image(g);
        Add(g);
        m_t.members[m_ch] = {0, g};
        return true;
    }

    // A released channel back into its group, copying from its lowest linked member.
    bool Rejoin()
    {
        OutputLinkMember& self = m_t.members[m_ch];
        if (self.state != 1 || m_host.ChannelEditedFlags()[m_ch] != 0)
            return false;
        const int g = self.group;
        int nFrom = -1;
        for (int j = 0; IsGroup(g) && m_t.used[g] != 0 && j < kOutputs && nFrom < 0; ++j) {
            if (j != m_ch && (m_t.mask[g] & (1 << j)) != 0 && m_t.members[j].state == 0 &&
                m_t.number[j] == g + 1)
                nFrom = j;
        }
        if (nFrom < 0) {
            // Nothing to copy from: the right is stale.
            self.state = 0;
            if (IsGroup(g))
                m_t.mask[g] &= ~m_nBit;
            return false;
        }
        const int nOld = m_t.number[m_ch];
        m_t.number[m_ch] = g + 1;
        RenumberIds(m_t, m_ch, {nOld, g + 1});
        CopyFrom(nFrom);
        Image(g);
        Add(g);
        self = {0, g};
        return true;
    }

    // A single click on an unlinked channel: rejoin, join the current channel's group, join
    // the group being formed, or start a new one.
    bool Link()
    {
        if (Rejoin())
            return true;
        const int nCur = g_nCurOutput;
        if (nCur >= 0 && nCur < kOutputs && nCur != m_ch && Strip(nCur) != nullptr &&
            Strip(nCur)->GetLinkButtonCheck() && JoinGroupOf(nCur))
            return true;
        if (m_ch != nCur && g_nLastLinkChannel != -1 && g_bLinkGroupOpen != 0 &&
            JoinGroupOf(g_nLastLinkChannel))
            return true;
        return StartAsCurrent(false);
    }

    // A new group with the channel as its first member; with bCurrent the channel becomes
    // the current one and the only selected strip.
    bool StartAsCurrent(bool bCurrent)
    {
        if (!HasFreeGroup())
            return false;
        OutputLinkMember& self = m_t.members[m_ch];
        if (bCurrent && self.state == 1 && IsGroup(self.group))
            m_t.mask[self.group] &= ~m_nBit;
        const int g = m_host.FindFreeLinkGroup();
        Image(g);
        m_t.number[m_ch] = g + 1;
        if (bCurrent) {
            for (int j = 0; j < kOutputs; ++j) {
                if (COutRoute_Dlg* pStrip = Strip(j))
                    pStrip->SetSelectButtonCheck(j == m_ch ? TRUE : FALSE);
            }
            g_nCurOutput = m_ch;
            if (COutputDlg* pPage = m_host.OutputPage())
                pPage->RefreshChannel();
            if (QWidget* pView = m_strip.parentWidget())
                pView->update();
        }
        g_bLinkGroupOpen = 1;
        g_nLastLinkChannel = m_ch;
        Open(g);
        self = {0, g};
        return true;
    }

    // The select buttons as a member leaves: its own unchecked, or when it is the current
    // channel, every other.
    void DeselectLeaving()
    {
        for (int j = 0; j < kOutputs; ++j) {
            COutRoute_Dlg* pStrip = Strip(j);
            if (pStrip != nullptr && (g_nCurOutput != m_ch ? j == m_ch : j != m_ch))
                pStrip->SetSelectButtonCheck(FALSE);
        }
    }

    void LeaveAndStart(int g)
    {
        m_t.number[m_ch] = 0;
        Leave(g);
        m_t.mask[g] &= ~m_nBit;
        m_t.members[m_ch].state = 0;
        m_host.ChannelEditedFlags()[m_ch] = 0;
        g_bLinkGroupOpen = 0;
        ForgetReleased(g);
        StartAsCurrent(true);
    }

    void Release(int g)
    {
        m_t.number[m_ch] = 0;
        DeselectLeaving();
        Leave(g);
        m_t.members[m_ch] = {1, g};
        m_host.ChannelEditedFlags()[m_ch] = 0;
        g_bLinkGroupOpen = 0;
        ForgetReleased(g);
        if (!AnyGroupUsed()) {
            for (int j = 0; j < kOutputs; ++j)
                m_t.members[j].state = 0;
        }
    }

    void LeaveForGood(int g)
    {
        m_t.number[m_ch] = 0;
        DeselectLeaving();
        Leave(g);
        m_t.mask[g] &= ~m_nBit;
        m_t.members[m_ch].state = 0;
        m_host.ChannelEditedFlags()[m_ch] = 0;
        g_bLinkGroupOpen = 0;
        ForgetReleased(g);
    }

    bool AnyGroupUsed() const
    {
        for (int g = 0; g < COutRoute_Dlg::kLinkGroups; ++g) {
            if (m_t.used[g] != 0)
                return true;
        }
        return false;
    }

    COutRoute_Dlg& m_strip;
    IOutputHost& m_host;
    OutputLinkTables& m_t;
    const int m_ch;
    const int m_nBit;
};

namespace {

// The channel-link dialog for the strip's channel: a new group or joining one.
void RunChannelLinkDialog(COutRoute_Dlg& strip, bool bNewGroup)
{
    CJoDeSet_Dlg dialog(strip.window());
    dialog.SetOwner(&strip, strip.Channel());
    dialog.SetNewGroup(bNewGroup);
    dialog.DoModal();
}

// The lowest output of a mask; nOwn for an empty mask.
int LowestOutput(int nMask, int nOwn)
{
    for (int b = 0; b < kOutputs; ++b) {
        if ((nMask & (1 << b)) != 0)
            return b;
    }
    return nOwn;
}

// The menu's leave (bLeave) and dissolve: each output of the strip's mask among outputs
// 1..8 takes a new mask, the id the masks give, and the settings shown on its strip.
void ApplyMenuMasks(COutRoute_Dlg& strip, bool bLeave)
{
    IOutputHost& host = strip.Host();
    const int nMask = strip.ChannelMask();
    const int nCh = strip.Channel();
    const int nBit = 1 << nCh;
    COutputDlg* pPage = host.OutputPage();
    for (int i = 0; i < kMenuOutputs; ++i) {
        if ((nMask & (1 << i)) == 0)
            continue;
        int nNew = 1 << i;
        if (bLeave)
            nNew = i == nCh ? nBit : nMask & ~nBit;
        {
            std::scoped_lock lock(g_csSendQueue);
            g_nLinkGroup[i] = LowestOutput(nNew, i);
        }
        if (COutRoute_Dlg* pStrip = host.GetOutputStrip(i))
            pStrip->SetChannelMask(nNew);
        if (pPage != nullptr)
            pPage->CopyChannelToLinkedStrips(i, nNew);
    }
    for (int i = 0; i < kMenuOutputs; ++i) {
        COutRoute_Dlg* pStrip = host.GetOutputStrip(i);
        if (i != nCh && (nMask & (1 << i)) != 0 && pStrip != nullptr)
            pStrip->SetSelectButtonCheck(FALSE);
    }
}

} // namespace

UINT COutRoute_Dlg::LinkBitmap(int nGroup, bool bChinese)
{
    if (!IsGroup(nGroup))
        return bChinese ? 1018 : 1019;
    const auto& table = bChinese ? kLinkBitmapCn : kLinkBitmapEn;
    return table[static_cast<std::size_t>(nGroup)];
}

void COutRoute_Dlg::SetLinkButtonLanguage(BOOL bChinese)
{
    const UINT nId = bChinese ? 1018 : 1019;
    m_btnLink.SetBitmaps(nId, nId, nId, nId, nId, nId);
    const std::optional<OutputLinkTables> tables = m_pView->LinkTables();
    if (tables && m_nChannel >= 0 && m_nChannel < kOutputs)
        m_btnLink.SetCheckedBitmap(LinkBitmap(tables->number[m_nChannel] - 1, bChinese != 0));
}

LRESULT COutRoute_Dlg::OnLinkButtonRepeat(WPARAM wParam, LPARAM)
{
    std::optional<OutputLinkTables> tables = m_pView->LinkTables();
    if (!tables || m_nChannel < 0 || m_nChannel >= kOutputs)
        return 0;
    if (CLinkClick(*this, *tables).Run(wParam))
        WriteLinkNumber(tables->number[m_nChannel]);
    return 0;
}

// The number into byte 287 of the output's block; the limiter group that carries it is
// marked as the output's setters mark it (only while a device is in step).
void COutRoute_Dlg::WriteLinkNumber(int nNumber)
{
    if (m_nChannel < 0 || m_nChannel >= kOutputs)
        return;
    std::scoped_lock lock(g_csSendQueue);
    g_ParamImage.Output(m_nChannel)[kLinkNumberByte] = static_cast<BYTE>(nNumber & 0xFF);
    if (m_pOutData != nullptr)
        m_pOutData->SetLimiterChanged(g_bDeviceSynced != 0 ? 1 : 0);
}

void COutRoute_Dlg::DissolveLinkGroups(IOutputHost& host)
{
    g_OutputLinkState.Reset();
    std::optional<OutputLinkTables> tables = host.LinkTables();
    if (tables) {
        for (int g = 0; g < kLinkGroups; ++g) {
            tables->used[g] = 0;
            tables->count[g] = 0;
            tables->mask[g] = 0;
        }
    }
    for (int i = 0; i < kOutputs; ++i) {
        int nNumber = 0;
        if (tables) {
            nNumber = tables->number[i];
            tables->number[i] = 0;
            tables->members[i] = {};
        }
        COutRoute_Dlg* pStrip = host.GetOutputStrip(i);
        if (pStrip == nullptr)
            continue;
        pStrip->SetLinkButtonCheck(FALSE);
        if (nNumber != 0)
            pStrip->WriteLinkNumber(0);
    }
}

// ---- the link-group menu -----------------------------------------------------------------

void COutRoute_Dlg::ShowLinkMenu(const QPoint& ptScreen)
{
    // Loaded at each showing, so that it speaks the interface language of the moment: the
    // items of the template's popup are copied into the strip's own menu.
    CMenu menu;
    if (!menu.LoadMenu(IDR_LINK_GROUP_MENU))
        return;
    const QMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return;
    m_menuLink.clear();
    m_menuLink.setObjectName(QStringLiteral("LinkGroupMenu"));
    for (const QAction* pItem : pPopup->actions()) {
        if (pItem->isSeparator()) {
            m_menuLink.addSeparator();
            continue;
        }
        QAction* pAction = m_menuLink.addAction(pItem->text());
        pAction->setData(pItem->data());
        pAction->setObjectName(pItem->objectName());
    }
    switch (m_pView->TrackPopupMenu(m_menuLink, ptScreen)) {
    case ID_LINK_NEW_GROUP:
        OnLinkNewGroup();
        break;
    case ID_LINK_JOIN_GROUP:
        OnLinkJoinGroup();
        break;
    case ID_LINK_LEAVE_GROUP:
        OnLinkLeaveGroup();
        break;
    case ID_LINK_DISSOLVE_GROUP:
        OnLinkDissolveGroup();
        break;
    default:
        break;
    }
}

void COutRoute_Dlg::OnLinkNewGroup()
{
    RunChannelLinkDialog(*this, true);
}

void COutRoute_Dlg::OnLinkJoinGroup()
{
    RunChannelLinkDialog(*this, false);
}

void COutRoute_Dlg::OnLinkLeaveGroup()
{
    ApplyMenuMasks(*this, true);
}

void COutRoute_Dlg::OnLinkDissolveGroup()
{
    ApplyMenuMasks(*this, false);
}

CPhaseSettingDlg& COutRoute_Dlg::PhaseDialog()
{
    // Its channel and data object stay unset: an opener sets them, and without a data
    // object the dialog refuses to run.
    if (!m_dlgPhase)
        m_dlgPhase = std::make_unique<CPhaseSettingDlg>(this);
    return *m_dlgPhase;
}
