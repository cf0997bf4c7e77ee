// The output strips' link groups: the tables the strips' link buttons keep in step, and the
// program state of the group being formed.
//
// A strip's own link number (0 in no group, g + 1 in group g) is what its button's image
// and byte 287 of its output block carry. g_nLinkGroup keeps the model's rule (members carry
// one member's index): after each click every output of the clicked channel's old and new
// number carries the lowest index among the outputs with that number, and a channel left
// with number 0 takes its own index back.
#pragma once

#include <span>

// One output's place in the link groups: state 0 normal, 1 released (left its group by a
// single click and may rejoin while its gain is unedited); group = the group it last joined.
struct OutputLinkMember
{
    int state = 0;
    int group = 0;
    friend bool operator==(const OutputLinkMember&, const OutputLinkMember&) = default;
};

// The application's link tables, lent to the strips by the view.
struct OutputLinkTables
{
    static constexpr int kGroups = 12;
    std::span<int, kGroups> used;                 // group g in use
    std::span<int, kGroups> count;                // linked members of group g
    std::span<int, kGroups> mask;                 // bit n: output n belongs to group g
    std::span<OutputLinkMember, kGroups> members; // per output
    std::span<int, kGroups> number;               // per output: its link number
};

// The group being formed: the output that most recently started a group, and whether a
// single click on another strip joins it (from a start until a member leaves). The legacy
// names are references into g_OutputLinkState; Reset() brings back the start.
struct OutputLinkState
{
    int nLastLinkChannel = -1;
    int bLinkGroupOpen = 0;

    void Reset() { *this = OutputLinkState{}; }
    friend bool operator==(const OutputLinkState&, const OutputLinkState&) = default;
};
extern OutputLinkState g_OutputLinkState;
extern int& g_nLastLinkChannel;
extern int& g_bLinkGroupOpen;
