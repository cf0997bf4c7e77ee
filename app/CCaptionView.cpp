/*
 * Builds the start page from its form template with two mode buttons and paints a gradient header
 * with the application title and a hint centred above them. Each button sends its open-main-view
 * command to the application's main window, which decides what to open.
 */
#include "app/CCaptionView.h"

#include "app/CMainFrame.h"
#include "app/CVXM350App.h"
#include "platform/qt/CQtMessageTarget.h"
#include "res/CDialogBuilder.h"
#include "res/CFont.h"
#include "res/CSkinPalette.h"
#include "res/CStringTable.h"
#include "res/ResourceIds.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <algorithm>

CCaptionView::CCaptionView(QWidget* pParent) : QWidget(pParent)
{
    setObjectName(QStringLiteral("CaptionView"));
    // The buttons exist before the builder runs so it can bind them to the template's places; as
    // children of this widget they are deleted with it.
    m_btnMode2 = new QPushButton(this);
    m_btnMode1 = new QPushButton(this);
    CDialogBuilder builder(IDD_CAPTION_VIEW);
    builder.Bind(IDC_START_MODE2, m_btnMode2);
    builder.Bind(IDC_START_MODE1, m_btnMode1);
    builder.Build(this);
    // A form view fills its frame; the template gives only the buttons' places.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    connect(m_btnMode1, &QPushButton::clicked, this, &CCaptionView::OnButtonMode1);
    connect(m_btnMode2, &QPushButton::clicked, this, &CCaptionView::OnButtonMode2);
}

void CCaptionView::OnButtonMode1()
{
    CQtMessageTarget::Send(theApp.GetMainWnd(), WM_COMMAND, ID_OPEN_MAIN_VIEW_MODE1, 0);
}

void CCaptionView::OnButtonMode2()
{
    CQtMessageTarget::Send(theApp.GetMainWnd(), WM_COMMAND, ID_OPEN_MAIN_VIEW_MODE2, 0);
}

void CCaptionView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Painting goes through the virtual OnPaint so a subclass can draw in its place.
    OnPaint(painter);
}

void CCaptionView::OnPaint(QPainter& painter)
{
    using namespace SkinPalette;
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient runs vertically from the top of the widget to its current height, so it
    // stretches with the frame.
    QLinearGradient back(0, 0, 0, height());
    back.setColorAt(0.0, QColor::fromRgba(kHeaderTop));
    back.setColorAt(1.0, QColor::fromRgba(kHeaderBottom));
    painter.fillRect(rect(), back);

    painter.setPen(QColor::fromRgba(kHeaderInk));
    painter.setFont(CFont::MakeFont(-28, 700));
    // Title and hint centred over the two buttons.
    const int nLeft = std::min(m_btnMode1->x(), m_btnMode2->x());
    const int nRight = std::max(m_btnMode1->geometry().right(), m_btnMode2->geometry().right());
    // For buttons at x 400 and 700, with the second 200 wide (right edge 899), nLeft is 400 and
    // nRight is 899. The title box then starts at x 300, 699 pixels wide at y 120, and the hint
    // box sits 48 pixels below it.
    const QRect title(nLeft - 100, 120, nRight - nLeft + 200, 40);
    painter.drawText(title, Qt::AlignHCenter | Qt::AlignVCenter, CStringTable::Text(IDS_APP_TITLE));
    painter.setPen(QColor::fromRgba(kHeaderInkMuted));
    painter.setFont(CFont::MakeFont(-14, 400));
    painter.drawText(title.translated(0, 48), Qt::AlignHCenter | Qt::AlignVCenter,
                     CStringTable::Text(IDS_START_HINT));
}
