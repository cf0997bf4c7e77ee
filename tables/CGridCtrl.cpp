/*
 * Connects the windowless grid core to a Qt scroll area. The constructor sets up fonts, colours,
 * counts and scroll bar signals, then marks the core as having a window. Scroll bar actions, wheel
 * turns and resizes go into the core's geometry, and the core calls back through the repaint and
 * scroll methods below. Fonts are kept as LOGFONTs in the table and turned into cached QFonts.
 * WM_NOTIFY and scroll messages arrive through OnProgramMessage.
 */
#include "tables/CGridCtrl.h"

#include "model/image/ModelGlobals.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CFont.h"
#include "res/CStringTable.h"
#include "res/WinResTypes.h"
#include "tables/CInPlaceEdit.h"
#include "tables/CTitleTip.h"
#include "tables/GridSysColors.h"

#include <QAction>
#include <QApplication>
#include <QLoggingCategory>
#include <QResizeEvent>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

Q_LOGGING_CATEGORY(lcGrid, "vxm350.grid", QtInfoMsg)

bool CGridCtrl::s_bInOnSize = false;

namespace {

// The application font's size as an em height in pixels.
int ApplicationFontPixels()
{
    // The pixel size is used when it is set; otherwise the point size is rounded, so 8.5 points
    // becomes 9 before PointsToPixels.
    const QFont font = QApplication::font();
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return CFont::PointsToPixels(static_cast<int>(font.pointSizeF() + 0.5));
}

} // namespace

CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols, QWidget* pParent)
    : CControlWnd<QAbstractScrollArea>(pParent), m_core(*this)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::NoFrame);
    // The grid paints every pixel itself: nothing is erased before a paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    SetAccessibleBase(QStringLiteral("grid"));

    // The system colours are remembered before the grid's colours are set from them, so
    // OnSysColorChange can tell which colours still follow the system.
    m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = GetSysColor(COLOR_WINDOW);
    m_crSys3DFace = GetSysColor(COLOR_BTNFACE);
    m_crSysShadow = GetSysColor(COLOR_BTNSHADOW);
    m_nRowsPerWheelNotch = GetMouseScrollLines();

    LOGFONT logFont;
    logFont.lfFaceName = "Arial";
    logFont.lfHeight = -ApplicationFontPixels();
    m_core.Table().SetLogFont(logFont);
    m_Font = FontOf(logFont);

    // These run before SetWindow(TRUE), so they only store values: no repaint, scroll bar or owner
    // notification.
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);

    m_crTextColour = m_crSysWindowText;
    m_crFixedTextColour = m_crSysWindowText;
    m_crTextBkColour = m_crSysWindow;
    m_crBkColour = m_crSysShadow;
    m_crFixedBkColour = m_crSys3DFace;

    BuildPopupMenu();
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int nAction) { OnScrollBarAction(SB_VERT, nAction); });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this,
            [this](int nAction) { OnScrollBarAction(SB_HORZ, nAction); });
    connect(verticalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { OnVScroll(SB_THUMBPOSITION); });
    connect(horizontalScrollBar(), &QAbstractSlider::sliderReleased, this,
            [this] { OnHScroll(SB_THUMBPOSITION); });

    if (m_bTitleTips) {
        m_pTitleTip = new CTitleTip;
        m_pTitleTip->Create(this);
    }
    // The client size is stored before the window flag is set, so the first geometry work has real
    // sizes.
    m_core.Geometry().SetClientSize(viewport()->width(), viewport()->height());
    m_core.SetWindow(TRUE);
    m_DropTarget.Register(this);
}

CGridCtrl::~CGridCtrl()
{
    // The window goes first: clearing the table tells no owner.
    m_core.SetWindow(FALSE);
    // The table is cleared after the window flag is dropped, so no owner notifications go out from
    // a grid being destroyed.
    DeleteAllItems();
    delete m_pTitleTip;
}

