// Pixel layout of the mix panel, its columns and the gain strip. Their templates keep the
// ids, styles and order of the controls; their fixed window sizes are smaller than the
// templates, so the pages place the controls here, and the skins draw the panel's leader
// lines, the columns' rows and the strip's field frame at the same places.
#pragma once

#include <array>

namespace InputLayout {

// ---- mix panel (panel client coordinates)
constexpr int kMixSources = 16;
constexpr int kMixColumns = 12;
// The panel's window (its template's client size); its skin covers all of it.
constexpr int kPanelWidth = 1274;
constexpr int kPanelHeight = 454;

// Left edges of the twelve columns; every column is 92 x 441 at y 4.
constexpr std::array<int, kMixColumns> kColumnX = {107, 205, 302, 400, 497,  595,
                                                   692, 790, 887, 985, 1082, 1179};
constexpr int kColumnY = 4;
constexpr int kColumnWidth = 92;
constexpr int kColumnHeight = 441;

// Legend: the text of row r (0-based) has its top-left corner at (12, kLegendY[r]); a light
// leader line (x 79 to 106) leads from it to the first column at kLeaderY[r].
constexpr int kLegendX = 12;
constexpr std::array<int, kMixSources> kLegendY = {10,  36,  65,  92,  120, 144, 172, 196,
                                                   226, 250, 280, 308, 337, 363, 398, 422};
constexpr std::array<int, kMixSources> kLeaderY = {16,  42,  71,  96,  126, 149, 179, 202,
                                                   235, 260, 288, 316, 344, 369, 403, 430};
constexpr int kLeaderLeft = 79;
constexpr int kLeaderRight = 106;
// The highlight's repaint reaches the first column: the widest legend text ("Bluetooth-L"
// in the English font) runs past x 80.
constexpr int kLegendRepaintLeft = 10;
constexpr int kLegendRepaintTop = 10;
constexpr int kLegendRepaintRight = 107;
constexpr int kLegendRepaintBottom = 448;

// ---- one column (column client coordinates): the row r controls are centred on its
// leader line, side by side: toggle, level field, fader (its whole 54 x 16 track inside).
constexpr int RowCentreY(int nRow) // nRow 0..15
{
    return kLeaderY[nRow] - kColumnY;
}
// The toggle's faces are drawn at its size here (a button takes its face's size).
constexpr int kToggleX = 1;
constexpr int kToggleWidth = 12;
constexpr int kToggleHeight = 12;
constexpr int kEditX = 13;
constexpr int kEditWidth = 24;
constexpr int kEditHeight = 16;
constexpr int kFaderX = 37;
constexpr int kFaderWidth = 54;
constexpr int kFaderHeight = 16;
// The column backgrounds cover the whole column.
constexpr int kColumnSkinHeight = kColumnHeight;

// ---- gain strip (94 x 203, strip client coordinates)
constexpr int kStripWidth = 94;
constexpr int kStripHeight = 203;
constexpr int kStripTitleHeight = 20;
constexpr int kGainEditX = 17;
constexpr int kGainEditY = 25;
constexpr int kGainEditWidth = 60;
constexpr int kGainEditHeight = 17;
constexpr int kGainFaderX = 2;
constexpr int kGainFaderY = 47;
constexpr int kGainFaderWidth = 64; // the thumb (22 wide) runs at x 33 of it
constexpr int kGainFaderHeight = 122;
constexpr int kMuteX = 50;
constexpr int kMuteY = 176;
constexpr int kMuteWidth = 38;
constexpr int kMuteHeight = 20;

} // namespace InputLayout
