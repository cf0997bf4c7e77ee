// A shown grid control in an owner window that records what the grid tells it: WM_NOTIFY
// (the code, the cell and the focus cell while it was handled) and WM_COMMAND. The grid's
// cells are 60 x 20 pixels, so tests can aim at them; the grid records the end-of-edit
// records its editors send it.
#pragma once

#include "WaitFor.h"
#include "model/image/ModelGlobals.h"
#include "platform/qt/CMsgWnd.h"
#include "res/CPopupMenuRunner.h"
#include "res/WinResTypes.h"
#include "tables/CGridCtrl.h"
#include "tables/CInPlaceEdit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct OwnerNotice
{
    int nCode;
    int nRow;
    int nCol;
    CGridCellId focusThen;
    bool operator==(const OwnerNotice&) const = default;
};

inline void PrintTo(const OwnerNotice& notice, std::ostream* pOut)
{
    *pOut << "{" << notice.nCode << " (" << notice.nRow << "," << notice.nCol << ") focus ("
          << notice.focusThen.row << "," << notice.focusThen.col << ")}";
}

inline void PrintTo(const CGridCellId& cell, std::ostream* pOut)
{
    *pOut << "(" << cell.row << "," << cell.col << ")";
}

struct OwnerCommand
{
    WPARAM wParam;
    LPARAM lParam;
};

class CGridOwner : public CMsgWnd<QWidget>
{
public:
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        lResult = 0;
        if (nMsg == WM_NOTIFY) {
            const auto* pHeader = reinterpret_cast<const GRID_NMHDR*>(lParam);
            const auto* pGrid = static_cast<CGridCtrl*>(pHeader->hdr.hwndFrom);
            notices.push_back({static_cast<int>(pHeader->hdr.code), pHeader->iRow, pHeader->iColumn,
                               pGrid->GetFocusCell()});
            return true;
        }
        if (nMsg == WM_COMMAND) {
            commands.push_back({wParam, lParam});
            return true;
        }
        return false;
    }

    std::vector<OwnerNotice> NoticesOf(int nCode) const
    {
        std::vector<OwnerNotice> result;
        for (const OwnerNotice& notice : notices)
            if (notice.nCode == nCode)
                result.push_back(notice);
        return result;
    }
    int CommandsOf(WPARAM wParam) const
    {
        int n = 0;
        for (const OwnerCommand& command : commands)
            n += command.wParam == wParam;
        return n;
    }
    void Clear()
    {
        notices.clear();
        commands.clear();
    }

    std::vector<OwnerNotice> notices;
    std::vector<OwnerCommand> commands;
};

// The grid, with the end-of-edit records it receives.
class CTestGrid : public CGridCtrl
{
public:
    using CGridCtrl::CGridCtrl;
    using CGridCtrl::Core;
    // The system's wheel setting as the grid took it (Qt cannot be set to a page a notch).
    void SetRowsPerWheelNotch(int nLines) { m_nRowsPerWheelNotch = nLines; }
    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        if (nMsg == WM_NOTIFY && wParam == IDC_GRID_INPLACE_EDIT)
            endEdits.push_back(reinterpret_cast<const GRID_DISPINFO*>(lParam)->item);
        return CGridCtrl::OnProgramMessage(nMsg, wParam, lParam, lResult);
    }
    std::vector<GRID_ITEM> endEdits;
};

constexpr UINT kTestGridId = 2724;
constexpr int kCellWidth = 60;
constexpr int kCellHeight = 20;

template <class TGrid = CTestGrid>
class CGridWidgetFixture : public ::testing::Test
{
protected:
    // A grid of nRows x nCols cells (one fixed row and column unless told) in a client of
    // nWidth x nHeight pixels, every cell's text "r,c", shown in an active window.
    void Build(int nRows, int nCols, int nFixedRows = 1, int nFixedCols = 1, int nWidth = 400,
               int nHeight = 300)
    {
        grid.reset(); // a child of the owner: it goes first
        owner = std::make_unique<CGridOwner>();
        owner->resize(nWidth + 20, nHeight + 20);
        grid = std::make_unique<TGrid>();
        ASSERT_TRUE(grid->Create(CRect(0, 0, nWidth, nHeight), owner.get(), kTestGridId,
                                 WS_CHILD | WS_VISIBLE));
        grid->SetRowCount(nRows);
        grid->SetColumnCount(nCols);
        grid->SetFixedRowCount(nFixedRows);
        grid->SetFixedColumnCount(nFixedCols);
        for (int nRow = 0; nRow < nRows; ++nRow)
            grid->SetRowHeight(nRow, kCellHeight);
        for (int nCol = 0; nCol < nCols; ++nCol)
            grid->SetColumnWidth(nCol, kCellWidth);
        for (int nRow = 0; nRow < nRows; ++nRow)
            for (int nCol = 0; nCol < nCols; ++nCol)
                grid->SetItemText(nRow, nCol, std::to_string(nRow) + "," + std::to_string(nCol));
        grid->ResetScrollBars();
        owner->show();
        owner->activateWindow();
        ASSERT_TRUE(WaitFor([this] { return owner->isActiveWindow(); }, 1000));
        grid->setFocus();
        ASSERT_TRUE(WaitFor([this] { return grid->hasFocus(); }, 1000));
        KeepRunning(1);
        owner->Clear();
    }

    void TearDown() override
    {
        grid.reset();
        owner.reset();
        KeepRunning(1);
    }

    QPoint CentreOf(int nRow, int nCol) const
    {
        CRect rc;
        EXPECT_TRUE(grid->GetCellRect(nRow, nCol, &rc)) << nRow << "," << nCol;
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }

    void Click(int nRow, int nCol, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(grid->viewport(), button, modifiers, CentreOf(nRow, nCol));
    }

    // Press, release, double-click and release, as the window system delivers a double-click.
    void DoubleClick(int nRow, int nCol)
    {
        const QPoint point = CentreOf(nRow, nCol);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    }

    void Key(int nKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* pTarget = QApplication::focusWidget();
        QTest::keyClick(pTarget != nullptr ? pTarget : grid.get(), static_cast<Qt::Key>(nKey),
                        modifiers);
    }

    // Types each character as a key with its text (QTest's own only types Latin-1).
    void Type(const QString& strText)
    {
        for (const QChar c : strText) {
            QWidget* pTarget = QApplication::focusWidget();
            if (pTarget == nullptr)
                pTarget = grid.get();
            const int nKey = c.unicode() < 0x80 ? static_cast<int>(QChar(c).toUpper().unicode())
                                                : static_cast<int>(Qt::Key_unknown);
            QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, QString(c));
            QApplication::sendEvent(pTarget, &press);
            QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, QString(c));
            QApplication::sendEvent(
                QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : pTarget,
                &release);
        }
    }

    CInPlaceEdit* Editor() const { return grid->viewport()->template findChild<CInPlaceEdit*>(); }

    // Waits until the posted messages and deferred deletions have run.
    void Settle() { KeepRunning(5); }

    std::unique_ptr<CGridOwner> owner;
    std::unique_ptr<TGrid> grid;
};
