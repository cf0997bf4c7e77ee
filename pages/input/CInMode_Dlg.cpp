/*
 * Builds the input selector strip from its template and keeps its connector buttons in step with
 * two globals, g_byInputChannel and g_nInputConfig. The tables in the unnamed namespace map a
 * channel and configuration to a button, a button to its channel and its slot in m_buttons, and a
 * configuration to the buttons it shows and unchecks. A lookup outside the tables yields 0, -1 or
 * nullptr, so out-of-range globals check no button and leave visibility as it was. Create binds,
 * skins and filters the buttons, and it must come before SetPage because OnInitDialog drops the
 * page. Clicks arrive as WM_COMMAND and leave as WM_INPUT_MODE_CHANGED; the page's refresh then
 * calls ShowSubModeButtons and HighlightInputButton.
 */
#include "pages/input/CInMode_Dlg.h"

#include "model/image/ModelGlobals.h"
#include "model/image/SystemSettings.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Rows of kButtonOf are channels and columns are configurations; ButtonOf checks both indexes
// against these two bounds before it reads the table.
constexpr int kConfigs = 3;
constexpr int kChannels = 7; // 0..5 and 6 (none)

// The button of channel c (row) in configuration k (column); 0: none. Channels that a
// configuration joins into another (4 in configuration 2, 5 in configuration 1) check the
// joined button.
constexpr UINT kButtonOf[kChannels][kConfigs] = {
    {IDC_INMODE_SPDIF, IDC_INMODE_SPDIF, IDC_INMODE_SPDIF},
    {IDC_INMODE_HILEVEL, IDC_INMODE_HILEVEL, IDC_INMODE_HILEVEL},
    {IDC_INMODE_BLUETOOTH, IDC_INMODE_BLUETOOTH, IDC_INMODE_BLUETOOTH},
    {IDC_INMODE_AUX1, IDC_INMODE_AUX12, IDC_INMODE_AUX_ALL},
    {IDC_INMODE_AUX2, IDC_INMODE_AUX_PAIR3, IDC_INMODE_AUX_ALL},
    {IDC_INMODE_AUX3, IDC_INMODE_AUX12, 0},
    {0, 0, 0},
};

// The buttons each configuration shows (the rest of its group hidden), and the ones it
// unchecks besides the three of every configuration.
constexpr UINT kGroupButtons[] = {IDC_INMODE_AUX1,  IDC_INMODE_AUX2,      IDC_INMODE_AUX3,
                                  IDC_INMODE_AUX12, IDC_INMODE_AUX_PAIR3, IDC_INMODE_AUX_ALL};
// A 0 pads a row where a configuration shows fewer than three buttons, and it matches no id in
// kGroupButtons.
constexpr UINT kShownByConfig[kConfigs][3] = {
    {IDC_INMODE_AUX1, IDC_INMODE_AUX2, IDC_INMODE_AUX3},
    {IDC_INMODE_AUX12, IDC_INMODE_AUX_PAIR3, 0},
    {IDC_INMODE_AUX_ALL, 0, 0},
};
// HIDDEN5 and HIDDEN4 are not in kGroupButtons, so ShowSubModeButtons never touches them, yet
// configurations 1 and 2 uncheck them; the trailing 0 is skipped because Button(0) is nullptr.
constexpr UINT kUncheckedByConfig[kConfigs][3] = {
    {IDC_INMODE_AUX1, IDC_INMODE_AUX2, IDC_INMODE_AUX3},
    {IDC_INMODE_AUX12, IDC_INMODE_AUX_PAIR3, IDC_INMODE_HIDDEN5},
    {IDC_INMODE_AUX_ALL, IDC_INMODE_HIDDEN4, 0},
};

// The images of each button: English unchecked (normal, hover, pressed) and checked (the
// pressed one, three times), and the Chinese set of six where there is one.
struct ButtonImages
{
    // Template id of the button, and also its key into m_buttons through IndexOf.
    UINT nId;
    // The channel that a click on this button selects; several buttons share one, for example 3
    // for AUX1, AUX12 and AUX_ALL.
    UINT nChannel;
    UINT nEnglish; // first of three
    UINT nChinese; // first of three, 0: none
    // Used only to build the accessible name, as in "Connector S/PDIF".
    const char* pszName;
};
// Eleven rows for the eleven slots of m_buttons, so Create binds every button and SetButtonImages
// skins every one.
constexpr ButtonImages kImages[] = {
    {IDC_INMODE_SPDIF, 0, 673, 4448, "S/PDIF"},
    {IDC_INMODE_HILEVEL, 1, 676, 4451, "Hi.Level"},
    {IDC_INMODE_BLUETOOTH, 2, 688, 4454, "Bluetooth"},
    {IDC_INMODE_AUX1, 3, 655, 4430, "AUX1"},
    {IDC_INMODE_AUX2, 4, 658, 4433, "AUX2"},
    {IDC_INMODE_AUX3, 5, 661, 4436, "AUX3"},
    {IDC_INMODE_AUX12, 3, 667, 4439, "AUX1 and AUX2"},
    {IDC_INMODE_AUX_PAIR3, 4, 700, 4442, "third AUX pair"},
    {IDC_INMODE_HIDDEN5, 5, 703, 0, "AUX3 (hidden)"},
    {IDC_INMODE_AUX_ALL, 3, 670, 4445, "all AUX jacks"},
    {IDC_INMODE_HIDDEN4, 4, 710, 0, "AUX2 (hidden)"},
};

