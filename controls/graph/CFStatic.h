// The frequency-response graph: the response curve of one item of the data model on a
// logarithmic frequency axis of three decades from 20 Hz and a gain axis from +12 dB to
// -12 dB, with the item's bands and crossover filters labelled on the curve and dragged
// with the mouse.
//
// The data objects hold the geometry. BindData hands them the plot rectangle, after which
// every band keeps its response area, marker, label rectangle and bandwidth handles, and
// every channel its curve, in this widget's client pixels: a frequency f lies at
// x = 40 + FreqToX(f, W) and a level g at y = 10 + (H / 24) (12 - g), W x H being the
// plot. The graph only draws those shapes and forwards the mouse to the bands' drag
// operations, which apply every limit.
//
// Drawing: Redraw (the owner's call after a change of the data, and the mouse editing's
// after a drag step) records the selection and asks for a paint of the plot; repaints are
// coalesced to at most one per frame. Each paint decides what to draw (BuildItems, a list
// the tests read) and CGraphPainter draws it through an off-screen image. The axis labels
// around the plot are painted only when the whole widget is. The widget paints every pixel
// of its own (opaque), so a repaint of its page leaves it as it is: texts that depend on
// the interface language (the bypass text, a crossover's "OFF") are drawn anew when the
// page passes the language switch on (RefreshLanguage).
//
// Notifications: timer 3 (200 ms nominal, on the scaled clock) posts
// WM_EQ_BAND_CHANGED(current band, source code) to the owner when a drag changed the band
// since the last tick, and on every tick after a left-button release until the owner
// clears m_bMouseReleased; losing the focus posts WM_EQ_EDIT_KILLFOCUS(0, 0). The ticks
// keep the rhythm the layout started, but the timer runs only while a notification is
// pending, so an idle graph never wakes the program.
//
// Mouse editing is in CFStaticMouse.cpp. A drag holds the band from the press to the
// release; it also ends when the release cannot arrive (a move without the button, the
// focus or the window lost, the graph hidden or disabled, another item or band shown),
// so a band never follows a pointer whose button is up.
#pragma once

#include "controls/base/CControlWnd.h"
#include "controls/graph/CGraphItems.h"
#include "controls/graph/CGraphPainter.h"
#include "platform/CPoint.h"
#include "platform/CRect.h"
#include "platform/IMessageTarget.h"
#include "platform/PointF.h"
#include "platform/WinTypes.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class CEffect_Data;
class CFilter;
class CKTVEQ;
class CKTV_Data;
class CKTV_MicRoute;
class CKTV_MusicRoute;
class CKTV_OutData;
class CKTV_OutRoute;
class CMIC_InData;
class CMusic_InData;
class QPainter;

enum GraphDisplayType {
    GDT_OVERLAY = 0, // plot and grid only
    GDT_EFFECT = 1,  // the effect block's EQ and crossover
    GDT_MIC = 2,     // one microphone input's
    GDT_MUSIC = 3,   // one music input's
    GDT_OUTPUT = 4,  // one output channel's, with the other outputs chosen for showing
};

class CFStatic : public CControlWnd<QWidget>
{
    Q_OBJECT

public:
    static constexpr UINT NOTIFY_TIMER = 3;
    static constexpr UINT NOTIFY_PERIOD_MS = 200; // nominal
    static constexpr UINT FRAME_TIMER = 4;        // the next paint of a throttled Redraw
    static constexpr int GRID_LINES = 28;

    explicit CFStatic(QWidget* pParent = nullptr);
    ~CFStatic() override;

    // ---- Set-up, in this order: SetOwner, BindData, a Show operation, SetDisplayType.
    // The window that takes WM_EQ_BAND_CHANGED and WM_EQ_EDIT_KILLFOCUS; none: no messages.
    void SetOwner(std::shared_ptr<IMessageTarget> pOwner);
    // Keeps the root model, runs the layout (which starts the rhythm of timer 3) and hands the plot
    // rectangle to the music inputs (type 3) or to the outputs (type 4).
    void BindData(CKTV_Data* pData, int nType);
    void ShowEffect();
    void ShowMic(int nIndex);
    void ShowMusic(int nIndex);
    void ShowOutput(int nIndex);
    void SetDisplayType(GraphDisplayType eType);
    GraphDisplayType GetDisplayType() const { return m_nDisplayType; }

    // ---- Drawing
    // Selects band nSelBand (-1: none; for an output 0..30, 31 high-pass, 32 low-pass) and
    // draws the plot anew. In the music and output displays the selected band also
    // becomes the current band.
    void Redraw(int nSelBand);
    // The interface language changed: draws the plot again with the texts of the new one.
    void RefreshLanguage();
    // Repaints the whole graph and enables or disables it.
    virtual void EnableWindow(bool bEnable);
    // Forgets the current band, then EnableWindow.
    void EnableGraph(bool bEnable);
    void StopTimer();

    // What the plot shows now (the paint draws exactly this). Recomputes the curves of
    // the channels shown.
    const CGraphItems& BuildItems();
    // Paints into a painter over the client area as a paint of the widget does: the plot,
    // and with bWhole first the background and the axis labels.
    void Paint(QPainter& dc, bool bWhole);
    // Plot paints so far (each paint of the widget, whole or plot only, counts once).
    int GetPaintCount() const { return m_nPaintCount; }

