// The grid without its window: the cell table, the geometry, the focus and selection and
// the keys of the grid control, in plain C++. Numbers go in (the client size, the
// scroll positions, the sizes measured in the grid's fonts) and results come out; the
// window that shows the grid implements IGridHost, through which the core notifies the
// owner, asks for repaints and scroll steps, and reaches the grid's overridable cell
// operations.
//
//     CGridCore core(host);
//     core.Table().SetRowCount(7);
//     core.Selection().SetFocusCell(1, 1);
//     core.Input().OnKeyDown(VK_DOWN, false);
//
// The parts refer to each other through the core; each is one concern of the grid.
#pragma once

#include "tables/CGridGeometry.h"
#include "tables/CGridInput.h"
#include "tables/CGridSelection.h"
#include "tables/CGridTable.h"

class IGridHost;

class CGridCore
{
public:
    explicit CGridCore(IGridHost& host);
    ~CGridCore();
    CGridCore(const CGridCore&) = delete;
    CGridCore& operator=(const CGridCore&) = delete;

    IGridHost& Host() const { return m_host; }
    CGridTable& Table() { return m_table; }
    const CGridTable& Table() const { return m_table; }
    CGridGeometry& Geometry() { return m_geometry; }
    const CGridGeometry& Geometry() const { return m_geometry; }
    CGridSelection& Selection() { return m_selection; }
    const CGridSelection& Selection() const { return m_selection; }
    CGridInput& Input() { return m_input; }

    // Whether the grid has its window. Before it has one, size changes only store values:
    // nothing is repainted, the scroll bars are not set and the owner hears nothing.
    BOOL IsWindow() const { return m_bIsWindow; }
    void SetWindow(BOOL bIsWindow) { m_bIsWindow = bIsWindow; }

    // Notifies the owner; 0 without a window.
    LRESULT SendMessageToParent(int nRow, int nCol, int nMessage);

private:
    IGridHost& m_host;
    BOOL m_bIsWindow = FALSE;
    CGridTable m_table;
    CGridGeometry m_geometry;
    CGridSelection m_selection;
    CGridInput m_input;
};
