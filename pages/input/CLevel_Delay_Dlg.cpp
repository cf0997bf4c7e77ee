/*
 * Builds and runs the level and delay page. It holds a main volume, input level columns, output
 * columns with gain, on and phase, delay fields and speaker icons, all created from a template
 * into a Controls block owned by m_pCtl. Create builds the block once, and OnInitDialog sets up
 * the controls, the keyboard order and the event filters. RefreshAll copies the model (globals and
 * the CKTV_Data's music inputs and outputs) into the fields. Commands, fader moves, hovers and
 * keys arrive as program messages; they write back to the globals or the data objects and ask the
 * view to send system items. Many methods do nothing while m_pCtl is null.
 */
#include "pages/input/CLevel_Delay_Dlg.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMusic_InData.h"
#include "model/image/ModelGlobals.h"
#include "model/image/SendQueueLock.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SystemSettings.h"
#include "pages/input/CInPutDlg.h"
#include "pages/input/IInputHost.h"
#include "pages/input/InputPageState.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CSkinPainter.h"
#include "res/ProgramObjects.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <mutex>

namespace {

constexpr int kItemInput = 2;  // system item 2: input channel, configuration, levels
constexpr int kItemVolume = 5; // system item 5: volume, input-EQ-disabled flag, volume on
constexpr LPARAM kVkLeft = 0x25;
constexpr LPARAM kVkRight = 0x27;
// Channel values run 0..6, and IsChannel accepts the whole range including this value.
constexpr int kChannelNone = 6;
constexpr int kEqOffButtons = 4; // channels 0..3 have a look for the disabled input EQ
// Output column c reads its lamp level from g_nDeviceStatus[6 + c].
constexpr int kStatusFirstLamp = 6;
constexpr COLORREF kThumbKey = RGB(0, 0, 0);

bool IsChannel(int nChannel)
{
    return nChannel >= 0 && nChannel <= kChannelNone;
}

// Column, input or field k of an id in [nFirst, nFirst + nCount), else -1.
int IndexIn(UINT nId, UINT nFirst, int nCount)
{
    // The first test also rules out ids below nFirst, where the unsigned subtraction would wrap.
    // Example: nFirst + 2 with a count of 8 gives 2, and nFirst + 8 gives -1.
    return nId >= nFirst && nId < nFirst + static_cast<UINT>(nCount)
               ? static_cast<int>(nId - nFirst)
               : -1;
}

int SpeakerTypeOf(int nOutput)
{
    // The output entries of the speaker map start at SPEAKER_MAP_OUTPUTS; type 0 means no speaker
    // (see ShowOutputColumns).
    return g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + nOutput];
}

bool IsOutput(int nOutput)
{
    return nOutput >= 0 && nOutput < CLevel_Delay_Dlg::OUTPUTS;
}

} // namespace

CLevel_Delay_Dlg::CLevel_Delay_Dlg(IInputHost& host, CKTV_Data* pData)
    : CMsgWnd<QWidget>(nullptr), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("LevelDelayPage"));
    setAccessibleName(QStringLiteral("Level and delay page"));
}

CLevel_Delay_Dlg::~CLevel_Delay_Dlg()
{
    // The global pointer is cleared only if it names this page.
    if (g_pLevelDelayPage == this)
        g_pLevelDelayPage = nullptr;
    // A page that was never created has no controls and installed no filters.
    if (m_pCtl == nullptr)
        return;
    // The filters are removed first, so controls that send events while they are destroyed no
    // longer reach eventFilter.
    for (auto& [nId, pControl] : m_controls)
        pControl->removeEventFilter(this);
    removeEventFilter(this);
    // The controls go while the page still takes messages: an edit that commits as it loses
    // the focus finds no controls and changes nothing.
    const std::unique_ptr<Controls> pControls = std::move(m_pCtl);
    m_controls.clear();
    m_Slot = {};
}

void CLevel_Delay_Dlg::Create(QWidget* pParent)
{
    // A second call does nothing, so the template is built only once.
    if (m_pCtl != nullptr)
        return;
    setParent(pParent);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // The block must exist before BuildFromTemplate, which binds its members, and before
    // OnInitDialog, which uses them.
    m_pCtl = std::make_unique<Controls>();
    BuildFromTemplate();
    OnInitDialog();
}

