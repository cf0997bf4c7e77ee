/*
 * Builds the setup window from its template and drives it through a message map: WM_COMMAND from
 * its buttons goes to the connect, minimise, close, preset, page and language handlers, while
 * device-image and link-lost messages light or clear the preset buttons. The host behind
 * ISetupHost does the connecting, reading and language switch; the dialog only shows the host's
 * state on its buttons. kSetupFaces gives each button six bitmap ids per language, and ApplySkins
 * loads the set for the current language. g_pAddSetDlg is set in OnInitDialog and cleared when
 * DoModal ends or when the dialog is destroyed.
 */
#include "app/CAddSet_Dlg.h"

#include "app/AppGlobals.h"
#include "app/CAdd_PW_Dlg.h"
#include "app/CDisplayDlg.h"
#include "app/ISetupHost.h"
#include "comm/CommGlobals.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ProgramTexts.h"
#include "platform/ProgramMessages.h"
#include "res/AfxMessageBox.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/ResourceIdsSetup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace {

// The faces of a setup button: normal, pressed, hover, then highlighted (normal, pressed,
// hover) in Chinese and in English. Buttons without words have the same set twice.
struct SetupFaces
{
    UINT nId;
    UINT cn[6];
    UINT en[6];
};

// The same faces serve both languages; the highlighted bitmap fills all three highlighted slots,
// and 0 means the button has no highlight.
constexpr SetupFaces Neutral(UINT nId, UINT n, UINT p, UINT h, UINT lit)
{
    return {nId, {n, p, h, lit, lit, lit}, {n, p, h, lit, lit, lit}};
}

// Normal and pressed bitmaps come in pairs per button, and the highlighted ones form a separate
// run: for i = 3, normal is IDB_SETUP_PRESET_FIRST + 6, pressed is + 7, and highlighted is
// IDB_SETUP_PRESET_LIT + 3.
constexpr UINT Preset(int i, int nFace) // nFace 0 normal, 1 pressed, 2 highlighted
{
    return nFace == 2
               ? IDB_SETUP_PRESET_LIT + static_cast<UINT>(i)
               : IDB_SETUP_PRESET_FIRST + 2 * static_cast<UINT>(i) + static_cast<UINT>(nFace);
}

// Worded buttons use four consecutive ids from nCn: Chinese normal and pressed, then English
// normal and pressed. Hover reuses the normal face, and these buttons have no highlighted face.
constexpr SetupFaces Worded(UINT nId, UINT nCn)
{
    return {nId, {nCn, nCn + 1, nCn, 0, 0, 0}, {nCn + 2, nCn + 3, nCn + 2, 0, 0, 0}};
}

constexpr SetupFaces PresetFaces(int i)
{
    return Neutral(IDC_SETUP_PRESET_FIRST + static_cast<UINT>(i), Preset(i, 0), Preset(i, 1),
                   Preset(i, 0), Preset(i, 2));
}

// Connect is the only entry with its own highlighted faces in each language.
constexpr SetupFaces kSetupFaces[] = {
    {IDC_SETUP_CONNECT, {878, 879, 936, 928, 928, 928}, {880, 881, 937, 929, 929, 929}},
    Neutral(IDC_SETUP_MINIMISE, 934, 935, 933, 0),
    Neutral(IDC_SETUP_CLOSE, 930, 931, 932, 0),
    PresetFaces(0),
    PresetFaces(1),
    PresetFaces(2),
    PresetFaces(3),
    PresetFaces(4),
    PresetFaces(5),
    PresetFaces(6),
    PresetFaces(7),
    PresetFaces(8),
    PresetFaces(9),
    Worded(IDC_SETUP_ADMIN, IDB_SETUP_ADMIN_CN),
    Worded(IDC_SETUP_PAGE1, IDB_SETUP_PAGE1_CN),
    Worded(IDC_SETUP_PAGE0, IDB_SETUP_PAGE0_CN),
    Worded(IDC_SETUP_LANGUAGE, IDB_SETUP_LANGUAGE_CN),
};

} // namespace

