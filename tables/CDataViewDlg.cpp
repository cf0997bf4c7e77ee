/*
 * Fills a 218-row, 19-column report list from the data model. The constructor builds and binds the
 * controls, OnInitDialog styles the list, and ApplyLanguage sets the texts and calls FillTable.
 * FillTable rebuilds every column and row title and then, when there is data, hands each channel
 * group to its Fill method, which writes cells through SetText at the header's row constants. Band
 * and pass-filter rows go through the shared FillBand and FillPass, so band k of every channel
 * lands on rows 6k..6k+4. Print and export both take this same list.
 */
#include "tables/CDataViewDlg.h"

#include "model/data/CEffect_Data.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMIC_InData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "res/CDialogBuilder.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIdsTables.h"
#include "tables/CListCtrlPrint.h"
#include "tables/ExportListToExcel.h"

#include <QHeaderView>

namespace {

// Background colour of both the list and its text cells; kListText is the text colour.
constexpr COLORREF kListBack = RGB(247, 247, 255);
constexpr COLORREF kListText = RGB(0, 0, 255);
// With the title, Mic and Effect columns these give kColumnCount: 1 + 1 + 4 + 1 + 12 = 19.
constexpr int kMusicInputs = 4;
constexpr int kOutputs = 12;

// The six rows of a band: type, gain, frequency, then width and Q as its type has them.
// The effect's bands always show bandwidth and Q.
void BandTexts(const CFilter& filter, bool bAlwaysPeaking, std::string texts[5])
{
    texts[0] = filter.GetTypeText();
    texts[1] = filter.GetGainText();
    texts[2] = filter.GetFreqText();
    // A peaking band fills texts 3 and 4 with bandwidth and Q. Any other type puts its shelf slope
    // in text 3 and leaves text 4 empty.
    if (bAlwaysPeaking || filter.GetType() == FILTER_PEQ) {
        texts[3] = filter.GetBandwidthText();
        texts[4] = filter.GetQText();
    } else {
        texts[3] = filter.GetShelfSlopeText();
    }
}

} // namespace

CDataViewDlg::CDataViewDlg(IProgramHost& host, CKTV_Data* pData, QWidget* pParent)
    : CKeepOpenDialog(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("ParameterTable"));
    // The builder lays out dialog IDD and binds the three controls to their resource ids before
    // Build(this) runs.
    CDialogBuilder builder(IDD);
    builder.Bind(IDC_DATAVIEW_PRINT, &m_btnPrint);
    builder.Bind(IDC_DATAVIEW_EXPORT, &m_btnExport);
    builder.Bind(IDC_DATAVIEW_LIST, &m_list);
    builder.Build(this);
    m_list.setAccessibleName(QStringLiteral("Parameter table"));
    // With auto-default off, neither button becomes the default button that Enter would press.
    m_btnPrint.setAutoDefault(false);
    m_btnExport.setAutoDefault(false);
    connect(&m_btnPrint, &QPushButton::clicked, this, &CDataViewDlg::OnPrintButton);
    connect(&m_btnExport, &QPushButton::clicked, this, &CDataViewDlg::OnExportButton);
    WatchKeys(&m_list);
}

CDataViewDlg::~CDataViewDlg() = default;

BOOL CDataViewDlg::OnInitDialog()
{
    m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.SetBkColor(kListBack);
    m_list.SetTextBkColor(kListBack);
    m_list.SetTextColor(kListText);
    // Fixed section sizes keep the column widths that FillTable sets.
    m_list.GetHeaderCtrl()->setSectionResizeMode(QHeaderView::Fixed);
    // The table is first filled here, so the list is empty until the dialog is initialised.
    ApplyLanguage();
    return TRUE;
}

void CDataViewDlg::ApplyLanguage()
{
    setWindowTitle(CStringTable::Text(IDS_DATAVIEW_CAPTION));
    m_btnPrint.setText(CStringTable::Text(IDS_DATAVIEW_PRINT));
    m_btnExport.setText(CStringTable::Text(IDS_DATAVIEW_EXPORT));
    FillTable();
}

std::vector<QString> CDataViewDlg::ColumnTitles(bool bChinese)
{
    const auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };
    // The order matches the kCol constants: titles, Mic, Music 1..4 (arg puts the number into the
    // title), Effect, then CH1..CH12.
    std::vector<QString> titles{text(IDS_DATAVIEW_COL_ARGS), text(IDS_DATAVIEW_COL_MIC)};
    for (int i = 1; i <= kMusicInputs; ++i)
        titles.push_back(text(IDS_DATAVIEW_COL_MUSIC).arg(i));
    titles.push_back(text(IDS_DATAVIEW_COL_EFFECT));
    for (int i = 1; i <= kOutputs; ++i)
        titles.push_back(text(IDS_DATAVIEW_COL_OUTPUT).arg(i));
    return titles;
}

