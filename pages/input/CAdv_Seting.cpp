// Set-up, texts and skins, keys and painting of the advanced setting dialog.
#include "pages/input/CAdv_Seting.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/image/CSourceSelect.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImages.h"
#include "model/image/SpeakerMap.h"
#include "model/image/SpeakerTypes.h"
#include "model/image/SystemSettings.h"
#include "pages/input/IInputHost.h"
#include "pages/input/InputPageState.h"
#include "pages/input/NoiseThresholdField.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsAdvSetting.h"
#include "res/ResourceIdsInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <algorithm>

namespace {

// Text limits of the fields.
constexpr int kLimitOption8 = 8; // option 3 and the level option
constexpr int kLimitOption6 = 6; // options 1 and 4
// Five characters fit the port's highest value, 65535.
constexpr int kLimitPort = 5;
// Seven characters for the limiter threshold, attack and release fields; the limiter level row has
// 0 instead, which SetUpFields reads as no limit.
constexpr int kLimitLimiter = 7;

// Row height of the channel list, in pixels.
constexpr int kRowHeight = 18;
constexpr int kDescriptionFontHeight = 15;
// Background, text and text-background colours of the channel list; RefreshFromSettings also uses
// kListBack to reset column 3's background.
constexpr COLORREF kListBack = RGB(128, 128, 128);
constexpr COLORREF kListText = RGB(255, 255, 255);
constexpr COLORREF kListTextBack = RGB(247, 247, 255);

// One numeric field: its edit and spin IDs, the edit's display kind, unit, scale and offset, the
// spin's range, and the text length limit (0 for none).
struct FieldDef
{
    UINT nEdit;
    UINT nSpin;
    NumEditKind nKind;
    const char* pszUnit;
    double dScale;
    double dOffset;
    int nMin;
    int nMax;
    int nLimit;
};

// The numeric fields but the noise field (NoiseThresholdField sets that one up) and the
// port (no spin).
constexpr FieldDef kFields[] = {
    {IDC_ADV_OPTION1, IDC_ADV_OPTION1_SPIN, NK_DECIMAL2, "s", 0.01, 100.0, 0, 100, kLimitOption6},
    {IDC_ADV_OPTION3, IDC_ADV_OPTION3_SPIN, NK_DB_CLAMPED, "", 1.0, 120.0, 0, 120, kLimitOption8},
    {IDC_ADV_LEVEL, IDC_ADV_LEVEL_SPIN, NK_DB_CLAMPED, "dB", 1.0, 120.0, 0, 120, kLimitOption8},
    {IDC_ADV_OPTION4, IDC_ADV_OPTION4_SPIN, NK_SCALED_INT, "s", 1.0, 1.0, 2, 30, kLimitOption6},
    {IDC_ADV_LIMIT_THRESHOLD, IDC_ADV_LIMIT_THRESHOLD_SPIN, NK_DB_OFF_MAX, "", 0.1, 30.0, 0, 420,
     kLimitLimiter},
    {IDC_ADV_LIMIT_LEVEL, IDC_ADV_LIMIT_LEVEL_SPIN, NK_VPP, "", 0.1, 30.0, 0, 420, 0},
    {IDC_ADV_LIMIT_ATTACK, IDC_ADV_LIMIT_ATTACK_SPIN, NK_TIME_MS, "", 1.0, 0.0, 0, 206,
     kLimitLimiter},
    {IDC_ADV_LIMIT_RELEASE, IDC_ADV_LIMIT_RELEASE_SPIN, NK_INT_UNIT, "ms", 1.0, 0.0, 50, 5000,
     kLimitLimiter},
};

// Faces of a skinned button per language: normal, pressed, hover (unchecked), the same
// checked, and the disabled look (0 = none).
struct ButtonFaces
{
    // The six IDs in the order SetBitmaps takes them; ApplyLanguage passes them through unchanged.
    UINT nFaces[6];
    // When nonzero, it is given as both arguments of SetDisabledBitmaps; 0 skips that call.
    UINT nDisabled;
};
struct ButtonSkin
{
    // The button's control ID, then the Chinese and English faces, chosen by g_bChineseUi.
    UINT nId;
    ButtonFaces cn;
    ButtonFaces en;
};

// Only the apply and load-default buttons have disabled faces.
constexpr ButtonSkin kButtonSkins[] = {
    {IDC_ADV_AUX_DISPLAY, {{706, 706, 707, 707, 707, 706}, 0}, {{704, 704, 705, 705, 705, 704}, 0}},
    {IDC_ADV_APPLY,
     {{7204, 7205, 7206, 7204, 7205, 7206}, 7207},
     {{7200, 7201, 7202, 7200, 7201, 7202}, 7203}},
    {IDC_ADV_LOAD_DEFAULT,
     {{7214, 7215, 7216, 7216, 7216, 7216}, 7217},
     {{7210, 7211, 7212, 7212, 7212, 7212}, 7213}},
    {IDC_ADV_QUIT, {{793, 795, 794, 793, 795, 794}, 0}, {{790, 792, 791, 790, 792, 791}, 0}},
};

// The focus ring of the numeric fields, in the order the arrows walk it.
constexpr std::array<UINT, 10> kEditRing = {
    IDC_ADV_OPTION3,         IDC_ADV_LEVEL,      IDC_ADV_OPTION4,      IDC_ADV_OPTION1,
    IDC_ADV_NOISE,           IDC_ADV_PORT,       IDC_ADV_LIMIT_ATTACK, IDC_ADV_LIMIT_RELEASE,
    IDC_ADV_LIMIT_THRESHOLD, IDC_ADV_LIMIT_LEVEL};

} // namespace

