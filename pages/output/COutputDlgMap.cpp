// The output page's speaker positions, output map and links: the 24 position buttons that
// select the output carrying a speaker type, the reset of the whole map (emptied or the
// factory map), the loading and saving of the output-map file (hidden buttons), the
// output-map lock that freezes the strips' type buttons, the left/right
// link that copies one side of each left/right pair to the other and links the pairs,
// the selection of a channel with its link set, and the link-set services of the
// channel-link dialog.
//
// Position buttons. The template stacks them in one small spot and one image serves
// several types, so here they stand at distinct places of a small car plan seen from
// above (front to the left, the car's left side at the top), drawn in the free band of
// the page below the bypass row, right of the delay-unit bar; each button takes the mouse
// only on its opaque pixels.
//
// Kept as they are: "Emptied" sends the map twice; a position button makes its output
// current without changing the strips' selection. Mended: SelectChannel looks at all
// twelve outputs and refreshes the page once, after the current output changed.
#include "controls/buttons/CBtnPng.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/output/CAll_Link_Dlg.h"
#include "pages/output/COutRoute_Dlg.h"
#include "pages/output/COutputDlg.h"
#include "pages/output/IOutputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsStrip.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <mutex>

namespace {

constexpr int kOutputs = OUTPUT_CHANNELS;
constexpr int kPositionTypes = 24;
constexpr UINT kFirstSpeakerButton = IDC_SPEAKER_FIRST;
constexpr UINT kLastSpeakerButton = IDC_SPEAKER_FIRST + kPositionTypes - 1;

// Position button of speaker type t (1..24): its control and PNG images (normal, hover,
// pressed; the checked faces are the pressed image), and its place on the car plan
// (pixels from the plan's top-left corner).
struct PositionButton
{
    UINT nId;
    UINT nImage[3];
    QPoint ptPlan;
};
constexpr PositionButton kPositions[kPositionTypes + 1] = {
    {0, {0, 0, 0}, {0, 0}},
    // front left (top row): tweeter, midrange, woofer, M&T, M&WF, full range
    {4605, {7100, 7101, 7102}, {104, 2}},
    {4604, {7103, 7104, 7105}, {130, 0}},
    {4603, {7106, 7107, 7108}, {160, 0}},
    {4606, {7103, 7104, 7105}, {194, 0}},
    {4607, {7103, 7104, 7105}, {224, 0}},
    {4608, {7103, 7104, 7105}, {254, 0}},
    // front right (bottom row)
    {4611, {7110, 7111, 7112}, {104, 38}},
    {4610, {7113, 7114, 7115}, {130, 36}},
    {4609, {7116, 7117, 7118}, {160, 32}},
    {4612, {7113, 7114, 7115}, {194, 36}},
    {4613, {7113, 7114, 7115}, {224, 36}},
    {4614, {7113, 7114, 7115}, {254, 36}},
    // rear left: tweeter, woofer, full range; rear right the same
    {4616, {7100, 7101, 7102}, {304, 2}},
    {4615, {7106, 7107, 7108}, {330, 0}},
    {4619, {7106, 7107, 7108}, {364, 0}},
    {4618, {7110, 7111, 7112}, {304, 38}},
    {4617, {7116, 7117, 7118}, {330, 32}},
    {4620, {7116, 7117, 7118}, {364, 32}},
    // centre, on the dashboard: tweeter, woofer, full range
    {4601, {7120, 7121, 7122}, {8, 20}},
    {4600, {7123, 7124, 7125}, {34, 16}},
    {4602, {7123, 7124, 7125}, {68, 16}},
    // subwoofers in the boot: left, right, single
    {4621, {585, 586, 587}, {404, 14}},
    {4622, {588, 589, 590}, {442, 14}},
    {4623, {582, 583, 584}, {480, 14}},
};

// The car plan on the page: below the bypass row, right of the delay-unit bar.
constexpr QRect kPlanRect(112, 378, 520, 62);

int TypeOfOutput(int nOutput)
{
    return nOutput >= 0 && nOutput < kOutputs ? g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput] : 0;
}

