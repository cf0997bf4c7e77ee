// The selectable input sources of the current input channel, and the current source.
//
// Sources are numbered 0..6 as in the source menu (0 S/PDIF, 1 high level, 2 Bluetooth,
// 3..5 AUX1..AUX3, 6 off). The device's code of a source (g_bySourceCode) is the index
// for 0..5 and 255 for off.
#pragma once

#include "model/image/CSourceTable.h"
#include "platform/WinTypes.h"

class CSourceSelect
{
public:
    // Current source off; tables filled; allowed flags = row 0 of configuration 0.
    void Init();
    // Copies the row of the configuration's table into the allowed flags (a configuration
    // outside 0..2 or a row outside the table leaves them as they were). TRUE when the
    // current source is allowed; otherwise the current source becomes off and FALSE.
    int SelectRow(int nRow, int nConfig);

    int m_nCurSource = SOURCE_OFF;
    int m_bAllowed[SOURCE_COUNT] = {};
    CSourceTable6 m_Table6;
    CSourceTable5 m_Table5;
    CSourceTable4 m_Table4;
};

// Source index of a device code: 0..5 as they are, every other code (255 and whatever
// else a device or file holds) is off.
int SourceCodeToIndex(BYTE byCode);
// Device code of a source index: 0..5 as they are, anything else 255 (off).
BYTE SourceIndexToCode(int nIndex);

extern CSourceSelect g_SourceSelect;