// The Bind calls come before Build, which creates the template's controls in this dialog for the
// bound members.
CAdv_Seting::CAdv_Seting(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("AdvancedSetting"));
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_ADV_DESCRIPTION, &m_stcDescription);
    builder.Bind(IDC_ADV_AUX_DISPLAY, &m_btnAuxDisplay);
    builder.Bind(IDC_ADV_SOURCE_LIST, &m_cbSource);
    builder.Bind(IDC_ADV_OPTION4_SPIN, &m_spinOption4);
    builder.Bind(IDC_ADV_OPTION4, &m_editOption4);
    builder.Bind(IDC_ADV_LEVEL_SPIN, &m_spinAdvLevel);
    builder.Bind(IDC_ADV_LEVEL, &m_editAdvLevel);
    builder.Bind(IDC_ADV_LOAD_DEFAULT, &m_btnLoadDefault);
    builder.Bind(IDC_ADV_NOISE, &m_editNoise);
    builder.Bind(IDC_ADV_NOISE_SPIN, &m_spinNoise);
    builder.Bind(IDC_ADV_LIMIT_CURVE, &m_stcLimiter);
    builder.Bind(IDC_ADV_LIMIT_THRESHOLD_SPIN, &m_spinLimitThreshold);
    builder.Bind(IDC_ADV_LIMIT_RELEASE_SPIN, &m_spinLimitRelease);
    builder.Bind(IDC_ADV_LIMIT_ATTACK_SPIN, &m_spinLimitAttack);
    builder.Bind(IDC_ADV_LIMIT_THRESHOLD, &m_editLimitThreshold);
    builder.Bind(IDC_ADV_LIMIT_RELEASE, &m_editLimitRelease);
    builder.Bind(IDC_ADV_LIMIT_ATTACK, &m_editLimitAttack);
    builder.Bind(IDC_ADV_LIMIT_LEVEL_SPIN, &m_spinLimitLevel);
    builder.Bind(IDC_ADV_LIMIT_LEVEL, &m_editLimitLevel);
    builder.Bind(IDC_ADV_CHANNELS, &m_listChannels);
    builder.Bind(IDC_ADV_APPLY, &m_btnApply);
    builder.Bind(IDC_ADV_PORT, &m_editPort);
    builder.Bind(IDC_ADV_IP, &m_ipAddress);
    builder.Bind(IDC_ADV_QUIT, &m_btnQuit);
    builder.Bind(IDC_ADV_OPTION3_SPIN, &m_spinOption3);
    builder.Bind(IDC_ADV_OPTION1_SPIN, &m_spinOption1);
    builder.Bind(IDC_ADV_OPTION3, &m_editOption3);
    builder.Bind(IDC_ADV_OPTION1, &m_editOption1);
    builder.Bind(IDC_ADV_SOURCE_BUTTON, &m_btnSource);
    builder.Build(this);
    // Both background pixmaps are loaded once; paintEvent chooses between them on each paint, so a
    // language change needs only a repaint.
    m_bmpBackEn = CSkinCatalogue::Pixmap(IDB_ADV_BACK_EN);
    m_bmpBackCn = CSkinCatalogue::Pixmap(IDB_ADV_BACK_CN);
    m_editNoise.setAccessibleName(QStringLiteral("Noise threshold"));
    m_editPort.setAccessibleName(QStringLiteral("Port"));
    m_editLimitThreshold.setAccessibleName(QStringLiteral("Limiter threshold"));
    m_editLimitLevel.setAccessibleName(QStringLiteral("Limiter level"));
    m_editLimitAttack.setAccessibleName(QStringLiteral("Limiter attack"));
    m_editLimitRelease.setAccessibleName(QStringLiteral("Limiter release"));
    m_btnApply.setAccessibleName(QStringLiteral("Apply"));
    m_btnLoadDefault.setAccessibleName(QStringLiteral("Load default"));
    m_btnAuxDisplay.setAccessibleName(QStringLiteral("EQ curve display"));
    m_listChannels.setAccessibleName(QStringLiteral("Channels"));
    // Every key of the dialog's controls passes the dialog first (its navigation keys).
    for (QWidget* pChild : findChildren<QWidget*>())
        pChild->installEventFilter(this);
    // Every edit of the port's text runs OnPortChange before the field loses focus. The
    // findChildren loop above reaches only the controls that exist at that point, which are the
    // ones Build made.
    connect(&m_editPort, &QLineEdit::textEdited, this, [this] { OnPortChange(); });
}

