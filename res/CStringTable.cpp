/*
 * Looks up localised texts by id in one table. The table merges several string arrays with texts
 * the model holds, the speaker types and product name. SortedEntries builds and sorts it once on
 * first use, and Find binary-searches it. Text returns the Chinese or English text as a QString.
 * An unknown id returns an empty string and logs one warning per id.
 */
#include "res/CStringTable.h"

#include "model/image/ProgramTexts.h"
#include "model/image/SpeakerTypes.h"
#include "res/CUiLanguage.h"
#include "res/ResourceIds.h"

#include <QDebug>
#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

extern const std::span<const StringEntry> g_StringsSetup; // StringsSetup.cpp

namespace {

const std::vector<StringEntry>& SortedEntries()
{
    // A function-local static, so the table is built exactly once, even when the first calls come
    // from several threads.
    static const std::vector<StringEntry> entries = [] {
        std::vector<StringEntry> all;
        for (std::span<const StringEntry> table : {
                 g_StringsShell,
                 g_StringsOutput,
                 g_StringsStrip,
                 g_StringsInput,
                 g_StringsView,
                 g_StringsConfirm,
                 g_StringsTables,
                 g_StringsUpgrade,
                 g_StringsSetup,
                 g_StringsFiles,
             })
            all.insert(all.end(), table.begin(), table.end());
        // Texts the model keeps: the speaker types and the product name.
        for (int t = 0; t < SPEAKER_TYPE_COUNT; ++t) {
            // Each speaker type is entered under two ids, both with the same pair of texts.
            all.push_back({IDS_SPEAKER_TYPE_EN + t, g_szSpeakerTypeCn[t], g_szSpeakerTypeEn[t]});
            all.push_back({IDS_SPEAKER_TYPE_CN + t, g_szSpeakerTypeCn[t], g_szSpeakerTypeEn[t]});
        }
        // The product name is the same in both languages.
        all.push_back({IDS_APP_TITLE, g_strProductName.data(), g_strProductName.data()});
        // Sorting by id lets Find use lower_bound. If an id appears twice, Find returns whichever
        // entry the unstable sort places first.
        std::sort(all.begin(), all.end(),
                  [](const StringEntry& a, const StringEntry& b) { return a.nId < b.nId; });
        return all;
    }();
    return entries;
}

void LogMissing(UINT nId)
{
    static std::mutex mutex;
    static std::set<UINT> logged;
    std::scoped_lock lock(mutex);
    // The set keeps the warning to once per id, and the mutex guards it across threads.
    if (logged.insert(nId).second)
        qWarning("string table: no text for id %u", nId);
}

} // namespace

const StringEntry* CStringTable::Find(UINT nId)
{
    const std::vector<StringEntry>& entries = SortedEntries();
    auto it = std::lower_bound(entries.begin(), entries.end(), nId,
                               [](const StringEntry& e, UINT id) { return e.nId < id; });
    if (it == entries.end() || it->nId != nId)
        return nullptr;
    return &*it;
}

QString CStringTable::Text(UINT nId)
{
    return Text(nId, CUiLanguage::IsChinese());
}

QString CStringTable::Text(UINT nId, bool bChinese)
{
    const StringEntry* pEntry = Find(nId);
    if (pEntry == nullptr) {
        LogMissing(nId);
        return {};
    }
    // bChinese picks which of the entry's two UTF-8 texts to return.
    return QString::fromUtf8(bChinese ? pEntry->pszChinese : pEntry->pszEnglish);
}

std::span<const StringEntry> CStringTable::Entries()
{
    // The span stays valid for the life of the program, because it views the static vector.
    return SortedEntries();
}
