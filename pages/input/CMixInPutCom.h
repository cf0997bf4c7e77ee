// The mix panel: the levels of the sixteen sources in all twelve outputs at once, on the
// view's page area in place of the output page. Down the left edge the legend of the
// source names (the row being worked on in red), to its right the twelve mix source
// columns, one per output channel 0..11.
//
// The panel edits nothing itself: it places and initialises the columns, paints the
// legend, keeps the highlighted row (one for the whole panel, following the latest
// WM_MIX_ROW_SELECTED of any column; 0 clears it) and forwards the columns'
// WM_MIX_SELECT_CHANNEL and WM_MIX_SOURCE_SWITCH to the view unchanged, as
// WM_MIX_SELECT_CHANNEL_FWD and WM_MIX_SOURCE_SWITCH_FWD.
#pragma once

#include "pages/input/CRouteMixCom.h"
#include "platform/WinTypes.h"
#include "platform/qt/CMsgWnd.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>

class CKTV_Data;
class IInputHost;

class CMixInPutCom : public CMsgWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 965;
    static constexpr int kColumns = 12;

    CMixInPutCom(IInputHost& host, CKTV_Data* pData, QWidget* pParent);
    ~CMixInPutCom() override;

    // Once, after the window exists: fills the view's column rectangles. The twelve columns
    // (some 770 controls) are built at their places, showing the levels, when the panel is
    // first shown or a column is first asked for; until then the outputs' data objects hold
    // everything the columns would show.
    void CreateColumns();
    // Every column shows its output's levels; one "Set Pos Error!" at most for the panel
    // (before the columns are built too, for a level beyond their range).
    void LoadColumnLevels();
    // The columns' tool tips; the legend follows at its next paint.
    void ApplyLanguage();
    // The default mix of a speaker type 0..30 into the column of output nChannel 0..11 and
    // its data object; any other type changes nothing.
    void SetDefaultMix(int nChannel, int nType);
    // Every column's skins before and after the current output changes.
    void ResetColumnSkins();
    void UpdateColumnSkins();

    // The column of output nChannel 0..11 (the columns are built first when they are not).
    CRouteMixCom& Column(int nChannel);
    bool HasColumns() const { return m_Columns[0] != nullptr; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    // Where the legend text of row 1..16 starts, and the part that repaints on a highlight.
    static QPoint LegendPos(int nRow);
    static QRect LegendRect();
    // The legend's font in the interface language.
    static const QFont& LegendFont();

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnMixRowSelected(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSelectChannel(WPARAM wParam, LPARAM lParam);
    LRESULT OnMixSourceSwitch(WPARAM wParam, LPARAM lParam);

    void setVisible(bool bVisible) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    IInputHost* m_pView;
    CKTV_Data* m_pData;
    int m_nSelectedRow = 0; // highlighted legend row 1..16, 0 for none
    void BuildColumns();
    void Forward(UINT nMsg, WPARAM wParam, LPARAM lParam);

    std::array<std::unique_ptr<CRouteMixCom>, kColumns> m_Columns; // built on first need
    bool m_bColumnsCreated = false;                                // CreateColumns was called
};