// Clears the global only while it still points to this dialog, so another dialog's registration is
// kept.
CAdv_Seting::~CAdv_Seting()
{
    if (g_pAdvSetingDlg == this)
        g_pAdvSetingDlg = nullptr;
}

QWidget* CAdv_Seting::ControlOf(UINT nId) const
{
    // Every lookup of a control by its ID in this dialog goes through CDialogBuilder::GetDlgItem.
    return CDialogBuilder::GetDlgItem(this, nId);
}

// Sets up once, then registers as g_pAdvSetingDlg and shows; a later Create only registers and
// shows again.
void CAdv_Seting::Create()
{
    if (!m_bSetUp)
        OnInitDialog();
    g_pAdvSetingDlg = this;
    show();
}

BOOL CAdv_Seting::OnInitDialog()
{
    // The global is set even on repeat calls; m_bSetUp limits the rest to a single run, so
    // columns, rows and field set-up are never added twice.
    g_pAdvSetingDlg = this;
    if (m_bSetUp)
        return TRUE;
    m_bSetUp = true;
    // The client area is the background's; the template is larger, and what it places
    // beyond the background (the spins, the source list, the quit button) is cut off.
    setFixedSize(m_bmpBackCn.deviceIndependentSize().toSize());
    // Buddies and ranges are set before ShowSettings puts the stored values into the spins.
    SetUpFields();
    SetUpChannelList();
    SetUpLimiterCurve();
    // Enabled only while g_bDeviceSynced is nonzero; EnableDeviceButton changes this later.
    m_btnLoadDefault.setEnabled(g_bDeviceSynced != 0);
    // ApplyTexts inserts the four columns, so it must run before the rows are inserted and column
    // 1 is filled below.
    ApplyTexts();
    m_stcDescription.m_bMultiLine = 1;
    m_stcDescription.SetFontSize(kDescriptionFontHeight);
    m_stcDescription.SetText(m_strDescription);
    // One row per kRows, named CH1, CH2 and so on; ColumnWidth measured the same names.
    for (int i = 0; i < kRows; ++i)
        m_listChannels.InsertItem(i, QStringLiteral("CH%1").arg(i + 1));
    m_menuSource.LoadMenu(IDR_SOURCE_MENU);
    // Copied into the member that NextRingEntry and OnControlHover walk.
    m_nEditRing = kEditRing;
    // -1 starts with no channel selected.
    SelectChannel(-1);
    ApplyLanguage();
    ShowChannelMapNames();
    ShowSettings();
    // A control placed wholly beyond the background can be neither seen nor clicked:
    // hidden, so that the tab key never moves the focus onto it either.
    for (QWidget* pChild : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Only direct children are tested; a control that overlaps the background even partly
        // stays shown.
        if (!rect().intersects(pChild->geometry()))
            pChild->hide();
    }
    return TRUE;
}

