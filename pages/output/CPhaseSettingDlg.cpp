/*
 * Edits one output's polarity, phase and phase frequency directly on its CKTV_OutData object.
 * OnInitDialog binds the template's controls, pairs each edit with a spin and a slider, and loads
 * the stored values. After that, each edit, spin or slider change goes through ApplyPhase or
 * ApplyFreq, which keep the spin, the slider and the data in step. OnProgramMessage routes
 * commands and slider messages to their handlers. The polarity button flips the stored polarity
 * and swaps the faces chosen by FacesFor, so SetOutput must come before DoModal.
 */
#include "pages/output/CPhaseSettingDlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsStrip.h"

#include <QPainter>

namespace {

constexpr QColor kHeadingColour(156, 156, 156);

} // namespace

CPhaseSettingDlg::CPhaseSettingDlg(QWidget* pParent) : CKeepOpenDialog(pParent)
{
    setObjectName(QStringLiteral("PhaseDialog"));
}

CPhaseSettingDlg::~CPhaseSettingDlg() = default;

void CPhaseSettingDlg::SetOutput(int nChannel, CKTV_OutData* pOutData, const QString& strName)
{
    m_nChannel = nChannel;
    m_pOutData = pOutData;
    m_strName = strName;
}

// Refuses before any window is built, so a dialog opened without SetOutput never reaches
// OnInitDialog.
int CPhaseSettingDlg::DoModal()
{
    if (m_pOutData == nullptr)
        return IDCANCEL;
    return CKeepOpenDialog::DoModal();
}

// Both polarities use the same five-image block and only reorder it. English, polarity 1: normal
// 4373, pressed 4374, hover 4370, inverted thumb. Polarity 0: normal 4370, pressed 4371, hover
// 4373.
CPhaseSettingDlg::PolarityFaces CPhaseSettingDlg::FacesFor(int nPolarity, bool bChinese)
{
    const UINT nBase = bChinese ? 4380 : 4370;
    if (nPolarity != 0)
        return {nBase + 3, nBase + 4, nBase, IDB_PHASE_THUMB_INV};
    return {nBase, nBase + 1, nBase + 3, IDB_PHASE_THUMB};
}

