// Prompt wake-ups for a thread that sleeps most of the time and must act as soon as its
// wait ends (the link worker after its 5 ms pause between exchanges).
//
// On a busy machine a woken thread otherwise waits until whatever runs on the processor has
// used up its time slice, about 3 ms per thread ahead of it, and under several builds or
// test runs tens of milliseconds: the pause between two exchanges grows by that much, and
// so does the time an edit takes to reach the device. Linux (6.12 and later) lets a normal
// thread ask for shorter time slices: it is picked sooner when it wakes, while its priority
// and its share of the processor stay those of every other normal thread. Older kernels
// accept the request and change nothing; where the system refuses it the thread runs as
// before.
#pragma once

class CThreadLatency
{
public:
    // A slice well under the 5 ms pause and longer than one exchange's work.
    static constexpr double PROMPT_SLICE_MS = 0.3;

    // Asks for time slices of dSliceMs (real time, not scaled: a scheduling setting, not
    // a wait) for the calling thread; its nice value and policy stay as they are. False
    // when the system refused.
    static bool RequestShortSlices(double dSliceMs = PROMPT_SLICE_MS);
};
