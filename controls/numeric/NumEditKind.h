// The value kind of a numeric edit: how the edit shows its integer value, how typed text is
// read back and clamped, and how a spin steps it (controls/numeric/CNumEditRules.h has the rules).
#pragma once

enum NumEditKind : int {
    NK_DELAY_MS = 0,          // delay in samples shown in ms ("MS")
    NK_DELAY_CM = 1,          // delay in samples shown as a distance in cm ("CM")
    NK_DELAY_INCH = 2,        // delay in samples shown as a distance in inches ("INCH")
    NK_CENTERED = 3,          // signed value around the middle of the range
    NK_INT = 4,               // integer
    NK_TIME_MS = 5,           // 0.3 .. 0.9 ms in tenths, then whole ms
    NK_INT_UNIT = 6,          // integer followed by the unit text
    NK_FIXED2 = 7,            // decimal with 2 places
    NK_FREQ_RANGE = 8,        // frequency in Hz
    NK_FREQ_HZ = 9,           // frequency in Hz, the maximum labelled 20000Hz
    NK_DB = 10,               // level, 1 decimal, no unit
    NK_BAND_Q = 11,           // Q of a peaking band from its bandwidth index
    NK_TEMPERATURE = 12,      // temperature in C and F
    NK_PERCENT = 13,          // scaled integer with "%"
    NK_DECIMAL2 = 14,         // value x 0.01
    NK_INT_MAXED = 15,        // integer, never above the maximum
    NK_DELAY_FINE = 16,       // fine delay in ms
    NK_DISTANCE_CM = 17,      // fine delay as a distance in cm
    NK_DISTANCE_FEET = 18,    // fine delay as a distance in feet
    NK_DELAY_MS_LIMITED = 19, // delay in ms, typed limit 60 ms
    NK_SCALED_INT = 20,       // scaled integer
    NK_DECIMAL1 = 21,         // value x 0.1
    NK_INT_MAXED_X2 = 22,     // twice the integer
    NK_DB_OFF_20 = 23,        // level in dB or dBu, the off word at value 20
    NK_DBU = 24,              // level in dBu
    NK_DB_OFF_MIN = 25,       // level in whole dB, the off word at the minimum
    NK_DB_CLAMPED = 26,       // level in whole dB or dBu
    NK_SCALED_DB = 27,        // scaled integer with "dB"
    NK_FREQ_LOW = 28,         // frequency, ends labelled 20Hz and 1000Hz
    NK_FREQ_HIGH = 29,        // frequency, ends labelled 5000Hz and 20000Hz
    NK_DB_OFF_MAX = 30,       // level in dBu, the off word at the maximum
    NK_BALANCE = 31,          // left/right balance
    NK_VPP = 32,              // level as a peak-to-peak voltage
    NK_INT_CLAMPED = 33,      // integer clamped into the range
    NK_PHASE = 34,            // phase in degrees, 2 degrees a step
    NK_RESERVED_35 = 35,
    NK_RESERVED_36 = 36,
    NK_RESERVED_37 = 37,
    NK_DB_INVERTED = 38, // level counted down from the offset, with "%"
    NK_RESERVED_39 = 39,
    NK_RATIO = 40, // compression ratio
};