BOOL CGridCtrl::Create(const CRect& rect, QWidget* pParentWnd, UINT nID, DWORD dwStyle)
{
    // A null parent fails with nothing changed.
    if (pParentWnd == nullptr)
        return FALSE;
    setParent(pParentWnd);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(nID);
    // PreSubclassWindow sets the font and with it the default cell size, which the loops below
    // then give to every row and column.
    PreSubclassWindow(dwStyle);
    for (int nRow = 0; nRow < GetRowCount(); ++nRow)
        SetRowHeight(nRow, m_core.Table().GetDefCellHeight());
    for (int nCol = 0; nCol < GetColumnCount(); ++nCol)
        SetColumnWidth(nCol, m_core.Table().GetDefCellWidth());
    ResetScrollBars();
    setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

void CGridCtrl::PreSubclassWindow(DWORD dwStyle)
{
    CControlWnd<QAbstractScrollArea>::PreSubclassWindow(dwStyle);
    if (dwStyle & WS_BORDER) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
    } else {
        setFrameStyle(QFrame::NoFrame);
    }
    OnSetFont(m_core.Table().GetLogFont());
    ResetScrollBars();
}

QWidget* CGridCtrl::GetOwner() const
{
    // Without an owner set, the parent widget receives the notifications.
    return m_pOwner != nullptr ? m_pOwner.data() : parentWidget();
}

int CGridCtrl::GetMouseScrollLines()
{
    return QApplication::wheelScrollLines();
}

void CGridCtrl::BuildPopupMenu()
{
    // Load and save take the language of the grid's construction; delete gets its text
    // at every right-click.
    const bool bChinese = g_bChineseUi != 0;
    const struct
    {
        UINT nId;
        UINT nString;
    } items[] = {
        {714, bChinese ? 6100u : 6120u},
        {713, bChinese ? 6101u : 6121u},
        {715, 0},
    };
    // Each action carries its command id as data; the entry with string 0 gets an empty text here.
    for (const auto& item : items) {
        QAction* pAction = m_PopupMenu.addAction(
            item.nString != 0 ? CStringTable::Text(item.nString, bChinese) : QString());
        pAction->setData(item.nId);
    }
}

int CGridCtrl::InsertColumn(const std::string& strHeading, UINT nFormat, int nColumn)
{
    // The heading's pixel width is measured here in the grid's font and passed to the table;
    // InsertRow passes the height.
    return m_core.Table().InsertColumn(strHeading, nFormat, nColumn, GetTextExtent(strHeading).cx);
}

int CGridCtrl::InsertRow(const std::string& strHeading, int nRow)
{
    return m_core.Table().InsertRow(strHeading, nRow, GetTextExtent(strHeading).cy);
}

CGridCell* CGridCtrl::CreateCell(int nRow, int nCol)
{
    return m_core.Table().CreateCell(nRow, nCol);
}

void CGridCtrl::EmptyCell(CGridCell* pCell, int nRow, int nCol)
{
    m_core.Table().EmptyCell(pCell, nRow, nCol);
}

BOOL CGridCtrl::SetItem(const GRID_ITEM* pItem)
{
    return m_core.Table().SetItem(pItem);
}

BOOL CGridCtrl::SetItemText(int nRow, int nCol, const std::string& strText)
{
    return m_core.Table().SetItemText(nRow, nCol, strText);
}

std::string CGridCtrl::GetItemText(int nRow, int nCol) const
{
    return m_core.Table().GetItemText(nRow, nCol);
}

void CGridCtrl::SetGridLines(int nWhichLines)
{
    m_nGridLines = nWhichLines;
    RepaintAll();
}

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage)
{
    QWidget* pOwner = GetOwner();
    // No window or no owner means no notification and a result of 0.
    if (!m_core.IsWindow() || pOwner == nullptr)
        return 0;
    GRID_NMHDR nmgv;
    nmgv.hdr.hwndFrom = static_cast<QWidget*>(this);
    nmgv.hdr.idFrom = GetDlgCtrlID();
    nmgv.hdr.code = static_cast<UINT>(nMessage);
    nmgv.iRow = nRow;
    nmgv.iColumn = nCol;
    return CQtMessageTarget::Send(pOwner, WM_NOTIFY, GetDlgCtrlID(),
                                  reinterpret_cast<LPARAM>(&nmgv));
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, CRect* pRect) const
{
    if (!GetCellRect(nRow, nCol, pRect))
        return FALSE;
    const int nImage = GetItemImage(nRow, nCol);
    // An image shifts the text right by its width plus the margin: a 16-pixel image with margin 4
    // moves the left edge by 20. An index outside the list shifts nothing.
    if (m_pImageList != nullptr && nImage >= 0 && nImage < static_cast<int>(m_pImageList->size()))
        pRect->left += (*m_pImageList)[static_cast<std::size_t>(nImage)].width() +
                       m_core.Geometry().GetMargin();
    return TRUE;
}

