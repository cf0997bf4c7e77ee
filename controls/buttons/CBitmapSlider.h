// CBitmapSlider: the program's fader. It draws a channel bitmap and a movable thumb
// bitmap from the skin catalogue (vertical by default), keeps a position in 0..max and
// maps parameter values to positions through its value mode. It implements the model's
// ISliderSink, so an EQ band or crossover filter can move it.
//
// Geometry along the axis: L the channel length, T the thumb length, M1 and M2 the
// margins at the start and the end (top and bottom, or left and right); the track is
// L - M1 - M2 - T. Pos2Pixel gives the pixel of the thumb centre:
//   trunc((pos - min) / (max - min) * track) + M1 + T/2
// and Pixel2Pos the inverse, trunc(min + (p - M1 - T/2) / track * (max - min)). An empty
// range puts the thumb at the start; a track of no length maps every pixel to min.
//
// Messages to the parent (posted): WM_SLIDER_MOVING (control id, position) while the
// thumb is dragged (at most every 50 ms, when it moved) and when the slider takes the
// focus; WM_SLIDER_MOVED (control id, position) on every button release, handled key
// and wheel notch. WM_CONTROL_HOVER (mouse-key flags, control id) is sent for each new
// mouse point while hover notification is on and no drag runs.
//
// A press also sends the parent the click command when the template gives the slider
// the notify style (SS_NOTIFY). Mouse: a press on the thumb drags it, keeping the distance between the pointer and
// the thumb centre; a press beside the thumb moves it one step toward the pointer and
// ends the drag. Keys: Page Up/Down by the page size (13), Home, End, arrows by one. The
// wheel moves one step per notch of exactly 120. While input is disabled
// (Enable(FALSE)) the mouse buttons, keys and wheel do nothing and the thumb is not
// drawn (the disabled-thumb image is, when given).
//
// Transparent bitmaps: the pixels of the key colour (the colour of pixel (x, y) when the
// key is CLR_DEFAULT) let the background show through.
#pragma once

#include "controls/base/CControlWnd.h"
#include "controls/numeric/ILinkedEdit.h"
#include "controls/numeric/ILinkedSlider.h"
#include "model/data/ISliderSink.h"

#include <QImage>
#include <QPoint>
#include <QWidget>
#include <optional>

// How the slider maps a parameter value to its position.
enum SliderValueMode : int {
    SVM_INVERTED = 0,     // position = max - value (the default)
    SVM_FREQ = 1,         // frequency: max - axis index
    SVM_FREQ_SHIFTED = 2, // frequency: max - axis index + 192
    SVM_INVERTED_80 = 10, // position = max - value + 80
    SVM_DIRECT = 33,      // position = value
    SVM_MINUS_20 = 34,    // position = value - 20
};

constexpr COLORREF CLR_DEFAULT = 0xFF000000;

class CBitmapSlider : public CControlWnd<QWidget>, public ISliderSink, public ILinkedSlider
{
    Q_OBJECT

public:
    static constexpr UINT kDragTimer = 5;
    static constexpr DWORD SS_NOTIFY = 0x0100;

    explicit CBitmapSlider(QWidget* pParent = nullptr);

    // Range and position. The minimum is always 0.
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    int GetRangeMax() const { return m_nMax; }
    int GetRangeMin() const { return m_nMin; }
    void SetPos(int nPos);
    int GetPos() const { return m_nPos; }
    int SetPageSize(int nSize);
    int GetInvertedPos() const { return m_nMax - m_nPos; }
    void SetInvertedPos(int nValue);

    // Values through the value mode (not clamped; SetFreqValue clamps).
    void SetValueMode(int nMode) { m_nValueMode = nMode; }
    int GetValueMode() const { return m_nValueMode; }
    void SetValue(int nValue) override;
    int GetValue() const;
    void SetFreqValue(int nHz) override;
    int GetFreqValue();

    // Appearance.
    BOOL SetBitmapChannel(UINT nChannelId, UINT nActiveId, BOOL bTransparent = FALSE,
                          COLORREF crKey = CLR_DEFAULT, int nKeyX = 0, int nKeyY = 0);
    BOOL SetBitmapThumb(UINT nThumbId, UINT nActiveId, BOOL bTransparent = FALSE,
                        COLORREF crKey = CLR_DEFAULT, int nKeyX = 0, int nKeyY = 0);
    void SetBitmapThumbMask(UINT nId);
    void SetMargins(int nLeft, int nTop, int nRight, int nBottom);
    void SetMarginLeft(int n) { m_nMarginLeft = n; }
    void SetMarginTop(int n) { m_nMarginTop = n; }
    void SetMarginRight(int n) { m_nMarginRight = n; }
    void SetMarginBottom(int n) { m_nMarginBottom = n; }
    void SetVertical(BOOL bVertical) { m_bVertical = bVertical; }
    void SetDrawFocusRect(BOOL bDraw, BOOL bRedraw = FALSE);