    // ---- State (the owner and the tests read it)
    int GetCurBand() const { return m_nCurBand; }
    int GetSelBand() const { return m_nSelBand; }
    CFilter* GetCurFilter() const { return m_pCurFilter; }
    int GetSourceCode() const { return m_nSourceCode; }
    int GetSourceKind() const { return m_nSourceKind; }
    int GetShownOutput() const { return m_nShownOutput; }
    int GetTopFreq() const { return m_nTopFreq; }
    bool IsHit() const { return m_bHit; }
    bool IsChangePending() const { return m_bChangePending; }
    // The band a press on its marker or handle took, until the drag ends (nullptr: none).
    const CFilter* GetDragFilter() const { return m_pDragFilter; }
    // Timer 3 runs while a notification is pending (a drag's change, a release not yet
    // handled by the owner).
    bool IsTimerRunning() const { return IsTimerSet(NOTIFY_TIMER); }
    const CRect& GetClientRect() const { return m_rcClient; }
    const CRect& GetPlotRect() const { return m_rcPlot; }
    // The window rectangle in screen coordinates as the layout found it.
    const CRect& GetWindowRect() const { return m_rcWindow; }
    const int* GetGridX() const { return m_nGridX; }

    // Set when the left button goes up over the graph, cleared when it goes down; the
    // owner clears it when it has handled the release. Until then every tick notifies.
    bool m_bMouseReleased = false;

    // ---- Mouse editing (CFStaticMouse.cpp); the Qt events call these with client pixels.
    void OnLButtonDown(CPoint pt);
    void OnMouseMove(CPoint pt);
    void OnLButtonUp(CPoint pt);
    void OnTimer(UINT nIdEvent) override;
    void OnKillFocus();

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    bool event(QEvent* pEvent) override;

private:
    // What distinguishes the displays' drawing.
    struct DisplayStyle;
    static const DisplayStyle& StyleOf(GraphDisplayType eType);

    void Layout();
    // The Redraw of the mouse editing: the other outputs' curves did not change.
    void RedrawTracked();
    void SelectBand(int nSelBand);
    void RequestPlotPaint();
    // Starts timer 3 on the layout's rhythm when a notification became pending.
    void ArmNotifyTimer();
    void OnFrameTimer();
    void ShowItem(CKTVEQ* pEq, int nKind, GraphDisplayType eType, int nSourceCode);
    bool IsEditDisplay() const;

    // Item building (one per display), into m_items.
    void DrawAxisLabels();
    void DrawFrameAndGrid(const DisplayStyle& style);
    void DrawOverlay();
    void DrawEffectCurve();
    void DrawMicCurve();
    void DrawMusicCurve();
    void DrawOutputCurve();
    void DrawChannelCurve();
    void DrawBezierCurve(const PointF* pPoints, ARGB clr);
    void DrawAllBypassText();
    // The band marks common to the curve displays: area, labels, handles, text.
    void DrawSelectedArea(const CFilter* pSel);
    void DrawBandMarks(const DisplayStyle& style, CFilter* pSel, COLORREF clrHandlePen);
    CFilter* SelectedFilter() const;
    int LabelledBands() const;

    // Mouse editing.
    void TrackMouse(CPoint pt);
    bool TrackBand(CFilter& band, CPoint pt, bool& bHit);
    bool TrackHandle(CFilter& band, CPoint pt, bool bLower, bool& bHit);
    bool DragCurrentMarker(CFilter& band, CPoint pt);
    void TrackCrossover(CPoint pt);
    void ScanMarkers(CPoint pt, bool& bHit);
    void BeginDragAt(CPoint pt);
    void EndDrag();
    // Lets go of the band the press took (its drag flags cleared), without the release's
    // notification: the drag's own changes are already pending for the owner.
    void CancelDrag();
    void UpdateCursor();
    const CFilter* PartnerOf(const CFilter& band) const;
    int ScanCount() const;

    std::shared_ptr<IMessageTarget> m_pOwner;
    CKTV_Data* m_pData = nullptr;
    CEffect_Data* m_pEffect = nullptr;
    CKTV_MicRoute* m_pMicArray = nullptr;
    CMIC_InData* m_pMic = nullptr;
    CKTV_MusicRoute* m_pMusicArray = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CKTV_OutRoute* m_pOutArray = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    CKTVEQ* m_pEq = nullptr;
    CFilter* m_pCurFilter = nullptr;
    CFilter* m_pDragFilter = nullptr; // the band being dragged
    int m_nGridX[GRID_LINES] = {};
    CRect m_rcClient;
    CRect m_rcPlot;
    CRect m_rcWindow;
    bool m_bHit = false;
    bool m_bDragChanged = false;
    bool m_bChangePending = false;
    std::int64_t m_nNotifyOrigin = 0; // performance counter of the ticks' rhythm (0: not laid out)
    bool m_bNotifyRealign = false;    // the running timer's first tick was short: re-arm it
    int m_nCurBand = 0;
    int m_nSelBand = -1;
    GraphDisplayType m_nDisplayType = GDT_OVERLAY;
    int m_nSourceKind = 0;
    int m_nSourceCode = 0;
    int m_nShownOutput = 0;
    int m_nTopFreq = 20000;

    bool m_bPaintRequested = false;
    std::int64_t m_nLastPaint = 0; // performance counter at the last plot paint
    bool m_bOthersStale = true;    // the other outputs' curves need recomputing
    int m_nPaintCount = 0;
    Qt::CursorShape m_eCursor = Qt::ArrowCursor;
    CGraphItems m_items;
    CGraphPainter m_painter;
};
