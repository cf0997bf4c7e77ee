// Gallery sections of the small controls: the level lamp.
#include "controls/gallery/CGallery.h"
#include "controls/gallery/CGalleryRow.h"
#include "controls/labels/CSLamp.h"

namespace {

using Row = CGalleryRow;
using T = CGallery;

// ---- level lamp

CSLamp* Lamp(Row* pRow, int nWidth, int nStatus)
{
    auto* pLamp = new CSLamp(pRow);
    pLamp->resize(nWidth, 12);
    pLamp->CalcLayout();
    if (nStatus < 0)
        pLamp->Reset();
    else
        pLamp->SetLevel(static_cast<BYTE>(nStatus));
    return pLamp;
}

void BuildLamps(QWidget* pContent)
{
    auto* pLevels = new Row(pContent, T::Text("Level", "电平"));
    pLevels->AddCell(Lamp(pLevels, 118, -1), T::Text("Reset", "复位"));
    pLevels->AddCell(Lamp(pLevels, 118, 0x04), T::Text("Level 4", "电平 4"));
    pLevels->AddCell(Lamp(pLevels, 118, 0x09), T::Text("Level 9", "电平 9"));

    auto* pIndicators = new Row(pContent, T::Text("Indicators", "指示灯"));
    pIndicators->AddCell(Lamp(pIndicators, 118, 0x46), T::Text("Yellow", "黄"));
    pIndicators->AddCell(Lamp(pIndicators, 118, 0x79), T::Text("All lit", "全亮"));
    auto* pFresh = new CSLamp(pIndicators); // never given a level: every cell lit
    pFresh->resize(118, 12);
    pFresh->CalcLayout();
    pIndicators->AddCell(pFresh, T::Text("New", "新建"));
    CGalleryRow::StackRows(pContent);
}

const CGallery::Registrar s_lamps({500, "Level lamp", "电平灯", &BuildLamps});

} // namespace