int PositionTypeOfId(UINT nId)
{
    for (int t = 1; t <= kPositionTypes; ++t) {
        if (kPositions[t].nId == nId)
            return t;
    }
    return 0;
}

// The prompt caption of the interface language for the program's message box.
int PromptCaption()
{
    return g_bChineseUi ? -2 : -3;
}

int Prompt(UINT nText, UINT nType)
{
    return AfxMessageBox(CStringTable::Text(nText), nType, PromptCaption());
}

// A car seen from above, drawn beneath the position buttons.
class CSpeakerPlan : public QWidget
{
public:
    explicit CSpeakerPlan(QWidget* pParent) : QWidget(pParent)
    {
        setObjectName(QStringLiteral("SpeakerPlan"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(kPlanRect);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing, true);
        const QRectF body = QRectF(rect()).adjusted(2.5, 6.5, -2.5, -6.5);
        painter.setPen(QPen(QColor(120, 126, 146), 1.5));
        painter.setBrush(QColor(205, 208, 222));
        painter.drawRoundedRect(body, 22, 18);
        // Windscreen and rear window.
        painter.setPen(QPen(QColor(150, 156, 176), 1.0));
        painter.setBrush(QColor(188, 196, 214));
        painter.drawRoundedRect(QRectF(96, 14, 6, body.height() - 16), 3, 3);
        painter.drawRoundedRect(QRectF(392, 14, 6, body.height() - 16), 3, 3);
    }
};

// By name: the plan has no meta-object of its own to be found by.
QWidget* FindPlan(const QWidget& page)
{
    return page.findChild<QWidget*>(QStringLiteral("SpeakerPlan"), Qt::FindDirectChildrenOnly);
}

} // namespace

// ---- position buttons ---------------------------------------------------------------------

// Each position button takes its speaker type's faces; the checked faces are the pressed one.
void COutputDlg::InitSpeakerButtons()
{
    for (int t = 1; t <= kPositionTypes; ++t) {
        const PositionButton& place = kPositions[t];
        CBtnPng& button = m_btnSpeaker[place.nId - IDC_SPEAKER_FIRST];
        button.SetPngImages(place.nImage[0], place.nImage[1], place.nImage[2]);
        button.SetPngCheckedImages(place.nImage[2], place.nImage[2], place.nImage[2]);
    }
}

CBtnPng* COutputDlg::SpeakerButton(int nType)
{
    if (nType < 1 || nType > kPositionTypes)
        return nullptr;
    return &m_btnSpeaker[kPositions[nType].nId - IDC_SPEAKER_FIRST];
}

void COutputDlg::ShowSpeakerButton(int nType, BOOL bChecked, int nChannel)
{
    CBtnPng* pButton = SpeakerButton(nType);
    if (pButton == nullptr)
        return;
    QWidget* pPlan = FindPlan(*this);
    if (pPlan == nullptr)
        pPlan = new CSpeakerPlan(this);
    pPlan->show();
    pPlan->lower();
    const PositionButton& place = kPositions[nType];
    pButton->SetPngImages(place.nImage[0], place.nImage[1], place.nImage[2]);
    pButton->SetPngCheckedImages(place.nImage[2], place.nImage[2], place.nImage[2]);
    pButton->move(kPlanRect.topLeft() + place.ptPlan);
    // Clicks land only on the speaker itself.
    // The mask in the widget's logical pixels: the face at one pixel per logical pixel.
    const QPixmap face =
        CSkinCatalogue::Pixmap(place.nImage[0], SkinType::Png, CUiLanguage::IsChinese(), 1.0);
    if (!face.isNull())
        pButton->setMask(face.mask());
    pButton->SetCheck(bChecked);
    pButton->SetTag(nChannel);
    if (nType <= 21)
        pButton->SetPartners(nullptr, nullptr);
    pButton->ShowWindow(SW_SHOW);
}

