// The parameter table with the simulator's demo tuning loaded as the device would send it:
// its columns and rows in both languages, what each channel fills, its Print button into a
// PDF and its Export button into a workbook read back from its XML, and the export's
// rulings and refusals.
#include "ReportFiles.h"
#include "ScratchPaths.h"
#include "WaitFor.h"
#include "controls/lists/CListCtrl.h"
#include "model/data/CEffect_Data.h"
#include "model/data/CFilter.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/data/CMIC_InData.h"
#include "model/data/CMusic_InData.h"
#include "model/data/FilterTypes.h"
#include "model/image/ModelGlobals.h"
#include "model/image/ParamImage.h"
#include "res/CDialogBuilder.h"
#include "res/CFileDialogRunner.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIdsTables.h"
#include "sim/CSimTuning.h"
#include "tables/BasePath.h"
#include "tables/CDataViewDlg.h"
#include "tables/CSpreadsheetDatabase.h"
#include "tables/ExportListToExcel.h"
#include "tables/IProgramHost.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Reports no connection and ignores every request, so the dialog can be opened without a device
// behind it.
class CNoProgramHost : public IProgramHost
{
public:
    void ReadAllFromDevice(int, int) override {}
    void SendPresetNameAndSelect(int) override {}
    void SendPreset(int, BOOL) override {}
    void ShowPresetName(BOOL) override {}
    bool IsConnected() override { return false; }
    void SendCommand(int, int) override {}
    void ShowNotConnected() override {}
};

// Answers the export's file dialog for a scope with a path, and keeps the request.
class CFileAnswer
{
public:
    // Installs a file-dialog hook for as long as this object lives. Each request is recorded and
    // answered with strPath, so the export writes to that path without asking anyone.
    explicit CFileAnswer(QString strPath)
        : m_hook([this, strPath](const FileDialogRequest& request) {
              requests.push_back(request);
              return strPath;
          })
    {
    }
    // Every request the hook has answered, in order. Tests check its size to learn whether a file
    // dialog was asked for at all.
    std::vector<FileDialogRequest> requests;

private:
    // Declared after requests, so it is constructed after, and destroyed before, the vector its
    // lambda appends to.
    CFileDialogRunner::ScopedHook m_hook;
};

// Parameterised on the interface language: false runs each test in English, true runs it in
// Chinese.
class DataViewTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        CreateProgramFonts();
        // The previous language is saved so TearDown can restore it for the tests that follow.
        m_nOldLanguage = g_bChineseUi.load();
        g_bChineseUi = GetParam() ? 1 : 0;
        const std::vector<BYTE> live = CSimTuning::LiveImage();
        ParamImage image;
        // image.Data() must have room for every byte of the live image. Loading it as KIND_LIVE
        // gives the dialog the demo tuning as the device would send it.
        std::copy(live.begin(), live.end(), image.Data());
        m_data.LoadFromImage(image, CKTV_Data::KIND_LIVE);
    }
    void TearDown() override { g_bChineseUi = m_nOldLanguage; }

    // Opens the dialog through the modal runner and runs fn on it while it is shown.
    void WithDialog(const std::function<void(CDataViewDlg&, CListCtrl&)>& fn)
    {
        CNoProgramHost host;
        CDataViewDlg dialog(host, &m_data);
        // Because DoModal blocks, the tests reach the dialog through this hook. When the data
        // dialog itself is shown, its list is looked up by id and fn runs while the dialog is
        // open; any other dialog is rejected immediately. Returning Rejected lets DoModal come
        // back after fn.
        CModalRunner::ScopedHook modalHook([&](QDialog& shown) {
            if (&shown != &dialog)
                return static_cast<int>(QDialog::Rejected); // a print dialog nobody answers
            auto* pList =
                dynamic_cast<CListCtrl*>(CDialogBuilder::GetDlgItem(&dialog, IDC_DATAVIEW_LIST));
            // A missing list fails the test, and fn is skipped so it never receives a reference
            // built from a null pointer.
            EXPECT_NE(pList, nullptr);
            if (pList != nullptr)
                fn(dialog, *pList);
            return static_cast<int>(QDialog::Rejected);
        });
        dialog.DoModal();
    }

    QPushButton* Button(CDataViewDlg& dialog, UINT nId)
    {
        // dynamic_cast returns null when the control with that id is not a QPushButton.
        return dynamic_cast<QPushButton*>(CDialogBuilder::GetDlgItem(&dialog, nId));
    }

    CKTV_Data m_data;
    int m_nOldLanguage = 0;
};

