#include "pages/input/CMixInPutCom.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/IInputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/InputLayout.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QPainter>

using namespace InputLayout;

namespace {

const QColor kLegendColour(156, 156, 156);
const QColor kHighlightColour(254, 0, 0);

} // namespace

CMixInPutCom::CMixInPutCom(IInputHost& host, CKTV_Data* pData, QWidget* pParent)
    : CMsgWnd<QWidget>(pParent), m_pView(&host), m_pData(pData)
{
    setObjectName(QStringLiteral("MixPanel"));
    setAccessibleName(QStringLiteral("Mix panel"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Its hidden OK and Cancel only kept Enter and Esc from doing anything: a child
    // widget has no default button, so the template is used for its size alone.
    resize(CDialogBuilder(IDD).ClientSize());
}

CMixInPutCom::~CMixInPutCom() = default;

QPoint CMixInPutCom::LegendPos(int nRow)
{
    return {kLegendX, kLegendY[nRow - 1]};
}

// Up to the first column: "Bluetooth-L" in the English font runs past x 80.
QRect CMixInPutCom::LegendRect()
{
    return QRect(QPoint(kLegendRepaintLeft, kLegendRepaintTop),
                 QPoint(kLegendRepaintRight - 1, kLegendRepaintBottom - 1));
}

const QFont& CMixInPutCom::LegendFont()
{
    return g_bChineseUi ? g_fontBold16 : g_fontText15;
}

void CMixInPutCom::CreateColumns()
{
    const std::span<CRect, 12> rects = m_pView->MixColumnRects();
    for (int i = 0; i < kColumns; ++i) {
        CRouteMixCom& column = m_Columns[i];
        column.Create(this);
        column.setObjectName(QStringLiteral("MixColumn%1").arg(i));
        column.m_pMixPanel = MessageTarget().get();
        column.m_nChannel = i;
        column.m_pOutput = m_pData != nullptr ? m_pData->GetOutput(i) : nullptr;
        column.InitColumn();
        column.setGeometry(kColumnX[i], kColumnY, kColumnWidth, kColumnHeight);
        column.show();
        rects[i] =
            CRect(kColumnX[i], kColumnY, kColumnX[i] + kColumnWidth, kColumnY + kColumnHeight);
    }
    LoadColumnLevels();
}

void CMixInPutCom::LoadColumnLevels()
{
    const CSetPosErrorBatch batch;
    for (CRouteMixCom& column : m_Columns)
        column.LoadLevels();
}

void CMixInPutCom::ApplyLanguage()
{
    for (CRouteMixCom& column : m_Columns)
        column.ApplyLanguage();
    update();
}

// ---- messages of the columns

bool CMixInPutCom::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
{
    static constexpr MessageMapEntry<CMixInPutCom> kMap[] = {
        {WM_MIX_ROW_SELECTED, &CMixInPutCom::OnMixRowSelected},
        {WM_MIX_SELECT_CHANNEL, &CMixInPutCom::OnMixSelectChannel},
        {WM_MIX_SOURCE_SWITCH, &CMixInPutCom::OnMixSourceSwitch},
    };
    return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
}

LRESULT CMixInPutCom::OnMixRowSelected(WPARAM wParam, LPARAM)
{
    m_nSelectedRow = wParam <= static_cast<WPARAM>(kMixSources) ? static_cast<int>(wParam) : 0;
    update(LegendRect());
    return 0;
}

LRESULT CMixInPutCom::OnMixSelectChannel(WPARAM wParam, LPARAM lParam)
{
    Forward(WM_MIX_SELECT_CHANNEL_FWD, wParam, lParam);
    return 0;
}

LRESULT CMixInPutCom::OnMixSourceSwitch(WPARAM wParam, LPARAM lParam)
{
    Forward(WM_MIX_SOURCE_SWITCH_FWD, wParam, lParam);
    return 0;
}

void CMixInPutCom::Forward(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (IMessageTarget* pView = m_pView->ViewTarget())
        pView->PostMessage(nMsg, wParam, lParam);
}

// ---- paint: the background, then the legend

void CMixInPutCom::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, CSkinCatalogue::Pixmap(993)); // drawn on the first paint
    painter.setFont(LegendFont());
    painter.setBackgroundMode(Qt::TransparentMode);
    for (int r = 1; r <= kMixSources; ++r) {
        painter.setPen(r == m_nSelectedRow ? kHighlightColour : kLegendColour);
        const QPoint pos = LegendPos(r);
        painter.drawText(QRect(pos, QSize(kLegendRepaintRight - pos.x(), 24)),
                         Qt::AlignLeft | Qt::AlignTop,
                         CStringTable::Text(IDS_MIX_SOURCE_FIRST + r - 1));
    }
}