CAddSet_Dlg::CAddSet_Dlg(ISetupHost& host, QWidget* pParent) : CModalDialog(pParent), m_host(host)
{
    setObjectName(QStringLiteral("SetupDialog"));
    CDialogBuilder builder(IDD_ADD_SET_DLG);
    builder.Bind(IDC_SETUP_CONNECT, &m_btnConnect);
    builder.Bind(IDC_SETUP_MINIMISE, &m_btnMinimise);
    builder.Bind(IDC_SETUP_CLOSE, &m_btnClose);
    // Preset buttons bind to consecutive control ids from IDC_SETUP_PRESET_FIRST, the same offset
    // OnCommand subtracts later.
    for (int i = 0; i < kPresetButtons; ++i)
        builder.Bind(IDC_SETUP_PRESET_FIRST + static_cast<UINT>(i),
                     &m_btnPreset[static_cast<size_t>(i)]);
    builder.Bind(IDC_SETUP_ADMIN, &m_btnAdministrator);
    builder.Bind(IDC_SETUP_PAGE1, &m_btnPage1);
    builder.Bind(IDC_SETUP_PAGE0, &m_btnPage0);
    builder.Bind(IDC_SETUP_LANGUAGE, &m_btnLanguage);
    builder.Build(this);
    // A top-level window of its own without a frame, with a taskbar entry.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinMaxButtonsHint);
    // The window is sized once from the Chinese page-1 background; paintEvent draws every
    // background from the same top-left corner.
    setFixedSize(CSkinCatalogue::Size(IDB_SETUP_BACK_CN));
}

CAddSet_Dlg::~CAddSet_Dlg()
{
    // The global is cleared only if it still points here. This keeps the view from forwarding
    // messages to a destroyed dialog without touching a pointer that belongs to another one.
    if (g_pAddSetDlg == this)
        g_pAddSetDlg = nullptr;
}

BOOL CAddSet_Dlg::OnInitDialog()
{
    m_nPage = 0;
    ApplySkins();
    setWindowTitle(QString::fromUtf8(g_strDialogTitle.data(),
                                     static_cast<qsizetype>(g_strDialogTitle.size())));
    ShowPage(0);
    // The global is published last, once the skins and the first page are in place, so forwarded
    // messages reach a fully set-up window.
    g_pAddSetDlg = this;
    return TRUE;
}

int CAddSet_Dlg::DoModal()
{
    const int nResult = CModalDialog::DoModal();
    // Clearing after the run stops the view forwarding device-image and link-lost messages to a
    // dialog that is no longer shown, even if the object lives on.
    if (g_pAddSetDlg == this)
        g_pAddSetDlg = nullptr;
    return nResult;
}

// Esc (and Enter, which no default button takes) leave the window open.
void CAddSet_Dlg::reject()
{
    setFocus();
}

CBitButton* CAddSet_Dlg::Button(UINT nId)
{
    // Returns null when the id has no control or its control is not a CBitButton.
    return qobject_cast<CBitButton*>(CDialogBuilder::GetDlgItem(this, nId));
}

