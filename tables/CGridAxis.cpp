/*
 * Keeps one axis's sizes together with a lazily built prefix-sum array. Every size or count change
 * calls Changed, which marks the sums stale. Start and the two searches call MakeSums first, which
 * rebuilds them in one pass. An append, or a removal of the last entry, keeps valid sums up to
 * date in place.
 */
#include "tables/CGridAxis.h"

#include <algorithm>
#include <utility>

void CGridAxis::SetSize(int nIndex, int nSize)
{
    // An equal size leaves the sums valid.
    int& nEntry = m_sizes[static_cast<std::size_t>(nIndex)];
    if (nEntry != nSize) {
        nEntry = nSize;
        Changed();
    }
}

void CGridAxis::Resize(int nCount, int nDefault)
{
    m_sizes.resize(static_cast<std::size_t>(nCount), nDefault);
    Changed();
}

void CGridAxis::Insert(int nIndex, int nSize)
{
    const bool bAppend = nIndex == Count();
    m_sizes.insert(m_sizes.begin() + nIndex, nSize);
    // Sizes {20, 30} have sums {0, 20, 50}; appending 25 pushes 75, and the earlier sums stay
    // right.
    if (bAppend && m_bSumsValid)
        m_sums.push_back(m_sums.back() + nSize); // an append keeps the sums before it
    else
        Changed();
}

void CGridAxis::Remove(int nIndex)
{
    const bool bLast = nIndex == Count() - 1;
    m_sizes.erase(m_sizes.begin() + nIndex);
    if (bLast && m_bSumsValid)
        m_sums.pop_back(); // so does removing the last entry
    else
        Changed();
}

void CGridAxis::Swap(int nIndex1, int nIndex2)
{
    std::swap(m_sizes[static_cast<std::size_t>(nIndex1)],
              m_sizes[static_cast<std::size_t>(nIndex2)]);
    Changed();
}

void CGridAxis::Clear()
{
    m_sizes.clear();
    Changed();
}

void CGridAxis::MakeSums() const
{
    if (m_bSumsValid)
        return;
    // One more entry than sizes, so that Start(Count()) is the total.
    m_sums.resize(m_sizes.size() + 1);
    std::int64_t nSum = 0;
    for (std::size_t i = 0; i < m_sizes.size(); ++i) {
        m_sums[i] = nSum;
        nSum += m_sizes[i];
    }
    m_sums[m_sizes.size()] = nSum;
    m_bSumsValid = true;
}

std::int64_t CGridAxis::Start(int nIndex) const
{
    MakeSums();
    return m_sums[static_cast<std::size_t>(nIndex)];
}

int CGridAxis::FirstStartingAtOrAfter(int nFirst, int nLast, std::int64_t nValue) const
{
    // An empty range gives its "none" answer without building the sums.
    if (nFirst > nLast)
        return nLast + 1;
    MakeSums();
    const auto begin = m_sums.begin() + nFirst;
    const auto end = m_sums.begin() + nLast + 1;
    // With sums {0, 20, 50, 75} and nValue 30 over 0..2, lower_bound stops at 50, so the result is
    // 2.
    return nFirst + static_cast<int>(std::lower_bound(begin, end, nValue) - begin);
}

int CGridAxis::FirstEndingAfter(int nFirst, int nLast, std::int64_t nValue) const
{
    if (nFirst > nLast)
        return nLast + 1;
    MakeSums();
    // The end of entry i is m_sums[i + 1]: search those.
    const auto begin = m_sums.begin() + nFirst + 1;
    const auto end = m_sums.begin() + nLast + 2;
    // With the same sums and nValue 30, the ends searched are {20, 50, 75}. upper_bound stops at
    // 50, offset 1, so the result is entry 1, which spans 20..50 and holds 30.
    return nFirst + static_cast<int>(std::upper_bound(begin, end, nValue) - begin);
}
