// Constant tables of the parameter model: the frequency axes of the response curves, the
// bandwidth-to-Q table and the default band frequencies.
#pragma once

constexpr int FREQ_AXIS_POINTS = 241;
constexpr int BANDWIDTH_STEPS = 296;

// Frequency of each point of every response curve, 19.7 Hz (point 0) to 20000 Hz
// (point 240), one point per 1/24 octave, strictly rising; point 136 is 1000 Hz.
extern const double g_dFreqAxis48k[FREQ_AXIS_POINTS];
// The axis of the 96 kHz mode, 19.7 Hz to 40000 Hz.
extern const double g_dFreqAxis96k[FREQ_AXIS_POINTS];
// Q of a peaking band of bandwidth 0.05 + 0.01*i octaves, falling from 28.852 to 0.404.
extern const double g_dBandwidthQ[BANDWIDTH_STEPS];

// The 31 ISO third-octave frequencies: default bands of the outputs and of music bands 15-30.
inline constexpr int g_nIsoFreq31[31] = {
    20,  25,   32,   40,   50,   63,   80,   100,  125,  160,  200,  250,   315,   400,   500,  630,
    800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
// 20 * 1000^(k/14) truncated: default bands of the microphone and of music bands 0-14.
inline constexpr int g_nEqFreq15[15] = {20,   32,   53,   87,   143,  235,   386,  632,
                                        1035, 1696, 2778, 4551, 7455, 12210, 20000};
// Default frequencies of the three effect bands.
inline constexpr int g_nEffectEqFreq[3] = {100, 1000, 10000};

// Time of one delay step in milliseconds.
inline constexpr double g_dMsPerSample48k = 1.0 / 48.0;
inline constexpr double g_dMsPerSample96k = 1.0 / 96.0;