std::vector<QString> CDataViewDlg::RowTitles(bool bChinese)
{
    const auto text = [bChinese](UINT nId) { return CStringTable::Text(nId, bChinese); };
    std::vector<QString> titles;
    titles.reserve(kRowCount);
    // Each band adds five numbered titles and an empty spacer, so band 1 takes rows 0..5 and band
    // 31 rows 180..185, ending at kRowHighPass, 186.
    for (int nBand = 1; nBand <= kBands; ++nBand) {
        for (UINT nId : {IDS_DATAVIEW_EQ_TYPE, IDS_DATAVIEW_EQ_GAIN, IDS_DATAVIEW_EQ_FREQ,
                         IDS_DATAVIEW_EQ_WIDTH, IDS_DATAVIEW_EQ_Q})
            titles.push_back(text(nId).arg(nBand));
        titles.emplace_back();
    }
    // An id of 0 gives an empty spacer row. These 22 titles fill rows 186..207, which puts
    // polarity at 194 and the limiter at 204, as the header's constants expect.
    for (UINT nId : {IDS_DATAVIEW_HPF_TYPE,   IDS_DATAVIEW_HPF_FREQ,
                     IDS_DATAVIEW_HPF_OCT,    0u,
                     IDS_DATAVIEW_LPF_TYPE,   IDS_DATAVIEW_LPF_FREQ,
                     IDS_DATAVIEW_LPF_OCT,    0u,
                     IDS_DATAVIEW_POLARITY,   IDS_DATAVIEW_DELAY,
                     IDS_DATAVIEW_GAIN,       IDS_DATAVIEW_IN_LEFT,
                     IDS_DATAVIEW_IN_RIGHT,   IDS_DATAVIEW_IN_MIX,
                     IDS_DATAVIEW_MUTE,       IDS_DATAVIEW_LEVEL,
                     IDS_DATAVIEW_NOISE_GATE, 0u,
                     IDS_DATAVIEW_THRESHOLD,  IDS_DATAVIEW_ATTACK,
                     IDS_DATAVIEW_RELEASE,    0u})
        titles.push_back(nId != 0 ? text(nId) : QString());
    // Ten effect rows, 208..217, in the order FillEffect writes its values; the empty entry gives
    // the spacer at 213.
    for (const char* pszValue : {"A5", "A2", "A1", "A3", "A4", "", "B3", "B2", "B6", "B4"})
        titles.push_back(*pszValue != '\0' ? text(IDS_DATAVIEW_EFFECT_VALUE).arg(pszValue)
                                           : QString());
    return titles;
}

void CDataViewDlg::SetText(int nRow, int nCol, const std::string& strText)
{
    m_list.SetItemText(nRow, nCol, QString::fromStdString(strText));
}

void CDataViewDlg::FillTable()
{
    // Everything is removed first, so a language change rebuilds the table instead of adding a
    // second set of columns and rows.
    const bool bChinese = CUiLanguage::IsChinese();
    m_list.DeleteAllItems();
    m_list.setColumnCount(0);
    const std::vector<QString> columns = ColumnTitles(bChinese);
    for (int nCol = 0; nCol < kColumnCount; ++nCol) {
        // Widths: 110 for the title column, 90 for columns 1 and 2 (Mic and Music1), 80 for the
        // rest.
        const int nWidth = nCol == 0 ? 110 : (nCol <= kColMusic ? 90 : 80);
        m_list.InsertColumn(nCol, columns[static_cast<std::size_t>(nCol)], LVCFMT_CENTER, nWidth);
    }
    const std::vector<QString> rows = RowTitles(bChinese);
    for (int nRow = 0; nRow < kRowCount; ++nRow)
        m_list.InsertItem(nRow, rows[static_cast<std::size_t>(nRow)]);
    // Without data the table still shows all its titles, with empty cells.
    if (m_pData == nullptr)
        return;
    FillMic();
    FillMusic();
    FillEffect();
    FillOutputs();
}

void CDataViewDlg::FillBand(int nBand, int nCol, const CFilter* pFilter, bool bAlwaysPeaking)
{
    if (pFilter == nullptr)
        return;
    std::string texts[5];
    BandTexts(*pFilter, bAlwaysPeaking, texts);
    // Rows start at nBand * 6: band index 2 writes rows 12..16 and leaves 17 as the spacer. A
    // shelf writes an empty fifth text.
    for (int i = 0; i < 5; ++i)
        SetText(nBand * kRowsPerBand + i, nCol, texts[i]);
}

void CDataViewDlg::FillPass(int nRow, int nCol, const CFilter* pFilter, bool bSlope)
{
    if (pFilter == nullptr)
        return;
    SetText(nRow, nCol, pFilter->GetFamilyText());
    SetText(nRow + 1, nCol, pFilter->GetFreqText());
    // Without a slope the third row keeps its empty text from FillTable.
    if (bSlope)
        SetText(nRow + 2, nCol, pFilter->GetSlopeText());
}