void CLevel_Delay_Dlg::BuildFromTemplate()
{
    Controls& c = *m_pCtl;
    CDialogBuilder builder(IDD);
    // Every bound control is also recorded in m_controls. ControlOf and the typed getters find
    // controls there, and OnInitDialog installs the key filter on each of them.
    const auto bind = [&](UINT nId, QWidget* pWidget, const QString& strName) {
        builder.Bind(nId, pWidget);
        m_controls[nId] = pWidget;
        pWidget->setAccessibleName(strName);
    };
    bind(IDC_LD_VOLUME, &c.editVolume, QStringLiteral("Main volume"));
    bind(IDC_LD_VOLUME_SPIN, &c.spinVolume, QStringLiteral("Main volume spin"));
    bind(IDC_LD_VOLUME_FADER, &c.faderVolume, QStringLiteral("Main volume fader"));
    bind(IDC_LD_VOLUME_ON, &c.btnVolumeOn, QStringLiteral("Volume on"));
    for (int i = 0; i < LD_INPUT_COLUMNS; ++i) {
        const UINT n = static_cast<UINT>(i);
        const auto k = static_cast<std::size_t>(i);
        const QString strInput = QString::number(i + 1);
        bind(IDC_LD_LEVEL + n, &c.editLevel[k], QStringLiteral("Input %1 level").arg(strInput));
        bind(IDC_LD_LEVEL_FADER + n, &c.faderLevel[k],
             QStringLiteral("Input %1 level fader").arg(strInput));
        bind(IDC_LD_INPUT_BUTTON + n, &c.btnInput[k], QStringLiteral("Input channel %1").arg(i));
    }
    // This loop runs one step further than the column loops above, to index LD_INPUT_COLUMNS.
    for (int i = 0; i <= LD_INPUT_COLUMNS; ++i)
        bind(IDC_LD_LEVEL_SPIN + static_cast<UINT>(i), &c.spinLevel[static_cast<std::size_t>(i)],
             QStringLiteral("Input %1 level spin").arg(i + 1));
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        const UINT n = static_cast<UINT>(col);
        const auto k = static_cast<std::size_t>(col);
        const QString strOut = QString::number(col + 1);
        bind(IDC_LD_GAIN + n, &c.editGain[k], QStringLiteral("Output %1 gain").arg(strOut));
        bind(IDC_LD_GAIN_SPIN + n, &c.spinGain[k],
             QStringLiteral("Output %1 gain spin").arg(strOut));
        bind(IDC_LD_GAIN_FADER + n, &c.faderGain[k],
             QStringLiteral("Output %1 gain fader").arg(strOut));
        bind(IDC_LD_ON + n, &c.btnOn[k], QStringLiteral("Output %1 on").arg(strOut));
        bind(IDC_LD_PHASE + n, &c.btnPhase[k], QStringLiteral("Output %1 phase").arg(strOut));
        bind(IDC_LD_TYPE_LABEL + n, &c.lblType[k],
             QStringLiteral("Output %1 speaker type").arg(strOut));
        bind(IDC_LD_BLANK_LABEL + n, &c.lblBlank[k],
             QStringLiteral("Output %1 no speaker").arg(strOut));
        bind(IDC_LD_LAMP + n, &c.lamp[k], QStringLiteral("Output %1 level lamp").arg(strOut));
    }
    // The unit buttons follow the order of these names: ms first, then cm, then inch.
    const char* const pszUnits[3] = {"ms", "cm", "inch"};
    for (int u = 0; u < 3; ++u)
        bind(IDC_LD_UNIT_MS + static_cast<UINT>(u), &c.btnUnit[static_cast<std::size_t>(u)],
             QStringLiteral("Delay unit %1").arg(QLatin1String(pszUnits[u])));
    for (int k = 0; k < LD_DELAY_FIELDS; ++k) {
        const UINT n = static_cast<UINT>(k);
        const auto i = static_cast<std::size_t>(k);
        bind(IDC_LD_DELAY + n, &c.editDelay[i], QStringLiteral("Delay field %1").arg(k + 1));
        bind(IDC_LD_DELAY_SPIN + n, &c.spinDelay[i], QStringLiteral("Delay spin %1").arg(k + 1));
    }
    for (int k = 0; k < LD_SPEAKER_ICONS; ++k)
        bind(IDC_LD_ICON + static_cast<UINT>(k), &c.icon[static_cast<std::size_t>(k)],
             QStringLiteral("Speaker icon %1").arg(IDC_LD_ICON + static_cast<UINT>(k)));
    for (int k = 0; k < LD_SET_TOGGLES; ++k)
        bind(IDC_LD_SET + static_cast<UINT>(k), &c.btnSet[static_cast<std::size_t>(k)],
             QStringLiteral("Speaker set %1").arg(IDC_LD_SET + static_cast<UINT>(k)));
    builder.Build(this);
    // The link picture is not bound to a member; it is looked up after the build and recorded by
    // hand so that ControlOf can find it.
    if (QWidget* pLink = CDialogBuilder::GetDlgItem(this, IDC_LD_LINK_PICTURE)) {
        m_controls[IDC_LD_LINK_PICTURE] = pLink;
        pLink->setAccessibleName(QStringLiteral("Link editing"));
        // A label is resized to its pixmap, so the picture shows at its own size whatever the
        // template rectangle is.
        if (auto* pLabel = qobject_cast<QLabel*>(pLink))
            pLink->resize(pLabel->pixmap().size());
    }
    // The page takes the size of its background, narrower and taller than the template.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The size limits are cleared and then set to the page's fixed size.
    setFixedSize(PAGE_WIDTH, PAGE_HEIGHT);
}

BOOL CLevel_Delay_Dlg::OnInitDialog()
{
    // The pointer is set before the controls are filled, so code that looks for the page through
    // g_pLevelDelayPage finds it from now on.
    g_pLevelDelayPage = this;
    InitControls();
    ResetMeters();
    // Enter, Tab and Esc never reach Qt's focus chain or a default button.
    installEventFilter(this);
    for (auto& [nId, pControl] : m_controls)
        pControl->installEventFilter(this);
    m_pCtl->editVolume.setFocus(Qt::OtherFocusReason);
    return TRUE;
}

// ---- set-up

void CLevel_Delay_Dlg::InitControls()
{
    // The link picture starts hidden; RefreshLevels shows it while g_bLinkEnabled is set.
    ControlOf(IDC_LD_LINK_PICTURE)->hide();
    InitLevels();
    InitOutputColumns();
    InitDelaySection();
    // The arrow and Enter order is the volume edit, then each input level, each delay field and
    // each output gain. FocusNextEdit and FocusPrevEdit walk this array.
    std::size_t k = 0;
    m_nNavOrder[k++] = IDC_LD_VOLUME;
    for (UINT i = 0; i < static_cast<UINT>(LD_INPUT_COLUMNS); ++i)
        m_nNavOrder[k++] = IDC_LD_LEVEL + i;
    for (UINT i = 0; i < static_cast<UINT>(LD_DELAY_FIELDS); ++i)
        m_nNavOrder[k++] = IDC_LD_DELAY + i;
    for (UINT i = 0; i < static_cast<UINT>(LD_OUTPUT_COLUMNS); ++i)
        m_nNavOrder[k++] = IDC_LD_GAIN + i;
}

namespace {

// An edit with its hidden spin and its fader: the spin holds the value, the edit shows it
// as a level in dB, the fader follows it.
// The text limit of the levels in tenths is 7, not 6: a limit also cuts the texts the edit
// shows itself, and "-20.0dB" has seven characters.
void SetUpLevel(CNumEdit& edit, CNumSpin& spin, CBitmapSlider& fader, int nMax, double dScale,
                NumEditKind kind)
{
    edit.setFont(g_fontText12);
    spin.SetBuddy(&edit);
    // The spin holds the stored value in 0..nMax. The edit converts it with the scale and the
    // offset of 60 for display, and the fader uses the same 0..nMax range.
    spin.SetRange32(0, nMax);
    edit.SetScale(dScale);
    edit.SetOffset(60.0);
    edit.SetKind(kind, QString());
    // The off-at-20 levels get a limit of 7 characters, the other kinds 6.
    edit.setMaxLength(kind == NK_DB_OFF_20 ? 7 : 6);
    edit.SetLinkedSlider(&fader);
    fader.SetRange(0, nMax, FALSE);
    fader.SetLinkedEdit(&edit);
    fader.EnableHoverNotify(TRUE);
}

} // namespace

