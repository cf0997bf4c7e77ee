/*
 * Maps speaker type numbers 0..30 to display names in English or Chinese, choosing by
 * g_bChineseUi, and tells which types are tweeters. Both tables are indexed by type number, so
 * their order must match the numbering used by the speaker map.
 */
#include "model/image/SpeakerTypes.h"

#include "model/image/ModelGlobals.h"

const char* const g_szSpeakerTypeEn[SPEAKER_TYPE_COUNT] = {
    "NULL",       "FL-Tweeter",  "FL-Midrange", "FL-Woofer",  "FL-M && T",   "FL-M && WF",
    "FL-Full",    "FR-Tweeter",  "FR-Midrange", "FR-Woofer",  "FR-M && T",   "FR-M && WF",
    "FR-Full",    "RL-Tweeter",  "RL-Woofer",   "RL-Full",    "RR-Tweeter",  "RR-Woofer",
    "RR-Full",    "C-Tweeter",   "C-Woofer",    "C-Full",     "L-Subwoofer", "R-Subwoofer",
    "Subwoofer",  "RL-Midrange", "RL-M && T",   "RL-M && WF", "RR-Midrange", "RR-M && T",
    "RR-M && WF",
};

const char* const g_szSpeakerTypeCn[SPEAKER_TYPE_COUNT] = {
    "空",           "前置左高频", "前置左中频",   "前置左低频",   "前置左中高频", "前置左中低频",
    "前置左全频",   "前置右高频", "前置右中频",   "前置右低频",   "前置右中高频", "前置右中低频",
    "前置右全频",   "后置左高频", "后置左低频",   "后置左全频",   "后置右高频",   "后置右低频",
    "后置右全频",   "中置高频",   "中置低频",     "中置全频",     "左超低频",     "右超低频",
    "超低频",       "后置左中频", "后置左中高频", "后置左中低频", "后置右中频",   "后置右中高频",
    "后置右中低频",
};

std::string GetSpeakerTypeMenuText(int nType)
{
    // The range is checked before either table is read, so any number outside 0..30 yields an
    // empty string.
    if (nType < 0 || nType >= SPEAKER_TYPE_COUNT)
        return {};
    return g_bChineseUi ? g_szSpeakerTypeCn[nType] : g_szSpeakerTypeEn[nType];
}

std::string GetSpeakerTypeText(int nType)
{
    std::string strText = GetSpeakerTypeMenuText(nType);
    // Each "&&" loses one '&'. The search resumes just past the '&' that remains, so "FL-M && WF"
    // becomes "FL-M & WF".
    for (std::size_t n = strText.find("&&"); n != std::string::npos; n = strText.find("&&", n + 1))
        strText.erase(n, 1);
    return strText;
}

bool IsTweeterType(int nType)
{
    return nType == 1 || nType == 7 || nType == 13 || nType == 16 || nType == 19;
}