    // Behaviour.
    void Enable(BOOL bEnable);
    BOOL IsInputEnabled() const { return m_bEnable; }
    void EnableHoverNotify(BOOL bNotify) { m_bHoverNotify = bNotify; }
    void SetLinkedEdit(ILinkedEdit* pEdit) { m_pLinkedEdit = pEdit; }
    ILinkedEdit* GetLinkedEdit() const { return m_pLinkedEdit; }
    void SetFocusRect(BOOL bFocus) override;
    BOOL HasFocusLook() const { return m_bFocus; }
    BOOL IsDragging() const { return m_bDragging; }

    // Geometry (pixels along the axis, client coordinates).
    int Pos2Pixel(int nPos) const;
    int Pixel2Pos(int nPixel) const;
    QPoint ThumbTopLeft() const;
    QSize ChannelSize() const { return {m_nWidth, m_nHeight}; }
    QSize ThumbSize() const { return {m_nThumbWidth, m_nThumbHeight}; }
    // The id of the thumb image shown (-1: none), and of the channel image (0: none).
    int GetThumbId() const { return m_nThumbId; }
    UINT GetChannelId() const { return m_bChannel ? m_channelSource.nId : 0; }

    // What a paint draws: which thumb image, and whether the channel is split at the
    // thumb centre between the active bitmap (before it) and the normal one.
    enum ThumbLook { THUMB_NONE, THUMB_NORMAL, THUMB_ACTIVE, THUMB_DISABLED };
    ThumbLook ChooseThumb() const;
    bool ChannelSplit() const { return m_bChannel && m_bChannelActive && m_bEnable; }

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override;
    LRESULT OnFocusRequest(WPARAM wParam, LPARAM lParam);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;
    void wheelEvent(QWheelEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void OnTimer(UINT nIdEvent) override;
    bool event(QEvent* pEvent) override;

private:
    // What SetBitmapChannel was given for the channel it holds.
    struct ChannelSource
    {
        UINT nId = 0, nActiveId = 0;
        qint64 nImage = 0, nActiveImage = 0; // the images' cache keys
        bool bTransparent = false;
        COLORREF crKey = 0;
        int nKeyX = 0, nKeyY = 0;

        bool operator==(const ChannelSource&) const = default;
    };
    struct Skin
    {
        QImage image; // with the key colour made transparent when the bitmap is
        bool bLoaded = false;
        bool bSeeThrough = false; // some pixels let the background show
    };

    int ClampPos(int nPos) const;
    // The paint goes into the window's backing store (on screen), not a grab or a render.
    bool PaintsIntoBackingStore(const QPainter& dc) const;
    void MoveThumb(int nPos);
    int AxisLength() const { return m_bVertical ? m_nHeight : m_nWidth; }
    int ThumbLength() const { return m_bVertical ? m_nThumbHeight : m_nThumbWidth; }
    int MarginStart() const { return m_bVertical ? m_nMarginTop : m_nMarginLeft; }
    int MarginEnd() const { return m_bVertical ? m_nMarginBottom : m_nMarginRight; }
    int Track() const { return AxisLength() - MarginStart() - MarginEnd() - ThumbLength(); }
    int AxisCoord(const QPoint& pt) const { return m_bVertical ? pt.y() : pt.x(); }
    int ClampToTrack(int nPixel) const;
    void StepTowardClick(int nMouse);
    void EndDrag();
    void PostPos(UINT nMsg) { PostToParent(nMsg, GetDlgCtrlID(), m_nPos); }
    void HighlightLinkedEdit(BOOL bOn);
    static bool LoadSkin(UINT nId, BOOL bTransparent, COLORREF crKey, int nKeyX, int nKeyY,
                         Skin* pSkin);
    void DrawChannel(QPainter& painter) const;

    ILinkedEdit* m_pLinkedEdit = nullptr;
    int m_nValueMode = SVM_INVERTED;
    BOOL m_bHoverNotify = 0;
    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPos = 0;
    int m_nPage = 13;
    int m_nWidth = 0, m_nHeight = 0; // channel (or client) size
    int m_nThumbWidth = 0, m_nThumbHeight = 0;
    int m_nMarginLeft = 0, m_nMarginRight = 0, m_nMarginTop = 0, m_nMarginBottom = 0;
    int m_nMouseOffset = 0;
    BOOL m_bNotifyPending = 0;
    BOOL m_bVertical = 1;
    BOOL m_bChannelActive = 0, m_bThumbActive = 0;
    BOOL m_bTransparentChannel = 0, m_bTransparentThumb = 0;
    BOOL m_bThumb = 0, m_bChannel = 0;
    BOOL m_bDragging = 0;
    BOOL m_bFocus = 0;
    BOOL m_bDrawFocusRect = 1;
    BOOL m_bEnable = 1;
    Skin m_channel, m_channelActive;
    ChannelSource m_channelSource;
    Skin m_thumb, m_thumbActive;
    Skin m_thumbDisabled;
    QImage m_thumbMask; // from SetBitmapThumbMask: the thumb's transparent pixels
    int m_nThumbId = -1;
    std::optional<QPoint> m_drawnThumb; // where the last paint put the thumb
};