void CAdv_Seting::SetUpFields()
{
    // For each kFields row, the spin gets its edit as buddy, the edit gets its scale, offset, kind
    // and unit, then the spin gets its range and, where nonzero, the edit gets its text limit.
    for (const FieldDef& field : kFields) {
        auto* pEdit = static_cast<CNumEdit*>(ControlOf(field.nEdit));
        auto* pSpin = static_cast<CNumSpin*>(ControlOf(field.nSpin));
        pSpin->SetBuddy(pEdit);
        pEdit->SetScale(field.dScale);
        pEdit->SetOffset(field.dOffset);
        pEdit->SetKind(field.nKind, QString::fromLatin1(field.pszUnit));
        pSpin->SetRange32(field.nMin, field.nMax);
        if (field.nLimit > 0) // the level field has no limit: "2.200Vpp" is eight long
            pEdit->setMaxLength(field.nLimit);
    }
    NoiseThresholdField::SetUp(m_editNoise, m_spinNoise);
    // The port has no spin, so its edit alone holds the range 1 to 65535.
    m_editPort.SetKind(NK_SCALED_INT);
    m_editPort.SetScale(1.0);
    m_editPort.SetRange(1, 65535);
    m_editPort.setMaxLength(kLimitPort);
    for (CNumEdit* pEdit :
         {&m_editLimitThreshold, &m_editLimitLevel, &m_editLimitAttack, &m_editLimitRelease})
        pEdit->setFont(g_fontText14);
    // The attack and release bytes are the output's phase: shown, never edited.
    for (QWidget* pControl : std::initializer_list<QWidget*>{
             &m_editLimitAttack, &m_spinLimitAttack, &m_editLimitRelease, &m_spinLimitRelease}) {
        // Disabled controls fail IsRingEntryUsable, so the arrow walk skips attack and release
        // even though both are in the ring.
        pControl->setEnabled(false);
        pControl->setFocusPolicy(Qt::NoFocus);
    }
    m_editLimitAttack.setReadOnly(true);
    m_editLimitRelease.setReadOnly(true);
}

void CAdv_Seting::SetUpChannelList()
{
    // Adds grid lines and whole-row selection to the styles already set.
    m_listChannels.SetExtendedStyle(m_listChannels.GetExtendedStyle() | LVS_EX_GRIDLINES |
                                    LVS_EX_FULLROWSELECT);
    m_listChannels.SetRowHeight(kRowHeight);
    m_listChannels.SetBkColor(kListBack);
    m_listChannels.SetTextColor(kListText);
    m_listChannels.SetTextBkColor(kListTextBack);
}

void CAdv_Seting::SetUpLimiterCurve()
{
    // CalcLayout runs first; then the curve is linked to the threshold spin and edit, to the level
    // pair, and to m_pData.
    m_stcLimiter.CalcLayout();
    m_stcLimiter.SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
    m_stcLimiter.SetThresholdControls(&m_spinLimitThreshold, &m_editLimitThreshold);
    m_stcLimiter.SetThresholdControls2(&m_spinLimitLevel, &m_editLimitLevel);
    m_stcLimiter.SetData(m_pData);
}

