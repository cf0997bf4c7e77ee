// The windows the screenshot tool lists, as the cases of a test that takes one window a
// case, and a case's name (the window's, '-' written '_', which gtest's names do not allow).
#pragma once

#include "res/CWindowShots.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

inline std::vector<std::string> ListedWindows()
{
    std::vector<std::string> names;
    for (const WindowShot& shot : CWindowShots::Entries())
        names.emplace_back(shot.pszName);
    return names;
}

inline std::string WindowName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string strName = info.param;
    std::replace(strName.begin(), strName.end(), '-', '_');
    return strName;
}