void CGridCtrl::ResetScrollBars()
{
    m_core.Geometry().ResetScrollBars();
}

void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    qCDebug(lcGrid, "%s: Setting redraw to %s", metaObject()->className(),
            bAllowDraw ? "TRUE" : "FALSE");
    // When drawing resumes, updates are enabled first so the geometry's repaint shows. When
    // drawing stops, updates are disabled only after the geometry has taken the change.
    if (bAllowDraw)
        setUpdatesEnabled(true);
    m_core.Geometry().SetRedraw(bAllowDraw, bResetScrollBars);
    if (!bAllowDraw)
        setUpdatesEnabled(false);
}

CGridGeometry::CellExtentFn CGridCtrl::CellExtents()
{
    // The lambda captures this, so the function must not outlive the grid. Extents are measured
    // with a null last argument.
    return [this](int nRow, int nCol) { return GetCellExtent(nRow, nCol, nullptr); };
}

BOOL CGridCtrl::AutoSizeColumn(int nCol)
{
    return m_core.Geometry().AutoSizeColumn(nCol, CellExtents());
}

BOOL CGridCtrl::AutoSizeRow(int nRow)
{
    return m_core.Geometry().AutoSizeRow(nRow, CellExtents());
}

void CGridCtrl::AutoSizeColumns()
{
    m_core.Geometry().AutoSizeColumns(CellExtents());
}

void CGridCtrl::AutoSizeRows()
{
    m_core.Geometry().AutoSizeRows(CellExtents());
}

void CGridCtrl::AutoSize()
{
    m_core.Geometry().AutoSize(CellExtents());
}

QFont CGridCtrl::FontOf(const LOGFONT& logFont)
{
    // A linear cache that is never trimmed: each distinct LOGFONT makes one QFont once.
    for (const auto& [cached, font] : m_fontCache) {
        if (cached == logFont)
            return font;
    }
    QFont font = CFont::MakeFont(logFont.lfHeight, logFont.lfWeight, logFont.lfFaceName.c_str());
    font.setItalic(logFont.lfItalic != 0);
    font.setUnderline(logFont.lfUnderline != 0);
    m_fontCache.emplace_back(logFont, font);
    return font;
}

void CGridCtrl::SetFont(const CFont* pFont, BOOL bRedraw)
{
    if (pFont == nullptr)
        return;
    LOGFONT logFont;
    logFont.lfFaceName = "Arial"; // the program's fonts are all Arial
    // A font not yet created gives the application font's size at default weight.
    if (pFont->IsCreated()) {
        logFont.lfHeight = pFont->Height();
        logFont.lfWeight = pFont->Weight();
    } else {
        logFont.lfHeight = -ApplicationFontPixels();
    }
    OnSetFont(logFont);
}

LRESULT CGridCtrl::OnSetFont(const LOGFONT& logFont)
{
    CGridTable& table = m_core.Table();
    table.SetLogFont(logFont);
    // Every cell gets the new font, which replaces any per-cell font; the cost is rows times
    // columns.
    for (int nRow = 0; nRow < GetRowCount(); ++nRow)
        for (int nCol = 0; nCol < GetColumnCount(); ++nCol)
            table.SetItemFont(nRow, nCol, &logFont);

    m_Font = FontOf(logFont);
    const QFontMetrics metrics(m_Font);
    // The margin is the width of a space.
    const int nMargin = metrics.horizontalAdvance(QLatin1Char(' '));
    m_core.Geometry().SetMargin(nMargin);
    // The default cell is twelve average characters plus both margins wide: with an average width
    // of 7 and a margin of 3, that is 84 + 6 = 90.
    table.SetDefCellSize(12 * metrics.averageCharWidth() + 2 * nMargin,
                         metrics.height() + std::max(0, metrics.leading()) + 2 * nMargin);
    // The editors, children of the viewport, show the grid's font.
    QAbstractScrollArea::setFont(m_Font);
    RepaintAll();
    return 0;
}