// The list's texts and the description in the interface language.
void CAdv_Seting::ApplyTexts()
{
    // m_strLink and m_strEdit are set before the loop because ColumnWidth measures them for
    // columns 3 and 2.
    m_strLink = CStringTable::Text(IDS_ADV_LINK);
    m_strEdit = CStringTable::Text(IDS_ADV_EDIT);
    // Four columns: channel, map, edit, and a last one whose 0 gives an empty heading.
    const UINT kHeadings[] = {IDS_ADV_COL_CHANNEL, IDS_ADV_COL_MAP, IDS_ADV_EDIT, 0};
    for (int i = 0; i < 4; ++i) {
        const QString strHeading = kHeadings[i] != 0 ? CStringTable::Text(kHeadings[i]) : QString();
        m_listChannels.InsertColumn(i, strHeading, LVCFMT_CENTER, ColumnWidth(i, strHeading));
    }
    m_strDescription = CStringTable::Text(IDS_ADV_DESCRIPTION);
}

// A column's width: 45, 90, 30 and 30 pixels, wider where its caption or a text it can
// show (any channel name, any speaker type, the edit and link marks) would not fit.
int CAdv_Seting::ColumnWidth(int nColumn, const QString& strHeading) const
{
    static constexpr int kWidths[] = {45, 90, 30, 30};
    QStringList texts = {strHeading};
    // Column 0 is measured against every row name, from "CH1" to the last one.
    if (nColumn == 0) {
        for (int i = 0; i < kRows; ++i)
            texts.append(QStringLiteral("CH%1").arg(i + 1));
    } else if (nColumn == 1) {
        // The speaker-type strings form a run starting at nFirst, one per type, in the interface
        // language.
        const UINT nFirst = g_bChineseUi ? IDS_SPEAKER_TYPE_CN : IDS_SPEAKER_TYPE_EN;
        for (UINT t = 0; t < static_cast<UINT>(SPEAKER_TYPE_COUNT); ++t)
            texts.append(CStringTable::Text(nFirst + t));
    } else {
        // Column 2 shows the edit mark and column 3 the link mark.
        texts.append(nColumn == 2 ? m_strEdit : m_strLink);
    }
    // The fixed width is the minimum: if FittingWidth returned 104 for some speaker name, column 1
    // would be 104 pixels instead of 90.
    int nWidth = kWidths[nColumn];
    for (const QString& strText : texts)
        nWidth = std::max(nWidth, m_listChannels.FittingWidth(strText));
    return nWidth;
}

void CAdv_Seting::ApplyLanguage()
{
    const bool bChinese = g_bChineseUi != 0;
    for (const ButtonSkin& skin : kButtonSkins) {
        auto* pButton = static_cast<CBitButton*>(ControlOf(skin.nId));
        // Each button takes its faces for the current language.
        const ButtonFaces& faces = bChinese ? skin.cn : skin.en;
        pButton->SetBitmaps(faces.nFaces[0], faces.nFaces[1], faces.nFaces[2], faces.nFaces[3],
                            faces.nFaces[4], faces.nFaces[5]);
        // Only the apply and load-default buttons have a disabled face.
        if (faces.nDisabled != 0)
            pButton->SetDisabledBitmaps(faces.nDisabled, faces.nDisabled);
    }
    setWindowTitle(CStringTable::Text(IDS_ADV_CAPTION));
    // The source button's faces also depend on the language, so they are set again here.
    UpdateSourceButton();
}

void CAdv_Seting::UpdateSourceButton()
{
    // The current source is clamped into 0..SOURCE_COUNT-1, so a value of -1 shows source 0 and
    // the bitmap ID stays within that language's run.
    const UINT i = static_cast<UINT>(std::clamp(g_SourceSelect.m_nCurSource, 0, SOURCE_COUNT - 1));
    const bool bChinese = g_bChineseUi != 0;
    const UINT nNormal = (bChinese ? IDB_ADV_SOURCE_CN : IDB_ADV_SOURCE_EN) + i;
    const UINT nLit = (bChinese ? IDB_ADV_SOURCE_HOVER_CN : IDB_ADV_SOURCE_HOVER_EN) + i;
    // The normal face fills the normal and checked-normal slots; the lit face fills the pressed
    // and hover slots in both states.
    m_btnSource.SetBitmaps(nNormal, nLit, nLit, nNormal, nLit, nLit);
}