void COutputDlg::CheckSpeakerButton(int nType, BOOL bChecked)
{
    if (CBtnPng* pButton = SpeakerButton(nType))
        pButton->SetCheck(bChecked);
}

void COutputDlg::HideSpeakerButtons()
{
    for (int t = 1; t <= kPositionTypes; ++t) {
        if (CBtnPng* pButton = SpeakerButton(t)) {
            pButton->SetCheck(FALSE);
            pButton->ShowWindow(SW_HIDE);
        }
    }
    if (QWidget* pPlan = FindPlan(*this))
        pPlan->hide();
}

void COutputDlg::ReleaseAllSpeakerTypes()
{
    for (int i = 0; i < kOutputs; ++i)
        ReleaseSpeakerType(static_cast<BYTE>(TypeOfOutput(i)), i);
}

BOOL COutputDlg::OnSpeakerButton(UINT nId)
{
    if (nId < kFirstSpeakerButton || nId > kLastSpeakerButton)
        return FALSE;
    const int nType = PositionTypeOfId(nId);
    CBtnPng* pButton = SpeakerButton(nType);
    if (pButton == nullptr)
        return TRUE;
    const int nTag = pButton->GetTag();
    const bool bChecked = pButton->GetCheck() != 0;
    if (nId == 4623) {
        if (bChecked)
            return TRUE;
    } else if (nId == 4600 || nId == 4602) {
        if (bChecked && nTag == m_nLastSpeakerTag)
            return TRUE;
    } else if (bChecked && nTag == g_nCurOutput) {
        return TRUE;
    }
    if (nTag < 0 || nTag >= kOutputs)
        return TRUE;
    m_nLastSpeakerTag = nTag;
    CheckSpeakerButton(TypeOfOutput(g_nCurOutput), FALSE);
    RedrawLinkedCurves(g_nCurOutput);
    g_nCurOutput = nTag;
    CheckSpeakerButton(TypeOfOutput(nTag), TRUE);
    RefreshChannel();
    return TRUE;
}

// ---- output-map reset ---------------------------------------------------------------------

int COutputDlg::ResetOutputMap()
{
    const int nChoice = m_pView->AskOutputMapReset();
    if (nChoice != 1 && nChoice != 2)
        return 0;
    const bool bDefault = nChoice == 2;
    ReleaseAllSpeakerTypes();
    for (int i = 0; i < kOutputs; ++i) {
        const BYTE byType = bDefault ? g_bySpeakerMapDefault[SPEAKER_MAP_OUTPUTS + i] : 0;
        g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i] = byType;
        if (bDefault)
            ShowSpeakerButton(byType, i == g_nCurOutput, i);
        TakeSpeakerType(byType, 0);
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i)) {
            pStrip->SetChannel(i);
            pStrip->ShowSpeakerTypeName();
        }
        m_pView->SetDefaultMix(i, byType);
        if (CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(i) : nullptr)
            pOut->SetOutputType(byType);
        {
            std::scoped_lock lock(g_csSendQueue);
            g_byOutputMap[static_cast<std::size_t>(i)] = byType;
        }
        if (!bDefault && i == g_nCurOutput)
            RefreshCrossover();
    }
    if (bDefault)
        RefreshCrossover();
    else
        m_pView->SendOutputChannels(0, TRUE);
    SendNewOutputMap();
    for (int i = 0; i < kOutputs; ++i) {
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i))
            pStrip->SetSelectButtonCheck(i == g_nCurOutput);
    }
    return nChoice;
}

// A new map on all twelve outputs: the types and crossovers to the device, the graph
// redrawn, and a locked map unlocked.
void COutputDlg::SendNewOutputMap()
{
    m_pView->SendOutputChannels(0, TRUE);
    RedrawGraph();
    if (g_bOutputMapLocked)
        UnlockOutputMap();
}

