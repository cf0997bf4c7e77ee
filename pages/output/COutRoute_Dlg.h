// The strip of one output channel, one of the twelve below the main view's pages.
// A placeholder: it has the strip's size and operations, which do nothing yet.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>

class CKTV_OutData;
class IOutputHost;

class COutRoute_Dlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 110;

    COutRoute_Dlg(IOutputHost& host, QWidget* pParent);
    ~COutRoute_Dlg() override;

    void ShowSpeakerTypeName();
    void SetBackgroundBitmap(UINT nId);
    void SetSelectButtonBitmaps(UINT nNormal, UINT nDown, UINT nHover);
    void SetSelectButtonCheck(BOOL bCheck);
    BOOL GetSelectButtonCheck() const;
    void SetFaderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetFaderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent, COLORREF crKey);

    void SetGain(WORD wGain);
    void SetDelay(WORD wDelay);
    void SetPhase(BYTE byPhase);
    void SetMute(BYTE byOn);
    void SetPolarity(BYTE byPolarity);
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
    void SetPolarityButtonStyle(int nStyle);
    void SetDelayUnit(int nUnit);
    // The strip's numeric edits take the interface language.
    void RefreshLanguage();

    // The strip's link-group button.
    void SetLinkButtonCheck(BOOL bCheck);
    BOOL GetLinkButtonCheck() const;

    IOutputHost* m_pView;
    int m_nChannel = 0;
    CKTV_OutData* m_pOutData = nullptr;
    int m_nChannelMask = 0;
    BYTE m_bOn = 1; // the on state the strip shows
};