// Tab and Backtab are included, so they move the focus to the strip instead of along the focus
// chain.
bool IsStopKey(int nKey)
{
    return nKey == Qt::Key_Return || nKey == Qt::Key_Enter || nKey == Qt::Key_Escape ||
           nKey == Qt::Key_Tab || nKey == Qt::Key_Backtab;
}

// Index of a button in m_buttons: 2704..2708 are 0..4, 2710..2715 are 5..10.
int IndexOf(UINT nId)
{
    // 2709 falls in neither range. AUX12 (2710) gives 0 + 5 = 5, Bluetooth (2715) gives 10, and
    // any other id, 0 included, gives -1.
    if (nId >= IDC_INMODE_HILEVEL && nId <= IDC_INMODE_AUX3)
        return static_cast<int>(nId - IDC_INMODE_HILEVEL);
    if (nId >= IDC_INMODE_AUX12 && nId <= IDC_INMODE_BLUETOOTH)
        return static_cast<int>(nId - IDC_INMODE_AUX12) + 5;
    return -1;
}

} // namespace

CInMode_Dlg::CInMode_Dlg() : CMsgWnd<QWidget>(nullptr)
{
    setObjectName(QStringLiteral("InputSelectorStrip"));
    setAccessibleName(QStringLiteral("Input selector strip"));
    setFocusPolicy(Qt::ClickFocus);
}

CInMode_Dlg::~CInMode_Dlg()
{
    // Create installed this filter on each button and on the strip itself; it is taken off here
    // before the buttons go with the strip.
    for (CBtnPng& button : m_buttons)
        button.removeEventFilter(this);
    removeEventFilter(this);
}

UINT CInMode_Dlg::ButtonOf(int nChannel, int nConfig)
{
    if (nChannel < 0 || nChannel >= kChannels || nConfig < 0 || nConfig >= kConfigs)
        return 0;
    return kButtonOf[nChannel][nConfig];
}

int CInMode_Dlg::ChannelOf(UINT nId)
{
    // Linear search in which the first row with the id wins; the ids in kImages are distinct.
    for (const ButtonImages& images : kImages) {
        if (images.nId == nId)
            return static_cast<int>(images.nChannel);
    }
    return -1;
}

CBtnPng* CInMode_Dlg::Button(UINT nId)
{
    const int i = IndexOf(nId);
    // The result is nullptr for any id without a slot, so callers can pass ButtonOf's 0 straight
    // in and test the pointer.
    return i >= 0 ? &m_buttons[static_cast<std::size_t>(i)] : nullptr;
}

void CInMode_Dlg::Create(QWidget* pParent)
{
    setParent(pParent);
    CDialogBuilder builder(IDD);
    // Every kImages id has a slot, so Button never yields nullptr in these loops.
    for (const ButtonImages& images : kImages)
        builder.Bind(images.nId, Button(images.nId));
    builder.Build(this);
    // This clears any size limits left by the build, so the resize in OnInitDialog is bounded by
    // none.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    for (const ButtonImages& images : kImages) {
        CBtnPng& button = *Button(images.nId);
        button.setAccessibleName(QStringLiteral("Connector %1").arg(QLatin1String(images.pszName)));
        // The buttons need the filter too, because a key pressed while a button has the focus goes
        // to the button and not to the strip.
        button.installEventFilter(this);
    }
    installEventFilter(this);
    OnInitDialog();
}

BOOL CInMode_Dlg::OnInitDialog()
{
    m_bBackground = CSkinCatalogue::Exists(IDP_INMODE_BACK, SkinType::Png);
    m_szBackground =
        m_bBackground ? CSkinCatalogue::Size(IDP_INMODE_BACK, SkinType::Png) : kDefaultSize;
    resize(m_szBackground);
    // This drops any page set earlier, so SetPage has to follow Create or clicks post nothing.
    m_pPage.reset();
    SetButtonImages();
    return TRUE;
}

void CInMode_Dlg::SetButtonImages()
{
    for (const ButtonImages& images : kImages) {
        CBtnPng& button = *Button(images.nId);
        // For S/PDIF e = 673: normal 673, hover 674, pressed 675, and 675 for all three checked
        // states.
        const UINT e = images.nEnglish;
        button.SetPngImages(e, e + 1, e + 2);
        button.SetPngCheckedImages(e + 2, e + 2, e + 2);
        // The two hidden buttons have nChinese 0 and get only the English calls. For S/PDIF, c =
        // 4448 gives 4448, 4449, 4450, then 4450 three times.
        if (const UINT c = images.nChinese; c != 0)
            button.SetAllPngImages(c, c + 1, c + 2, c + 2, c + 2, c + 2);
    }
}

