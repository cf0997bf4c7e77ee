/*
 * Runs the advanced settings dialog: an attenuation field for g_byAdvLevel and a noise threshold
 * field, both built from one template, with a background painted in one of two layouts.
 * OnInitDialog sets the fields up, fixes the window size and fills the values. RefreshValues
 * re-reads the device version, lays the controls out again and shows the globals. Every edit or
 * spin command goes through OnCommand and writes its global at once, marking the system item to
 * send. While the dialog is shown, g_pAdvancedDlg points to it, so a full refresh of the view can
 * reach it.
 */
#include "pages/input/CInputNoiseDlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "pages/input/NoiseThresholdField.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QPainter>
#include <QShowEvent>

namespace {

constexpr int kTextLimit = 8;
constexpr QSize kClientSize(247, 139);  // the background with both fields
constexpr QSize kClientSizeV5(240, 88); // the background of the version-5 layout
constexpr QPoint kGateButtonPos(145, 87);
constexpr QPoint kGateButtonPosV5(142, 33);

} // namespace

CInputNoiseDlg::CInputNoiseDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host), m_pKTVData(pData)
{
    setObjectName(QStringLiteral("AdvancedSettings"));
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_NOISE_SPIN, &m_spinNoise);
    builder.Bind(IDC_NOISE_EDIT, &m_editNoise);
    builder.Bind(IDC_ATTEN_EDIT, &m_editAtten);
    builder.Bind(IDC_ATTEN_SPIN, &m_spinAtten);
    builder.Bind(IDC_NOISE_GATE, &m_btnNoiseGate);
    builder.Build(this);
    m_editNoise.setAccessibleName(QStringLiteral("Noise threshold"));
    m_editAtten.setAccessibleName(QStringLiteral("Attenuation"));
    WatchKeys(&m_editNoise);
    WatchKeys(&m_editAtten);
    // Two backgrounds per language: paintEvent draws the Back pair for the full layout and the
    // Gate pair for the version-5 layout.
    m_bmpBackCn = CSkinCatalogue::Pixmap(1190);
    m_bmpBackEn = CSkinCatalogue::Pixmap(1191);
    m_bmpGateCn = CSkinCatalogue::Pixmap(1261);
    m_bmpGateEn = CSkinCatalogue::Pixmap(1262);
}

CInputNoiseDlg::~CInputNoiseDlg()
{
    // The pointer is cleared only when it still names this dialog, so one set by another instance
    // is left alone.
    if (g_pAdvancedDlg == this)
        g_pAdvancedDlg = nullptr;
}

bool CInputNoiseDlg::IsVersion5Device()
{
    // Index 7 is the eighth character. The test is only for the digit 5, so any other character
    // there picks the full layout.
    return g_szDeviceVersion[7] == '5';
}

BOOL CInputNoiseDlg::OnInitDialog()
{
    // Set here as well as in showEvent, so a refresh that runs during the set-up already finds the
    // dialog.
    g_pAdvancedDlg = this;
    setWindowTitle(CStringTable::Text(IDS_ADVANCED_CAPTION));

    m_spinAtten.SetBuddy(&m_editAtten);
    m_spinAtten.SetRange32(0, 100);
    m_editAtten.SetScale(1.0);
    // With offset 100 and the inverted kind, the stored 0..100 shows as 100 minus the value: a
    // stored 30 shows as "70%".
    m_editAtten.SetOffset(100.0);
    m_editAtten.SetKind(NK_DB_INVERTED, QStringLiteral("%"));
    m_editAtten.setMaxLength(kTextLimit);
    m_editAtten.setFont(g_fontText16);

    NoiseThresholdField::SetUp(m_editNoise, m_spinNoise);

    // The window keeps the size of the layout it opened with.
    m_bVersion5 = IsVersion5Device();
    // The size is chosen only here; RefreshValues can switch the layout but never resizes the
    // window.
    setFixedSize(m_bVersion5 ? kClientSizeV5 : kClientSize);
    RefreshValues();
    return TRUE;
}

