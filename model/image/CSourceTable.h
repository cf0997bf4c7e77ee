// Which input sources may be selected on each input channel of one input configuration.
// A row is an input channel (g_byInputChannel), a column a source in the order of the
// source menu: 0 digital (S/PDIF), 1 high level, 2 Bluetooth, 3 AUX1, 4 AUX2, 5 AUX3,
// 6 off. Configuration 0 has six channels, 1 joins AUX1 and AUX2 (five), 2 joins all
// AUX inputs (four).
#pragma once

#include <algorithm>

constexpr int SOURCE_COUNT = 7; // sources 0..5 and off
constexpr int SOURCE_OFF = 6;

template <int ROWS>
class CSourceTable
{
public:
    static constexpr int ROW_COUNT = ROWS;

    // Fills the table with the allowed sources of its configuration.
    void Fill()
    {
        for (int nRow = 0; nRow < ROWS; ++nRow)
            std::copy(kRows[nRow], kRows[nRow] + SOURCE_COUNT, m_bAllowed[nRow]);
    }

    // Copies a row into pbAllowed; FALSE (and nothing copied) for a row outside the table.
    int GetRow(int nRow, int* pbAllowed) const
    {
        if (nRow < 0 || nRow >= ROWS)
            return 0;
        std::copy(m_bAllowed[nRow], m_bAllowed[nRow] + SOURCE_COUNT, pbAllowed);
        return 1;
    }

    int m_bAllowed[ROWS][SOURCE_COUNT] = {};

private:
    static const int kRows[ROWS][SOURCE_COUNT];
};

// Configuration 0, 1 and 2. Off (column 6) is allowed in every row.
template <>
inline const int CSourceTable<6>::kRows[6][SOURCE_COUNT] = {
    {0, 1, 1, 1, 1, 1, 1}, {1, 0, 1, 1, 0, 0, 1}, {1, 1, 0, 0, 1, 1, 1},
    {1, 1, 0, 0, 1, 1, 1}, {1, 0, 1, 1, 0, 1, 1}, {1, 0, 1, 1, 1, 0, 1},
};
template <>
inline const int CSourceTable<5>::kRows[5][SOURCE_COUNT] = {
    {0, 1, 1, 1, 1, 0, 1}, {1, 0, 1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0, 1},
    {1, 0, 0, 0, 1, 0, 1}, {1, 0, 1, 1, 0, 0, 1},
};
template <>
inline const int CSourceTable<4>::kRows[4][SOURCE_COUNT] = {
    {0, 1, 1, 1, 0, 0, 1},
    {1, 0, 1, 0, 0, 0, 1},
    {1, 1, 0, 0, 0, 0, 1},
    {1, 0, 0, 0, 0, 0, 1},
};

using CSourceTable6 = CSourceTable<6>;
using CSourceTable5 = CSourceTable<5>;
using CSourceTable4 = CSourceTable<4>;