void CLevel_Delay_Dlg::InitLevels()
{
    Controls& c = *m_pCtl;
    // The volume is stored in whole steps (scale 1.0) up to VOLUME_MAX; the levels below use
    // tenths (scale 0.1) up to GAIN_MAX.
    SetUpLevel(c.editVolume, c.spinVolume, c.faderVolume, VOLUME_MAX, 1.0, NK_DB_OFF_MIN);
    c.faderVolume.SetBitmapChannel(IDB_LD_VOLUME_CHANNEL, IDB_LD_VOLUME_CHANNEL, FALSE);
    c.faderVolume.SetBitmapThumb(IDB_LD_VOLUME_THUMB, IDB_LD_THUMB_ACTIVE, TRUE, kThumbKey, 0, 0);
    c.faderVolume.SetMargins(33, 10, 1, 7);
    c.btnVolumeOn.EnableHoverNotify(TRUE);
    // The fifth and sixth columns are set up as the first four and then kept disabled and
    // blank: no music input stands behind them.
    for (int i = 0; i < LD_INPUT_COLUMNS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SetUpLevel(c.editLevel[k], c.spinLevel[k], c.faderLevel[k], GAIN_MAX, 0.1, NK_DB_OFF_20);
        CBitmapSlider& fader = c.faderLevel[k];
        fader.SetBitmapChannel(IDB_LD_LEVEL_CHANNEL, IDB_LD_LEVEL_CHANNEL, FALSE);
        fader.SetBitmapThumb(IDB_LD_LEVEL_THUMB, IDB_LD_THUMB_ACTIVE, TRUE, kThumbKey, 0, 0);
        fader.SetMargins(38, 0, 1, 2);
        c.btnInput[k].EnableHoverNotify(TRUE);
        // Columns from LD_MUSIC_INPUTS on stay disabled and blank. RefreshLevels enables only the
        // music inputs, and OnSliderMoving ignores these faders.
        if (i >= LD_MUSIC_INPUTS) {
            c.editLevel[k].EnableWindow(FALSE);
            c.editLevel[k].setText(QString());
            fader.Enable(FALSE);
        }
    }
    UpdateInputButtonSkins();
}

void CLevel_Delay_Dlg::InitOutputColumns()
{
    Controls& c = *m_pCtl;
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        const auto k = static_cast<std::size_t>(col);
        SetUpLevel(c.editGain[k], c.spinGain[k], c.faderGain[k], GAIN_MAX, 0.1, NK_DB_OFF_20);
        CBitmapSlider& fader = c.faderGain[k];
        fader.SetBitmapChannel(IDB_LD_GAIN_CHANNEL, IDB_LD_GAIN_CHANNEL, FALSE);
        fader.SetBitmapThumb(IDB_LD_GAIN_THUMB, IDB_LD_THUMB_ACTIVE, TRUE, kThumbKey, 0, 0);
        fader.SetMargins(35, 4, 1, 4);
        // Checked = on (sound), unchecked = muted.
        c.btnOn[k].SetBitmaps(529, 530, IDB_LD_ON_HOVER, 526, 527, 528);
        c.btnOn[k].SetDisabledBitmaps(IDB_LD_ON_DISABLED, IDB_LD_ON_DISABLED + 1);
        c.btnOn[k].EnableHoverNotify(TRUE);
        c.btnPhase[k].SetBitmaps(4370, 4371, 4372, 4373, 4374, 4375);
        c.btnPhase[k].SetDisabledBitmaps(IDB_LD_PHASE_DISABLED_EN, IDB_LD_PHASE_DISABLED_EN + 1);
        c.btnPhase[k].EnableHoverNotify(TRUE);
        // The lamp lays itself out once here; ShowMeters and ResetMeters only change its level
        // later.
        c.lamp[k].CalcLayout();
        c.lblBlank[k].SetDisabledBitmaps(IDB_LD_TYPE_LABEL_EN, IDB_LD_TYPE_LABEL_EN);
    }
}

// ---- what the owner and the tests read

QWidget* CLevel_Delay_Dlg::ControlOf(UINT nId) const
{
    const auto it = m_controls.find(nId);
    // An id that was not recorded gives nullptr. The typed getters below dereference the cast
    // result, so they need an id whose control has that class.
    return it != m_controls.end() ? it->second : nullptr;
}

CNumEdit& CLevel_Delay_Dlg::Edit(UINT nId) const
{
    return *qobject_cast<CNumEdit*>(ControlOf(nId));
}

CNumSpin& CLevel_Delay_Dlg::Spin(UINT nId) const
{
    return *qobject_cast<CNumSpin*>(ControlOf(nId));
}

CBitmapSlider& CLevel_Delay_Dlg::Fader(UINT nId) const
{
    return *qobject_cast<CBitmapSlider*>(ControlOf(nId));
}

CBitButton& CLevel_Delay_Dlg::Button(UINT nId) const
{
    return *qobject_cast<CBitButton*>(ControlOf(nId));
}

CBtnPng& CLevel_Delay_Dlg::PngButton(UINT nId) const
{
    return *qobject_cast<CBtnPng*>(ControlOf(nId));
}

CSLamp& CLevel_Delay_Dlg::Lamp(int nColumn) const
{
    // Indexed without a check: the column must lie in 0..LD_OUTPUT_COLUMNS-1.
    return m_pCtl->lamp[static_cast<std::size_t>(nColumn)];
}

// ---- painting and language

// The background, and a display plate under each delay field shown, where it is shown (the
// background has plates only under the edits that are always shown).
void CLevel_Delay_Dlg::paintEvent(QPaintEvent* pEvent)
{
    const bool bChinese = g_bChineseUi != 0;
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(), bChinese ? IDB_LD_BACK_CN : IDB_LD_BACK_EN,
                          bChinese);
    // The background is painted even before the controls exist; the plates need the delay edits.
    if (m_pCtl == nullptr)
        return;
    for (const CNumEdit& edit : m_pCtl->editDelay) {
        if (edit.isVisibleTo(this))
            CSkinPainter::PaintPlate(painter, QRectF(edit.geometry()));
    }
}

namespace {

// The label image of a speaker type in the interface language; a type from the device
// outside 0..30 shows the blank label.
UINT TypeLabel(int nType)
{
    // Example: type 5 gives the label base + 5, and type 40 or -1 gives the base itself, which is
    // the blank label.
    const UINT t = nType >= 0 && nType <= 30 ? static_cast<UINT>(nType) : 0;
    return (g_bChineseUi != 0 ? IDB_LD_TYPE_LABEL_CN_ROW : IDB_LD_TYPE_LABEL_EN) + t;
}

} // namespace

