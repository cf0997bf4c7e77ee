// The sizes along one axis of the grid: the row heights or the column widths, in pixels,
// each including its grid line. Positions are sums of sizes; they are kept as running
// sums, made when first asked for after a change and dropped at the next size or count
// change, so the geometry's walks over ten thousand rows are look-ups, not loops.
#pragma once

#include <cstdint>
#include <vector>

class CGridAxis
{
public:
    int Count() const { return static_cast<int>(m_sizes.size()); }
    // The size of entry nIndex (0 <= nIndex < Count()).
    int Size(int nIndex) const { return m_sizes[static_cast<std::size_t>(nIndex)]; }

    void SetSize(int nIndex, int nSize);
    // Grows or shrinks to nCount entries; new ones get nDefault.
    void Resize(int nCount, int nDefault);
    void Insert(int nIndex, int nSize);
    void Remove(int nIndex);
    void Swap(int nIndex1, int nIndex2);
    void Clear();

    // The sum of the sizes of the entries before nIndex (0 <= nIndex <= Count()).
    std::int64_t Start(int nIndex) const;
    // The sum of the entries nFirst .. nLast - 1.
    std::int64_t Sum(int nFirst, int nLast) const { return Start(nLast) - Start(nFirst); }

    // The first index i of nFirst .. nLast with Start(i) >= nValue; nLast + 1 when none.
    int FirstStartingAtOrAfter(int nFirst, int nLast, std::int64_t nValue) const;
    // The first index i of nFirst .. nLast whose end, Start(i + 1), lies beyond nValue;
    // nLast + 1 when none.
    int FirstEndingAfter(int nFirst, int nLast, std::int64_t nValue) const;

private:
    void Changed() { m_bSumsValid = false; }
    void MakeSums() const;

    std::vector<int> m_sizes;
    mutable std::vector<std::int64_t> m_sums; // m_sums[i] = Start(i), Count() + 1 entries
    mutable bool m_bSumsValid = false;
};