void COutputDlg::UnlockOutputMap()
{
    g_bOutputMapLocked = 0;
    SetOutputMapLockCheck(FALSE);
    ApplyOutputMapLock();
}

// ---- output-map files ---------------------------------------------------------------------

void COutputDlg::OnSaveOutputMap()
{
    m_pView->SaveOutputMapFile();
}

// The view has read a map file into g_byOutputMap and g_OutputCrossovers (a refused file
// changes nothing and ends here): every output takes the file's type and crossover, and
// the twelve types and crossovers go to the device. A type the file gives to two outputs
// stays with the first, as in the device's map; the position buttons of the old map are
// put away, so none of them selects an output by its old type.
void COutputDlg::OnLoadOutputMap()
{
    if (!m_pView->ReadOutputMapFile())
        return;
    ReleaseAllSpeakerTypes();
    HideSpeakerButtons();
    {
        std::scoped_lock lock(g_csSendQueue);
        for (int i = 0; i < kOutputs; ++i)
            g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i] = g_byOutputMap[static_cast<std::size_t>(i)];
    }
    RemoveDuplicateSpeakerTypes();
    for (int i = 0; i < kOutputs; ++i) {
        const BYTE byType = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i];
        ShowSpeakerButton(byType, i == g_nCurOutput, i);
        TakeSpeakerType(byType, 0);
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i)) {
            pStrip->SetChannel(i);
            pStrip->ShowSpeakerTypeName();
        }
        if (CKTV_OutData* pOut = m_pKTVData != nullptr ? m_pKTVData->GetOutput(i) : nullptr) {
            pOut->SetOutputType(byType);
            pOut->SetTypeAndCrossover(byType, g_OutputCrossovers[i]);
        }
        std::scoped_lock lock(g_csSendQueue);
        g_byOutputMap[static_cast<std::size_t>(i)] = byType;
    }
    RefreshCrossover();
    SendNewOutputMap();
}

// ---- lock ---------------------------------------------------------------------------------

int COutputDlg::ToggleOutputMapLock()
{
    if (g_bOutputMapLocked) {
        if (Prompt(IDS_MAP_UNLOCK_QUESTION, MB_YESNO) != IDYES)
            return FALSE;
        UnlockOutputMap();
        return TRUE;
    }
    if (!HasMappedOutput()) {
        Prompt(IDS_MAP_EMPTY_NO_LOCK, MB_OK);
        return FALSE;
    }
    if (Prompt(IDS_MAP_LOCK_QUESTION, MB_YESNO) != IDYES)
        return FALSE;
    // The map may have been emptied while the question was shown.
    if (!HasMappedOutput()) {
        Prompt(IDS_MAP_ALL_NULL, MB_OK);
        return FALSE;
    }
    g_bOutputMapLocked = 1;
    SetOutputMapLockCheck(TRUE);
    ApplyOutputMapLock();
    return TRUE;
}

void COutputDlg::ApplyOutputMapLock()
{
    const bool bLocked = g_bOutputMapLocked != 0;
    for (int i = 0; i < kOutputs; ++i) {
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i))
            pStrip->EnableTypeButton(!bLocked);
    }
    if (!bLocked) {
        m_pView->ClearLinks();
        return;
    }
    if (TypeOfOutput(g_nCurOutput) != 0)
        return;
    for (int i = 0; i < kOutputs; ++i) {
        if (TypeOfOutput(i) != 0) {
            if (IMessageTarget* pTarget = m_pView->ViewTarget())
                pTarget->PostMessage(WM_SELECT_OUTPUT_CHANNEL, static_cast<WPARAM>(i), 0);
            break;
        }
    }
}