void CLevel_Delay_Dlg::ApplyTypeLabels()
{
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        // The label always follows the speaker map, so a changed map shows after the next refresh
        // or language change.
        const UINT nLabel = TypeLabel(SpeakerTypeOf(col));
        m_pCtl->lblType[static_cast<std::size_t>(col)].SetDisabledBitmaps(nLabel, nLabel);
    }
}

void CLevel_Delay_Dlg::ApplyLanguage()
{
    if (m_pCtl == nullptr)
        return;
    Controls& c = *m_pCtl;
    const bool bChinese = g_bChineseUi != 0;
    c.editVolume.RefreshLanguage();
    // Only the music inputs refresh their text; the extra columns stay blank.
    for (int i = 0; i < LD_MUSIC_INPUTS; ++i)
        c.editLevel[static_cast<std::size_t>(i)].RefreshLanguage();
    // The input buttons are skinned again, since both their images and the EQ-off images depend on
    // the language.
    UpdateInputButtonSkins();
    const UINT nOn = bChinese ? IDB_LD_VOLUME_ON_CN : IDB_LD_VOLUME_ON_EN;
    c.btnVolumeOn.SetBitmaps(nOn, nOn + 1, nOn + 2, nOn + 3, nOn + 4, nOn + 5);
    const UINT nPhase = bChinese ? 4380 : 4370;
    const UINT nPhaseOff = bChinese ? IDB_LD_PHASE_DISABLED_CN : IDB_LD_PHASE_DISABLED_EN;
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        const auto k = static_cast<std::size_t>(col);
        c.editGain[k].RefreshLanguage();
        c.btnPhase[k].SetBitmaps(nPhase, nPhase + 1, nPhase + 2, nPhase + 3, nPhase + 4,
                                 nPhase + 5);
        c.btnPhase[k].SetDisabledBitmaps(nPhaseOff, nPhaseOff + 1);
    }
    ApplyTypeLabels();
    const UINT nUnit = bChinese ? IDB_LD_UNIT_CN : IDB_LD_UNIT_EN;
    for (UINT u = 0; u < 3; ++u) {
        // Each unit uses three consecutive images: rest, pressed, and one for hover and all
        // checked states. Example: u = 2 uses nUnit + 6 to nUnit + 8.
        const UINT n = nUnit + 3 * u;
        c.btnUnit[u].SetBitmaps(n, n + 1, n + 2, n + 2, n + 2, n + 2);
    }
    for (CNumEdit& edit : c.editDelay)
        edit.RefreshLanguage();
    update();
}

// ---- refresh

void CLevel_Delay_Dlg::RefreshAll()
{
    // Without controls or data there is nothing to fill, so a refresh before Create is ignored.
    if (m_pCtl == nullptr || m_pData == nullptr)
        return;
    // Values from the device or a file beyond a field's range are shown clamped, with at
    // most one message; the model keeps them.
    const CSetPosErrorBatch batch;
    RefreshLevels();
    ShowExtraInputs();
    // The highlight index is dropped before the columns are refilled, so no later HighlightOutput
    // unmarks icons by an output from before the refresh.
    m_nHighlightOutput = -1;
    RefreshOutputColumns();
    // This must come after RefreshOutputColumns, which shows every column's controls; this step
    // then hides the columns that have no speaker.
    ShowOutputColumns();
    RefreshDelaySection();
}

void CLevel_Delay_Dlg::RefreshLevels()
{
    Controls& c = *m_pCtl;
    const int nVolume = g_wMainVolume;
    c.spinVolume.SetPos(nVolume);
    // The spin takes the raw value, and an out-of-range value produces the batched message. The
    // fader is capped at VOLUME_MAX so it never goes past its top.
    c.faderVolume.SetValue(std::min(nVolume, VOLUME_MAX));
    c.btnVolumeOn.SetCheck(g_byVolumeOn != 0);
    ControlOf(IDC_LD_LINK_PICTURE)->setVisible(g_bLinkEnabled != 0);
    for (int i = 0; i < LD_MUSIC_INPUTS; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int nGain = m_pData->GetMusic(i)->GetGain();
        c.spinLevel[k].SetPos(nGain);
        c.faderLevel[k].SetValue(std::min(nGain, GAIN_MAX));
        // The music columns are enabled again here; the columns from LD_MUSIC_INPUTS on stay as
        // InitLevels left them.
        c.editLevel[k].EnableWindow(TRUE);
        c.faderLevel[k].Enable(TRUE);
    }
}

void CLevel_Delay_Dlg::RefreshOutputColumns()
{
    Controls& c = *m_pCtl;
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        const auto k = static_cast<std::size_t>(col);
        const CKTV_OutData& out = *m_pData->GetOutput(col);
        const int nGain = out.GetGain();
        c.spinGain[k].SetPos(nGain);
        c.faderGain[k].SetValue(std::min(nGain, GAIN_MAX));
        c.editGain[k].ShowWindow(SW_SHOW);
        c.faderGain[k].show();
        c.btnOn[k].ShowWindow(SW_SHOW);
        c.btnOn[k].SetCheck(out.GetOn() != 0);
        c.btnPhase[k].ShowWindow(SW_SHOW);
        c.btnPhase[k].SetCheck(out.GetPolarity() != 0);
    }
    // Labels are set for every column, including those that ShowOutputColumns will hide.
    ApplyTypeLabels();
}

// Configuration 0 shows both extra columns, 1 the fifth, 2 none; another value changes
// nothing.
void CLevel_Delay_Dlg::ShowExtraInputs()
{
    if (m_pCtl == nullptr)
        return;
    Controls& c = *m_pCtl;
    const auto show = [&c](int i, bool bShow) {
        const auto k = static_cast<std::size_t>(i);
        c.faderLevel[k].setVisible(bShow);
        c.editLevel[k].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
        c.btnInput[k].ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    };
    switch (g_nInputConfig) {
    case 0:
        show(4, true);
        show(5, true);
        break;
    case 1:
        show(4, true);
        show(5, false);
        break;
    case 2:
        show(4, false);
        show(5, false);
        break;
    default:
        break;
    }
}

// An output without a speaker type shows only its blank label.
void CLevel_Delay_Dlg::ShowOutputColumns()
{
    if (m_pCtl == nullptr)
        return;
    Controls& c = *m_pCtl;
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col) {
        const auto k = static_cast<std::size_t>(col);
        // A type-0 output hides all its controls and its lamp and shows only the blank label; any
        // other type shows the lamp and hides the label.
        if (SpeakerTypeOf(col) == 0) {
            c.editGain[k].ShowWindow(SW_HIDE);
            c.faderGain[k].hide();
            c.btnOn[k].ShowWindow(SW_HIDE);
            c.btnPhase[k].ShowWindow(SW_HIDE);
            c.lamp[k].hide();
            c.lblBlank[k].ShowWindow(SW_SHOW);
        } else {
            c.lamp[k].show();
            c.lblBlank[k].ShowWindow(SW_HIDE);
        }
    }
}

// ---- lamps

// The status bytes are written by the reply dispatch on the worker thread under the send
// queue's lock.
void CLevel_Delay_Dlg::ShowMeters()
{
    if (m_pCtl == nullptr)
        return;
    std::array<int, LD_OUTPUT_COLUMNS> nStatus{};
    {
        // Only the copy is made under the lock, so the lamp widgets are updated after the worker
        // thread can write again.
        const std::scoped_lock lock(g_csSendQueue);
        for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col)
            nStatus[static_cast<std::size_t>(col)] = g_nDeviceStatus[kStatusFirstLamp + col];
    }
    for (int col = 0; col < LD_OUTPUT_COLUMNS; ++col)
        Lamp(col).SetLevel(static_cast<BYTE>(nStatus[static_cast<std::size_t>(col)]));
}

void CLevel_Delay_Dlg::ResetMeters()
{
    if (m_pCtl == nullptr)
        return;
    for (CSLamp& lamp : m_pCtl->lamp)
        lamp.Reset();
}

// ---- main volume and input levels

// A status reply sent before the device had the change would put the old bytes back: the view
// holds the replies' system bytes off for a second, as it does for the gain strip's mute.
void CLevel_Delay_Dlg::ChangeVolume(int nValue)
{
    // The hold timer starts before the global changes, so a reply that arrives meanwhile cannot
    // overwrite the new value.
    m_pView->StartHoldTimer();
    g_wMainVolume = static_cast<WORD>(nValue);
    // Any volume change switches the volume on, both in the global and on the button.
    if (g_byVolumeOn == 0) {
        g_byVolumeOn = 1;
        m_pCtl->btnVolumeOn.SetCheck(TRUE);
    }
    m_pView->RequestSendItem5(TRUE);
}