void CAddSet_Dlg::ApplySkins()
{
    const bool bChinese = g_bChineseUi != 0;
    for (const SetupFaces& faces : kSetupFaces) {
        CBitButton* pButton = Button(faces.nId);
        if (pButton == nullptr)
            continue;
        const UINT* f = bChinese ? faces.cn : faces.en;
        // The arguments follow the SetupFaces order: normal, pressed and hover, then the three
        // highlighted faces.
        pButton->SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
}

void CAddSet_Dlg::ShowPage(int nPage)
{
    // Any value other than 1 falls back to page 0. On page 1 only indices below kPresetsShown
    // become visible, so presets 7..10 stay hidden.
    m_nPage = nPage == 1 ? 1 : 0;
    const bool bPresets = m_nPage == 1;
    for (int i = 0; i < kPresetButtons; ++i)
        m_btnPreset[static_cast<size_t>(i)].setVisible(bPresets && i < kPresetsShown);
    m_btnPage0.setVisible(bPresets);
    m_btnAdministrator.setVisible(!bPresets);
    m_btnPage1.setVisible(!bPresets);
    m_btnLanguage.setVisible(!bPresets);
    // Repaints because the background depends on the page.
    update();
}

void CAddSet_Dlg::LightPreset(int nIndex)
{
    // An index from 0 to 9 checks exactly that button; -1, or any other index, unchecks all of
    // them.
    m_nLitPreset = nIndex;
    for (int i = 0; i < kPresetButtons; ++i)
        m_btnPreset[static_cast<size_t>(i)].SetCheck(i == nIndex ? 1 : 0);
}

bool CAddSet_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CAddSet_Dlg> kMap[] = {
        {WM_COMMAND, &CAddSet_Dlg::OnCommand},
        {WM_DEVICE_IMAGE_RECEIVED, &CAddSet_Dlg::OnDeviceImage},
        {WM_LINK_LOST, &CAddSet_Dlg::OnLinkLost},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CAddSet_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    const UINT nId = LOWORD(wParam);
    // Preset ids map to 1-based preset numbers: IDC_SETUP_PRESET_FIRST + 3 becomes preset 4, which
    // is within kPresetsShown and so reaches OnPreset.
    if (nId >= IDC_SETUP_PRESET_FIRST && nId < IDC_SETUP_PRESET_FIRST + kPresetButtons) {
        // Presets 7..10 are never shown and do nothing.
        const int nPreset = static_cast<int>(nId - IDC_SETUP_PRESET_FIRST) + 1;
        if (nPreset <= kPresetsShown)
            OnPreset(nPreset);
        return 0;
    }
    switch (nId) {
    case IDC_SETUP_CONNECT:
        OnConnect();
        break;
    case IDC_SETUP_MINIMISE:
        OnMinimise();
        break;
    case IDC_SETUP_CLOSE:
        OnClose();
        break;
    case IDC_SETUP_ADMIN:
        OnAdministrator();
        break;
    case IDC_SETUP_PAGE1:
        ShowPage(1);
        break;
    case IDC_SETUP_PAGE0:
        ShowPage(0);
        break;
    case IDC_SETUP_LANGUAGE:
        OnLanguage();
        break;
    default:
        break;
    }
    return 0;
}

// WM_DEVICE_IMAGE_RECEIVED (preset, 0): presets 1..10 light their button.
LRESULT CAddSet_Dlg::OnDeviceImage(WPARAM wParam, LPARAM)
{
    const auto nPreset = static_cast<int>(wParam);
    // Values outside 1..10 are ignored; 7..10 check a button that is hidden.
    if (nPreset >= 1 && nPreset <= kPresetButtons)
        LightPreset(nPreset - 1);
    return 0;
}

LRESULT CAddSet_Dlg::OnLinkLost(WPARAM, LPARAM)
{
    // A lost link unchecks Connect and clears every preset highlight.
    m_btnConnect.SetCheck(0);
    LightPreset(-1);
    return 0;
}

void CAddSet_Dlg::OnConnect()
{
    m_host.ToggleConnection();
    // The button is set from IsConnected after the toggle rather than flipped, so it shows the
    // real state even when the toggle does not take.
    m_btnConnect.SetCheck(m_host.IsConnected() ? 1 : 0);
}

void CAddSet_Dlg::OnMinimise()
{
    showMinimized();
}

// The progress window is hidden, not destroyed: the program's pointers to it stay good for
// the next transfer.
void CAddSet_Dlg::OnClose()
{
    // Close does nothing while a transfer runs.
    if (g_bTransferBusy)
        return;
    if (g_pDisplayDlg != nullptr)
        g_pDisplayDlg->DestroyTransferWindow();
    EndDialog(IDCANCEL);
}

void CAddSet_Dlg::OnPreset(int nPreset)
{
    // Repeats the range check for direct callers; OnCommand already limits presets to 1..6.
    if (nPreset < 1 || nPreset > kPresetButtons)
        return;
    // Without a connection nothing is read and no button is lit.
    if (!m_host.IsConnected()) {
        AfxMessageBox(CStringTable::Text(IDS_SETUP_CONNECT_FAILED), MB_OK, 2000);
        return;
    }
    m_host.ReadAllFromDevice(nPreset);
    // The button lights only after the host's read returns.
    LightPreset(nPreset - 1);
}

void CAddSet_Dlg::OnAdministrator()
{
    // The password dialog runs modally over this one. On a mismatch that dialog has already shown
    // its error and setup stays open. On a match setup ends with IDOK, and IsAdministrator then
    // returns 1.
    CAdd_PW_Dlg dialog(this);
    dialog.DoModal();
    if (dialog.PasswordMatched() == 1) {
        m_bAdministrator = 1;
        EndDialog(IDOK);
    }
}

void CAddSet_Dlg::OnLanguage()
{
    // ApplySkins reads g_bChineseUi as the host's switch leaves it, and update() redraws the
    // page-1 background, which depends on the language.
    m_host.SwitchLanguage();
    ApplySkins();
    update();
}

void CAddSet_Dlg::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    // Page 0 has one background for both languages; page 1 has one per language.
    const UINT nBack =
        m_nPage == 0 ? IDB_SETUP_BACK : (g_bChineseUi ? IDB_SETUP_BACK_CN : IDB_SETUP_BACK_EN);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(nBack));
    CModalDialog::paintEvent(pEvent);
}

// A press anywhere on the window (not on a button, which takes its own) drags it.
void CAddSet_Dlg::mousePressEvent(QMouseEvent* pEvent)
{
    // Without a native window handle the press falls through to the base class.
    if (pEvent->button() == Qt::LeftButton && windowHandle() != nullptr) {
        windowHandle()->startSystemMove();
        pEvent->accept();
        return;
    }
    CModalDialog::mousePressEvent(pEvent);
}