void CDataViewDlg::FillMic()
{
    // Only the first microphone is shown; a missing one leaves the Mic column empty.
    const CMIC_InData* pMic = m_pData->GetMic(0);
    if (pMic == nullptr)
        return;
    for (int nBand = 0; nBand < CMIC_InData::BAND_COUNT; ++nBand)
        FillBand(nBand, kColMic, pMic->GetBand(nBand), false);
    FillPass(kRowHighPass, kColMic, pMic->GetHighPass(), true);
    FillPass(kRowLowPass, kColMic, pMic->GetLowPass(), true);
    SetText(kRowGain, kColMic, pMic->GetGainText());
    SetText(kRowMute, kColMic, pMic->GetOnText());
    SetText(kRowLevel, kColMic, pMic->GetLevelText());
    SetText(kRowNoiseGate, kColMic, pMic->GetNoiseGateText());
}

void CDataViewDlg::FillMusic()
{
    for (int nMusic = 0; nMusic < kMusicInputs; ++nMusic) {
        const CMusic_InData* pMusic = m_pData->GetMusic(nMusic);
        // A missing music input leaves its column empty and the loop goes on.
        if (pMusic == nullptr)
            continue;
        const int nCol = kColMusic + nMusic;
        for (int nBand = 0; nBand < CMusic_InData::BAND_COUNT; ++nBand)
            FillBand(nBand, nCol, pMusic->GetBand(nBand), false);
        SetText(kRowGain, nCol, pMusic->GetGainText());
        SetText(kRowMute, nCol, pMusic->GetOnText());
        SetText(kRowNoiseGate, nCol, pMusic->GetNoiseGateText());
    }
}

void CDataViewDlg::FillEffect()
{
    CEffect_Data* pEffect = m_pData->GetEffect();
    for (int nBand = 0; nBand < CEffect_Data::BAND_COUNT; ++nBand)
        FillBand(nBand, kColEffect, pEffect->GetFilter(nBand), true);
    FillPass(kRowHighPass, kColEffect, pEffect->GetHighPass(), false);
    FillPass(kRowLowPass, kColEffect, pEffect->GetLowPass(), false);
    // The effect's gain row shows its B5 value.
    SetText(kRowGain, kColEffect, pEffect->GetParamB5Text());
    const std::string values[] = {pEffect->GetParamA5Text(), pEffect->GetParamA2Text(),
                                  pEffect->GetParamA1Text(), pEffect->GetParamA3Text(),
                                  pEffect->GetParamA4Text(), std::string(),
                                  pEffect->GetParamB3Text(), pEffect->GetParamB2Text(),
                                  pEffect->GetParamB6Text(), pEffect->GetParamB4Text()};
    // Ten values go to rows 208..217; the empty string keeps row 213 blank.
    for (int i = 0; i < 10; ++i)
        SetText(kRowEffect + i, kColEffect, values[i]);
}

void CDataViewDlg::FillOutputs()
{
    for (int nOutput = 0; nOutput < kOutputs; ++nOutput) {
        const CKTV_OutData* pOutput = m_pData->GetOutput(nOutput);
        if (pOutput == nullptr)
            continue;
        const int nCol = kColOutput + nOutput;
        for (int nBand = 0; nBand < CKTV_OutData::BAND_COUNT; ++nBand)
            FillBand(nBand, nCol, pOutput->GetBand(nBand), false);
        FillPass(kRowHighPass, nCol, pOutput->GetHighPass(), true);
        FillPass(kRowLowPass, nCol, pOutput->GetLowPass(), true);
        SetText(kRowPolarity, nCol, pOutput->GetPolarityText());
        SetText(kRowDelay, nCol, pOutput->GetDelayText());
        SetText(kRowGain, nCol, pOutput->GetGainText());
        SetText(kRowInLeft, nCol, pOutput->GetInLeftText());
        // The input shares fill rows 197..199, and below, the limiter fills rows 204..206.
        SetText(kRowInLeft + 1, nCol, pOutput->GetInRightText());
        SetText(kRowInLeft + 2, nCol, pOutput->GetInMixText());
        SetText(kRowMute, nCol, pOutput->GetOnText());
        SetText(kRowLimiter, nCol, pOutput->GetLimitThresholdText());
        SetText(kRowLimiter + 1, nCol, pOutput->GetLimitAttackText());
        SetText(kRowLimiter + 2, nCol, pOutput->GetLimitReleaseText());
    }
}

void CDataViewDlg::OnPrintButton()
{
    CListCtrlPrint job(this);
    // Title, footer and page-number texts are fixed here, not taken from the string table, so they
    // stay the same in either interface language.
    job.m_strTitle = QStringLiteral("This is the report of the file\r\nMultiline!\r\n");
    job.m_strFooter = QStringLiteral("Just a huar for the footers\r\neventually multiline too ..");
    job.m_strPageFormat = QStringLiteral("Page %d of %d");
    job.m_pList = &m_list;
    job.OnFilePrint();
}

void CDataViewDlg::OnExportButton()
{
    ExportListToExcel(m_list, QStringLiteral("ZT300"), this);
}
