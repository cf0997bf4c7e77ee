// The strip of one output channel, one of the twelve below the main view's pages (template
// 110, 91 x 210 pixels in the view): channel select, speaker type, the gain fader with its
// edit, phase, polarity, mute and delay. Sixteen mix-source toggles, the link button and
// the three buddy spins of the edits are created hidden and disabled; the spins hold the
// edits' values, the toggles the on state of the output's mix sources.
//
// The strip never changes the model: every user change is posted to the view's message
// target with wParam = the channel (WM_STRIP_MUTE_CHANGED, WM_STRIP_POLARITY_CHANGED,
// WM_STRIP_GAIN_CHANGED on every fader step and on release, WM_STRIP_DELAY_CHANGED,
// WM_STRIP_PHASE_CHANGED, WM_STRIP_MIX1_TOGGLED + n, WM_SELECT_OUTPUT_CHANNEL and, from the
// speaker-type menu, WM_SET_OUTPUT_TYPE), and the view calls the display setters back.
// The setters post nothing. Every gain handler marks the channel edited.
//
// The speaker-type button opens the first popup of g_hMainMenu, its items checked and
// greyed from a snapshot of g_bySpeakerMap taken as if the channel had no type, so that
// types blocked only by the channel's own choice are offered. The snapshot is taken on the
// program's map and the map is put back as it was: opening the menu changes nothing.
//
// Keys and mouse (an event filter on the strip and its controls): a left press gives the
// strip the focus and goes on to the control; Enter, Esc and Tab give the strip the focus
// and go no further; Ctrl+C and Ctrl+V post WM_COPY_CHANNEL and WM_PASTE_CHANNEL to the
// strip itself, whose handlers do nothing.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/lists/CColorMenu.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CDialogBuilder.h"
#include "res/CMenu.h"

#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

class CKTV_OutData;
class CPhaseSettingDlg;
class IMessageTarget;
class IOutputHost;
class QMenu;

