// Dialog templates of the windows around the output page: the delay window (361) with its
// delay strip (1225), and the limiter and compressor dialog (108), whose eight channel
// groups are generated.
#include "res/CDialogTemplates.h"
#include "res/ResourceIdsOutput.h"
#include "res/WinResTypes.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

// Child, visible and a tab stop. The skinned buttons and the edits use it; the spins and the
// slider leave out the tab stop.
constexpr DWORD kShown = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
// A modal frame with a caption and a system menu. The delay window and the limiter dialog use it;
// the delay strip is a plain child.
constexpr DWORD kModal = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;
// This raw value is the combo style for a drop-down list. Joined with WS_CHILD alone, it gives the
// twelve combos that are never visible and are not tab stops.
constexpr DWORD kCombo = 0x0003; // drop-down list

// ---- Delay window: the reset button; the strips are made by the window.
constexpr DlgControlDef kNewDelay[] = {
    {IDC_DELAY_RESET, DlgClass::Button, 215, 17, 50, 14, kShown | BS_OWNERDRAW, 0, ""},
};

// ---- One delay strip (the window gives it 104 x 201 pixels; its 7-point font maps the
// controls into that). The slider takes the size of its channel image.
constexpr DlgControlDef kDelayRoute[] = {
    {IDC_DROUTE_GROUP6, DlgClass::Button, 52, 24, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_GROUP5, DlgClass::Button, 32, 24, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_SELECT, DlgClass::Button, 12, 40, 57, 17, kShown | BS_OWNERDRAW, 0, "CH"},
    {IDC_DROUTE_MS_SPIN, DlgClass::UpDown, 38, 66, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_DROUTE_INCH_SPIN, DlgClass::UpDown, 38, 111, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_DROUTE_CM_SPIN, DlgClass::UpDown, 38, 87, 8, 10, WS_CHILD, 0, nullptr},
    {IDC_DROUTE_SLIDER, DlgClass::Custom, 63, 76, 18, 14, WS_CHILD | WS_VISIBLE, 0, nullptr},
    {IDC_DROUTE_MS, DlgClass::Edit, 8, 66, 30, 10, kShown | ES_CENTER, 0, nullptr},
    {IDC_DROUTE_INCH, DlgClass::Edit, 8, 111, 30, 10, kShown | ES_CENTER, 0, nullptr},
    {IDC_DROUTE_CM, DlgClass::Edit, 8, 87, 30, 10, kShown | ES_CENTER, 0, nullptr},
    {IDC_DROUTE_DOWN, DlgClass::Button, 62, 116, 13, 12, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_GROUP4, DlgClass::Button, 13, 24, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_GROUP3, DlgClass::Button, 52, 7, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_GROUP2, DlgClass::Button, 32, 7, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_GROUP1, DlgClass::Button, 13, 7, 15, 14, kShown | BS_OWNERDRAW, 0, ""},
    {IDC_DROUTE_UP, DlgClass::Button, 63, 65, 13, 12, kShown | BS_OWNERDRAW, 0, ""},
};

// ---- Limiter and compressor dialog

// Origins of the eight channel groups (dialog units), two rows of four.
constexpr short kGroupX[LIMITER_GROUPS] = {39, 210, 382, 554, 39, 210, 382, 554};
// The first row ends at 35 + 108 = 143, which leaves 10 units before the second row starts at 153.
// The row labels' y values (48, 74, 100, 126 and 166 to 244) are these origins plus the families'
// dy.
constexpr short kGroupY[LIMITER_GROUPS] = {35, 35, 35, 35, 153, 153, 153, 153};
// The doubled ampersand shows one "&" in a button caption, where a single one would mark a
// mnemonic.
constexpr const char* kGroupCaption[LIMITER_GROUPS] = {
    "CH1  Limiter &&Compression",  "CH2  Limiter && Compression", "CH3  Limiter && Compression",
    "CH4  Limiter && Compression", "CH5  Limiter && Compression", "CH6  Limiter && Compression",
    "CH7  Limiter && Compression", "CH8  Limiter && Compression"};

// Every edit of the groups has this size. Rows are 26 units apart (dy 13, 39, 65, 91), so a
// 12-high edit leaves a 14-unit gap to the next one.
constexpr short kEditW = 44;
constexpr short kEditH = 12;
// The spin's x is ex + 44 - 9 = ex + 35, so it covers the edit's last 9 units. Example: CH1
// limiter level has ex = 42, so the spin is at 77 and ends at 86, where the edit ends.
constexpr short kSpinW = 9; // the spin stands inside its edit's right edge
// There is no WS_TABSTOP, so the spins are skipped by Tab; the arrow keys step the value. The
// noise-gate spin uses the same style.
constexpr DWORD kSpinStyle = WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS;