BOOL CGridCtrl::OnSetCursor()
{
    // Unchanged leaves whatever cursor the viewport has.
    switch (CGridInput::CursorForMode(GetMouseMode())) {
    case GridCursor::SizeRows:
        viewport()->setCursor(CCursors::Load(IDC_SIZENS));
        break;
    case GridCursor::SizeColumns:
        viewport()->setCursor(CCursors::Load(IDC_SIZEWE));
        break;
    case GridCursor::Unchanged:
        break;
    case GridCursor::Arrow:
        viewport()->setCursor(CCursors::Load(IDC_ARROW));
        break;
    }
    return TRUE;
}

COLORREF CGridCtrl::GetSysColor(int nIndex)
{
    return GridSysColor(nIndex);
}

// Colours still equal to the system colour they came from follow the new one; colours the
// owner set, and the grid lines, stay.
void CGridCtrl::OnSysColorChange()
{
    if (m_crTextColour == m_crSysWindowText)
        SetTextColour(GetSysColor(COLOR_WINDOWTEXT));
    if (m_crTextBkColour == m_crSysWindow)
        SetTextBkColour(GetSysColor(COLOR_WINDOW));
    if (m_crBkColour == m_crSysShadow)
        SetBkColour(GetSysColor(COLOR_BTNSHADOW));
    if (m_crFixedTextColour == m_crSysWindowText)
        SetFixedTextColour(GetSysColor(COLOR_WINDOWTEXT));
    if (m_crFixedBkColour == m_crSys3DFace)
        SetFixedBkColour(GetSysColor(COLOR_BTNFACE));
    // The remembered colours are updated after the comparisons, so the next change compares
    // against these.
    m_crSysWindowText = GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = GetSysColor(COLOR_WINDOW);
    m_crSys3DFace = GetSysColor(COLOR_BTNFACE);
    m_crSysShadow = GetSysColor(COLOR_BTNSHADOW);
}

void CGridCtrl::changeEvent(QEvent* pEvent)
{
    // A palette change stands in for the system colour change.
    if (pEvent->type() == QEvent::PaletteChange)
        OnSysColorChange();
    CControlWnd<QAbstractScrollArea>::changeEvent(pEvent);
}

// --- What the core asks of the window ---

void CGridCtrl::RepaintCell(int, int, const CRect& rcCell)
{
    // One pixel more each way, so the cell's right and bottom edge pixels are also repainted.
    viewport()->update(rcCell.left, rcCell.top, rcCell.Width() + 1, rcCell.Height() + 1);
}

void CGridCtrl::RepaintArea(const CRect& rcArea)
{
    viewport()->update(rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height());
}

void CGridCtrl::RepaintAll()
{
    viewport()->update();
}

void CGridCtrl::ScrollStarting()
{
    // A scroll takes the keyboard focus, which ends an edit; a grid not yet shown leaves
    // the focus to its dialog.
    if (isVisible() && !hasFocus())
        setFocus(Qt::OtherFocusReason);
    if (m_pTitleTip != nullptr)
        m_pTitleTip->Hide();
}

void CGridCtrl::ScrollContent(int dx, int dy, const CRect& rcArea)
{
    viewport()->scroll(dx, dy, QRect(rcArea.left, rcArea.top, rcArea.Width(), rcArea.Height()));
}

void CGridCtrl::ScrollBarsChanged()
{
    SyncScrollBars();
}

// The bars show the core's ranges: as the window system's bars do, a position runs up to
// the maximum less the page plus one, and a maximum of 0 hides the bar.
void CGridCtrl::SyncScrollBars()
{
    const CGridGeometry& geometry = m_core.Geometry();
    for (int nBar : {SB_HORZ, SB_VERT}) {
        QScrollBar* pBar = nBar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
        pBar->setRange(0, geometry.GetScrollLimit(nBar));
        // The page step is kept at least 1, so an empty axis still gets a valid bar.
        pBar->setPageStep(std::max(1, geometry.GetScrollPage(nBar)));
        pBar->setValue(geometry.GetScrollPos32(nBar));
    }
}

