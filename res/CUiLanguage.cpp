#include "res/CUiLanguage.h"

#include "model/ModelGlobals.h"

bool CUiLanguage::IsChinese()
{
    return g_bChineseUi.load() != 0;
}