// A group: its frame, seven edits with their spins, and the curve.
constexpr int kRowsPerGroup = 1 + 7 * 2 + 1;

// Where one parameter's edit and spin pair sits inside a group, and which ID bases it takes.
struct FamilyPlace
{
    // Base ID: group c uses nEdit + c, so the eight edits of one family get consecutive IDs.
    UINT nEdit;
    UINT nSpin;
    // Picks the column: false puts the edit at x + 3, true at x + 119 (x + 120 in the last
    // column).
    bool bCompressor;
    // Offset from the group's top. The limiter column has no dy 39 row, because only the
    // compressor has a ratio.
    short dy;
};
// The order here fixes the slots: family f fills rows 1 + 2f (edit) and 2 + 2f (spin) of each
// group, so the seven families take rows 1 to 14.
constexpr FamilyPlace kFamilies[7] = {
    {IDC_LIMIT_LEVEL, IDC_LIMIT_LEVEL_SPIN, false, 13},
    {IDC_LIMIT_ATTACK, IDC_LIMIT_ATTACK_SPIN, false, 65},
    {IDC_LIMIT_RELEASE, IDC_LIMIT_RELEASE_SPIN, false, 91},
    {IDC_COMP_LEVEL, IDC_COMP_LEVEL_SPIN, true, 13},
    {IDC_COMP_RATIO, IDC_COMP_RATIO_SPIN, true, 39},
    {IDC_COMP_ATTACK, IDC_COMP_ATTACK_SPIN, true, 65},
    {IDC_COMP_RELEASE, IDC_COMP_RELEASE_SPIN, true, 91},
};

// Builds all 8 × 16 = 128 group rows at compile time, and group c takes rows 16c to 16c + 15.
// Every slot of a group is written: 0 (frame), 1 to 14 (edits and spins) and 15 (curve). None
// stays at its value-initialised default.
constexpr std::array<DlgControlDef, LIMITER_GROUPS * kRowsPerGroup> MakeLimiterGroups()
{
    std::array<DlgControlDef, LIMITER_GROUPS * kRowsPerGroup> rows{};
    for (int c = 0; c < LIMITER_GROUPS; ++c) {
        const short x = kGroupX[c];
        const short y = kGroupY[c];
        // True for c = 3 and c = 7. Those frames are 168 wide, not 166: the CH8 compressor spin
        // ends at 554 + 120 + 44 = 718, inside the frame's right edge at 554 + 168 = 722.
        const bool bLastColumn = c % 4 == 3;
        const UINT n = static_cast<UINT>(c);
        // p points at the group's first row (index c × 16), and the writes below index from it.
        DlgControlDef* p = &rows[static_cast<std::size_t>(c * kRowsPerGroup)];
        p[0] = {IDC_LIMIT_GROUP_BOX + n,
                DlgClass::Button,
                x,
                y,
                static_cast<short>(bLastColumn ? 168 : 166),
                108,
                WS_CHILD | WS_VISIBLE | BS_GROUPBOX,
                0,
                kGroupCaption[c]};
        for (int f = 0; f < 7; ++f) {
            const FamilyPlace& family = kFamilies[f];
            // Example: for CH1 (x 39) the limiter edits are at 42 and end at 86, and the
            // compressor edits are at 158 and end at 202. This leaves room for the curve between
            // them.
            const short ex =
                static_cast<short>(x + (family.bCompressor ? (bLastColumn ? 120 : 119) : 3));
            const short ey = static_cast<short>(y + family.dy);
            p[1 + 2 * f] = {family.nEdit + n, DlgClass::Edit,     ex, ey,     kEditW,
                            kEditH,           kShown | ES_CENTER, 0,  nullptr};
            p[2 + 2 * f] = {family.nSpin + n,
                            DlgClass::UpDown,
                            static_cast<short>(ex + kEditW - kSpinW),
                            ey,
                            kSpinW,
                            kEditH,
                            kSpinStyle,
                            0,
                            nullptr};
        }
        // True for groups 3, 5, 6 and 7 (CH4, CH6, CH7, CH8). Their curves sit at y + 13; the
        // others sit at y + 14.
        const bool bHigher = c == 3 || c >= 5;
        // The curve spans x + 49 to x + 116, between the limiter edits' right edge (x + 47) and
        // the compressor edits' left edge (x + 119). Example: CH1 puts it at (88, 49), 67 × 90.
        p[15] = {IDC_LIMIT_CURVE + n,
                 DlgClass::Custom,
                 static_cast<short>(x + 49),
                 static_cast<short>(y + (bHigher ? 13 : 14)),
                 67,
                 90,
                 WS_CHILD | WS_VISIBLE,
                 0,
                 nullptr};
    }
    return rows;
}