QString Q(const std::string& str)
{
    // Converts the model's std::string texts so they can be compared with the list's QStrings.
    return QString::fromStdString(str);
}

TEST_P(DataViewTest, ColumnsAndRowTitlesInTheInterfaceLanguage)
{
    const bool bZh = GetParam();
    WithDialog([&](CDataViewDlg& dialog, CListCtrl& list) {
        EXPECT_EQ(dialog.windowTitle(),
                  bZh ? QStringLiteral("参数值显示") : QStringLiteral("Report"));
        EXPECT_EQ(Button(dialog, IDC_DATAVIEW_PRINT)->text(),
                  bZh ? QStringLiteral("打印") : QStringLiteral("Print"));
        EXPECT_EQ(Button(dialog, IDC_DATAVIEW_EXPORT)->text(),
                  bZh ? QStringLiteral("导出Excel") : QStringLiteral("Export Excel"));
        // There are nineteen columns: a parameter title column, Mic, four music inputs and Effect,
        // followed by twelve output columns.
        ASSERT_EQ(list.GetColumnCount(), 19);
        const QStringList titles =
            bZh ? QStringList{"参数", "话筒", "音乐1", "音乐2", "音乐3", "音乐4", "效果"}
                : QStringList{"Args", "Mic", "Music1", "Music2", "Music3", "Music4", "Effect"};
        for (int nCol = 0; nCol < 19; ++nCol) {
            // Output columns are titled by subtracting 6 from the column index: column 7 is CH1
            // and column 18 is CH12.
            const QString strTitle = nCol < 7 ? titles[nCol] : QStringLiteral("CH%1").arg(nCol - 6);
            EXPECT_EQ(list.GetColumnHeading(nCol), strTitle) << nCol;
            EXPECT_EQ(list.GetColumnFormat(nCol), LVCFMT_CENTER) << nCol;
        }
        // Widths are checked on three sample columns, and column 3's header section must be fixed
        // so it cannot be resized.
        EXPECT_EQ(list.GetColumnWidth(0), 110);
        EXPECT_EQ(list.GetColumnWidth(2), 90);
        EXPECT_EQ(list.GetColumnWidth(18), 80);
        EXPECT_EQ(list.GetHeaderCtrl()->sectionResizeMode(3), QHeaderView::Fixed);

        // Each band takes six rows: type, gain, frequency, width, Q and an empty sixth row. Band
        // n's row k is therefore (n-1)*6+k; for example, EQ15 Freq is row 14*6+2 = 86. The named
        // kRow constants mark the rows after the bands.
        ASSERT_EQ(list.GetItemCount(), CDataViewDlg::kRowCount);
        const struct
        {
            int nRow;
            const char* pszEn;
            const char* pszZh;
        } rows[] = {
            {0, "EQ1 Type", "均衡1类型"},
            {14 * 6 + 2, "EQ15 Freq", "均衡15频率"},
            {2 * 6 + 3, "EQ3 Width", "均衡3宽度"},
            {30 * 6 + 4, "EQ31 Q", "均衡31Q值"},
            {30 * 6 + 5, "", ""},
            {CDataViewDlg::kRowHighPass, "HPF_Type", "低切类型"},
            {CDataViewDlg::kRowLowPass + 2, "LPF_Oct", "高切斜率"},
            {CDataViewDlg::kRowPolarity, "POL", "相  位"},
            {CDataViewDlg::kRowInLeft + 2, "IN Mix", "输入混合"},
            {CDataViewDlg::kRowNoiseGate, "Noise Gate", "噪声门"},
            {CDataViewDlg::kRowLimiter + 1, "Attach", "响应时间"},
            {CDataViewDlg::kRowEffect, "Effect A5", "效果A5"},
            {CDataViewDlg::kRowEffect + 5, "", ""},
            {CDataViewDlg::kRowEffect + 9, "Effect B4", "效果B4"},
        };
        for (const auto& row : rows)
            EXPECT_EQ(list.GetItemText(row.nRow, 0), QString::fromUtf8(bZh ? row.pszZh : row.pszEn))
                << row.nRow;
    });
}