void CGridCtrl::scrollContentsBy(int, int)
{
    // The grid moves its own pixels in its scroll handlers.
}

// Every user action on a bar becomes its scroll request: Qt's own step is undone and the
// grid's row- or column-sized step taken instead; a drag reports the thumb's position.
void CGridCtrl::OnScrollBarAction(int nBar, int nAction)
{
    // setSliderPosition below can trigger this handler again as a SliderMove; the flag makes that
    // call return at once.
    if (m_bInBarAction)
        return;
    QScrollBar* pBar = nBar == SB_HORZ ? horizontalScrollBar() : verticalScrollBar();
    UINT nSBCode = 0;
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd:
        nSBCode = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        nSBCode = SB_LINEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        nSBCode = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        nSBCode = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderToMinimum:
        nSBCode = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        nSBCode = SB_BOTTOM;
        break;
    case QAbstractSlider::SliderMove:
        nSBCode = SB_THUMBTRACK;
        break;
    default:
        return;
    }
    m_bInBarAction = true;
    // A drag hands the thumb position to the geometry. Other actions first move the slider back to
    // the grid's position, undoing Qt's own step.
    if (nSBCode == SB_THUMBTRACK)
        m_core.Geometry().SetTrackPos(nBar, pBar->sliderPosition());
    else
        pBar->setSliderPosition(m_core.Geometry().GetScrollPos32(nBar));
    if (nBar == SB_VERT)
        OnVScroll(nSBCode);
    else
        OnHScroll(nSBCode);
    // Qt makes the bar's value its slider position after this: let that be the grid's.
    pBar->setSliderPosition(m_core.Geometry().GetScrollPos32(nBar));
    m_bInBarAction = false;
}

