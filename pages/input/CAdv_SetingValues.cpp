// The advanced setting dialog's values: the channel list and the limiter of the selected
// output, the network address, the input source and the other settings.
#include "pages/input/CAdv_Seting.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "pages/input/NoiseThresholdField.h"
#include "pages/input/SourceMenu.h"
#include "res/AfxMessageBox.h"
#include "res/CPopupMenuRunner.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"

#include <QMenu>

namespace {

constexpr COLORREF kListBack = RGB(128, 128, 128);
constexpr COLORREF kLinkBack = RGB(255, 0, 0);
constexpr int kColumnEdit = 2;
constexpr int kColumnLink = 3;
constexpr int kItemOptions = 8;       // system item 8: the source code and options 3, level, 4
constexpr int kItemNetworkReset = 65; // the network module's factory settings
constexpr int kMaxPort = 65535;

// The caption of the program's prompts.
int PromptCaption()
{
    // The caption argument depends only on the interface language flag.
    return g_bChineseUi ? -2 : -3;
}

} // namespace

// ---- channel list

std::vector<int> CAdv_Seting::LinkedChannels() const
{
    // The list stays empty when linking is off or the current channel lies outside rows 0..7; for
    // example, with groups {1,1,2,1,…} and channel 0 current, the result is rows 1 and 3.
    std::vector<int> linked;
    if (g_bLinkEnabled == 0 || m_nCurChannel < 0 || m_nCurChannel >= kRows)
        return linked;
    for (int i = 0; i < kRows; ++i) {
        // Only rows 0..7 are compared, so a channel beyond kRows in the same group never gets a
        // mark.
        if (i != m_nCurChannel && g_nLinkGroup[i] == g_nLinkGroup[m_nCurChannel])
            linked.push_back(i);
    }
    return linked;
}

void CAdv_Seting::ClearChannelMarks()
{
    // Clearing reads the old m_nCurChannel and its old link group, so it has to run before
    // m_nCurChannel changes, as SelectChannel does.
    m_listChannels.SetItemText(m_nCurChannel, kColumnEdit, QString());
    m_listChannels.SetItemText(m_nCurChannel, kColumnLink, QString());
    for (const int i : LinkedChannels()) {
        m_listChannels.SetItemText(i, kColumnEdit, QString());
        m_listChannels.SetItemText(i, kColumnLink, QString());
        // The link column's grey background is put back only on linked rows, because
        // ShowChannelMarks colours only those rows.
        m_listChannels.SetItemBkColor(kColumnLink, i, kListBack);
    }
}

void CAdv_Seting::ShowChannelMarks()
{
    for (const int i : LinkedChannels()) {
        m_listChannels.SetItemText(i, kColumnEdit, m_strEdit);
        m_listChannels.SetItemText(i, kColumnLink, m_strLink);
        m_listChannels.SetItemBkColor(kColumnLink, i, kLinkBack);
    }
    // The current row gets the selection and the edit mark but no link text or colour; its linked
    // rows get both marks and the red background.
    m_listChannels.SetItemState(m_nCurChannel, LVIS_SELECTED | LVIS_FOCUSED,
                                LVIS_SELECTED | LVIS_FOCUSED);
    m_listChannels.SetItemText(m_nCurChannel, kColumnEdit, m_strEdit);
    m_listChannels.EnsureVisible(m_nCurChannel, FALSE);
}

void CAdv_Seting::SelectChannel(int nChannel)
{
    // A negative channel falls back to channel 0 without clearing the marks. A channel above 7 is
    // clamped, so 10 becomes 7.
    if (nChannel >= 0) {
        ClearChannelMarks();
        m_nCurChannel = std::min(nChannel, kRows - 1);
    } else {
        m_nCurChannel = 0;
    }
    ShowChannelMarks();
    // The limiter fields and the curve are reloaded after the marks so they follow the newly
    // selected channel.
    LoadLimiterValues();
}

void CAdv_Seting::OnChannelListClick(int nRow)
{
    // A click outside rows 0..7, or on the current row, keeps the selection but still turns the
    // highlights off.
    if (nRow >= 0 && nRow < kRows && nRow != m_nCurChannel)
        SelectChannel(nRow);
    HighlightThresholds(FALSE, FALSE);
}

// ---- limiter