TEST_P(DataViewTest, EachChannelFillsTheRowsOfWhatItHas)
{
    CFilter* pBand0 = m_data.GetMic(0)->GetBand(0);
    CFilter* pBand1 = m_data.GetMic(0)->GetBand(1);
    // Band types are set before the dialog opens, so the table is built from them: band 0 becomes
    // a peaking filter and band 1 a low shelf.
    pBand0->SetType(FILTER_PEQ);
    pBand1->SetType(FILTER_LOW_SHELF);
    const CKTV_OutData* pOut12 = m_data.GetOutput(11);
    WithDialog([&](CDataViewDlg&, CListCtrl& list) {
        const int kMic = CDataViewDlg::kColMic;
        // A peaking band: bandwidth and Q; a shelf: its slope and no Q.
        EXPECT_EQ(list.GetItemText(0, kMic), Q(pBand0->GetTypeText()));
        EXPECT_EQ(list.GetItemText(1, kMic), Q(pBand0->GetGainText()));
        EXPECT_EQ(list.GetItemText(2, kMic), Q(pBand0->GetFreqText()));
        EXPECT_EQ(list.GetItemText(3, kMic), Q(pBand0->GetBandwidthText()));
        EXPECT_EQ(list.GetItemText(4, kMic), Q(pBand0->GetQText()));
        // Band 1's rows start at 6. Its fourth row shows the shelf slope where a peaking band
        // shows bandwidth.
        EXPECT_EQ(list.GetItemText(6 + 3, kMic), Q(pBand1->GetShelfSlopeText()));
        EXPECT_EQ(list.GetItemText(6 + 4, kMic), QString());
        // Without this check, an empty cell and an empty slope text would satisfy the equality
        // above without showing any slope.
        EXPECT_FALSE(list.GetItemText(6 + 3, kMic).isEmpty());

        // Output 12: its low-pass and limiter, and its 31st band.
        const int kOut12 = CDataViewDlg::kColOutput + 11;
        // Output columns are zero-based from kColOutput, so GetOutput(11) belongs in column
        // kColOutput + 11.
        const int nLow = CDataViewDlg::kRowLowPass;
        // Asserted first, so a missing low-pass filter stops the test before the calls below
        // dereference it.
        ASSERT_NE(pOut12->GetLowPass(), nullptr);
        EXPECT_EQ(list.GetItemText(nLow, kOut12), Q(pOut12->GetLowPass()->GetFamilyText()));
        EXPECT_EQ(list.GetItemText(nLow + 1, kOut12), Q(pOut12->GetLowPass()->GetFreqText()));
        EXPECT_EQ(list.GetItemText(nLow + 2, kOut12), Q(pOut12->GetLowPass()->GetSlopeText()));
        const int nLim = CDataViewDlg::kRowLimiter;
        EXPECT_EQ(list.GetItemText(nLim, kOut12), Q(pOut12->GetLimitThresholdText()));
        EXPECT_EQ(list.GetItemText(nLim + 1, kOut12), Q(pOut12->GetLimitAttackText()));
        EXPECT_EQ(list.GetItemText(nLim + 2, kOut12), Q(pOut12->GetLimitReleaseText()));
        // Band 31's frequency is in row 30*6+2, which only channels with 31 bands fill.
        EXPECT_EQ(list.GetItemText(30 * 6 + 2, kOut12), Q(pOut12->GetBand(30)->GetFreqText()));
        EXPECT_EQ(list.GetItemText(CDataViewDlg::kRowGain, kOut12), Q(pOut12->GetGainText()));

        // The effect's gain row is its group-B value 5; its values in their rows.
        CEffect_Data* pEffect = m_data.GetEffect();
        const int kEffect = CDataViewDlg::kColEffect;
        // The effect column's gain row shows parameter B5 rather than a gain of its own.
        EXPECT_EQ(list.GetItemText(CDataViewDlg::kRowGain, kEffect), Q(pEffect->GetParamB5Text()));
        EXPECT_EQ(list.GetItemText(CDataViewDlg::kRowEffect + 2, kEffect),
                  Q(pEffect->GetParamA1Text()));
        EXPECT_EQ(list.GetItemText(CDataViewDlg::kRowEffect + 8, kEffect),
                  Q(pEffect->GetParamB6Text()));

        // Rows a channel does not have stay empty.
        const struct
        {
            int nRow;
            int nCol;
        } empty[] = {
            {9 * 6, kMic},    // the microphone has 9 bands
            {3 * 6, kEffect}, // the effect 3
            {CDataViewDlg::kRowHighPass, CDataViewDlg::kColMusic},
            {CDataViewDlg::kRowPolarity, kMic},
            {CDataViewDlg::kRowHighPass + 2, kEffect}, // no slope
            {CDataViewDlg::kRowLevel, kOut12},
            {CDataViewDlg::kRowNoiseGate, kOut12},
            {CDataViewDlg::kRowEffect, kOut12},
            {CDataViewDlg::kRowLimiter, kMic},
            {CDataViewDlg::kRowMute, kEffect},
            {30 * 6 + 5, kOut12}, // the band's empty row
        };
        // Each listed cell must be an empty QString. These cover bands beyond a channel's band
        // count, rows a channel type does not have, and a band's sixth row.
        for (const auto& cell : empty)
            EXPECT_EQ(list.GetItemText(cell.nRow, cell.nCol), QString())
                << "row " << cell.nRow << ", column " << cell.nCol;
        // Every band row of the music inputs and outputs is filled up to band 31.
        for (int nCol = CDataViewDlg::kColMusic; nCol < 19; ++nCol) {
            if (nCol == kEffect)
                continue;
            // Row 30*6 is band 31's type row, and it must be filled in every column from kColMusic
            // to the last, except the effect column.
            EXPECT_FALSE(list.GetItemText(30 * 6, nCol).isEmpty()) << nCol;
        }
    });
}

