// The parameter table: the settings of the microphone, the four music inputs, the effect
// block and the twelve outputs in a read-only report list, one titled row per setting and
// one column per channel, printed (CListCtrlPrint) and exported to a spreadsheet file
// (ExportListToExcel). The view's OpenDataView runs it; no command calls that.
//
// Columns: the row titles, then Mic, Music1..Music4, Effect and CH1..CH12, all centred.
// Rows: six per EQ band for bands 1..31 (type, gain, frequency, width, Q and an empty row;
// the width is the bandwidth of a peaking band and the slope of a shelf, the Q only a
// peaking band's; the effect's bands always show bandwidth and Q), then the high-pass and
// low-pass (family, frequency, slope and an empty row each), polarity, delay, gain, the
// input shares, mute, level, noise gate, the limiter (between empty rows) and the effect's
// values. Every channel fills the rows of the settings it has and leaves the others empty.
//
// It closes through its close box; Enter and Esc keep it open.
#pragma once

#include "controls/lists/CListCtrl.h"
#include "res/CKeepOpenDialog.h"

#include <QPushButton>
#include <QString>
#include <vector>

class CFilter;
class CKTV_Data;
class IProgramHost;

class CDataViewDlg : public CKeepOpenDialog
{
    Q_OBJECT

public:
    static constexpr UINT IDD = 102;

    // Row layout.
    static constexpr int kBands = 31;
    static constexpr int kRowsPerBand = 6;
    static constexpr int kRowHighPass = kBands * kRowsPerBand; // family, frequency, slope
    static constexpr int kRowLowPass = kRowHighPass + 4;
    static constexpr int kRowPolarity = kRowLowPass + 4;
    static constexpr int kRowDelay = kRowPolarity + 1;
    static constexpr int kRowGain = kRowDelay + 1;
    static constexpr int kRowInLeft = kRowGain + 1; // left, right, mix
    static constexpr int kRowMute = kRowInLeft + 3;
    static constexpr int kRowLevel = kRowMute + 1;
    static constexpr int kRowNoiseGate = kRowLevel + 1;
    static constexpr int kRowLimiter = kRowNoiseGate + 2; // threshold, attack, release
    static constexpr int kRowEffect = kRowLimiter + 4;    // A5 A2 A1 A3 A4, -, B3 B2 B6 B4
    static constexpr int kRowCount = kRowEffect + 10;

    // Columns: titles, microphone, music 1..4, effect, outputs 1..12.
    static constexpr int kColMic = 1;
    static constexpr int kColMusic = 2;
    static constexpr int kColEffect = 6;
    static constexpr int kColOutput = 7;
    static constexpr int kColumnCount = 19;

    CDataViewDlg(IProgramHost& host, CKTV_Data* pData, QWidget* pParent = nullptr);
    ~CDataViewDlg() override;

    // The texts in the interface language, the table filled again.
    void ApplyLanguage();
    void FillTable();
    void OnPrintButton();
    void OnExportButton();

    static std::vector<QString> RowTitles(bool bChinese);
    static std::vector<QString> ColumnTitles(bool bChinese);

    IProgramHost* m_pView;
    CKTV_Data* m_pData;

protected:
    BOOL OnInitDialog() override;

private:
    void SetText(int nRow, int nCol, const std::string& strText);
    // A band's five rows in column nCol (nothing for a missing band).
    void FillBand(int nBand, int nCol, const CFilter* pFilter, bool bAlwaysPeaking);
    // A pass filter's type and frequency rows, and its slope row when asked.
    void FillPass(int nRow, int nCol, const CFilter* pFilter, bool bSlope);
    void FillMic();
    void FillMusic();
    void FillEffect();
    void FillOutputs();

    QPushButton m_btnPrint;
    QPushButton m_btnExport;
    CListCtrl m_list;
};
