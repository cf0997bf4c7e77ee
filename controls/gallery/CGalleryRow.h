// One row of a gallery section: a label at the left and cells to its right, each a
// control standing on the row's backdrop with a caption under it. Controls are created
// as children of the row, so transparent controls show the backdrop, and the row is
// the parent their messages go to (it ignores them).
//
//     auto* pRow = new CGalleryRow(pContent, CGallery::Text("Strip", "通道条"), CGalleryRow::Backdrop::Panel);
//     pRow->AddCell(new CBitButton(pRow), CGallery::Text("Normal", "正常"));
//     CGalleryRow::StackRows(pContent);   // places every row of the section
#pragma once

#include "platform/WinTypes.h"

#include <QString>
#include <QWidget>
#include <vector>

class CGalleryRow : public QWidget
{
public:
    enum class Backdrop {
        Dialog,   // the dialog background
        Panel,    // a light panel with a frame
        Header,   // the dark header band of the main view
        Gradient, // a graded panel (shows alpha blending)
        Skin,     // a skin image of the catalogue, tiled
    };

    CGalleryRow(QWidget* pParent, const QString& strLabel, Backdrop backdrop = Backdrop::Dialog,
                UINT nSkinId = 0);

    // pControl must be a child of this row.
    void AddCell(QWidget* pControl, const QString& strCaption);
    // Places the cells (call after the controls have their final size).
    void LayoutCells();

    // Lays out the rows of a section's content one under the other and sizes it.
    static void StackRows(QWidget* pContent);

    // Puts a control in a state by the events a user's mouse would send.
    static void Hover(QWidget* pControl);
    static void Press(QWidget* pControl);

    static constexpr int kLabelWidth = 118;

protected:
    void paintEvent(class QPaintEvent* pEvent) override;

private:
    struct Cell
    {
        QWidget* pControl;
        QString strCaption;
        QRect rcStage;
    };

    QRect StageRect() const;

    QString m_strLabel;
    Backdrop m_backdrop;
    UINT m_nSkinId;
    std::vector<Cell> m_cells;
};