class COutRoute_Dlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 110;
    static constexpr int kSources = 16;
    static constexpr UINT kFirstTypeItem = 4100; // menu item of speaker type t: 4100 + t
    static constexpr int kSpeakerMapSize = 43;   // the bytes of g_bySpeakerMap
    static constexpr int kWideEditLeft = 40;     // gain and phase edits, pixels
    static constexpr int kWideEditWidth = 48;

    // Control ids of the mix-source toggles 1..16.
    static const std::array<UINT, kSources> kSourceIds;

    // Builds the strip from its template as a child of pParent; the view then places it
    // and sets the channel, the data object, the skins and the values.
    COutRoute_Dlg(IOutputHost& host, QWidget* pParent);
    ~COutRoute_Dlg() override;

    // --- display setters (they post nothing)
    void SetGain(WORD wGain);
    void SetDelay(WORD wDelay);
    void SetPhase(BYTE byPhase);
    void SetMute(BYTE byOn);
    void SetPolarity(BYTE byPolarity);
    void SetPolarityButtonStyle(int nStyle);
    // Mix source s (1..16) shows on when the level is not 0; SetSource1Button .. 16 are this.
    void SetSourceButton(int nSource, BYTE byLevel);
    void SetSource1Button(BYTE byLevel) { SetSourceButton(1, byLevel); }
    void SetSource2Button(BYTE byLevel) { SetSourceButton(2, byLevel); }
    void SetSource3Button(BYTE byLevel) { SetSourceButton(3, byLevel); }
    void SetSource4Button(BYTE byLevel) { SetSourceButton(4, byLevel); }
    void SetSource5Button(BYTE byLevel) { SetSourceButton(5, byLevel); }
    void SetSource6Button(BYTE byLevel) { SetSourceButton(6, byLevel); }
    void SetSource7Button(BYTE byLevel) { SetSourceButton(7, byLevel); }
    void SetSource8Button(BYTE byLevel) { SetSourceButton(8, byLevel); }
    void SetSource9Button(BYTE byLevel) { SetSourceButton(9, byLevel); }
    void SetSource10Button(BYTE byLevel) { SetSourceButton(10, byLevel); }
    void SetSource11Button(BYTE byLevel) { SetSourceButton(11, byLevel); }
    void SetSource12Button(BYTE byLevel) { SetSourceButton(12, byLevel); }
    void SetSource13Button(BYTE byLevel) { SetSourceButton(13, byLevel); }
    void SetSource14Button(BYTE byLevel) { SetSourceButton(14, byLevel); }
    void SetSource15Button(BYTE byLevel) { SetSourceButton(15, byLevel); }
    void SetSource16Button(BYTE byLevel) { SetSourceButton(16, byLevel); }
    void SetSelectButtonCheck(BOOL bCheck);
    BOOL GetSelectButtonCheck() const;
    // Normal, pressed, hover; the checked images are the hover image.
    void SetSelectButtonBitmaps(UINT nNormal, UINT nDown, UINT nHover);
    void SetBackgroundBitmap(UINT nId);
    void SetFaderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetFaderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent, COLORREF crKey);
    // The type button's caption: the name of the channel's type in the interface language.
    void ShowSpeakerTypeName();
    // Delay edit in 1 ms, 2 cm or 3 inch; any other unit changes nothing.
    void SetDelayUnit(int nUnit);
    // The strip's numeric edits take the interface language (their off and unit words).
    void RefreshLanguage();
    // The link button's images for the interface language (1018 Chinese, 1019 English).
    void SetLinkButtonLanguage(BOOL bChinese);

    // Binds the strip to output nChannel and its data object (null: none).
    void Bind(int nChannel, CKTV_OutData* pOut);
    int Channel() const { return m_nChannel; }
    CKTV_OutData* OutData() const { return m_pOutData; }
    // The on state the strip shows.
    BYTE ShownOn() const { return m_bOn; }
    // The delay position, the polarity and the level of mix source s (1..16) it shows.
    int ShownDelay() const { return m_nDelay; }
    BYTE ShownPolarity() const { return m_bPolarity; }
    int ShownSourceLevel(int nSource) const;
    // The channel alone, keeping the data object and the link mask (the output map's reset
    // and load number the strips again).
    void SetChannel(int nChannel) { m_nChannel = nChannel; }
    // The strip's link mask: one bit per output of its link group, its own bit when alone.
    int ChannelMask() const { return m_nChannelMask; }
    void SetChannelMask(int nMask) { m_nChannelMask = nMask; }
    // The host the strip was built on (the link dialogs reach the other strips through it).
    IOutputHost& Host() const { return *m_pView; }
    // A control of the strip by its template id and class (nullptr for another id or class).
    template <class T = QWidget>
    T* ControlOf(UINT nId) const
    {
        return CDialogBuilder::Item<T>(this, nId);
    }
    // The speaker-type button takes clicks, or not (a locked output map).
    void EnableTypeButton(bool bEnable);

    // The strip's link-group button (hidden).
    void SetLinkButtonCheck(BOOL bCheck);
    BOOL GetLinkButtonCheck() const;

    // --- link groups (COutRoute_DlgLink.cpp). The link button's single, double and right
    // clicks arrive as WM_BITBUTTON_REPEAT (OnLinkButtonRepeat); nothing shows the button
    // or the link-group menu.
    static constexpr int kLinkGroups = 12;
    // The checked image of the link button for group g, Chinese and English.
    static const std::array<UINT, kLinkGroups> kLinkBitmapCn;
    static const std::array<UINT, kLinkGroups> kLinkBitmapEn;
    static UINT LinkBitmap(int nGroup, bool bChinese);
    // Tracks the link-group menu (the items of menu 962, loaded again at each showing in the
    // language of the moment, none of them owner-drawn) at a screen point and runs the item
    // chosen.
    void ShowLinkMenu(const QPoint& ptScreen);
    void OnLinkNewGroup();      // 32771: the channel-link dialog, a new group
    void OnLinkJoinGroup();     // 32772: the channel-link dialog, joining a group
    void OnLinkLeaveGroup();    // 32773
    void OnLinkDissolveGroup(); // 32774
    // Every strip's link group dissolved: the tables and numbers zeroed, the group being
    // formed forgotten, the link buttons unchecked, and a non-zero number cleared at the
    // device. For the view's reset of the links, after the model's ids are reset.
    static void DissolveLinkGroups(IOutputHost& host);
    // The phase dialog of the strip's output (made on first use; nothing opens it).
    CPhaseSettingDlg& PhaseDialog();

    // --- the speaker-type menu
    void OnTypeButton();
    void UpdateTypeMenuStates(QMenu& popup);
    // The submenu that holds a type's item (the popup itself for type 0), nullptr for a
    // type above 30; the item's position in it (0 for type 0 and above 30).
    static QMenu* GetTypeSubmenu(QMenu& popup, int nType);
    static int GetTypeItemPosition(int nType);
    // Menu item 4100 + t chosen: posts WM_SET_OUTPUT_TYPE unless t is already the type.
    void OnSpeakerTypeItem(int nType);

    // --- messages
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyChannel(WPARAM wParam, LPARAM lParam);
    LRESULT OnPasteChannel(WPARAM wParam, LPARAM lParam);
    LRESULT OnLinkButtonRepeat(WPARAM wParam, LPARAM lParam);
    void OnMuteButton();
    void OnPolarityButton();
    void OnSelectButton();
    void OnGainEditCommand();
    void OnDelayEditCommand();
    void OnDelaySpinCommand();
    void OnPhaseEditCommand();
    void OnPhaseSpinCommand();
    void OnSourceButton(int nSource);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void InitControls();
    void Post(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void MarkChannelEdited();
    void OnFaderMessage(WPARAM wParam, bool bMoved);
    void ShowPolarityImages();
    void ShowMuteImages();
    void WriteLinkNumber(int nNumber);
    // Characters a user may type into one of the strip's edits (0: no limit).
    int TypingLimit(const QObject* pEdit) const;

    // One click on the link button, worked through the application's link tables.
    class CLinkClick;

    IOutputHost* m_pView;
    IMessageTarget* m_pParent = nullptr; // receiver of every message the strip posts
    CNumEdit m_editPhase;
    CNumSpin m_spinPhase;
    CBitButton m_btnType;
    CBitButton m_btnLink;
    CBitButton m_btnSelect;
    CBitButton m_btnMute;
    CKTV_OutData* m_pOutData = nullptr;
    UINT m_nBackBitmap = 0; // drawn by the skin catalogue when first painted
    int m_nChannelMask = 0;
    BYTE m_bOn = 1;       // the on state the strip shows
    BYTE m_bPolarity = 0; // the polarity it shows
    int m_nChannel = 0;
    BYTE m_bySpeakerMapCopy[kSpeakerMapSize] = {};
    std::array<CBitButton, kSources> m_btnSource;
    std::array<int, kSources> m_bSource{};
    CNumEdit m_editGain;
    CNumSpin m_spinGain;
    CBitmapSlider m_sliderGain;
    int m_nGain = 0;
    CNumEdit m_editDelay;
    CNumSpin m_spinDelay;
    int m_nDelay = 0;
    CBitButton m_btnPolarity;
    int m_nPolarityStyle = 1;
    int m_nLinkClick = 0;        // last click on the link button: 1 single, 2 double
    CColorMenu m_menuLink{this}; // object name "LinkGroupMenu"
    std::unique_ptr<CPhaseSettingDlg> m_dlgPhase;
};