void CAdv_Seting::LoadLimiterValues()
{
    // m_pCurOut is null when there is no model or no output for the channel. Every commit handler
    // then returns without writing.
    m_pCurOut = m_pData != nullptr ? m_pData->GetOutput(m_nCurChannel) : nullptr;
    if (m_pCurOut == nullptr)
        return;
    m_nLimitThreshold = m_pCurOut->GetLimitThreshold();
    m_nLimitAttack = m_pCurOut->GetLimitAttack();
    m_nLimitRelease = m_pCurOut->GetLimitRelease();
    const CSetPosErrorBatch batch; // a threshold beyond 420: one "Set Pos Error!" at most
    m_spinLimitThreshold.SetPos(m_nLimitThreshold);
    // Both spins take the same stored threshold word, so the dBu and voltage fields always start
    // out equal.
    m_spinLimitLevel.SetPos(m_nLimitThreshold);
    ShowDisplayOnly();
    m_stcLimiter.SelectChannel(m_nCurChannel);
}

// Attack and release show the stored bytes by their kind while they lie in the fields'
// ranges, and nothing otherwise; nothing is clamped, reported or written.
void CAdv_Seting::ShowDisplayOnly()
{
    const struct
    {
        CNumEdit* pEdit;
        int nValue;
        int nMin;
        int nMax;
    } shown[] = {{&m_editLimitAttack, m_nLimitAttack, 0, 206},
                 {&m_editLimitRelease, m_nLimitRelease, 50, 5000}};
    for (const auto& field : shown) {
        // For example, an attack byte of 210 is above 206, so its field is left blank. A release
        // of 40 is below 50, so that field is blank too.
        if (field.nValue >= field.nMin && field.nValue <= field.nMax)
            field.pEdit->SetValue(field.nValue);
        else
            field.pEdit->setText(QString());
    }
}

void CAdv_Seting::HighlightThresholds(BOOL bThreshold, BOOL bLevel)
{
    m_editLimitThreshold.SetHighlight(bThreshold);
    m_editLimitLevel.SetHighlight(bLevel);
}

void CAdv_Seting::OnLimitThreshold()
{
    if (m_pCurOut == nullptr)
        return;
    const int t = m_spinLimitThreshold.GetPos();
    // The threshold is stored as a WORD, and the level spin is then mirrored so both views agree.
    // The order is reversed in OnLimitLevel, but the end state is the same.
    m_pCurOut->SetLimitThreshold(static_cast<WORD>(t));
    m_spinLimitLevel.SetPos(t);
    m_editLimitLevel.SetHighlight(FALSE);
    m_stcLimiter.Refresh();
}

void CAdv_Seting::OnLimitLevel()
{
    if (m_pCurOut == nullptr)
        return;
    const int t = m_spinLimitLevel.GetPos();
    m_spinLimitThreshold.SetPos(t);
    m_editLimitThreshold.SetHighlight(FALSE);
    m_pCurOut->SetLimitThreshold(static_cast<WORD>(t));
    m_stcLimiter.Refresh();
}

// The attack and release fields only show: a commit reaching them turns the threshold
// highlights off and writes nothing.
void CAdv_Seting::OnLimitAttack()
{
    HighlightThresholds(FALSE, FALSE);
}

void CAdv_Seting::OnLimitRelease()
{
    HighlightThresholds(FALSE, FALSE);
}

// ---- network address

void CAdv_Seting::ShowNetworkAddress()
{
    const DeviceAddress device = GetDeviceAddress();
    // Apply is disabled because the field now matches the stored address.
    m_ipAddress.SetText(QString::fromStdString(device.strIp));
    m_btnApply.setEnabled(false);
    m_nPort = device.nPort;
    m_editPort.SetValue(m_nPort);
}

void CAdv_Seting::OnIpFieldChanged()
{
    // Apply becomes enabled only when the text differs from the stored address. Typing the stored
    // text back does not disable it again.
    if (m_ipAddress.GetText() != QString::fromStdString(GetDeviceAddress().strIp))
        m_btnApply.setEnabled(true);
    HighlightThresholds(FALSE, FALSE);
}

int CAdv_Seting::PortFromText() const
{
    bool bOk = false;
    // Empty or non-numeric text gives 0; for example, " 8080 " gives 8080 and "abc" gives 0.
    const int nPort = m_editPort.text().trimmed().toInt(&bOk);
    return bOk ? nPort : 0;
}