TEST_P(DataViewTest, EnterAndEscapeKeepItOpen)
{
    WithDialog([&](CDataViewDlg& dialog, CListCtrl& list) {
        // Escape and Return on the list, and Escape on the dialog, must neither close nor accept
        // it: it stays visible and its result stays 0.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Escape);
        QTest::keyClick(&list, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), 0);
    });
}

TEST_P(DataViewTest, PrintButtonPrintsEveryRowWithTitleColumnsAndPageNumbers)
{
    scratch::CFolder folder;
    const QString strPdf = QString::fromStdString((folder / "table.pdf").string());
    QString strTypeText;
    WithDialog([&](CDataViewDlg& dialog, CListCtrl& list) {
        // Output 1's band-1 type text is read while the dialog is open, then looked for on the
        // first page of the PDF.
        strTypeText = list.GetItemText(0, CDataViewDlg::kColOutput);
        CPrintDialogAnswer answer({strPdf});
        QTest::mouseClick(Button(dialog, IDC_DATAVIEW_PRINT), Qt::LeftButton);
        // Exactly one print dialog must be shown per click, and its answer sends the print to the
        // PDF in the scratch folder.
        EXPECT_EQ(answer.Shown(), 1);
    });
    const int nPages = report_files::PdfPageCount(strPdf);
    // More than one page is required, so that the "Page n of m" numbering is checked across pages.
    // Because every page must carry the heading texts and the CH12 title, every page has all the
    // columns.
    ASSERT_GT(nPages, 1);
    const QStringList pages = report_files::PdfPages(strPdf);
    ASSERT_EQ(pages.size(), nPages);
    for (int nPage = 1; nPage <= nPages; ++nPage) {
        const QString& strPage = pages[nPage - 1];
        EXPECT_TRUE(strPage.contains(QStringLiteral("Page %1 of %2").arg(nPage).arg(nPages)))
            << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("This is the report of the file"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("Multiline!"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("CH12"))) << nPage;
        EXPECT_TRUE(strPage.contains(QStringLiteral("eventually multiline too"))) << nPage;
    }
    const QString strArgs = GetParam() ? QStringLiteral("参数") : QStringLiteral("Args");
    EXPECT_TRUE(pages[0].contains(strArgs));
    EXPECT_TRUE(
        pages[0].contains(GetParam() ? QStringLiteral("均衡1类型") : QStringLiteral("EQ1 Type")));
    // trimmed() keeps leading or trailing spaces in the cell text from spoiling the match.
    EXPECT_TRUE(pages[0].contains(strTypeText.trimmed())) << strTypeText.toStdString();
    // The last page must hold the Effect B4 row.
    EXPECT_TRUE(
        pages.back().contains(GetParam() ? QStringLiteral("效果B4") : QStringLiteral("Effect B4")));
}