void COutputDlg::CheckOutputMapLock()
{
    if (!g_bOutputMapLocked)
        return;
    if (!HasMappedOutput()) {
        UnlockOutputMap();
        return;
    }
    if (TypeOfOutput(g_nCurOutput) != 0)
        return;
    for (int i = 0; i < kOutputs; ++i) {
        if (TypeOfOutput(i) != 0) {
            SelectChannel(i);
            return;
        }
    }
}

// ---- selection and curves -----------------------------------------------------------------

// All twelve outputs of both masks are looked at, and the page shows the new current
// output once, after it has become current.
void COutputDlg::SelectChannel(int nChannel, int)
{
    if (nChannel == g_nCurOutput || nChannel < 0 || nChannel >= kOutputs)
        return;
    const COutRoute_Dlg* pOld = m_pView->GetOutputStrip(g_nCurOutput);
    const int nOldMask = pOld != nullptr ? pOld->ChannelMask() : 0;
    for (int i = 0; i < kOutputs; ++i) {
        if ((nOldMask & (1 << i)) == 0)
            continue;
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i))
            pStrip->SetSelectButtonCheck(FALSE);
        CheckSpeakerButton(TypeOfOutput(i), FALSE);
        RedrawLinkedCurves(i);
    }
    g_nCurOutput = nChannel;
    const COutRoute_Dlg* pNew = m_pView->GetOutputStrip(nChannel);
    const int nMask = (pNew != nullptr ? pNew->ChannelMask() : 0) | (1 << nChannel);
    for (int i = 0; i < kOutputs; ++i) {
        if ((nMask & (1 << i)) == 0)
            continue;
        CheckSpeakerButton(TypeOfOutput(i), TRUE);
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i))
            pStrip->SetSelectButtonCheck(TRUE);
    }
    RefreshChannel();
}

void COutputDlg::SelectLinkedStrips(int nChannel)
{
    if (nChannel < 0 || nChannel >= kOutputs)
        return;
    for (int j = 0; j < kOutputs; ++j) {
        if (j == nChannel || g_nLinkGroup[j] != g_nLinkGroup[nChannel])
            continue;
        if (COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(j))
            pStrip->SetSelectButtonCheck(TRUE);
        RedrawGraph();
        CheckSpeakerButton(TypeOfOutput(j), TRUE);
    }
}

// ---- left/right link ----------------------------------------------------------------------

int COutputDlg::ToggleLrLink()
{
    if (g_bLinkEnabled) {
        SetLrLinkCheck(FALSE);
        g_bLinkEnabled = 0;
        UnlockOutputMap();
        m_pView->ClearLinks();
        return TRUE;
    }
    if (!FindPartnerPairs()) {
        Prompt(IDS_NO_LR_LINK_OUTPUT, MB_OK);
        return FALSE;
    }
    CAll_Link_Dlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (!g_bOutputMapLocked) {
        g_bOutputMapLocked = 1;
        SetOutputMapLockCheck(TRUE);
        ApplyOutputMapLock();
    }
    if (FindLeftRightPairs() && m_pView->CopyLeftRightPairs(dialog.SyncMode()))
        m_pView->RefreshAllPanels();
    g_bLinkEnabled = 1;
    SetLrLinkCheck(TRUE);
    SelectLinkedStrips(g_nCurOutput);
    return TRUE;
}

// ---- link-set services --------------------------------------------------------------------

LRESULT COutputDlg::OnPasteChannel(WPARAM wParam, LPARAM lParam)
{
    m_pView->CopyChannelWithCrossover(static_cast<int>(wParam), static_cast<int>(lParam));
    RefreshChannel();
    return 0;
}

