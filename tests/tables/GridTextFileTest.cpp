// The grid's text files: cells that hold separators, quotes and line breaks save and load
// back as they were; files written by hand (CR LF, a byte-order mark, an empty line, no last
// line break, an empty file) load as ruled; what cannot be opened or written is refused
// with the program's message box and nothing is destroyed.
#include "ReportFiles.h"
#include "ScratchPaths.h"
#include "tables/CGridCtrl.h"

#include <fstream>
#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::vector<std::string>>;

// Reads every cell from row 0 and column 0, fixed ones included, so the fixed counts are no excuse
// for a cell to be left out; a grid with no rows gives an empty vector, which the empty-file case
// expects.
Cells CellsOf(const CGridCtrl& grid)
{
    Cells cells;
    for (int nRow = 0; nRow < grid.GetRowCount(); ++nRow) {
        cells.emplace_back();
        for (int nCol = 0; nCol < grid.GetColumnCount(); ++nCol)
            cells.back().push_back(grid.GetItemText(nRow, nCol));
    }
    return cells;
}

void WriteFile(const std::filesystem::path& path, const std::string& strBytes)
{
    // Binary mode writes the bytes unchanged, so "\r\n" and the leading bytes reach the file as
    // given; the temporary stream closes at the end of the statement, so the file is complete
    // before the following Load.
    std::ofstream(path, std::ios::binary) << strBytes;
}

TEST(GridTextFile, CellsRoundTripThroughSaveAndLoad)
{
    const struct
    {
        const char* pszName;
        Cells cells;
    } cases[] = {
        {"plain", {{"No.", "Name"}, {"1", "Front"}, {"2", "Rear"}}},
        {"commas and quotes", {{"a,b", "say \"hi\""}, {"\"", ","}}},
        {"line breaks", {{"one\ntwo", "cr\rhere"}, {"crlf\r\nend", "x"}}},
        {"Chinese", {{"参数", "话筒"}, {"均衡1类型", "高切频率"}}},
        {"empty fields", {{"", "b", ""}, {"", "", ""}, {"x", "", "z"}}},
    };
    scratch::CFolder folder;
    for (const auto& c : cases) {
        // Each case's width is taken from its first row, so every row in a case must be as wide as
        // the first one, for example 3 x 3 for "empty fields".
        CGridCtrl grid(static_cast<int>(c.cells.size()), static_cast<int>(c.cells[0].size()));
        for (std::size_t r = 0; r < c.cells.size(); ++r)
            for (std::size_t k = 0; k < c.cells[r].size(); ++k)
                grid.SetItemText(static_cast<int>(r), static_cast<int>(k), c.cells[r][k]);
        // Every case saves to the same file, so each Save must replace the previous case's content
        // rather than add to it.
        const std::string strFile = (folder / "grid.csv").string();
        ASSERT_TRUE(grid.Save(strFile)) << c.pszName;
        // The loading grid starts at a different size with a fixed row and column, so matching
        // cells and zero fixed counts show that Load resets both the shape and the fixed counts.
        CGridCtrl loaded(2, 2, 1, 1);
        ASSERT_TRUE(loaded.Load(strFile)) << c.pszName;
        EXPECT_EQ(CellsOf(loaded), c.cells) << c.pszName;
        EXPECT_EQ(loaded.GetFixedRowCount(), 0) << c.pszName;
        EXPECT_EQ(loaded.GetFixedColumnCount(), 0) << c.pszName;
    }
}

TEST(GridTextFile, SaveWritesEveryRowOnceQuotingWhatNeedsIt)
{
    const Cells cells = {{"h1", "h,2"}, {"a\"b", ""}};
    // Worked through: "h,2" holds the separator and is quoted; the quote in a"b is doubled and the
    // field quoted; the empty last cell writes nothing after its comma; every row, the last
    // included, ends with one "\n".
    EXPECT_EQ(CGridCtrl::FileText(cells), "h1,\"h,2\"\n\"a\"\"b\",\n");
}

TEST(GridTextFile, HandWrittenFilesLoadAsRuled)
{
    const struct
    {
        const char* pszName;
        std::string strBytes;
        Cells cells;
    } cases[] = {
        {"no last line break", "A,B\n1,2", {{"A", "B"}, {"1", "2"}}},
        {"CR LF", "A,B\r\n1,2\r\n", {{"A", "B"}, {"1", "2"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "A,B\n1,2\n",
         {{"A", "B"}, {"1", "2"}}},
        {"empty line", "A,B\n\n1,2\n", {{"A", "B"}, {"", ""}, {"1", "2"}}},
        {"empty fields", "A,B,C\n,,\n1,,3,\n", {{"A", "B", "C"}, {"", "", ""}, {"1", "", "3"}}},
        {"fields beyond the columns", "A\n1,2,3\n", {{"A"}, {"1"}}},
        {"a long line", "A\n" + std::string(5000, 'x') + "\n", {{"A"}, {std::string(5000, 'x')}}},
        {"empty file", "", {}},
    };
    scratch::CFolder folder;
    for (const auto& c : cases) {
        WriteFile(folder / "in.csv", c.strBytes);
        // A 3 x 3 grid with fixed cells before each load, so any leftover size, text or fixed
        // count would show in the comparison.
        CGridCtrl grid(3, 3, 1, 1);
        ASSERT_TRUE(grid.Load((folder / "in.csv").string())) << c.pszName;
        EXPECT_EQ(CellsOf(grid), c.cells) << c.pszName;
    }
}

TEST(GridTextFile, WhatCannotBeOpenedIsToldAndRefused)
{
    scratch::CFolder folder;
    // Records the message-box texts that the checks below read.
    CMessageRecord messages;
    CGridCtrl grid(2, 2);
    grid.SetItemText(0, 0, "keep");
    // A file that does not exist: Load fails, shows one message naming the file and the system's
    // reason, and leaves the cells alone.
    EXPECT_FALSE(grid.Load((folder / "missing.csv").string()));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("missing.csv")));
    EXPECT_TRUE(messages.texts[0].contains(QStringLiteral("No such file")))
        << messages.texts[0].toStdString();
    EXPECT_EQ(grid.GetItemText(0, 0), "keep"); // nothing was loaded

    for (const scratch::HostileKind& kind : scratch::HostileKinds()) {
        // The index is the kind's distance from the first element, giving "target-0", "target-1"
        // and so on; this relies on HostileKinds() returning the same contiguous storage on each
        // call.
        const std::string strName = "target-" + std::to_string(&kind - &scratch::HostileKinds()[0]);
        std::string strWhy;
        // A kind that cannot be made here is skipped, and its reason goes into strWhy.
        if (!kind.make(folder.Path(), strName, &strWhy))
            continue;
        // A snapshot taken before both attempts; the folder must compare equal afterwards, so
        // neither Save nor Load may create, truncate or remove anything.
        const scratch::FolderState before = scratch::Folder(folder.Path());
        messages.texts.clear();
        EXPECT_FALSE(grid.Save((folder / strName).string())) << kind.pszName;
        EXPECT_FALSE(grid.Load((folder / strName).string())) << kind.pszName;
        // Exactly two messages: one for the refused Save and one for the refused Load.
        EXPECT_EQ(messages.texts.size(), 2u) << kind.pszName;
        EXPECT_EQ(scratch::Folder(folder.Path()), before) << kind.pszName;
        EXPECT_EQ(grid.GetItemText(0, 0), "keep") << kind.pszName;
    }
}

} // namespace