void CLevel_Delay_Dlg::OnMainVolume()
{
    const int nValue = m_pCtl->spinVolume.GetPos();
    if (nValue != g_wMainVolume) {
        ChangeVolume(nValue);
        m_pCtl->faderVolume.SetValue(nValue);
    }
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnVolumeOn()
{
    CBitButton& button = m_pCtl->btnVolumeOn;
    // The new state is the opposite of the button's check, and the check is then set to match.
    // Example: a checked button stores 0 and ends unchecked.
    const BYTE byOn = button.GetCheck() ? 0 : 1;
    m_pView->StartHoldTimer();
    g_byVolumeOn = byOn;
    m_pView->RequestSendItem5(TRUE);
    button.SetCheck(byOn);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnInputLevel(int nInput)
{
    if (nInput < 0 || nInput >= LD_MUSIC_INPUTS || m_pData == nullptr)
        return;
    const auto k = static_cast<std::size_t>(nInput);
    const int nValue = m_pCtl->spinLevel[k].GetPos();
    CMusic_InData& music = *m_pData->GetMusic(nInput);
    // The gain is written only when it differs; the fader is moved in any case, so it follows the
    // spin even for a repeated value.
    if (music.GetGain() != nValue)
        music.SetGain(nValue);
    m_pCtl->faderLevel[k].SetValue(nValue);
    HighlightOutput(-1);
}

void CLevel_Delay_Dlg::OnInputSlider(int nInput)
{
    if (nInput < 0 || nInput >= LD_MUSIC_INPUTS || m_pData == nullptr)
        return;
    const auto k = static_cast<std::size_t>(nInput);
    const int nValue = m_pCtl->faderLevel[k].GetValue();
    CMusic_InData& music = *m_pData->GetMusic(nInput);
    // Here the spin is moved only on a real change, since the fader is already at the value.
    if (music.GetGain() != nValue) {
        music.SetGain(nValue);
        m_pCtl->spinLevel[k].SetPos(nValue);
    }
}

// ---- output gains, on and phase

void CLevel_Delay_Dlg::ChangeOutputGain(int nColumn, int nValue, bool bFromFader)
{
    const auto k = static_cast<std::size_t>(nColumn);
    CKTV_OutData& out = *m_pData->GetOutput(nColumn);
    if (out.GetGain() != nValue) {
        // The data object copies the gain to the other outputs of the link group.
        out.SetGain(static_cast<WORD>(nValue));
        // The control that gave the value is left as it is; only the other one is moved to match.
        if (bFromFader)
            m_pCtl->spinGain[k].SetPos(nValue);
        else
            m_pCtl->faderGain[k].SetValue(nValue);
        // Raising the gain of a muted output switches it on. m_byOnValue records this, so
        // CopyOnToLinked would pass the on state to the group.
        if (out.GetOn() == 0) {
            out.SetOn(1);
            m_byOnValue = 1;
            m_pCtl->btnOn[k].SetCheck(TRUE);
        }
    }
    // Runs even for an unchanged gain, so the linked columns and their icons are brought up to
    // date on every commit.
    RefreshLinkedGains(nColumn);
    HighlightNewOutput(nColumn);
}

void CLevel_Delay_Dlg::OnOutputGain(int nColumn)
{
    if (nColumn < 0 || nColumn >= LD_OUTPUT_COLUMNS || m_pData == nullptr)
        return;
    ChangeOutputGain(nColumn, m_pCtl->spinGain[static_cast<std::size_t>(nColumn)].GetPos(), false);
}

void CLevel_Delay_Dlg::OnOutputSlider(int nColumn)
{
    if (nColumn < 0 || nColumn >= LD_OUTPUT_COLUMNS || m_pData == nullptr)
        return;
    ChangeOutputGain(nColumn, m_pCtl->faderGain[static_cast<std::size_t>(nColumn)].GetValue(),
                     true);
}

void CLevel_Delay_Dlg::RefreshLinkedGains(int nColumn)
{
    if (m_pCtl == nullptr || m_pData == nullptr || !IsOutput(nColumn))
        return;
    for (int j = 0; j < OUTPUTS; ++j) {
        // Outputs match by their entry in g_nLinkGroup; an output alone in its group changes
        // nothing here.
        if (j == nColumn || g_nLinkGroup[j] != g_nLinkGroup[nColumn])
            continue;
        const int nGain = m_pData->GetOutput(j)->GetGain();
        // Outputs from LD_OUTPUT_COLUMNS up to OUTPUTS have no column on the page; only their icon
        // is marked.
        if (j < LD_OUTPUT_COLUMNS) {
            const auto k = static_cast<std::size_t>(j);
            m_pCtl->spinGain[k].SetPos(nGain);
            m_pCtl->faderGain[k].SetValue(std::min(nGain, GAIN_MAX));
        }
        MarkIcon(j);
    }
}

// The link group's other outputs take the on value the page last worked with.
void CLevel_Delay_Dlg::CopyOnToLinked(int nColumn, BOOL bNoMark)
{
    if (m_pCtl == nullptr || m_pData == nullptr || !IsOutput(nColumn))
        return;
    for (int j = 0; j < OUTPUTS; ++j) {
        if (j == nColumn || g_nLinkGroup[j] != g_nLinkGroup[nColumn])
            continue;
        m_pData->GetOutput(j)->SetOn(m_byOnValue);
        if (j < LD_OUTPUT_COLUMNS)
            m_pCtl->btnOn[static_cast<std::size_t>(j)].SetCheck(m_byOnValue != 0);
        // bNoMark copies the on value without marking the outputs' icons.
        if (!bNoMark)
            MarkIcon(j);
    }
}

void CLevel_Delay_Dlg::OnOutputOn(int nColumn)
{
    if (nColumn < 0 || nColumn >= LD_OUTPUT_COLUMNS || m_pData == nullptr)
        return;
    CBitButton& button = m_pCtl->btnOn[static_cast<std::size_t>(nColumn)];
    const BYTE byOn = button.GetCheck() ? 0 : 1;
    // The value is remembered for CopyOnToLinked. This method sets only the column's own output.
    m_byOnValue = byOn;
    m_pData->GetOutput(nColumn)->SetOn(byOn);
    button.SetCheck(byOn);
    HighlightOutput(nColumn);
}

void CLevel_Delay_Dlg::OnOutputPhase(int nColumn)
{
    if (nColumn < 0 || nColumn >= LD_OUTPUT_COLUMNS || m_pData == nullptr)
        return;
    CBitButton& button = m_pCtl->btnPhase[static_cast<std::size_t>(nColumn)];
    const BYTE byPolarity = button.GetCheck() ? 0 : 1;
    m_pData->GetOutput(nColumn)->SetPolarity(byPolarity);
    button.SetCheck(byPolarity);
    HighlightOutput(nColumn);
}

// ---- input channel

void CLevel_Delay_Dlg::UpdateInputButtonSkins()
{
    if (m_pCtl == nullptr)
        return;
    const bool bChinese = g_bChineseUi != 0;
    for (UINT i = 0; i < static_cast<UINT>(LD_INPUT_COLUMNS); ++i) {
        const UINT nNormal = (bChinese ? IDB_LD_INPUT_CN : IDB_LD_INPUT_EN) + i;
        const UINT nDown = (bChinese ? IDB_LD_INPUT_DOWN_CN : IDB_LD_INPUT_DOWN_EN) + i;
        const UINT nLit = (bChinese ? IDB_LD_INPUT_LIT_CN : IDB_LD_INPUT_LIT_EN) + i;
        // Only buttons 0..3 have an EQ-off image. With the flag set they show it when checked, and
        // the other buttons use their lit image.
        const UINT nChecked = g_byInputEqDisabled != 0 && i < static_cast<UINT>(kEqOffButtons)
                                  ? (bChinese ? IDB_LD_INPUT_EQ_OFF_CN : IDB_LD_INPUT_EQ_OFF_EN) + i
                                  : nLit;
        m_pCtl->btnInput[i].SetBitmaps(nNormal, nDown, nLit, nChecked, nChecked, nChecked);
    }
}

// Every button's check follows the current channel (a channel from the device above 5
// checks none).
void CLevel_Delay_Dlg::CheckInputButtons()
{
    for (int i = 0; i < LD_INPUT_COLUMNS; ++i)
        m_pCtl->btnInput[static_cast<std::size_t>(i)].SetCheck(i == g_byInputChannel);
}

void CLevel_Delay_Dlg::RefreshInputButtons()
{
    if (m_pCtl == nullptr)
        return;
    UpdateInputButtonSkins();
    CheckInputButtons();
}

void CLevel_Delay_Dlg::ClearInputEqDisabled()
{
    // The flag is cleared and item 5 sent only when it was set, so choosing a channel repeatedly
    // sends nothing extra.
    if (g_byInputEqDisabled == 0)
        return;
    g_byInputEqDisabled = 0;
    m_pView->SendCommand(kItemVolume, 0);
    UpdateInputButtonSkins();
}

// The input page hears of the choice before it is stored: the flag and the channel it
// carries are the old ones.
void CLevel_Delay_Dlg::SelectInputChannel(int nChannel)
{
    if (m_pCtl == nullptr || nChannel < 0 || nChannel >= LD_INPUT_COLUMNS)
        return;
    // The message carries the flag and the channel as they stand now, before ClearInputEqDisabled
    // and the store below change them.
    if (g_pInputPage != nullptr)
        g_pInputPage->MessageTarget()->PostMessage(WM_INPUT_TYPE_CHANGED, g_byInputEqDisabled,
                                                   g_byInputChannel);
    ClearInputEqDisabled();
    // Choosing the current channel again sends nothing and leaves the hold timer alone, but it can
    // still clear the EQ-off flag above.
    if (nChannel != g_byInputChannel) {
        g_byInputChannel = static_cast<BYTE>(nChannel);
        CheckInputButtons();
        if (g_pInputPage != nullptr)
            g_pInputPage->UpdateSourceButton(g_byInputChannel, g_nInputConfig);
        m_pView->SendCommand(kItemInput, 0);
        m_pView->InputChannelChanged();
        m_pView->StartHoldTimer();
    }
    HighlightOutput(-1);
}

// The channel or the input-EQ-disabled flag may have changed elsewhere: on the input EQ page
// (which posts this before it stores its choice, with the flag and the channel it had), or
// through the view (a device read, a status reply, a file load or the view's own list). The
// buttons show the model's channel and flag, whatever the message names.
LRESULT CLevel_Delay_Dlg::OnInputTypeChanged(WPARAM, LPARAM)
{
    RefreshInputButtons();
    return 0;
}

// Nothing in the program posts it.
LRESULT CLevel_Delay_Dlg::OnInputTypeSelect(WPARAM, LPARAM lParam)
{
    // lParam must lie in 0..6 (IsChannel). The buttons are checked again only when it names the
    // current channel, and nothing is stored.
    if (m_pCtl == nullptr || !IsChannel(static_cast<int>(lParam)))
        return 0;
    if (lParam == g_byInputChannel)
        CheckInputButtons();
    return 0;
}

// ---- the current-output highlight

UINT CLevel_Delay_Dlg::IconOfType(int nType)
{
    // Types 1..12 map one to one onto 6040..6051 (type 3 gives 6042); the cases below follow their
    // own table, and 0 means no icon.
    if (nType >= 1 && nType <= 12)
        return 6039 + static_cast<UINT>(nType);
    switch (nType) {
    case 13:
        return 6055;
    case 14:
        return 6056;
    case 15:
        return 6057;
    case 16:
        return 6058;
    case 17:
        return 6059;
    case 18:
        return 6060;
    case 19:
        return 6052;
    case 20:
        return 6053;
    case 21:
        return 6054;
    case 22:
        return 6061;
    case 23:
        return 6062;
    case 24:
        return 6063;
    default:
        return 0;
    }
}

void CLevel_Delay_Dlg::MarkIcon(int nOutput)
{
    if (m_pCtl == nullptr || !IsOutput(nOutput))
        return;
    // The returned id is used as the id of an icon button, found through ControlOf; types without
    // an icon mark nothing.
    if (const UINT nIcon = IconOfType(SpeakerTypeOf(nOutput)); nIcon != 0)
        PngButton(nIcon).SetCheck(1);
}

void CLevel_Delay_Dlg::UnmarkIcon(int nOutput)
{
    if (m_pCtl == nullptr || !IsOutput(nOutput))
        return;
    if (const UINT nIcon = IconOfType(SpeakerTypeOf(nOutput)); nIcon != 0)
        PngButton(nIcon).SetCheck(0);
}

// -1 clears the marks and keeps m_nHighlightOutput.
void CLevel_Delay_Dlg::HighlightOutput(int nOutput)
{
    if (m_pCtl == nullptr)
        return;
    // The old output and every output of its link group are unmarked; the new output alone is
    // marked.
    if (IsOutput(m_nHighlightOutput)) {
        const int nGroup = g_nLinkGroup[m_nHighlightOutput];
        UnmarkIcon(m_nHighlightOutput);
        for (int j = 0; j < OUTPUTS; ++j) {
            if (j != m_nHighlightOutput && g_nLinkGroup[j] == nGroup)
                UnmarkIcon(j);
        }
    }
    if (IsOutput(nOutput)) {
        m_nHighlightOutput = nOutput;
        MarkIcon(nOutput);
    }
}

void CLevel_Delay_Dlg::HighlightNewOutput(int nOutput)
{
    // A repeated highlight of the same output is skipped, so its group's marks stay in place.
    if (nOutput != m_nHighlightOutput)
        HighlightOutput(nOutput);
}

// ---- keyboard movement

int CLevel_Delay_Dlg::FindNavIndex(UINT nId) const
{
    for (int k = 0; k < NAV_COUNT; ++k) {
        if (m_nNavOrder[static_cast<std::size_t>(k)] == nId)
            return k;
    }
    // An unknown id counts as the first entry, so movement from it starts at the volume edit.
    return 0;
}

bool CLevel_Delay_Dlg::IsShownEdit(UINT nId) const
{
    const QWidget* pEdit = ControlOf(nId);
    return pEdit != nullptr && pEdit->isVisibleTo(this);
}

void CLevel_Delay_Dlg::FocusEdit(UINT nId)
{
    if (QWidget* pEdit = ControlOf(nId))
        pEdit->setFocus(Qt::TabFocusReason);
}

void CLevel_Delay_Dlg::FocusNextEdit(UINT nId)
{
    if (m_pCtl == nullptr)
        return;
    const int k = FindNavIndex(nId);
    // Past the last shown edit, or from the last entry, the movement wraps to the first entry,
    // which is the volume edit.
    UINT nNext = m_nNavOrder[0];
    if (k != NAV_COUNT - 1) {
        for (int j = k + 1; j < NAV_COUNT; ++j) {
            if (IsShownEdit(m_nNavOrder[static_cast<std::size_t>(j)])) {
                nNext = m_nNavOrder[static_cast<std::size_t>(j)];
                break;
            }
        }
    }
    FocusEdit(nNext);
    OnNavFocus(nNext);
}

void CLevel_Delay_Dlg::FocusPrevEdit(UINT nId)
{
    if (m_pCtl == nullptr)
        return;
    const int k = FindNavIndex(nId);
    // From the first entry the search starts at the last. Otherwise it runs down to index 0 and
    // does not wrap, so with no shown edit before it the focus stays.
    const int nFrom = k == 0 ? NAV_COUNT - 1 : k - 1;
    for (int j = nFrom; j >= 0; --j) {
        const UINT nPrev = m_nNavOrder[static_cast<std::size_t>(j)];
        if (IsShownEdit(nPrev)) {
            FocusEdit(nPrev);
            OnNavFocus(nPrev);
            return;
        }
    }
}

void CLevel_Delay_Dlg::OnNavFocus(UINT nId)
{
    if (const int c = IndexIn(nId, IDC_LD_GAIN, LD_OUTPUT_COLUMNS); c >= 0) {
        // For a gain, the group's columns are refreshed and their icons marked, then the column
        // itself is highlighted and marked again, since HighlightNewOutput skips the current
        // output.
        RefreshLinkedGains(c);
        HighlightNewOutput(c);
        MarkIcon(c);
    } else if (const int k = IndexIn(nId, IDC_LD_DELAY, LD_DELAY_FIELDS); k >= 0) {
        // A delay field highlights the output its spin is set to; any other edit clears the marks.
        HighlightOutput(Spin(IDC_LD_DELAY_SPIN + static_cast<UINT>(k)).GetChannel());
    } else {
        HighlightOutput(-1);
    }
}

LRESULT CLevel_Delay_Dlg::OnEditArrowNav(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = static_cast<UINT>(wParam);
    if (lParam == kVkLeft)
        FocusPrevEdit(nId);
    else if (lParam == kVkRight)
        FocusNextEdit(nId);
    return 0;
}

void CLevel_Delay_Dlg::EnsureEditFocus()
{
    if (m_pCtl == nullptr)
        return;
    // An edit that already has the focus keeps it; otherwise the volume edit takes it and the
    // marks are cleared.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr)
        return;
    m_pCtl->editVolume.setFocus(Qt::OtherFocusReason);
    HighlightOutput(-1);
}

bool CLevel_Delay_Dlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::KeyPress)
        return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
    const auto* pEdit = qobject_cast<CNumEdit*>(pWatched);
    switch (static_cast<QKeyEvent*>(pEvent)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // The move is posted, not done here, so it runs after this key event has finished. Enter
        // on a non-edit control is swallowed.
        if (pEdit != nullptr)
            PostMessage(WM_EDIT_ARROW_NAV, CDialogBuilder::GetDlgCtrlId(pEdit), kVkRight);
        return true;
    case Qt::Key_Backtab:
        return true;
    case Qt::Key_Escape:
        // The page takes the focus, so the edit that had it loses it, which commits its text.
        setFocus(Qt::OtherFocusReason);
        return true;
    default:
        // Other keys, arrows included, go on to the control; the edits report the arrows as
        // WM_EDIT_ARROW_NAV.
        return false;
    }
}

