// Speed of the grid control offscreen on 10,000 rows x 20 columns of texts, in an 800 x 600
// view: filling it (with drawing off), a whole paint at the top, the middle and the end, a
// line-down step with its paint, a page-down step with its paint, a thumb move to the
// middle with its paint, EnsureVisible of the last row from the top, a hit test at the
// bottom right at the end, and a text sort. A paint or a scroll step must stay well inside
// a frame (8 ms at 120 Hz, 16 ms at 60 Hz).
#include "res/WinResTypes.h"
#include "tables/CGridCtrl.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kRows = 10000;
constexpr int kCols = 20;
constexpr int kViewWidth = 800;
constexpr int kViewHeight = 600;

std::string CellText(int nRow, int nCol, std::mt19937& random)
{
    static const char* const kWords[] = {"Front",  "Rear",    "Left",   "Right", "Sub",
                                         "Centre", "Tweeter", "Woofer", "前左",  "后右"};
    return std::string(kWords[random() % 10]) + " " + std::to_string(nRow) + "." +
           std::to_string(nCol);
}

void Fill(CGridCtrl& grid)
{
    std::mt19937 random(7);
    grid.SetRedraw(FALSE);
    grid.SetRowCount(kRows);
    grid.SetColumnCount(kCols);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    for (int nRow = 0; nRow < kRows; ++nRow)
        for (int nCol = 0; nCol < kCols; ++nCol)
            grid.SetItemText(nRow, nCol, CellText(nRow, nCol, random));
    grid.SetRedraw(TRUE, TRUE);
}

// A filled grid shown offscreen with a view of 800 x 600 pixels.
struct GridBench
{
    GridBench()
    {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        const int nBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        window.resize(kViewWidth + nBar + 20, kViewHeight + nBar + 20);
        grid.Create(CRect(0, 0, kViewWidth + nBar, kViewHeight + nBar), &window, 1,
                    WS_CHILD | WS_VISIBLE);
        Fill(grid);
        window.show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        image = QImage(grid.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }

    void Paint()
    {
        grid.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }

    QWidget window;
    CGridCtrl grid;
    QImage image;
};

// One grid for the benchmarks that read it; it stays until the program ends (its widgets
// must not outlive the application object in a static destructor).
GridBench* Shared()
{
    static GridBench* pBench = new GridBench;
    return pBench;
}

void BM_GridFill(benchmark::State& state)
{
    for (auto _ : state) {
        CGridCtrl grid;
        Fill(grid);
        benchmark::DoNotOptimize(grid.GetItemText(kRows - 1, kCols - 1));
    }
}

void WholePaintAt(benchmark::State& state, int nRow)
{
    GridBench& bench = *Shared();
    bench.grid.SetScrollPos32(SB_VERT, 0);
    bench.grid.EnsureVisible(nRow, 1);
    for (auto _ : state)
        bench.Paint();
    state.counters["top_row"] = bench.grid.GetTopLeftNonFixedCell().row;
}

void BM_GridPaintTop(benchmark::State& state)
{
    WholePaintAt(state, 1);
}

void BM_GridPaintMiddle(benchmark::State& state)
{
    WholePaintAt(state, kRows / 2);
}

void BM_GridPaintEnd(benchmark::State& state)
{
    WholePaintAt(state, kRows - 1);
}

// One request of the scroll bar and the paint it asks for, back to the top at the end.
void ScrollStep(benchmark::State& state, UINT nSBCode)
{
    GridBench& bench = *Shared();
    bench.grid.SetScrollPos32(SB_VERT, 0);
    for (auto _ : state) {
        if (bench.grid.GetScrollPos32(SB_VERT) >= bench.grid.verticalScrollBar()->maximum())
            bench.grid.SetScrollPos32(SB_VERT, 0);
        bench.grid.OnVScroll(nSBCode);
        bench.Paint();
    }
}

void BM_GridLineDownStep(benchmark::State& state)
{
    ScrollStep(state, SB_LINEDOWN);
}

void BM_GridPageDownStep(benchmark::State& state)
{
    ScrollStep(state, SB_PAGEDOWN);
}

// A thumb moved to the middle (and back to the top on the next turn), with its paint.
void BM_GridThumbToMiddle(benchmark::State& state)
{
    GridBench& bench = *Shared();
    QScrollBar* pBar = bench.grid.verticalScrollBar();
    bool bMiddle = false;
    for (auto _ : state) {
        bMiddle = !bMiddle;
        pBar->setSliderPosition(bMiddle ? pBar->maximum() / 2 : 0);
        bench.Paint();
    }
}

void BM_GridEnsureVisibleLastRow(benchmark::State& state)
{
    GridBench& bench = *Shared();
    for (auto _ : state) {
        state.PauseTiming();
        bench.grid.SetScrollPos32(SB_VERT, 0);
        state.ResumeTiming();
        bench.grid.EnsureVisible(kRows - 1, 1);
    }
    state.counters["top_row"] = bench.grid.GetTopLeftNonFixedCell().row;
}

void BM_GridHitTestAtTheEnd(benchmark::State& state)
{
    GridBench& bench = *Shared();
    bench.grid.SetScrollPos32(SB_VERT, bench.grid.verticalScrollBar()->maximum());
    const CPoint point(kViewWidth - 2, kViewHeight - 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.grid.GetCellFromPt(point));
    state.counters["row"] = bench.grid.GetCellFromPt(point).row;
}

void BM_GridSortText(benchmark::State& state)
{
    GridBench& bench = *Shared();
    BOOL bAscending = TRUE;
    for (auto _ : state) {
        bench.grid.SortTextItems(3, bAscending);
        bAscending = !bAscending;
    }
}

BENCHMARK(BM_GridFill)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GridPaintTop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPaintMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPaintEnd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridLineDownStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPageDownStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridThumbToMiddle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridEnsureVisibleLastRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridHitTestAtTheEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridSortText)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace
