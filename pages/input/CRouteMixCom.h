// One mix source column: how much of each of the sixteen input sources feeds one output
// channel. Each source row has an on/off toggle and a level 0..100 that the level field,
// the horizontal fader and the hidden spin show alike.
//
// Every level change goes into the output's data object (CKTV_OutData::SetMixLevel1..16),
// which marks mix group 33 (sources 1-8) or 34 (9-16) changed while the device is
// synchronised; the idle synchronisation step sends it. The column also posts to the mix
// panel: WM_MIX_ROW_SELECTED (the row worked on, 0 when a press selects the column),
// WM_MIX_SELECT_CHANNEL (a press in the column of another output) and WM_MIX_SOURCE_SWITCH
// (channel and row packed in wParam, see MixSourceSwitch.h; the level in lParam).
//
// A source switched off keeps its level as the row's restore level and comes back at it
// when switched on; a source without a level comes back at 100.
//
// Keys and mouse (an event filter on the column and its 64 controls): a left press first
// runs OnLButtonDown, then gives the column the focus (a field being typed in commits),
// then reaches the control; Enter, Esc and Tab give the column the focus and go no further.
#pragma once

#include "controls/buttons/CBitButton.h"
#include "controls/buttons/CBitmapSlider.h"
#include "controls/numeric/CNumEdit.h"
#include "controls/numeric/CNumSpin.h"
#include "controls/numeric/IMixColumn.h"
#include "pages/input/MixDefaults.h"
#include "pages/input/MixSourceSwitch.h"
#include "platform/qt/CMsgWnd.h"

#include <QPixmap>
#include <QWidget>
#include <array>

class CKTV_OutData;
class IMessageTarget;

class CRouteMixCom : public CMsgWnd<QWidget>, public IMixColumn
{
    Q_OBJECT

public:
    static constexpr int kRows = MIX_SOURCE_COUNT;

    // The control ids of one source row in the column's template.
    struct RowIds
    {
        UINT nToggle, nEdit, nFader, nSpin;
    };
    static const std::array<RowIds, kRows> kRowIds;
    // The row 1..16 of a control id and what the control is; row 0 for another id.
    enum class Part { None, Toggle, Edit, Fader, Spin };
    static std::pair<int, Part> RowOfId(UINT nId);

    explicit CRouteMixCom(QWidget* pParent = nullptr);
    ~CRouteMixCom() override;

    // Builds the window from its template as a child of pParent, 92 x 441 pixels, with the
    // rows placed in pixels.
    void Create(QWidget* pParent);

    // The output the column feeds (its channel and data object) and the mix panel's target,
    // which every message goes to. Before InitColumn.
    void SetColumn(int nChannel, CKTV_OutData* pOutput, IMessageTarget* pMixPanel);
    // Once, after Create and SetColumn.
    void InitColumn();
    // Shows the output's sixteen levels (from its data object); the object is not written.
    // A level above 100 is shown and remembered as 100; the spin reports it.
    void LoadLevels();
    void ApplyLanguage();
    // The default mix of a speaker type 0..30 into the rows and the output; any other
    // type changes nothing.
    void SetDefaultMix(int nType);
    void ResetSkins();
    void UpdateSkin();
    // The output strip switched source row 1..16 on or off: the row shows its restore
    // level (100 when it had none, which becomes the restore level) or 0; the toggle keeps
    // its state. Returns the level the output's source is to take.
    int SwitchFromStrip(int nRow, BOOL bOn);
    // The level row nRow 1..16 comes back to when switched on.
    int RestoreLevel(int nRow) const { return m_nRestoreLevel[static_cast<std::size_t>(nRow - 1)]; }
    const std::array<int, kRows>& RestoreLevels() const { return m_nRestoreLevel; }
    // Sets the level row nRow 1..16 comes back to (0: none), as a level set and switched off
    // would.
    void SetRestoreLevel(int nRow, int nLevel)
    {
        m_nRestoreLevel[static_cast<std::size_t>(nRow - 1)] = nLevel;
    }

    int GetMixOutput() const override { return m_nChannel; }
    CKTV_OutData* Output() const { return m_pOutput; }
    bool IsCurrentOutput() const;

    // Controls of row 1..16.
    CBitButton& Toggle(int nRow) { return m_btnSource[nRow - 1]; }
    CNumEdit& Edit(int nRow) { return m_editLevel[nRow - 1]; }
    CBitmapSlider& Fader(int nRow) { return m_sliderLevel[nRow - 1]; }
    CNumSpin& Spin(int nRow) { return m_spinLevel[nRow - 1]; }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    IMessageTarget* m_pMixPanel = nullptr; // the mix panel's target: every message goes there
    MixSourceSwitch m_SourceSwitch;        // this column and the row of the latest level change
    std::array<CNumSpin, kRows> m_spinLevel;
    std::array<CBitmapSlider, kRows> m_sliderLevel;
    std::array<CNumEdit, kRows> m_editLevel;
    std::array<CBitButton, kRows> m_btnSource;
    int m_nChannel = 0;
    // Per row, the level a source returns to when it is switched on; 0: none (100 is used).
    std::array<int, kRows> m_nRestoreLevel{};
    CKTV_OutData* m_pOutput = nullptr;

    void OnLevelEdit(int nRow);
    void OnLevelSpin(int nRow);
    void OnFaderLevel(int nRow);
    void OnSourceToggle(int nRow);
    void OnFaderClicked(int nRow);
    // Writes a level into the row's data setter; reports the change when bReport.
    void ApplyLevel(int nRow, int nLevel, bool bReport);
    // The row's edit, spin and fader show nLevel.
    void ShowLevel(int nRow, int nLevel);
    void Post(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void PlaceRows();
};
