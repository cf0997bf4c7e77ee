#include "pages/input/CInputNoise.h"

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
#include "res/ResourceIdsInput.h"

#include <QPainter>

CInputNoise::CInputNoise(IInputHost& host, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host)
{
    setObjectName(QStringLiteral("NoiseThreshold"));
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_NOISE_GATE, &m_btnNoiseGate);
    builder.Bind(IDC_NOISE_EDIT, &m_editNoise);
    builder.Bind(IDC_NOISE_SPIN, &m_spinNoise);
    builder.Build(this);
    m_btnNoiseGate.setAccessibleName(QStringLiteral("Noise gate"));
    WatchKeys(&m_editNoise);
    WatchKeys(&m_btnNoiseGate);
    m_bmpBackCn = CSkinCatalogue::Pixmap(1190);
    m_bmpBackEn = CSkinCatalogue::Pixmap(1191);
}

CInputNoise::~CInputNoise() {}

BOOL CInputNoise::OnInitDialog()
{
    setWindowTitle(CStringTable::Text(IDS_NOISE_CAPTION));
    NoiseThresholdField::SetUp(m_editNoise, m_spinNoise); // the field starts at off
    // Off: 1215 at rest and pressed; on: 1216. Each under the mouse shows its own state
    // (1280, 1281), so that a click shows the new state at once.
    m_btnNoiseGate.SetBitmaps(1215, 1215, IDB_GATE_HOVER, 1216, 1216, IDB_GATE_ON_HOVER);
    m_btnNoiseGate.SetCheck(g_byNoiseThreshold != 0 ? TRUE : FALSE);
    return TRUE;
}

bool CInputNoise::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CInputNoise> kMap[] = {
        {WM_COMMAND, &CInputNoise::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CInputNoise::OnCommand(WPARAM wParam, LPARAM)
{
    switch (wParam & 0xFFFF) {
    case IDC_NOISE_GATE:
        OnNoiseGateButton();
        break;
    case IDC_NOISE_EDIT:
        OnNoiseEdit();
        break;
    case IDC_NOISE_SPIN:
        OnNoiseSpin();
        break;
    default:
        break;
    }
    return 0;
}

// The switch stores 1 for on, although 1 lies below the thresholds the field shows: the
// processor's gate takes it as its on switch.
void CInputNoise::OnNoiseGateButton()
{
    SetSetting(g_byNoiseThreshold, m_btnNoiseGate.GetCheck() ? 0 : 1);
    m_btnNoiseGate.SetCheck(g_byNoiseThreshold);
    m_pView->SendCommand(5, 0);
}

void CInputNoise::OnNoiseEdit()
{
    NoiseThresholdField::Apply(m_editNoise.GetValue(), m_spinNoise, *m_pView);
}

void CInputNoise::OnNoiseSpin()
{
    NoiseThresholdField::Apply(m_spinNoise.GetPos(), m_spinNoise, *m_pView);
}

// ---- keys, closing and paint

void CInputNoise::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, g_bChineseUi ? m_bmpBackCn : m_bmpBackEn);
}