BOOL CPhaseSettingDlg::OnInitDialog()
{
    // Guards a dialog shown without going through DoModal. Every later handler reads m_pOutData.
    if (m_pOutData == nullptr) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_PHASE_FREQ_SLIDER, &m_sliderFreq);
    builder.Bind(IDC_PHASE_POLARITY_SLIDER, &m_sliderPolarity);
    builder.Bind(IDC_PHASE_SLIDER, &m_sliderPhase);
    builder.Bind(IDC_PHASE_FREQ_SPIN, &m_spinFreq);
    builder.Bind(IDC_PHASE_SPIN, &m_spinPhase);
    builder.Bind(IDC_PHASE_FREQ_EDIT, &m_editFreq);
    builder.Bind(IDC_PHASE_EDIT, &m_editPhase);
    builder.Bind(IDC_PHASE_POLARITY, &m_btnPolarity);
    builder.Build(this);
    // Clears the template's caption so that only the bitmap faces show.
    m_btnPolarity.setText(QString());
    m_btnPolarity.setAccessibleName(QStringLiteral("Polarity"));
    m_editPhase.setAccessibleName(QStringLiteral("Phase"));
    m_editFreq.setAccessibleName(QStringLiteral("Phase frequency"));
    m_sliderPhase.setAccessibleName(QStringLiteral("Phase slider"));
    m_sliderFreq.setAccessibleName(QStringLiteral("Phase frequency slider"));
    m_sliderPolarity.setAccessibleName(QStringLiteral("Polarity indicator"));
    WatchKeys(&m_editPhase);
    WatchKeys(&m_editFreq);

    // Phase.
    m_spinPhase.SetBuddy(&m_editPhase);
    m_spinPhase.SetRange32(kPhaseMin, kPhaseMax);
    m_editPhase.SetScale(1.0);
    m_editPhase.SetOffset(20.0);
    m_editPhase.SetKind(NK_PHASE, QString());
    m_editPhase.setMaxLength(6);
    m_editPhase.setFont(g_fontText14);
    m_sliderPhase.SetBitmapChannel(IDB_PHASE_CHANNEL_2, IDB_PHASE_CHANNEL_2, FALSE, CLR_DEFAULT);
    m_sliderPhase.SetBitmapThumb(IDB_PHASE_THUMB, IDB_PHASE_THUMB, TRUE, CLR_DEFAULT);
    // The slider counts from zero (0..180 here). SetValue and GetValue still carry the stored
    // 20..200 values, as ApplyPhase passes them straight through.
    m_sliderPhase.SetRange(0, kPhaseMax - kPhaseMin);
    m_sliderPhase.SetValueMode(SVM_MINUS_20);
    m_sliderPhase.SetMargins(27, 62, 25, 0);
    m_sliderPhase.SetLinkedEdit(&m_editPhase);
    m_sliderPhase.SetVertical(FALSE);
    m_sliderPhase.EnableHoverNotify(TRUE);

    // Frequency (the range of the 96 kHz mode, which nothing switches on, is wider than the
    // slider's).
    m_spinFreq.SetBuddy(&m_editFreq);
    // The spin accepts up to 40000 in 96 kHz mode, but the slider's range stops at 19980 steps
    // (the 20000 Hz top).
    m_spinFreq.SetRange32(kFreqMin, g_b96kMode ? kFreqMax96k : kFreqMax);
    m_editFreq.SetScale(20.0);
    m_editFreq.SetOffset(20.0);
    m_editFreq.SetKind(NK_FREQ_RANGE, QString());
    m_editFreq.setMaxLength(6);
    m_editFreq.setFont(g_fontText14);
    m_sliderFreq.SetBitmapChannel(IDB_PHASE_CHANNEL, IDB_PHASE_CHANNEL, FALSE, CLR_DEFAULT);
    m_sliderFreq.SetBitmapThumb(IDB_PHASE_FREQ_THUMB, IDB_PHASE_FREQ_THUMB, FALSE, CLR_DEFAULT);
    m_sliderFreq.SetRange(0, kFreqMax - kFreqMin);
    m_sliderFreq.SetValueMode(SVM_MINUS_20);
    m_sliderFreq.SetMargins(27, 63, 28, 0);
    m_sliderFreq.SetLinkedEdit(&m_editFreq);
    m_sliderFreq.SetVertical(FALSE);
    m_sliderFreq.EnableHoverNotify(TRUE);

    // Polarity indicator.
    m_sliderPolarity.SetBitmapChannel(IDB_PHASE_CHANNEL, IDB_PHASE_CHANNEL, FALSE, CLR_DEFAULT);
    // This thumb is replaced at once by ShowPolarity below, which picks it from the stored
    // polarity.
    m_sliderPolarity.SetBitmapThumb(IDB_PHASE_THUMB, IDB_PHASE_THUMB_INV, FALSE, CLR_DEFAULT);
    m_sliderPolarity.SetVertical(FALSE);
    m_sliderPolarity.SetMargins(27, 62, 15, 0);

    setWindowTitle(CStringTable::Text(IDS_PHASE_TITLE));
    ShowPolarity(m_pOutData->GetPolarity());

    // The batch lives until the return, so it covers both SetPos calls below.
    CSetPosErrorBatch batch; // stored values outside the ranges: one box
    const int nPhase = m_pOutData->GetLimitAttack();
    m_spinPhase.SetPos(nPhase);
    // The slider takes the spin's position rather than the stored byte, so the two controls start
    // on the same number.
    m_sliderPhase.SetValue(m_spinPhase.GetPos());
    const int nFreq = m_pOutData->GetLimitRelease();
    m_spinFreq.SetPos(nFreq);
    m_sliderFreq.SetValue(m_spinFreq.GetPos());
    return TRUE;
}

void CPhaseSettingDlg::ShowPolarity(int nPolarity)
{
    const PolarityFaces faces = FacesFor(nPolarity, g_bChineseUi != 0);
    // The same normal, pressed and hover triple is passed twice, for both of the button's face
    // sets.
    m_btnPolarity.SetBitmaps(faces.nNormal, faces.nPressed, faces.nHover, faces.nNormal,
                             faces.nPressed, faces.nHover);
    m_sliderPolarity.SetBitmapThumb(faces.nIndicatorThumb, faces.nIndicatorThumb, FALSE,
                                    CLR_DEFAULT);
    m_sliderPolarity.update();
}