void CInMode_Dlg::paintEvent(QPaintEvent*)
{
    if (!m_bBackground)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPoint(0, 0), CSkinCatalogue::Pixmap(IDP_INMODE_BACK, SkinType::Png));
}

// ---- which buttons show and which is checked

void CInMode_Dlg::ShowSubModeButtons()
{
    // An unknown configuration leaves every group button as it was.
    if (g_nInputConfig < 0 || g_nInputConfig >= kConfigs)
        return;
    const auto& shown = kShownByConfig[g_nInputConfig];
    for (UINT nId : kGroupButtons) {
        // In configuration 1, AUX12 and AUX_PAIR3 are found and shown, while AUX1, AUX2, AUX3 and
        // AUX_ALL are hidden.
        const bool bShow = std::find(std::begin(shown), std::end(shown), nId) != std::end(shown);
        Button(nId)->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    }
}

void CInMode_Dlg::UncheckAllButtons()
{
    for (UINT nId : {IDC_INMODE_SPDIF, IDC_INMODE_HILEVEL, IDC_INMODE_BLUETOOTH})
        Button(nId)->SetCheck(FALSE);
    // The three fixed buttons are unchecked even for an unknown configuration; only the group is
    // left alone then.
    if (g_nInputConfig < 0 || g_nInputConfig >= kConfigs)
        return;
    // Only the current configuration's row is cleared, so a button of another configuration keeps
    // its check while it is hidden.
    for (UINT nId : kUncheckedByConfig[g_nInputConfig]) {
        if (CBtnPng* pButton = Button(nId))
            pButton->SetCheck(FALSE);
    }
}

void CInMode_Dlg::HighlightInputButton()
{
    // Channel 6, or channel 5 in configuration 2, gives ButtonOf 0 and leaves no button checked.
    UncheckAllButtons();
    if (CBtnPng* pButton = Button(ButtonOf(g_byInputChannel, g_nInputConfig)))
        pButton->SetCheck(TRUE);
}

void CInMode_Dlg::UncheckCurrentButton()
{
    // Runs before a newly clicked button is checked, so the old one does not stay checked until
    // the page refreshes.
    if (CBtnPng* pButton = Button(ButtonOf(g_byInputChannel, g_nInputConfig)))
        pButton->SetCheck(FALSE);
}

void CInMode_Dlg::InvalidateButtons()
{
    // HIDDEN4 and HIDDEN5 are not in this list and are not redrawn.
    for (UINT nId :
         {IDC_INMODE_HILEVEL, IDC_INMODE_AUX1, IDC_INMODE_AUX2, IDC_INMODE_AUX3, IDC_INMODE_AUX12,
          IDC_INMODE_AUX_PAIR3, IDC_INMODE_AUX_ALL, IDC_INMODE_SPDIF, IDC_INMODE_BLUETOOTH})
        Button(nId)->Redraw();
}

void CInMode_Dlg::ShowDigitalButton(int nCmdShow)
{
    Button(IDC_INMODE_SPDIF)->ShowWindow(nCmdShow);
}

void CInMode_Dlg::ShowBluetoothButton(int nCmdShow)
{
    Button(IDC_INMODE_BLUETOOTH)->ShowWindow(nCmdShow);
}

// ---- clicks and keys

bool CInMode_Dlg::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CInMode_Dlg> kMap[] = {
        {WM_COMMAND, &CInMode_Dlg::OnCommand},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CInMode_Dlg::OnCommand(WPARAM wParam, LPARAM)
{
    // The low word of wParam is the clicked control's id; the high word is not read.
    OnInputButton(static_cast<UINT>(wParam & 0xFFFF));
    return 0;
}

// The clicked button is checked at once; the page's refresh then sets every button from
// the globals.
void CInMode_Dlg::OnInputButton(UINT nId)
{
    // A combined button maps to one channel: AUX12 and AUX_ALL give 3 and AUX_PAIR3 gives 4. An id
    // not in kImages returns here.
    const int nChannel = ChannelOf(nId);
    if (nChannel < 0)
        return;
    // A click on the channel that is already current changes no check, but it still posts.
    if (g_byInputChannel != nChannel) {
        UncheckCurrentButton();
        Button(nId)->SetCheck(TRUE);
    }
    // g_byInputChannel is not written here; the page stores the channel it receives.
    if (m_pPage != nullptr)
        m_pPage->PostMessage(WM_INPUT_MODE_CHANGED, 0, nChannel);
}

bool CInMode_Dlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // This filter sees the strip and each of its buttons. A stop key in any of them moves the
    // focus to the strip and is consumed, so neither a default button nor the focus chain sees it.
    if (pEvent->type() == QEvent::KeyPress && IsStopKey(static_cast<QKeyEvent*>(pEvent)->key())) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    return CMsgWnd<QWidget>::eventFilter(pWatched, pEvent);
}
