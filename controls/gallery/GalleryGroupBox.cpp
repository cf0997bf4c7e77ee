// Gallery section of the group box: the three frame styles, the three caption
// alignments, a disabled box (system colours, no caption) and one without a caption.
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/labels/CSxGroupBox.h"

namespace {

constexpr int kBoxWidth = 132;
constexpr int kBoxHeight = 64;

CSxGroupBox* Box(QWidget* pRow, const QString& strCaption, DWORD dwAlign, int nFrameStyle)
{
    auto* pBox = new CSxGroupBox(pRow);
    pBox->resize(kBoxWidth, kBoxHeight);
    pBox->SetWindowText(strCaption);
    pBox->PreSubclassWindow(dwAlign);
    pBox->SetFrameStyle(nFrameStyle);
    return pBox;
}

void BuildGroupBoxes(QWidget* pContent)
{
    using T = CGallery;
    using G = CSxGroupBox;
    const QString strCaption = T::Text("Interface", "接口");

    auto* pStyles = new CGalleryRow(pContent, T::Text("Frame", "边框"));
    pStyles->AddCell(Box(pStyles, strCaption, G::BS_LEFT, G::GROUPFRAME_ETCHED),
                     T::Text("Etched", "蚀刻"));
    // The outer line of a double frame lies outside the frame rectangle: a client edge
    // leaves room for it.
    CSxGroupBox* pDouble = Box(pStyles, strCaption, G::BS_LEFT, G::GROUPFRAME_DOUBLE);
    pDouble->SetExStyle(G::WS_EX_CLIENTEDGE);
    pDouble->SetFrameStyle(G::GROUPFRAME_DOUBLE);
    pStyles->AddCell(pDouble, T::Text("Double", "双线"));
    pStyles->AddCell(Box(pStyles, strCaption, G::BS_LEFT, G::GROUPFRAME_FLAT),
                     T::Text("Flat", "平面"));

    auto* pAlign = new CGalleryRow(pContent, T::Text("Caption", "标题"));
    pAlign->AddCell(Box(pAlign, T::Text("File", "文件"), G::BS_LEFT, G::GROUPFRAME_ETCHED),
                    T::Text("Left", "左对齐"));
    pAlign->AddCell(Box(pAlign, T::Text("File", "文件"), G::BS_CENTER, G::GROUPFRAME_ETCHED),
                    T::Text("Centred", "居中"));
    pAlign->AddCell(Box(pAlign, T::Text("File", "文件"), G::BS_RIGHT, G::GROUPFRAME_ETCHED),
                    T::Text("Right", "右对齐"));

    auto* pStates = new CGalleryRow(pContent, T::Text("State", "状态"));
    CSxGroupBox* pDisabled = Box(pStates, strCaption, G::BS_CENTER, G::GROUPFRAME_ETCHED);
    pDisabled->setEnabled(false);
    pStates->AddCell(pDisabled, T::Text("Disabled", "禁用"));
    pStates->AddCell(Box(pStates, QString(), G::BS_LEFT, G::GROUPFRAME_ETCHED),
                     T::Text("No caption", "无标题"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_groupBoxes({170, "Group box", "分组框", &BuildGroupBoxes});

} // namespace
