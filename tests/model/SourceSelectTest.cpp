/*
 * Tests of CSourceSelect and CChannelSelection. They check that Init allows every source but the
 * first and selects off, and they check every row of three configuration tables as strings of
 * allowed flags. They also cover how SelectRow drops a current source the new row does not allow
 * or keep the flags for out-of-range rows and configurations, how device codes map to source
 * indexes and back, and that Reset clears a channel selection.
 */
#include "model/image/CChannelSelection.h"
#include "model/image/CSourceSelect.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string Allowed(const CSourceSelect& select)
{
    // One character per flag in order; for example, "0111111" means the first of seven sources is
    // not allowed and the other six are.
    std::string out;
    for (int b : select.m_bAllowed)
        out += b ? '1' : '0';
    return out;
}

TEST(SourceSelectTest, InitAllowsEverythingButDigitalAndSelectsOff)
{
    CSourceSelect select;
    select.m_nCurSource = 2;
    select.Init();
    EXPECT_EQ(Allowed(select), "0111111");
    EXPECT_EQ(select.m_nCurSource, SOURCE_OFF);
}

TEST(SourceSelectTest, EveryRowOfTheThreeTables)
{
    // Configuration 0 has six rows, configuration 1 has five and configuration 2 has four; nullptr
    // ends a shorter table.
    const char* kRows[3][6] = {
        {"0111111", "1011001", "1100111", "1100111", "1011011", "1011101"},
        {"0111101", "1010001", "1100101", "1000101", "1011001", nullptr},
        {"0111001", "1010001", "1100001", "1000001", nullptr, nullptr},
    };
    CSourceSelect select;
    select.Init();
    for (int nConfig = 0; nConfig < 3; ++nConfig)
        for (int nRow = 0; nRow < 6 && kRows[nConfig][nRow] != nullptr; ++nRow) {
            // Starting from off means no current source can be dropped, so each row's result and
            // flags stand alone.
            select.m_nCurSource = SOURCE_OFF;
            EXPECT_TRUE(select.SelectRow(nRow, nConfig));
            EXPECT_EQ(Allowed(select), kRows[nConfig][nRow])
                << "configuration " << nConfig << " row " << nRow;
        }
}

TEST(SourceSelectTest, SelectRowDropsASourceThatIsNotAllowed)
{
    struct Case
    {
        const char* pszName;
        int nPrevRow, nPrevConfig; // row selected before
        int nCurSource;
        int nRow, nConfig;
        int bResult;
        int nCurAfter;
        const char* pszAllowed;
    } cases[] = {
        {"AUX1 on a joined-AUX row", 0, 0, 3, 3, 2, 0, SOURCE_OFF, "1000001"},
        {"AUX3 in configuration 1", 0, 0, 5, 0, 1, 0, SOURCE_OFF, "0111101"},
        {"AUX2 in configuration 1 stays", 0, 0, 4, 0, 1, 1, 4, "0111101"},
        {"off is always allowed", 0, 0, SOURCE_OFF, 1, 2, 1, SOURCE_OFF, "1010001"},
        {"row 5 of configuration 2 keeps the flags", 1, 1, 0, 5, 2, 1, 0, "1010001"},
        {"configuration 3 keeps the flags", 2, 0, 1, 0, 3, 1, 1, "1100111"},
        {"negative row keeps the flags", 2, 0, 2, -1, 0, 0, SOURCE_OFF, "1100111"},
        {"current index from bad data", 0, 0, 200, 0, 0, 0, SOURCE_OFF, "0111111"},
        {"negative current index", 0, 0, -3, 0, 0, 0, SOURCE_OFF, "0111111"},
    };
    for (const Case& c : cases) {
        CSourceSelect select;
        select.Init();
        // The row selected first sets the flags that out-of-range cases must keep. For example,
        // row 5 of configuration 2 lies past that table's four rows, so it returns 1 and keeps
        // "1010001" from row 1 of configuration 1.
        select.SelectRow(c.nPrevRow, c.nPrevConfig);
        select.m_nCurSource = c.nCurSource;
        EXPECT_EQ(select.SelectRow(c.nRow, c.nConfig), c.bResult) << c.pszName;
        EXPECT_EQ(select.m_nCurSource, c.nCurAfter) << c.pszName;
        EXPECT_EQ(Allowed(select), c.pszAllowed) << c.pszName;
    }
}

TEST(SourceSelectTest, DeviceCodesMapToIndexesAndBack)
{
    struct Case
    {
        int nCode;
        int nIndex;
    } cases[] = {
        {0, 0},           {1, 1}, {5, 5}, {6, SOURCE_OFF}, {200, SOURCE_OFF}, {254, SOURCE_OFF},
        {255, SOURCE_OFF}};
    for (const Case& c : cases)
        EXPECT_EQ(SourceCodeToIndex(static_cast<BYTE>(c.nCode)), c.nIndex) << c.nCode;
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(SourceIndexToCode(i), i);
    EXPECT_EQ(SourceIndexToCode(SOURCE_OFF), 255);
    EXPECT_EQ(SourceIndexToCode(-1), 255);
}

TEST(ChannelSelectionTest, ResetClearsChannelAndFlags)
{
    CChannelSelection selection;
    selection.m_nCurChannel = 4;
    selection.m_nFlags[7] = 1;
    // Reset sets the channel to -1 and every flag to 0.
    selection.Reset();
    EXPECT_EQ(selection.m_nCurChannel, -1);
    for (int n : selection.m_nFlags)
        EXPECT_EQ(n, 0);
}

} // namespace