TEST_P(DataViewTest, ExportButtonWritesTheTableAsASheetNamedZT300)
{
    scratch::CFolder folder;
    // The export proposes its file under the base path plus /MusicFile, so the base path points at
    // the scratch folder; it is cleared at the end.
    g_szBasePath = folder.Path().string();
    const QString strChosen = QString::fromStdString((folder / "report").string());
    std::vector<std::vector<QString>> table;
    CFileAnswer answer(strChosen);
    CMessageRecord messages;
    WithDialog([&](CDataViewDlg& dialog, CListCtrl& list) {
        // A heading row, then every item row, read from the list while it is open, to compare with
        // the workbook cell by cell.
        table.emplace_back();
        for (int nCol = 0; nCol < list.GetColumnCount(); ++nCol)
            table.back().push_back(list.GetColumnHeading(nCol));
        for (int nRow = 0; nRow < list.GetItemCount(); ++nRow) {
            table.emplace_back();
            for (int nCol = 0; nCol < list.GetColumnCount(); ++nCol)
                table.back().push_back(list.GetItemText(nRow, nCol));
        }
        QTest::mouseClick(Button(dialog, IDC_DATAVIEW_EXPORT), Qt::LeftButton);
    });
    // A successful export shows no message at all.
    EXPECT_TRUE(messages.texts.empty()) << messages.texts[0].toStdString();
    ASSERT_EQ(answer.requests.size(), 1u);
    const FileDialogRequest& request = answer.requests[0];
    // bOpen false means a save dialog. Its proposal is the base path's MusicFile folder, the name
    // ZT300, and the xlsx filter and suffix.
    EXPECT_FALSE(request.bOpen);
    EXPECT_EQ(request.strTitle, GetParam() ? QStringLiteral("导出") : QStringLiteral("Export"));
    EXPECT_EQ(request.strFolder, QString::fromStdString(g_szBasePath) + "/MusicFile");
    EXPECT_EQ(request.strFileName, QStringLiteral("ZT300"));
    EXPECT_EQ(request.strFilter, QStringLiteral("Excel(*.xlsx)"));
    EXPECT_EQ(request.strDefaultSuffix, QStringLiteral("xlsx"));

    // The chosen name had no suffix, so the workbook is written with ".xlsx" added.
    const report_files::Workbook book = report_files::ReadWorkbook(strChosen + ".xlsx");
    EXPECT_EQ(book.sheetNames, QStringList{"ZT300"});
    ASSERT_EQ(book.rows.size(), table.size());
    for (std::size_t nRow = 0; nRow < table.size(); ++nRow) {
        std::vector<QString> expected = table[nRow];
        std::vector<QString> actual = book.rows[nRow];
        actual.resize(expected.size()); // empty cells at the end are not written
        EXPECT_EQ(actual, expected) << "row " << nRow;
    }
    g_szBasePath.clear();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DataViewTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

TEST(ListExport, ProposalsAreTheSameAndTheBasePathStays)
{
    g_szBasePath = "/srv/start";
    // Calling ProposedExportFile twice gives the same path and leaves g_szBasePath as it was, so
    // proposing a file neither builds on nor changes the base path.
    EXPECT_EQ(ProposedExportFile(), QStringLiteral("/srv/start/MusicFile/ZT300"));
    EXPECT_EQ(ProposedExportFile(), QStringLiteral("/srv/start/MusicFile/ZT300"));
    EXPECT_EQ(g_szBasePath, "/srv/start");
    EXPECT_EQ(GetExcelDriver(), QString::fromUtf8(CSpreadsheetDatabase::kDriverName));
    g_szBasePath.clear();
}

TEST(ListExport, ApostrophesEmptyAndDuplicateTitlesExportAsRuled)
{
    scratch::CFolder folder;
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("Name"));
    list.InsertColumn(1, QString());
    list.InsertColumn(2, QStringLiteral("Name"));
    list.InsertItem(0, QStringLiteral("it's"));
    list.SetItemText(0, 1, QStringLiteral("''"));
    list.SetItemText(0, 2, QStringLiteral("x"));
    const QString strFile = QString::fromStdString((folder / "small.xlsx").string());
    CFileAnswer answer(strFile);
    CMessageRecord messages;
    ExportListToExcel(list, QStringLiteral("ZT300"));
    EXPECT_TRUE(messages.texts.empty());
    const report_files::Workbook book = report_files::ReadWorkbook(strFile);
    ASSERT_EQ(book.rows.size(), 2u);
    // An empty heading becomes F plus its 1-based column number (F2 here), and a repeated heading
    // gets "_2". Cell texts with apostrophes are written unchanged.
    EXPECT_EQ(book.rows[0], (std::vector<QString>{"Name", "F2", "Name_2"}));
    EXPECT_EQ(book.rows[1], (std::vector<QString>{"it's", "''", "x"}));

    // An empty list: no dialog, no file.
    CListCtrl empty;
    empty.InsertColumn(0, QStringLiteral("A"));
    ExportListToExcel(empty, QStringLiteral("ZT300"));
    // A list with no rows is not exported: the request count stays at the one made by the first
    // export, so no file dialog was shown.
    EXPECT_EQ(answer.requests.size(), 1u);
}