// Labels, the noise gate and the combo boxes nothing fills (twelve of them never shown).
// The row labels start 4 units further left than the groups' left edge needs, so that
// "At.Time" and "Re.Time" fit in their 15-pixel font before the first group.
constexpr DlgControlDef kLimiterSingles[] = {
    {IDC_LIMIT_ROW_LABEL + 0, DlgClass::Static, 4, 48, 35, 10, WS_CHILD | WS_VISIBLE, 0, "Level"},
    {IDC_LIMIT_RATIO_LABEL + 0, DlgClass::Static, 4, 74, 35, 10, WS_CHILD | WS_VISIBLE, 0, "Ratio"},
    {IDC_LIMIT_ROW_LABEL + 1, DlgClass::Static, 4, 100, 35, 10, WS_CHILD | WS_VISIBLE, 0,
     "At.Time"},
    {IDC_LIMIT_ROW_LABEL + 2, DlgClass::Static, 4, 126, 35, 10, WS_CHILD | WS_VISIBLE, 0,
     "Re.Time"},
    {IDC_LIMIT_ROW_LABEL + 3, DlgClass::Static, 4, 166, 35, 10, WS_CHILD | WS_VISIBLE, 0, "Level"},
    {IDC_LIMIT_RATIO_LABEL + 1, DlgClass::Static, 4, 192, 35, 10, WS_CHILD | WS_VISIBLE, 0,
     "Ratio"},
    {IDC_LIMIT_ROW_LABEL + 4, DlgClass::Static, 4, 218, 35, 10, WS_CHILD | WS_VISIBLE, 0,
     "At.Time"},
    {IDC_LIMIT_ROW_LABEL + 5, DlgClass::Static, 4, 244, 35, 10, WS_CHILD | WS_VISIBLE, 0,
     "Re.Time"},
    {IDC_SOURCE_LABEL, DlgClass::Static, 42, 7, 40, 10, WS_CHILD | WS_VISIBLE, 0, "Source"},
    {IDC_SOURCE_COMBO, DlgClass::ComboBox, 39, 18, 48, 12, kShown | kCombo, 0, nullptr},
    {IDC_NOISE_GATE_LABEL, DlgClass::Static, 130, 2, 45, 10, WS_CHILD | WS_VISIBLE, 0, "NoiseGate"},
    {IDC_NOISE_GATE, DlgClass::Edit, 127, 13, 48, 12, kShown | ES_CENTER, 0, nullptr},
    {IDC_NOISE_GATE_SPIN, DlgClass::UpDown, 166, 13, 9, 12, kSpinStyle, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 0, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 1, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 2, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 3, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 4, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_LIMIT_HIDDEN_COMBO + 5, DlgClass::ComboBox, 200, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 0, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 1, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 2, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 3, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 4, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
    {IDC_COMP_HIDDEN_COMBO + 5, DlgClass::ComboBox, 250, 2, 40, 60, WS_CHILD | kCombo, 0, nullptr},
};

// This must be a constant expression, because its size() sets the array type of
// MakeLimiterControls.
constexpr auto kLimiterGroups = MakeLimiterGroups();

// Joins the 128 group rows and the 25 single rows into one list of 153 rows. Groups come first, so
// they are created and tabbed through before the labels, the noise gate and the combos.
constexpr std::array<DlgControlDef, kLimiterGroups.size() + std::size(kLimiterSingles)>
MakeLimiterControls()
{
    std::array<DlgControlDef, kLimiterGroups.size() + std::size(kLimiterSingles)> rows{};
    // i runs to the array's size exactly, since the two loops copy every row of each source once.
    std::size_t i = 0;
    for (const DlgControlDef& row : kLimiterGroups)
        rows[i++] = row;
    for (const DlgControlDef& row : kLimiterSingles)
        rows[i++] = row;
    return rows;
}

// The full control list of the limiter dialog, used by its entry below.
constexpr auto kCurSys = MakeLimiterControls();

// The delay strip is a caption-less child with a 7-point font and no title ID (0). The delay
// window and the limiter dialog take their titles from their IDS_ entries.
constexpr DlgTemplateDef kDialogs[] = {
    {IDD_NEW_DELAY_DLG, 476, 265, kModal, "Arial", 8, IDS_DELAY_WINDOW_TITLE, nullptr, kNewDelay},
    {IDD_DELAY_ROUTE, 92, 192, WS_CHILD, "Arial", 7, 0, nullptr, kDelayRoute},
    {IDD_CURSYS_DLG, 730, 271, kModal, "Arial", 8, IDS_LIMITER_TITLE, nullptr, kCurSys},
};

} // namespace

// kDialogs has static storage, so this span stays valid for the whole run.
const std::span<const DlgTemplateDef> g_DialogsOutputWindows{kDialogs};