void CAdv_Seting::ShowSettings()
{
    UpdateSourceButton();
    // The batch object lives until the end of the method, covering every SetPos call below.
    const CSetPosErrorBatch batch;
    m_spinOption3.SetPos(g_byAdvSetting3);
    m_spinAdvLevel.SetPos(g_byAdvLevel);
    m_spinOption4.SetPos(g_byAdvSetting4);
    m_spinOption1.SetPos(g_byAdvSetting1);
    ShowNetworkAddress();
    NoiseThresholdField::Show(m_spinNoise);
    // The noise spin's position after Show is kept in m_nNoise.
    m_nNoise = m_spinNoise.GetPos();
    // Checked when the host's LineSet is nonzero.
    m_btnAuxDisplay.SetCheck(m_pView->LineSet() != 0 ? TRUE : FALSE);
}

void CAdv_Seting::RefreshFromSettings()
{
    const CSetPosErrorBatch batch;
    UpdateSourceButton();
    UpdateOption3Enable();
    m_spinOption1.SetPos(g_byAdvSetting1);
    m_spinOption3.SetPos(g_byAdvSetting3);
    ShowNetworkAddress();
    NoiseThresholdField::Show(m_spinNoise);
    m_nNoise = m_spinNoise.GetPos();
    // Clears the selected and focused state of m_nCurChannel before SelectChannel(-1) drops the
    // selection.
    m_listChannels.SetItemState(m_nCurChannel, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int i = 0; i < kRows; ++i) {
        m_listChannels.SetItemText(i, 2, QString());
        m_listChannels.SetItemText(i, 3, QString());
        m_listChannels.SetItemBkColor(3, i, kListBack);
    }
    SelectChannel(-1);
    ShowChannelMapNames();
}

void CAdv_Seting::UpdateOption3Enable()
{
    // Option 3 can be edited only while g_byInputEqDisabled is nonzero.
    const bool bEnable = g_byInputEqDisabled != 0;
    m_editOption3.setEnabled(bEnable);
    m_spinOption3.setEnabled(bEnable);
}

void CAdv_Seting::EnableDeviceButton(BOOL bEnable)
{
    m_btnLoadDefault.setEnabled(bEnable != FALSE);
}

void CAdv_Seting::ShowChannelMapNames()
{
    const UINT nFirst = g_bChineseUi ? IDS_SPEAKER_TYPE_CN : IDS_SPEAKER_TYPE_EN;
    for (int i = 0; i < kRows; ++i) {
        // Each row's type is read from g_bySpeakerMap starting at SPEAKER_MAP_OUTPUTS, and it is
        // added to the first string ID of the run.
        const UINT nType = g_bySpeakerMap[SPEAKER_MAP_OUTPUTS + i];
        m_listChannels.SetItemText(i, 1, CStringTable::Text(nFirst + nType));
    }
}

// ---- keys

UINT CAdv_Seting::NextRingEntry(UINT nId, UINT nKey) const
{
    // Finds nId's position (an ID not in the ring counts as position 0), then steps one entry at a
    // time in the key's direction.
    const int nCount = static_cast<int>(m_nEditRing.size());
    int nAt = 0;
    for (int i = 0; i < nCount; ++i) {
        if (m_nEditRing[static_cast<std::size_t>(i)] == nId)
            nAt = i;
    }
    // VK_LEFT walks backward; any other key walks forward.
    const int nStep = nKey == VK_LEFT ? -1 : 1;
    // The walk tries every other entry and finally nId itself at n = nCount; when none is usable,
    // the original ID is returned.
    for (int n = 1; n <= nCount; ++n) {
        const UINT nNext =
            m_nEditRing[static_cast<std::size_t>((nAt + n * nStep + 2 * nCount) % nCount)];
        if (IsRingEntryUsable(nNext))
            return nNext;
    }
    return nId;
}

bool CAdv_Seting::IsRingEntryUsable(UINT nId) const
{
    const QWidget* pControl = ControlOf(nId);
    // An entry is usable when its control is found, enabled and not explicitly hidden. This
    // excludes the controls OnInitDialog hid beyond the background and the disabled attack and
    // release fields.
    return pControl != nullptr && pControl->isEnabled() &&
           !pControl->testAttribute(Qt::WA_WState_Hidden);
}

void CAdv_Seting::FocusRingEntry(UINT nId)
{
    // Does nothing when the entry is missing or unusable.
    if (QWidget* pControl = ControlOf(nId); pControl != nullptr && IsRingEntryUsable(nId))
        pControl->setFocus(Qt::TabFocusReason);
}