// ---- messages

bool CLevel_Delay_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CLevel_Delay_Dlg> kMap[] = {
        {WM_COMMAND, &CLevel_Delay_Dlg::OnCommand},
        {WM_SLIDER_MOVED, &CLevel_Delay_Dlg::OnSliderMoved},
        {WM_SLIDER_MOVING, &CLevel_Delay_Dlg::OnSliderMoving},
        {WM_CONTROL_HOVER, &CLevel_Delay_Dlg::OnControlHover},
        {WM_INPUT_TYPE_SELECT, &CLevel_Delay_Dlg::OnInputTypeSelect},
        {WM_INPUT_TYPE_CHANGED, &CLevel_Delay_Dlg::OnInputTypeChanged},
        {WM_EDIT_ARROW_NAV, &CLevel_Delay_Dlg::OnEditArrowNav},
        {WM_SPIN_DELTA, &CLevel_Delay_Dlg::OnSpinDelta},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CLevel_Delay_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    if (m_pCtl == nullptr || m_pData == nullptr)
        return 0;
    // Ids are tried in this order, and each range is checked with IndexIn; an id that matches none
    // goes to the delay section.
    const UINT nId = static_cast<UINT>(wParam & 0xFFFF);
    if (nId == IDC_LD_VOLUME || nId == IDC_LD_VOLUME_SPIN) {
        OnMainVolume();
    } else if (nId == IDC_LD_VOLUME_ON) {
        OnVolumeOn();
    } else if (const int i = IndexIn(nId, IDC_LD_LEVEL, LD_INPUT_COLUMNS); i >= 0) {
        OnInputLevel(i);
    } else if (const int s = IndexIn(nId, IDC_LD_LEVEL_SPIN, LD_INPUT_COLUMNS); s >= 0) {
        OnInputLevel(s);
    } else if (const int n = IndexIn(nId, IDC_LD_INPUT_BUTTON, LD_INPUT_COLUMNS); n >= 0) {
        SelectInputChannel(n);
    } else if (const int g = IndexIn(nId, IDC_LD_GAIN, LD_OUTPUT_COLUMNS); g >= 0) {
        OnOutputGain(g);
    } else if (const int gs = IndexIn(nId, IDC_LD_GAIN_SPIN, LD_OUTPUT_COLUMNS); gs >= 0) {
        OnOutputGain(gs);
    } else if (const int o = IndexIn(nId, IDC_LD_ON, LD_OUTPUT_COLUMNS); o >= 0) {
        OnOutputOn(o);
    } else if (const int p = IndexIn(nId, IDC_LD_PHASE, LD_OUTPUT_COLUMNS); p >= 0) {
        OnOutputPhase(p);
    } else {
        OnDelayCommand(nId);
    }
    return 0;
}

