// The colour list's header: every section is painted as a vertical gradient of one-pixel
// stripes (the top colour, then every component lowered by the step per line, never below
// 0), also to the right of the last section, with the list's own captions in the caption
// colour, aligned by the column's alignment code ("0" left and "2" right, 3 pixels in from
// the edge, anything else centred). Its height is the default height times the height
// factor, truncated. Sections cannot be resized.
#pragma once

#include "platform/WinTypes.h"

#include <QHeaderView>
#include <QString>
#include <QStringList>

class CHeaderCtrlCl : public QHeaderView
{
    Q_OBJECT

public:
    explicit CHeaderCtrlCl(QWidget* pParent = nullptr);
    ~CHeaderCtrlCl() override;

    void AddColumn(const QString& strCaption, QChar chAlignCode);
    // Empties the captions and the alignment codes together, so a column inserted later
    // takes its own code and not a stale one.
    void ResetCaptions();

    void SetGradient(int nRed, int nGreen, int nBlue, int nStep);
    void SetHeightFactor(float fFactor);
    void StoreFontSize(int nHeight, int nWidth);
    void SetCaptionColor(COLORREF cr);

    QString Caption(int nColumn) const;  // empty beyond the captions
    QChar AlignCode(int nColumn) const;  // '1' (centre) beyond the codes
    QColor StripeColor(int nLine) const; // the gradient's colour on a line from the top
    float HeightFactor() const { return m_fHeightFactor; }
    int StoredFontHeight() const { return m_nCaptionFontHeight; }
    int StoredFontWidth() const { return m_nCaptionFontWidth; }

    // A default height scaled by a factor, truncated toward zero.
    static int ScaledHeight(int nHeight, float fFactor);

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* pPainter, const QRect& rect, int nLogicalIndex) const override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void PaintGradient(QPainter& painter, const QRect& rc) const;

    QStringList m_arrCaptions;
    QString m_strAlignCodes;
    int m_nTopRed = 180;
    int m_nTopGreen = 179;
    int m_nTopBlue = 179;
    int m_nGradientStep = 3;
    float m_fHeightFactor = 1.0f;
    int m_nCaptionFontHeight = 15;
    int m_nCaptionFontWidth = 0;
    COLORREF m_clrCaption = 0;
};