LRESULT CAdv_Seting::OnEditArrowNav(WPARAM wParam, LPARAM lParam)
{
    // wParam carries the ID of the field being left and lParam the arrow key.
    FocusRingEntry(NextRingEntry(static_cast<UINT>(wParam), static_cast<UINT>(lParam)));
    return 0;
}

LRESULT CAdv_Seting::OnControlHover(WPARAM, LPARAM lParam)
{
    const UINT nId = static_cast<UINT>(lParam);
    // A hovered ring field takes the focus. Any other control sends the focus to the first usable
    // field, found by stepping right from the ring's last entry to position 0; when option 3 is
    // disabled, that is the level field.
    const bool bInRing =
        std::find(m_nEditRing.begin(), m_nEditRing.end(), nId) != m_nEditRing.end();
    FocusRingEntry(bInRing ? nId : NextRingEntry(m_nEditRing.back(), VK_RIGHT));
    return 0;
}

bool CAdv_Seting::OnNavigationKey(QWidget* pFocus)
{
    // From any part of the IP address, navigation continues as if leaving the noise field to the
    // right, which reaches the port next when the port is usable.
    if (m_ipAddress.Owns(pFocus)) {
        PostMessage(WM_EDIT_ARROW_NAV, IDC_ADV_NOISE, VK_RIGHT);
        return true;
    }
    if (qobject_cast<QLineEdit*>(pFocus) != nullptr) {
        const UINT nId = CDialogBuilder::GetDlgCtrlId(pFocus);
        // The noise field hands the focus to the IP address, which is outside the ring, so the
        // order runs noise, IP address, port.
        if (nId == IDC_ADV_NOISE)
            m_ipAddress.setFocus(Qt::TabFocusReason);
        else
            PostMessage(WM_EDIT_ARROW_NAV, nId, VK_RIGHT);
        return true;
    }
    // Any other control: the first field the user can reach.
    FocusRingEntry(NextRingEntry(m_nEditRing.back(), VK_RIGHT));
    // Every path returns true, so the key never reaches the control that had it.
    return true;
}

bool CAdv_Seting::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Only key presses are handled here; every other event goes to the base class.
    if (pEvent->type() == QEvent::KeyPress) {
        const int nKey = static_cast<QKeyEvent*>(pEvent)->key();
        if (nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Tab) {
            // A field commits when the focus leaves it for the next one.
            return OnNavigationKey(qobject_cast<QWidget*>(pWatched));
        }
        if (nKey == Qt::Key_Escape) {
            // Escape moves the focus to the dialog itself and is consumed, so the watched control
            // never receives it and the dialog's default Escape handling is not reached.
            setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return CKeepOpenDialog::eventFilter(pWatched, pEvent);
}

// ---- window

// The run has ended and the dialog is hidden: the view no longer reaches it.
void CAdv_Seting::hideEvent(QHideEvent* pEvent)
{
    if (g_pAdvSetingDlg == this)
        g_pAdvSetingDlg = nullptr;
    CKeepOpenDialog::hideEvent(pEvent);
}

void CAdv_Seting::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The size was fixed from the Chinese background; the English one is drawn at the same origin.
    painter.drawPixmap(0, 0, g_bChineseUi ? m_bmpBackCn : m_bmpBackEn);
}

// ---- messages

