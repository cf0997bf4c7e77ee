// Kinds, response families and slopes of an EQ band or crossover filter. The numbers are
// the device's: they travel in the type and slope bytes of a band record and in the
// family and slope bytes of a crossover record.
#pragma once

enum FilterType {
    FILTER_PEQ = 0,
    FILTER_LOW_SHELF = 1,
    FILTER_HIGH_SHELF = 2,
    FILTER_HIGH_PASS = 3,
    FILTER_LOW_PASS = 4,
};

enum FilterFamily {
    FAMILY_LINK_RIL = 0,
    FAMILY_BUTTER_W = 1,
    FAMILY_BESSEL = 2,
};

// 6 * (value + 1) dB per octave; SLOPE_OFF switches a crossover off (flat response).
// A shelf uses 0 for 6 dB/oct and 1 for 12 dB/oct.
enum FilterSlope {
    SLOPE_6DB = 0,
    SLOPE_12DB = 1,
    SLOPE_18DB = 2,
    SLOPE_24DB = 3,
    SLOPE_30DB = 4,
    SLOPE_36DB = 5,
    SLOPE_42DB = 6,
    SLOPE_48DB = 7,
    SLOPE_OFF = 8,
};

// Top of the frequency range: 20000 Hz, 40000 Hz in the 96 kHz mode (which nothing sets).
int TopFrequency();