LRESULT CLevel_Delay_Dlg::OnSliderMoving(WPARAM wParam, LPARAM)
{
    if (m_pCtl == nullptr || m_pData == nullptr)
        return 0;
    const UINT nId = static_cast<UINT>(wParam);
    if (nId == IDC_LD_VOLUME_FADER) {
        const int nValue = m_pCtl->faderVolume.GetValue();
        if (nValue != g_wMainVolume) {
            ChangeVolume(nValue);
            m_pCtl->spinVolume.SetPos(nValue);
        }
        HighlightOutput(-1);
    } else if (const int i = IndexIn(nId, IDC_LD_LEVEL_FADER, LD_INPUT_COLUMNS); i >= 0) {
        // The faders of the extra columns are ignored, so they never reach the music data.
        if (i >= LD_MUSIC_INPUTS)
            return 0;
        OnInputSlider(i);
        HighlightOutput(-1);
    } else if (const int c = IndexIn(nId, IDC_LD_GAIN_FADER, LD_OUTPUT_COLUMNS); c >= 0) {
        OnOutputSlider(c);
    }
    return 0;
}

// As a move, and the focus goes to the fader's edit.
LRESULT CLevel_Delay_Dlg::OnSliderMoved(WPARAM wParam, LPARAM lParam)
{
    if (m_pCtl == nullptr || m_pData == nullptr)
        return 0;
    // The move is applied first; then the focus goes to the edit whose id is the fader's id less
    // 20.
    OnSliderMoving(wParam, lParam);
    const UINT nId = static_cast<UINT>(wParam);
    if (nId == IDC_LD_VOLUME_FADER)
        FocusEdit(IDC_LD_VOLUME);
    else if (const int i = IndexIn(nId, IDC_LD_LEVEL_FADER, LD_MUSIC_INPUTS); i >= 0)
        FocusEdit(nId - 20);
    else if (IndexIn(nId, IDC_LD_GAIN_FADER, LD_OUTPUT_COLUMNS) >= 0)
        FocusEdit(nId - 20);
    return 0;
}

LRESULT CLevel_Delay_Dlg::OnControlHover(WPARAM, LPARAM lParam)
{
    if (m_pCtl == nullptr)
        return 0;
    const UINT nId = static_cast<UINT>(lParam);
    // Only the on and phase buttons react: hovering over one highlights its column and gives the
    // button the focus.
    int c = IndexIn(nId, IDC_LD_ON, LD_OUTPUT_COLUMNS);
    if (c < 0)
        c = IndexIn(nId, IDC_LD_PHASE, LD_OUTPUT_COLUMNS);
    if (c >= 0) {
        HighlightOutput(c);
        ControlOf(nId)->setFocus(Qt::MouseFocusReason);
    }
    return 0;
}
