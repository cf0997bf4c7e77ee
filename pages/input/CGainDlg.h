// The gain strip: the level of the current input and the main mute, in the view's lower
// left corner. A placeholder: it has the strip's size and operations, which do nothing yet.
#pragma once

#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QString>
#include <QWidget>

class CKTV_Data;
class IInputHost;

class CGainDlg : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 737;

    CGainDlg(IInputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~CGainDlg() override;

    void SetBackgroundBitmap(UINT nId);
    void SetComboBitmap(UINT nNormal, UINT nHover);
    void AddComboString(const QString& strText);
    void SetComboCurSel(int nIndex);
    void SetSliderChannelBitmap(UINT nChannel, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetSliderThumbBitmap(UINT nThumb, UINT nActive, BOOL bTransparent, COLORREF crKey);
    void SetSliderRange(int nMin, int nMax, BOOL bRedraw);

    void SetGain(int nLevel);
    int GetSliderValue() const;
    // The main-mute button (checked while the main volume is off).
    void SetMuteCheck(BOOL bCheck);
    BOOL GetMuteCheck() const;
    // The strip's numeric edit takes the interface language.
    void RefreshEditLanguage();
    void ApplyLanguage();

    IInputHost* m_pView;
    CKTV_Data* m_pData;
};