bool CAdv_Seting::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    // Both slider messages map to the same handler; messages not in the table are left to
    // DispatchMessageMap's result.
    static constexpr MessageMapEntry<CAdv_Seting> kMap[] = {
        {WM_COMMAND, &CAdv_Seting::OnCommand},
        {WM_NOTIFY, &CAdv_Seting::OnNotify},
        {WM_EDIT_ARROW_NAV, &CAdv_Seting::OnEditArrowNav},
        {WM_CONTROL_HOVER, &CAdv_Seting::OnControlHover},
        {WM_SLIDER_MOVED, &CAdv_Seting::OnSliderMessage},
        {WM_SLIDER_MOVING, &CAdv_Seting::OnSliderMessage},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CAdv_Seting::OnSliderMessage(WPARAM, LPARAM)
{
    // Answers 1 to both slider messages and does nothing else.
    return 1;
}

LRESULT CAdv_Seting::OnCommand(WPARAM wParam, LPARAM)
{
    // The command ID is the low word of wParam.
    const UINT nId = LOWORD(wParam);
    // Menu IDs from ID_SOURCE_FIRST pick a source by their offset: ID_SOURCE_FIRST + 2 selects
    // source 2.
    if (nId >= ID_SOURCE_FIRST && nId < ID_SOURCE_FIRST + SOURCE_COUNT) {
        SelectSource(static_cast<int>(nId - ID_SOURCE_FIRST));
        return 0;
    }
    struct Route
    {
        UINT nId;
        void (CAdv_Seting::*pfn)();
    };
    // Each edit and its spin share one handler; the port's entry calls OnPortKillFocus.
    static constexpr Route kRoutes[] = {
        {IDC_ADV_OPTION1, &CAdv_Seting::OnOption1},
        {IDC_ADV_OPTION1_SPIN, &CAdv_Seting::OnOption1},
        {IDC_ADV_OPTION3, &CAdv_Seting::OnOption3},
        {IDC_ADV_OPTION3_SPIN, &CAdv_Seting::OnOption3},
        {IDC_ADV_LEVEL, &CAdv_Seting::OnAdvLevel},
        {IDC_ADV_LEVEL_SPIN, &CAdv_Seting::OnAdvLevel},
        {IDC_ADV_OPTION4, &CAdv_Seting::OnOption4},
        {IDC_ADV_OPTION4_SPIN, &CAdv_Seting::OnOption4},
        {IDC_ADV_NOISE, &CAdv_Seting::OnNoiseThreshold},
        {IDC_ADV_NOISE_SPIN, &CAdv_Seting::OnNoiseThreshold},
        {IDC_ADV_LIMIT_THRESHOLD, &CAdv_Seting::OnLimitThreshold},
        {IDC_ADV_LIMIT_THRESHOLD_SPIN, &CAdv_Seting::OnLimitThreshold},
        {IDC_ADV_LIMIT_LEVEL, &CAdv_Seting::OnLimitLevel},
        {IDC_ADV_LIMIT_LEVEL_SPIN, &CAdv_Seting::OnLimitLevel},
        {IDC_ADV_LIMIT_ATTACK, &CAdv_Seting::OnLimitAttack},
        {IDC_ADV_LIMIT_ATTACK_SPIN, &CAdv_Seting::OnLimitAttack},
        {IDC_ADV_LIMIT_RELEASE, &CAdv_Seting::OnLimitRelease},
        {IDC_ADV_LIMIT_RELEASE_SPIN, &CAdv_Seting::OnLimitRelease},
        {IDC_ADV_SOURCE_BUTTON, &CAdv_Seting::OnSourceButton},
        {IDC_ADV_APPLY, &CAdv_Seting::OnApply},
        {IDC_ADV_LOAD_DEFAULT, &CAdv_Seting::OnLoadDefault},
        {IDC_ADV_AUX_DISPLAY, &CAdv_Seting::OnAuxDisplay},
        {IDC_ADV_PORT, &CAdv_Seting::OnPortKillFocus},
    };
    // The first matching route runs; an ID not in the table does nothing, and the result is 0
    // either way.
    for (const Route& route : kRoutes) {
        if (route.nId == nId) {
            (this->*route.pfn)();
            break;
        }
    }
    return 0;
}

LRESULT CAdv_Seting::OnNotify(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the notification header; a null one is ignored.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (pHeader == nullptr)
        return 0;
    // A click on the channel list passes the clicked row; reading iItem relies on NMITEMACTIVATE
    // beginning with its NMHDR. A changed IP field runs OnIpFieldChanged, and every other
    // notification is ignored.
    if (wParam == IDC_ADV_CHANNELS && pHeader->code == static_cast<UINT>(NM_CLICK))
        OnChannelListClick(reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem);
    else if (wParam == IDC_ADV_IP && pHeader->code == IPN_FIELDCHANGED)
        OnIpFieldChanged();
    return 0;
}