// The strips' masks become link groups: each output takes the index of the lowest output
// of its mask (its own index when the mask holds nothing).
LRESULT COutputDlg::OnApplyLinkGroup(WPARAM wParam, LPARAM)
{
    if (wParam >= static_cast<WPARAM>(kOutputs))
        return 0;
    const int nChannel = static_cast<int>(wParam);
    {
        std::scoped_lock lock(g_csSendQueue);
        for (int i = 0; i < kOutputs; ++i) {
            const COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(i);
            const int nMask = pStrip != nullptr ? pStrip->ChannelMask() & 0xFFF : 0;
            int nGroup = i;
            for (int b = 0; b < kOutputs; ++b) {
                if ((nMask & (1 << b)) != 0) {
                    nGroup = b;
                    break;
                }
            }
            g_nLinkGroup[i] = nGroup;
        }
    }
    const COutRoute_Dlg* pOwner = m_pView->GetOutputStrip(nChannel);
    const int nMask = pOwner != nullptr ? pOwner->ChannelMask() : 0;
    // The device hears the mute, the copies and the un-mute as one run of frames.
    std::scoped_lock lock(g_csSendQueue);
    MuteLinkedChannels(nChannel, TRUE);
    CopyChannelToLinkGroup(nChannel);
    MuteLinkedChannels(nChannel, FALSE);
    CopyChannelToLinkedStrips(nChannel, nMask);
    return 0;
}

// Takes g_csSendQueue itself (the strips' link logic calls it without the lock).
void COutputDlg::MuteLinkedChannels(int nChannel, BOOL bOn)
{
    if (!g_bDeviceSynced || m_pKTVData == nullptr || nChannel < 0 || nChannel >= kOutputs)
        return;
    const COutRoute_Dlg* pOwner = m_pView->GetOutputStrip(nChannel);
    const int nMask = pOwner != nullptr ? pOwner->ChannelMask() : 0;
    std::scoped_lock lock(g_csSendQueue);
    for (int j = 0; j < kOutputs; ++j) {
        if ((nMask & (1 << j)) == 0)
            continue;
        CKTV_OutData* pOut = m_pKTVData->GetOutput(j);
        if (pOut == nullptr)
            continue;
        if (bOn) {
            m_nSavedOn[static_cast<std::size_t>(j)] = pOut->GetOn();
            pOut->SetOn(0);
        } else {
            pOut->SetOn(static_cast<BYTE>(m_nSavedOn[static_cast<std::size_t>(j)]));
        }
        pOut->SetMainChanged(FALSE);
        m_pView->QueueRequest(pOut->WriteMainGroup(TRUE));
    }
}

void COutputDlg::CopyChannelToLinkGroup(int nChannel)
{
    for (int j = 0; j < kOutputs; ++j) {
        if (j != nChannel && g_nLinkGroup[j] == g_nLinkGroup[nChannel]) {
            m_pView->CopyChannel(nChannel, j);
            g_bLinkEnabled = 1;
        }
    }
}

void COutputDlg::CopyChannelToLinkedStrips(int nChannel, int nMask)
{
    bool bSelected = false;
    for (int j = 0; j < kOutputs; ++j) {
        const COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(j);
        if ((nMask & (1 << j)) != 0 && pStrip != nullptr && pStrip->GetSelectButtonCheck())
            bSelected = true;
    }
    const CKTV_OutData* pSource = m_pKTVData != nullptr ? m_pKTVData->GetOutput(nChannel) : nullptr;
    for (int j = 0; j < kOutputs; ++j) {
        COutRoute_Dlg* pStrip = m_pView->GetOutputStrip(j);
        if ((nMask & (1 << j)) == 0 || pStrip == nullptr)
            continue;
        pStrip->SetSelectButtonCheck(bSelected ? TRUE : FALSE);
        if (j == nChannel || pSource == nullptr)
            continue;
        pStrip->SetGain(pSource->GetGain());
        pStrip->SetDelay(pSource->GetDelay());
        pStrip->SetPhase(pSource->GetLimitAttack());
        pStrip->SetMute(pSource->GetOn());
        pStrip->SetPolarity(pSource->GetPolarity());
        for (int s = 1; s <= 6; ++s)
            pStrip->SetSourceButton(s, pSource->GetMixLevel(s));
    }
}