void CInputNoiseDlg::RefreshValues()
{
    m_bVersion5 = IsVersion5Device();
    // The layout must be applied before the values, so the noise field already stands in its row
    // when it is filled.
    ApplyLayout();
    // The batch lasts until the method returns, so out-of-range values from both fields raise one
    // message between them.
    const CSetPosErrorBatch batch;
    m_spinAtten.SetPos(g_byAdvLevel);
    NoiseThresholdField::Show(m_spinNoise);
    update();
}

// The version-5 layout hides the attenuation; its noise field takes the first row.
void CInputNoiseDlg::ApplyLayout()
{
    const CDialogBuilder builder(IDD);
    m_editAtten.ShowWindow(m_bVersion5 ? SW_HIDE : SW_SHOW);
    // In the version-5 layout, the noise edit takes the template rectangle of the hidden
    // attenuation edit, which is the first row.
    m_editNoise.setGeometry(builder.ControlRect(m_bVersion5 ? IDC_ATTEN_EDIT : IDC_NOISE_EDIT));
    m_btnNoiseGate.move(m_bVersion5 ? kGateButtonPosV5 : kGateButtonPos);
}

// ---- commits

bool CInputNoiseDlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CInputNoiseDlg> kMap[] = {
        {WM_COMMAND, &CInputNoiseDlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CInputNoiseDlg::OnCommand(WPARAM wParam, LPARAM)
{
    switch (wParam & 0xFFFF) {
    case IDC_ATTEN_EDIT:
        OnAttenuationEdit();
        break;
    case IDC_ATTEN_SPIN:
        OnAttenuationSpin();
        break;
    case IDC_NOISE_EDIT:
        OnNoiseEdit();
        break;
    case IDC_NOISE_SPIN:
        OnNoiseSpin();
        break;
    case IDC_NOISE_GATE:
        OnNoiseGateButton();
        break;
    default:
        break;
    }
    return 0;
}

void CInputNoiseDlg::OnAttenuationEdit()
{
    ApplyAttenuation(m_editAtten.GetValue());
}

void CInputNoiseDlg::OnAttenuationSpin()
{
    ApplyAttenuation(m_spinAtten.GetPos());
}

void CInputNoiseDlg::ApplyAttenuation(int nValue)
{
    // An unchanged value returns early, so item 8 is not marked again, for example when the spin
    // repeats the edit's value.
    if (nValue == g_byAdvLevel)
        return;
    m_spinAtten.SetPos(nValue);
    SetSetting(g_byAdvLevel, static_cast<BYTE>(nValue));
    // Only a flag is set here; the send itself happens at the next synchronisation step.
    g_bSendItem8 = 1;
}

void CInputNoiseDlg::OnNoiseEdit()
{
    NoiseThresholdField::Apply(m_editNoise.GetValue(), m_spinNoise, *m_pView);
}

void CInputNoiseDlg::OnNoiseSpin()
{
    NoiseThresholdField::Apply(m_spinNoise.GetPos(), m_spinNoise, *m_pView);
}

// Hidden in the template and never shown: a threshold that is on becomes 45, and item 5
// is queued at once.
void CInputNoiseDlg::OnNoiseGateButton()
{
    if (g_byNoiseThreshold != 0)
        SetSetting(g_byNoiseThreshold, 45);
    m_pView->SendCommand(5, 0);
}

// ---- keys, closing and paint

// The dialog's window goes when the run ends; the view's refresh no longer reaches it.
void CInputNoiseDlg::showEvent(QShowEvent* pEvent)
{
    // Shown again after a hide, the dialog takes the pointer back.
    g_pAdvancedDlg = this;
    CKeepOpenDialog::showEvent(pEvent);
}

void CInputNoiseDlg::hideEvent(QHideEvent* pEvent)
{
    if (g_pAdvancedDlg == this)
        g_pAdvancedDlg = nullptr;
    CKeepOpenDialog::hideEvent(pEvent);
}

void CInputNoiseDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // m_bVersion5 picks the background, so after a refresh changes the layout, the next paint
    // follows it.
    if (m_bVersion5)
        painter.drawPixmap(0, 0, g_bChineseUi ? m_bmpGateCn : m_bmpGateEn);
    else
        painter.drawPixmap(0, 0, g_bChineseUi ? m_bmpBackCn : m_bmpBackEn);
}
