#include "res/CUiLanguage.h"

#include "model/image/ModelGlobals.h"

bool CUiLanguage::IsChinese()
{
    return g_bChineseUi.load() != 0;
}