// Whatever name the file dialog gives back is the file written, with the dialog's suffix
// added to a name that has none; a name with a suffix of its own is not lengthened.
TEST(ListExport, TheChosenNameIsTheFileWritten)
{
    scratch::CFolder folder;
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("A"));
    list.InsertItem(0, QStringLiteral("v"));
    const struct
    {
        const char* pszChosen;
        const char* pszWritten;
    } cases[] = {
        {"report", "report.xlsx"},
        {"report.xlsx", "report.xlsx"},
        {"Report.XLSX", "Report.XLSX"},
        {"x.xls", "x.xls"},
        {"tuning 1.2", "tuning 1.2"},
        {"a;b", "a;b.xlsx"},
        {"say \"hi\".xlsx", "say \"hi\".xlsx"},
        {"it's {x};y\".xlsx", "it's {x};y\".xlsx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszChosen);
        const std::filesystem::path written = folder / c.pszWritten;
        // Each case installs its own answer and message record and removes its file afterwards.
        // The empty-folder check then proves that no other file was left behind.
        CFileAnswer answer(QString::fromStdString((folder / c.pszChosen).string()));
        CMessageRecord messages;
        ExportListToExcel(list, QStringLiteral("ZT300"));
        EXPECT_TRUE(messages.texts.empty());
        const report_files::Workbook book =
            report_files::ReadWorkbook(QString::fromStdString(written.string()));
        EXPECT_EQ(book.sheetNames, QStringList{"ZT300"});
        ASSERT_EQ(book.rows.size(), 2u);
        EXPECT_EQ(book.rows[1], std::vector<QString>{"v"});
        std::filesystem::remove(written);
        EXPECT_TRUE(scratch::Folder(folder.Path()).empty()); // nothing else was written
    }
}

TEST(ListExport, AFolderThatCannotBeWrittenIsToldAndTheOldFileStays)
{
    scratch::CFolder folder;
    const std::filesystem::path locked = folder / "locked";
    std::filesystem::create_directory(locked);
    {
        std::ofstream(locked / "old.xlsx") << "old workbook";
    }
    ::chmod(locked.c_str(), 0555);
    CListCtrl list;
    list.InsertColumn(0, QStringLiteral("A"));
    list.InsertItem(0, QStringLiteral("new"));
    CFileAnswer answer(QString::fromStdString((locked / "old.xlsx").string()));
    CMessageRecord messages;
    std::string strWhy;
    // The export runs under RunBoundByFileModes, which must return true or the test stops and
    // shows strWhy. Then exactly one "Export failed: " message must appear, and old.xlsx must keep
    // its old content.
    const bool bBound = scratch::RunBoundByFileModes(
        [&] { ExportListToExcel(list, QStringLiteral("ZT300")); }, &strWhy);
    ASSERT_TRUE(bBound) << strWhy;
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].startsWith(QStringLiteral("Export failed: ")))
        << messages.texts[0].toStdString();
    EXPECT_EQ(scratch::Entry(locked / "old.xlsx").strContent, "old workbook");

    // So is a target that is a folder.
    messages.texts.clear();
    CFileAnswer toFolder(QString::fromStdString((folder / "sub.xlsx").string()));
    // A folder at the chosen path makes the write fail the same way: one message is shown and the
    // folder stays a folder.
    std::filesystem::create_directory(folder / "sub.xlsx");
    ExportListToExcel(list, QStringLiteral("ZT300"));
    EXPECT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(scratch::Entry(folder / "sub.xlsx").strType, "folder");
}

} // namespace
