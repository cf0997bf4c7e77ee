// The language test's rows: for each window scripts/screenshot lists, a few of its texts in
// English and Chinese, and skinned buttons with the face each language shows.
#pragma once

#include "platform/WinTypes.h"

#include <string_view>
#include <vector>

struct TextSample
{
    const char* pszEn;
    const char* pszCn;
};

struct FaceSample
{
    UINT nId;
    UINT nEn;
    UINT nCn;
};

struct LanguageRow
{
    const char* pszWindow;
    std::vector<TextSample> samples;
    std::vector<FaceSample> faces;
};

const std::vector<LanguageRow>& LanguageRows();

inline const LanguageRow* FindLanguageRow(std::string_view strWindow)
{
    for (const LanguageRow& row : LanguageRows()) {
        if (strWindow == row.pszWindow)
            return &row;
    }
    return nullptr;
}
