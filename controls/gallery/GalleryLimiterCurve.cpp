// Gallery section of the limiter transfer curve: outputs 1, 2 and 3 with thresholds of
// +12 dB (420), 0 dB (300) and -18 dB (120), and output 4 at 0 dB with the pointer on
// the handle, each at the size the limiter dialog gives its curves.
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/graph/CCOM_EXT_LIMStatic.h"
#include "model/data/CKTV_Data.h"
#include "model/data/CKTV_OutData.h"

#include <QObject>
#include <memory>

namespace {

// The limiter dialog's curve (67 x 90 dialog units in its 8-point font, base units 6 x 12).
constexpr int kCurveWidth = 101;
constexpr int kCurveHeight = 135;

// The model the section's curves show; it lives as long as the section's widgets.
class CCurveModel : public QObject
{
public:
    explicit CCurveModel(QObject* pParent) : QObject(pParent) {}
    CKTV_Data& Model() { return *m_pModel; }

private:
    std::unique_ptr<CKTV_Data> m_pModel = std::make_unique<CKTV_Data>();
};

CCOM_EXT_LIMStatic* Curve(QWidget* pRow, CKTV_Data& model, int nOutput, int nThreshold)
{
    model.GetOutput(nOutput)->SetLimitThreshold(static_cast<WORD>(nThreshold));
    auto* pCurve = new CCOM_EXT_LIMStatic(pRow);
    pCurve->resize(kCurveWidth, kCurveHeight);
    pCurve->SetData(&model);
    pCurve->CalcLayout();
    pCurve->SetMode(CCOM_EXT_LIMStatic::DRAW_MODE);
    pCurve->SelectChannel(nOutput);
    return pCurve;
}

void BuildCurves(QWidget* pContent)
{
    CKTV_Data& model = (new CCurveModel(pContent))->Model();
    using T = CGallery;
    auto* pRow = new CGalleryRow(pContent, T::Text("Threshold", "阈值"));
    pRow->AddCell(Curve(pRow, model, 0, 420), T::Text("+12 dB (420)", "+12 dB (420)"));
    pRow->AddCell(Curve(pRow, model, 1, 300), T::Text("0 dB (300)", "0 dB (300)"));
    pRow->AddCell(Curve(pRow, model, 2, 120), T::Text("-18 dB (120)", "-18 dB (120)"));
    CCOM_EXT_LIMStatic* pHovered = Curve(pRow, model, 3, 300);
    const PointF ptHandle = pHovered->GetHandle();
    pHovered->OnMouseMove({static_cast<int>(ptHandle.X), static_cast<int>(ptHandle.Y)});
    pRow->AddCell(pHovered, T::Text("Handle hovered", "指向手柄"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_curves({410, "Limiter curve", "限幅曲线", &BuildCurves});

} // namespace