void CPhaseSettingDlg::OnPolarityButton()
{
    const int nPolarity = m_pOutData->GetPolarity() != 0 ? 0 : 1;
    // Clears the indicator's thumb first, so ShowPolarity's new thumb is set from an empty state.
    m_sliderPolarity.SetBitmapThumb(0, 0, FALSE, CLR_DEFAULT);
    ShowPolarity(nPolarity);
    // Written after the faces change. Any nonzero stored polarity toggles to 0, and 0 toggles to
    // 1.
    m_pOutData->SetPolarity(static_cast<BYTE>(nPolarity));
}

void CPhaseSettingDlg::ApplyPhase(int nValue)
{
    // Skipping an unchanged value stops the spin and slider updates below from writing the same
    // value again as they echo back.
    if (nValue == m_pOutData->GetLimitAttack())
        return;
    m_spinPhase.SetPos(nValue);
    m_sliderPhase.SetValue(nValue);
    // The phase range tops out at 200, so the BYTE cast keeps the value unchanged.
    m_pOutData->SetLimitAttack(static_cast<BYTE>(nValue));
}

void CPhaseSettingDlg::ApplyFreq(int nValue)
{
    if (nValue == m_pOutData->GetLimitRelease())
        return;
    m_spinFreq.SetPos(nValue);
    m_sliderFreq.SetValue(nValue);
    // A WORD holds the full 96 kHz range of up to 40000.
    m_pOutData->SetLimitRelease(static_cast<WORD>(nValue));
}

void CPhaseSettingDlg::OnPhaseEditCommand()
{
    ApplyPhase(m_editPhase.GetValue());
}

void CPhaseSettingDlg::OnPhaseSpinCommand()
{
    ApplyPhase(m_spinPhase.GetPos());
}

void CPhaseSettingDlg::OnFreqEditCommand()
{
    ApplyFreq(m_editFreq.GetValue());
}

void CPhaseSettingDlg::OnFreqSpinCommand()
{
    ApplyFreq(m_spinFreq.GetPos());
}

bool CPhaseSettingDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CPhaseSettingDlg> kMap[] = {
        {WM_COMMAND, &CPhaseSettingDlg::OnCommand},
        {WM_SLIDER_MOVED, &CPhaseSettingDlg::OnSliderMoved},
        {WM_SLIDER_MOVING, &CPhaseSettingDlg::OnSliderMoving},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CPhaseSettingDlg::OnCommand(WPARAM wParam, LPARAM)
{
    if (m_pOutData == nullptr)
        return 0;
    // WM_COMMAND carries the control id in the low word of wParam.
    switch (wParam & 0xFFFF) {
    case IDC_PHASE_POLARITY:
        OnPolarityButton();
        break;
    case IDC_PHASE_EDIT:
        OnPhaseEditCommand();
        break;
    case IDC_PHASE_SPIN:
        OnPhaseSpinCommand();
        break;
    case IDC_PHASE_FREQ_EDIT:
        OnFreqEditCommand();
        break;
    case IDC_PHASE_FREQ_SPIN:
        OnFreqSpinCommand();
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CPhaseSettingDlg::OnSliderMoved(WPARAM wParam, LPARAM)
{
    // Still reports the message as handled when no output is set.
    if (m_pOutData == nullptr)
        return TRUE;
    if (wParam == IDC_PHASE_SLIDER)
        ApplyPhase(m_sliderPhase.GetValue());
    else if (wParam == IDC_PHASE_FREQ_SLIDER)
        ApplyFreq(m_sliderFreq.GetValue());
    return TRUE;
}

LRESULT CPhaseSettingDlg::OnSliderMoving(WPARAM wParam, LPARAM lParam)
{
    // Dragging applies each intermediate position to the data, just as a release does.
    return OnSliderMoved(wParam, lParam);
}

void CPhaseSettingDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool bChinese = g_bChineseUi != 0;
    painter.drawPixmap(0, 0,
                       CSkinCatalogue::Pixmap(bChinese ? IDB_PHASE_BACK_CN : IDB_PHASE_BACK_EN));
    painter.setFont(g_fontBold16);
    painter.setPen(kHeadingColour);
    // Channels are numbered from 1 on screen: channel 0 named "Door" gives "CH1  Door". The
    // baseline sits one ascent below y 40, so the text's top lies at 40.
    const QString strHeading = QStringLiteral("CH%1  ").arg(m_nChannel + 1) + m_strName;
    painter.drawText(QPoint(280, 40 + QFontMetrics(painter.font()).ascent()), strHeading);
}
