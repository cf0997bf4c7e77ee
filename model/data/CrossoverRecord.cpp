/*
 * Moves a crossover's high-pass and low-pass settings between two CFilter objects and one
 * CrossoverRecord, in either direction, holding g_csSendQueue.
 */
#include "model/data/CrossoverRecord.h"

#include "model/data/CFilter.h"
#include "model/image/SendQueueLock.h"

#include <mutex>

CrossoverRecord PackCrossover(const CFilter& highPass, const CFilter& lowPass)
{
    std::scoped_lock lock(g_csSendQueue);
    CrossoverRecord rec;
    // Takes the sent frequency, not the set one, narrowed to the record's WORD field; family and
    // slope are narrowed to BYTE.
    rec.wHighFreq = static_cast<WORD>(highPass.GetSentFreq());
    rec.byHighFamily = static_cast<BYTE>(highPass.GetFamilyByte());
    rec.byHighSlope = static_cast<BYTE>(highPass.GetSlopeByte());
    rec.wLowFreq = static_cast<WORD>(lowPass.GetSentFreq());
    rec.byLowFamily = static_cast<BYTE>(lowPass.GetFamilyByte());
    rec.byLowSlope = static_cast<BYTE>(lowPass.GetSlopeByte());
    return rec;
}

namespace {

void LoadPassFilter(CFilter& filter, int nFreq, int nFamily, int nSlope)
{
    filter.SetFreq(nFreq, false);
    filter.SetFamily(nFamily, false);
    filter.SetSlope(nSlope, false);
    // StepSentFreq runs last, after frequency, family and slope are all set.
    filter.StepSentFreq(false);
}

} // namespace

void LoadCrossover(CFilter& highPass, CFilter& lowPass, const CrossoverRecord& rec)
{
    std::scoped_lock lock(g_csSendQueue);
    // The high-pass half is loaded before the low-pass half, and both are loaded under one lock.
    LoadPassFilter(highPass, rec.wHighFreq, rec.byHighFamily, rec.byHighSlope);
    LoadPassFilter(lowPass, rec.wLowFreq, rec.byLowFamily, rec.byLowSlope);
}
