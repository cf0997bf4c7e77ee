#include "pages/input/CMixInPutCom.h"

#include "controls/numeric/CSetPosErrorBatch.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"
#include "model/image/ModelGlobals.h"
#include "pages/input/IInputHost.h"
#include "platform/IMessageTarget.h"
#include "platform/ProgramMessages.h"
#include "res/CDialogBuilder.h"
#include "res/CSkinCatalogue.h"
#include "res/CStringTable.h"
#include "res/CUiLanguage.h"
#include "res/InputLayout.h"
#include "res/ProgramObjects.h"
#include "res/ResourceIds.h"

#include <QPaintEvent>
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
    m_bColumnsCreated = true;
    const std::span<CRect, 12> rects = m_pView->MixColumnRects();
    for (int i = 0; i < kColumns; ++i)
        rects[i] =
            CRect(kColumnX[i], kColumnY, kColumnX[i] + kColumnWidth, kColumnY + kColumnHeight);
    if (isVisible())
        BuildColumns(); // shown already: setVisible will not come to build them
}

void CMixInPutCom::BuildColumns()
{
    if (HasColumns())
        return;
    // Counted as built once all twelve are.
    std::array<std::unique_ptr<CRouteMixCom>, kColumns> columns;
    for (int i = 0; i < kColumns; ++i) {
        columns[i] = std::make_unique<CRouteMixCom>();
        CRouteMixCom& column = *columns[i];
        column.Create(this);
        column.setObjectName(QStringLiteral("MixColumn%1").arg(i));
        column.SetColumn(i, m_pData != nullptr ? m_pData->GetOutput(i) : nullptr,
                         MessageTarget().get());
        column.InitColumn();
        column.setGeometry(kColumnX[i], kColumnY, kColumnWidth, kColumnHeight);
        column.show();
    }
    m_Columns = std::move(columns);
    // A level beyond the range was reported when it was loaded.
    const CSetPosErrorBatch batch(CSetPosErrorBatch::Silent);
    for (const std::unique_ptr<CRouteMixCom>& pColumn : m_Columns)
        pColumn->LoadLevels();
}

CRouteMixCom& CMixInPutCom::Column(int nChannel)
{
    BuildColumns();
    return *m_Columns[nChannel];
}

void CMixInPutCom::setVisible(bool bVisible)
{
    if (bVisible && m_bColumnsCreated)
        BuildColumns();
    CMsgWnd<QWidget>::setVisible(bVisible);
}

void CMixInPutCom::LoadColumnLevels()
{
    const CSetPosErrorBatch batch;
    if (HasColumns()) {
        for (const std::unique_ptr<CRouteMixCom>& pColumn : m_Columns)
            pColumn->LoadLevels();
        return;
    }
    // The columns read the levels when they are built; a level their spins would refuse
    // is reported now, as they would report it.
    for (int i = 0; i < kColumns && m_pData != nullptr; ++i) {
        const CKTV_OutData* pOut = m_pData->GetOutput(i);
        for (int r = 1; pOut != nullptr && r <= kMixSources; ++r) {
            if (pOut->GetMixLevel(r) > MIX_LEVEL_MAX && !CSetPosErrorBatch::TakeError())
                CSetPosErrorBatch::ShowError();
        }
    }
}

void CMixInPutCom::ApplyLanguage()
{
    if (HasColumns()) {
        for (const std::unique_ptr<CRouteMixCom>& pColumn : m_Columns)
            pColumn->ApplyLanguage();
    }
    update();
}

void CMixInPutCom::SetDefaultMix(int nChannel, int nType)
{
    if (HasColumns()) {
        m_Columns[nChannel]->SetDefaultMix(nType);
        return;
    }
    // What the column would write into the data object, where the column finds it later.
    const std::optional<MixLevels> levels = DefaultMixLevels(nType);
    CKTV_OutData* pOut = m_pData != nullptr ? m_pData->GetOutput(nChannel) : nullptr;
    if (!levels || pOut == nullptr)
        return;
    for (int r = 1; r <= kMixSources; ++r)
        pOut->SetMixLevel(r, (*levels)[r - 1]);
}

void CMixInPutCom::ResetColumnSkins()
{
    if (HasColumns()) {
        for (const std::unique_ptr<CRouteMixCom>& pColumn : m_Columns)
            pColumn->ResetSkins();
    }
}

// Columns built later take the current output's skins as they are built.
void CMixInPutCom::UpdateColumnSkins()
{
    if (HasColumns()) {
        for (const std::unique_ptr<CRouteMixCom>& pColumn : m_Columns)
            pColumn->UpdateSkin();
    }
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

void CMixInPutCom::paintEvent(QPaintEvent* pEvent)
{
    QPainter painter(this);
    CSkinCatalogue::Paint(painter, pEvent->rect(), 993,
                          CUiLanguage::IsChinese()); // drawn on the first paint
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