void CGridCtrl::OnHScroll(UINT nSBCode, UINT)
{
    m_core.Geometry().OnHScroll(nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT)
{
    m_core.Geometry().OnVScroll(nSBCode);
}

// A wheel notch of 120 scrolls m_nRowsPerWheelNotch rows (a page with -1), posted to the
// grid one step per message. Touchpads and fine wheels send a small part of a notch at a
// time: what does not make a whole step is kept and added to the next turn, so that the
// parts add up to steps; a turn the other way starts afresh.
BOOL CGridCtrl::OnMouseWheel(UINT, short zDelta, CPoint)
{
    const bool bPages = m_nRowsPerWheelNotch == -1;
    // For example, with 3 rows a notch: a delta of 120 gives 360, which posts three line steps. A
    // delta of 30 gives 90, kept as the rest, and the next 30 makes 180: one step, with 60 kept.
    const int nTurn = zDelta * (bPages ? 1 : m_nRowsPerWheelNotch);
    if ((nTurn > 0 && m_nWheelRest < 0) || (nTurn < 0 && m_nWheelRest > 0))
        m_nWheelRest = 0;
    m_nWheelRest += nTurn;
    const int n = m_nWheelRest / 120; // truncating toward zero: the rest keeps its sign
    m_nWheelRest -= n * 120;
    UINT nSBCode = 0;
    if (bPages)
        nSBCode = n > 0 ? SB_PAGEUP : SB_PAGEDOWN;
    else
        nSBCode = n > 0 ? SB_LINEUP : SB_LINEDOWN;
    for (int i = 0; i < std::abs(n); ++i)
        PostMessage(WM_VSCROLL, MAKEWPARAM(static_cast<int>(nSBCode), 0), 0);
    return TRUE;
}

void CGridCtrl::wheelEvent(QWheelEvent* pEvent)
{
    // The clamp keeps the delta within the range of short before the cast.
    const int nDelta = std::clamp(pEvent->angleDelta().y(), -32768, 32767);
    const QPoint pt = pEvent->position().toPoint();
    OnMouseWheel(static_cast<UINT>(::MouseKeyFlags(pEvent->buttons(), pEvent->modifiers())),
                 static_cast<short>(nDelta), CPoint(pt.x(), pt.y()));
    // The event is accepted, so it does not go on to the parent widget.
    pEvent->accept();
}

// An edit whose editor has the keyboard focus ends when the grid takes it.
void CGridCtrl::TakeFocusFromEditor()
{
    const QWidget* pFocus = QApplication::focusWidget();
    // The focus is taken only when a descendant, such as an in-place editor, holds it.
    if (pFocus != nullptr && pFocus != this && isAncestorOf(pFocus))
        setFocus(Qt::OtherFocusReason);
}

void CGridCtrl::OnSize(UINT, int cx, int cy)
{
    m_core.Geometry().SetClientSize(cx, cy);
    // The flag is static and so shared by all grids. Resetting the scroll bars can show or hide a
    // bar and resize the viewport, which calls OnSize again; that nested call only stores the
    // size.
    if (s_bInOnSize)
        return;
    s_bInOnSize = true;
    TakeFocusFromEditor();
    ResetScrollBars();
    s_bInOnSize = false;
}

void CGridCtrl::resizeEvent(QResizeEvent* pEvent)
{
    // The viewport's size: the client area less the scroll bars.
    OnSize(0, pEvent->size().width(), pEvent->size().height());
}

// The auto-scroll step while a selection is dragged past an edge. Nothing starts the timer.
void CGridCtrl::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != GRID_TIMER_AUTOSCROLL)
        return;
    const QPoint ptCursor = viewport()->mapFromGlobal(QCursor::pos());
    const CPoint origPt(ptCursor.x(), ptCursor.y());
    const CRect rect = m_core.Geometry().GetClientRect();
    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();

    CPoint pt = origPt;
    // Below the client area, the grid scrolls a row down, then extends the selection to the cell
    // on the bottom edge at the clamped x. Above the fixed rows, it scrolls up and picks the first
    // row below them.
    if (pt.y > rect.bottom) {
        OnKeyDown(VK_DOWN);
        pt.x = std::clamp(pt.x, rect.left, rect.right);
        pt.y = rect.bottom;
        OnSelecting(GetCellFromPt(pt, TRUE));
    } else if (origPt.y < nFixedRowHeight) {
        OnKeyDown(VK_UP);
        pt.x = std::clamp(pt.x, rect.left, rect.right);
        pt.y = nFixedRowHeight + 1;
        OnSelecting(GetCellFromPt(pt, TRUE));
    }
    // The horizontal test starts again from the cursor, not from the point the vertical step
    // moved.
    pt = origPt;
    if (pt.x > rect.right) {
        OnKeyDown(VK_RIGHT);
        pt.y = std::clamp(pt.y, rect.top, rect.bottom);
        pt.x = rect.right;
        OnSelecting(GetCellFromPt(pt, TRUE));
    } else if (pt.x < nFixedColWidth) {
        OnKeyDown(VK_LEFT);
        pt.y = std::clamp(pt.y, rect.top, rect.bottom);
        pt.x = nFixedColWidth + 1;
        OnSelecting(GetCellFromPt(pt, TRUE));
    }
}

bool CGridCtrl::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    switch (nMsg) {
    case WM_NOTIFY:
        lResult = OnNotifyMessage(wParam, lParam);
        return true;
    case WM_VSCROLL:
    case WM_HSCROLL:
        lResult = OnScrollMessage(nMsg, wParam);
        return true;
    default:
        return CControlWnd<QAbstractScrollArea>::OnProgramMessage(nMsg, wParam, lParam, lResult);
    }
}

LRESULT CGridCtrl::OnNotifyMessage(WPARAM wParam, LPARAM lParam)
{
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    // Only the in-place editor's end-of-edit notification is handled; everything else returns 0.
    if (wParam != IDC_GRID_INPLACE_EDIT || pHeader == nullptr ||
        pHeader->code != static_cast<UINT>(GRID_NOTIFY_END_EDIT))
        return 0;
    return OnEndInPlaceEdit(reinterpret_cast<const GRID_DISPINFO*>(lParam));
}

LRESULT CGridCtrl::OnScrollMessage(UINT nMsg, WPARAM wParam)
{
    // The scroll code is the low word of wParam, as PostMessage packs it in OnMouseWheel.
    if (nMsg == WM_VSCROLL)
        OnVScroll(LOWORD(wParam));
    else
        OnHScroll(LOWORD(wParam));
    return 0;
}