void CAdv_Seting::OnPortChange()
{
    int nPort = PortFromText();
    // A typed value above 65535 is rewritten at once, so 70000 becomes 65535. Apply is enabled
    // when the value differs from the last shown or stored port.
    if (nPort > kMaxPort) {
        nPort = kMaxPort;
        m_editPort.SetValue(nPort);
    }
    if (nPort != m_nPort)
        m_btnApply.setEnabled(true);
}

void CAdv_Seting::OnPortKillFocus()
{
    // Leaving the field empty or at 0 writes 1 and places the cursor after that digit.
    if (PortFromText() < 1) {
        m_editPort.SetValue(1);
        m_editPort.setCursorPosition(1);
    }
}

// Stores the address and the port; only a complete address and a port of 1..65535 are
// taken (the connection and the reachability check use them as they stand).
void CAdv_Seting::OnApply()
{
    const int nPort = PortFromText();
    // The port is checked first, so a bad port together with a bad address shows only the port
    // message. m_nPort changes only after both checks pass.
    if (nPort < 1 || nPort > kMaxPort) {
        AfxMessageBox(CStringTable::Text(IDS_ADV_BAD_PORT), MB_OK, PromptCaption());
        return;
    }
    if (!m_ipAddress.IsComplete()) {
        AfxMessageBox(CStringTable::Text(IDS_ADV_BAD_ADDRESS), MB_OK, PromptCaption());
        return;
    }
    m_nPort = nPort;
    SetDeviceAddress(m_ipAddress.GetText().toStdString(), m_nPort);
}

// ---- input source

void CAdv_Seting::OnSourceButton()
{
    // A negative result means the menu closed without a choice.
    const int nSource = TrackSourceMenu(m_menuSource, m_btnSource);
    if (nSource >= 0)
        SelectSource(nSource);
}

void CAdv_Seting::SelectSource(int nSource)
{
    // When ChooseSource refuses, the button, the item-8 send and the view's notice are all
    // skipped.
    if (!ChooseSource(nSource))
        return;
    UpdateSourceButton();
    m_pView->SendCommand(kItemOptions, 0);
    m_pView->NotifyInputSourceChanged();
}

// ---- other settings

void CAdv_Seting::OnNoiseThreshold()
{
    NoiseThresholdField::Apply(m_spinNoise.GetPos(), m_spinNoise, *m_pView);
    // The spin is read again after Apply, so m_nNoise holds whatever position Apply left.
    m_nNoise = m_spinNoise.GetPos();
}

void CAdv_Seting::OnOption1()
{
    m_nOption1 = m_spinOption1.GetPos();
    SetSetting(g_byAdvSetting1, static_cast<BYTE>(m_nOption1));
    // Option 1 goes out through the view's item-5 request. Options 3, level and 4 only set
    // g_bSendItem8.
    m_pView->RequestSendItem5(TRUE);
}

void CAdv_Seting::OnOption3()
{
    m_nOption3 = m_spinOption3.GetPos();
    SetSetting(g_byAdvSetting3, static_cast<BYTE>(m_nOption3));
    g_bSendItem8 = 1;
}

void CAdv_Seting::OnAdvLevel()
{
    m_nAdvLevel = m_spinAdvLevel.GetPos();
    SetSetting(g_byAdvLevel, static_cast<BYTE>(m_nAdvLevel));
    g_bSendItem8 = 1;
}

void CAdv_Seting::OnOption4()
{
    m_nOption4 = m_spinOption4.GetPos();
    SetSetting(g_byAdvSetting4, static_cast<BYTE>(m_nOption4));
    g_bSendItem8 = 1;
}

void CAdv_Seting::OnAuxDisplay()
{
    // The wanted state is the opposite of the button's check: a checked button gives 0 and is then
    // unchecked. The view's LineSet is written and saved after the button is set.
    const int nLineSet = m_btnAuxDisplay.GetCheck() ? 0 : 1;
    m_pView->LineSet() = nLineSet;
    m_btnAuxDisplay.SetCheck(nLineSet != 0 ? TRUE : FALSE);
    m_pView->SaveLineSet();
}

void CAdv_Seting::OnLoadDefault()
{
    // Only the command is sent; no field of the dialog changes.
    m_pView->SendCommand(kItemNetworkReset, 0);
}
