// A scope in which a numeric spin's out-of-range positions are clamped without a message
// box each: a page that refreshes many spins from loaded data opens one around the
// refresh, so a file with thirty bands beyond the range shows one "Set Pos Error!" box,
// not thirty.
//
//     {
//         CSetPosErrorBatch batch;          // reports once at the end
//         for (...) m_spinGain[b].SetPos(...);
//     }                                     // one box if anything was clamped
//
// While a batch is open, CNumSpin::SetPos clamps and counts instead of showing the box.
// Batches nest: an inner batch joins the outermost one, which alone decides at its end
// whether to show the box (a Silent outermost batch never shows it). Interface thread
// only, like the spins.
#pragma once

class CSetPosErrorBatch
{
public:
    enum Mode {
        Report, // one box at the end when something was clamped
        Silent, // clamps without a box (a drag that repeats every few hundred ms)
    };

    explicit CSetPosErrorBatch(Mode mode = Report);
    ~CSetPosErrorBatch();
    CSetPosErrorBatch(const CSetPosErrorBatch&) = delete;
    CSetPosErrorBatch& operator=(const CSetPosErrorBatch&) = delete;

    // A spin's position was outside its range: true when an open batch took it (the
    // caller clamps without a box), false when none is open (the caller shows the box).
    static bool TakeError();
    static bool IsOpen();
    // Positions clamped so far in the open batch (0 when none is open).
    static int ClampedCount();

    // The program's message box with "Set Pos Error!" in the interface language.
    static void ShowError();
};
