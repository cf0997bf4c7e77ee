// The value kinds of the numeric edit without a widget: texts of values, typed texts read
// back on commit and in GetValue, and the round trip of every shown text for every kind
// and range that a page gives its edits.
#include "controls/numeric/CNumEditRules.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {

// Settings with the kind and range given; the scale and offset default to 0, the unit to empty,
// and the texts to the non-Chinese words.
NumEditSettings Make(int nKind, int nMin, int nMax, double dScale = 0.0, double dOffset = 0.0,
                     const char* pszUnit = "", bool bChinese = false)
{
    NumEditSettings s;
    s.nKind = nKind;
    s.nMin = nMin;
    s.nMax = nMax;
    s.dScale = dScale;
    s.dOffset = dOffset;
    s.strUnit = pszUnit;
    s.bChinese = bChinese;
    return s;
}

// The ranges the pages give their edits.
const NumEditSettings kDelayMs = Make(NK_DELAY_MS, 0, 960, 0, 0, "MS");
// The distances share the delay's range of 0..960: the top shows 692 in centimetres and 273 in
// inches.
const NumEditSettings kDelayCm = Make(NK_DELAY_CM, 0, 960, 0, 0, "CM");
const NumEditSettings kDelayInch = Make(NK_DELAY_INCH, 0, 960, 0, 0, "INCH");
// NK_INT shows the bare number and NK_FREQ_RANGE adds Hz, so 1000 shows "1000" and "1000Hz". Both
// read the shown number even when nothing was typed.
const NumEditSettings kBandFreq = Make(NK_INT, 20, 20000);
const NumEditSettings kCrossover = Make(NK_FREQ_RANGE, 20, 20000);
// Shown as value × scale − offset: 232 gives 23.2 − 20 = 3.2, and 167 gives −3.3. This kind has no
// off word, so typing OFF reads as 0 dB, which is value 200.
const NumEditSettings kBandGain = Make(NK_DB, 80, 320, 0.1, 20.0);
const NumEditSettings kBandQ = Make(NK_BAND_Q, 0, 295);
// Value 20 shows the off word where −58.0dB would be, between 19 (−58.1dB) and 21 (−57.9dB).
// Typing OFF commits 20, not the minimum 0.
const NumEditSettings kOutputGain = Make(NK_DB_OFF_20, 0, 600, 0.1, 60.0);
// The same off value, 20, with scale 1, offset 120 and a unit: 55 shows 55 − 120 = −65dBu.
const NumEditSettings kNoiseThreshold = Make(NK_DB_OFF_20, 20, 80, 1.0, 120.0, "dBu");
// Here the minimum, 0, is off, and 66 shows 66 − 60 = 6dB. A typed text with no number commits 60,
// which is 0 dB.
const NumEditSettings kInputGain = Make(NK_DB_OFF_MIN, 0, 66, 1.0, 60.0);
// 20 shows 0°, 65 shows 90° and 200 shows 360°. A typed 91 still commits 65, and values or texts
// beyond either end are held to 20 or 200.
const NumEditSettings kPhase = Make(NK_PHASE, 20, 200, 1.0, 20.0);
// The shown percentage falls as the value rises: 0 shows 100%, 63 shows 37%, and 120 is held to
// 100, which shows 0%.
const NumEditSettings kAttenuation = Make(NK_DB_INVERTED, 0, 100, 1.0, 100.0, "%");
// 300 × 0.1 − 30 shows 0.0dBu. A typed OFF reads as +20 dBu, value 500, and is held to the top,
// 420.
const NumEditSettings kLimiterLevel = Make(NK_DBU, 0, 420, 0.1, 30.0);
// Same scale as the level, but its top, 420, shows the off word, and a typed OFF commits 420.
const NumEditSettings kLimiterThreshold = Make(NK_DB_OFF_MAX, 0, 420, 0.1, 30.0);
// 300 shows 2.200Vpp and the top shows OFF. With three decimals some values share one text, and
// this kind has no re-parse.
const NumEditSettings kLimiterVolts = Make(NK_VPP, 0, 420, 0.1, 30.0);
// Values 0..6 show tenths from 0.3ms to 0.9ms, and from 7 on they show whole milliseconds, 7 as
// 1ms and 11 as 5ms. A typed 0.95 falls between the bands and commits nothing.
const NumEditSettings kAttack = Make(NK_TIME_MS, 0, 206);
// A commit below 50 and a re-parse above 5000 are both held to the range.
const NumEditSettings kRelease = Make(NK_INT_UNIT, 50, 5000, 0, 0, "ms");
// Two decimals and a unit: 29 × 0.01 shows 0.29s, and a typed 0.29s must come back as 29.
const NumEditSettings kOption1 = Make(NK_DECIMAL2, 0, 100, 0.01, 100.0, "s");

// Takes a copy, so the constants keep their non-Chinese texts.
NumEditSettings Chinese(NumEditSettings s)
{
    s.bChinese = true;
    return s;
}

std::string Text(const NumEditSettings& s, int nValue)
{
    return CNumEditRules::Format(s, nValue).value_or("<none>");
}

// -------------------------------------------------------------------------------------

TEST(NumEditRulesFormat, WorkedExamplesAndEnds)
{
    struct Case
    {
        const char* pszName;
        NumEditSettings s;
        int nValue;
        const char* pszText;
    };
    // Worked delay rows: 48 samples make a millisecond, so 1 sample is 1 / 48 = 0.0208, shown as
    // 0.021; 3 samples are 0.0625, a tie that rounds up to 0.063; 960 is exactly 20.000. The
    // frequency kinds 9, 28 and 29 show fixed labels at their ends rather than the value: 19000
    // shows 20000Hz, 30 shows 20Hz and 4000 shows 5000Hz. The ratio steps by 0.1, from 0.9:1 at 0
    // to 10.0:1 at 91, with 1 shown as 1:1.
    const Case cases[] = {
        {"ms one sample", kDelayMs, 1, "0.021MS"},
        {"ms 48 samples", kDelayMs, 48, "1.000MS"},
        {"ms below the top", kDelayMs, 959, "19.979MS"},
        {"ms top is 20 exactly", kDelayMs, 960, "20.000MS"},
        {"ms tie rounds up", kDelayMs, 3, "0.063MS"},
        {"ms without unit", Make(NK_DELAY_MS, 0, 960), 48, "1.000"},
        {"ms Chinese unit", Chinese(kDelayMs), 48, "1.000毫秒"},
        {"cm top", kDelayCm, 960, "692CM"},
        {"cm Chinese", Chinese(kDelayCm), 960, "692厘米"},
        {"inch top at the faster speed", kDelayInch, 960, "273INCH"},
        {"inch below the top", kDelayInch, 959, "272INCH"},
        {"inch Chinese", Chinese(kDelayInch), 960, "273英寸"},
        {"integer", kBandFreq, 1000, "1000"},
        {"frequency", kCrossover, 1000, "1000Hz"},
        {"kind 9 top label", Make(NK_FREQ_HZ, 20, 19000), 19000, "20000Hz"},
        {"kind 28 bottom label", Make(NK_FREQ_LOW, 30, 900), 30, "20Hz"},
        {"kind 28 top label", Make(NK_FREQ_LOW, 30, 900), 900, "1000Hz"},
        {"kind 29 bottom label", Make(NK_FREQ_HIGH, 4000, 18000), 4000, "5000Hz"},
        {"kind 29 top label", Make(NK_FREQ_HIGH, 4000, 18000), 18000, "20000Hz"},
        {"band gain", kBandGain, 232, "3.2"},
        {"band gain negative", kBandGain, 167, "-3.3"},
        {"output gain off at 20", kOutputGain, 20, "OFF"},
        {"output gain off Chinese", Chinese(kOutputGain), 20, "关闭"},
        {"output gain 19", kOutputGain, 19, "-58.1dB"},
        {"output gain 21", kOutputGain, 21, "-57.9dB"},
        {"output gain minimum", kOutputGain, 0, "-60.0dB"},
        {"output gain 0 dB", kOutputGain, 600, "0.0dB"},
        {"noise threshold off", kNoiseThreshold, 20, "OFF"},
        {"noise threshold 55", kNoiseThreshold, 55, "-65dBu"},
        {"input gain off at the minimum", kInputGain, 0, "OFF"},
        {"input gain top", kInputGain, 66, "6dB"},
        {"Q above 10", kBandQ, 0, "28.85"},
        {"Q below 10", kBandQ, 95, "1.414"},
        {"Q last", kBandQ, 295, "0.404"},
        {"phase 90", kPhase, 65, "90°"},
        {"phase 0", kPhase, 20, "0°"},
        {"phase 360", kPhase, 200, "360°"},
        {"attenuation 0", kAttenuation, 0, "100%"},
        {"attenuation 63", kAttenuation, 63, "37%"},
        {"limiter level", kLimiterLevel, 300, "0.0dBu"},
        {"limiter threshold off at the top", kLimiterThreshold, 420, "OFF"},
        {"limiter volts at 0 dBu", kLimiterVolts, 300, "2.200Vpp"},
        {"limiter volts off at the top", kLimiterVolts, 420, "OFF"},
        {"attack tenths", kAttack, 0, "0.3ms"},
        {"attack 0.9", kAttack, 6, "0.9ms"},
        {"attack whole ms", kAttack, 7, "1ms"},
        {"release", kRelease, 500, "500ms"},
        {"option 1", kOption1, 29, "0.29s"},
        {"kind 26 dBu without unit", Make(NK_DB_CLAMPED, 0, 120, 1.0, 120.0), 60, "-60dBu"},
        {"kind 26 dB with unit", Make(NK_DB_CLAMPED, 0, 120, 1.0, 120.0, "dB"), 60, "-60dB"},
        {"kind 20 with unit", Make(NK_SCALED_INT, 2, 30, 1.0, 1.0, "s"), 5, "5s"},
        {"kind 13", Make(NK_PERCENT, 0, 100, 0.5), 50, "25%"},
        {"kind 27 with unit", Make(NK_SCALED_DB, 0, 100, 1.0, 0, "!"), 7, "7dB!"},
        {"kind 21", Make(NK_DECIMAL1, 0, 100), 25, "2.5"},
        {"kind 15 never above the top", Make(NK_INT_MAXED, 0, 10), 12, "10"},
        {"kind 22 twice", Make(NK_INT_MAXED_X2, 0, 10), 4, "8"},
        {"kind 3 centred", Make(NK_CENTERED, 0, 100, 0.5), 40, "-5.0"},
        {"kind 7", Make(NK_FIXED2, 0, 100, 0.01), 10, "0.15"},
        {"temperature", Make(NK_TEMPERATURE, 0, 200), 75, "25C(77F)"},
        {"balance right", Make(NK_BALANCE, 0, 200), 50, "R_50%"},
        {"balance centre", Make(NK_BALANCE, 0, 200), 100, "OFF"},
        {"balance left", Make(NK_BALANCE, 0, 200), 150, "L_50%"},
        {"balance beyond the top", Make(NK_BALANCE, 0, 200), 201, ""},
        {"ratio 1", Make(NK_RATIO, 1, 191), 1, "1:1"},
        {"ratio 2", Make(NK_RATIO, 1, 191), 2, "1.1:1"},
        {"ratio 10", Make(NK_RATIO, 1, 191), 10, "1.9:1"},
        {"ratio 11", Make(NK_RATIO, 1, 191), 11, "2.0:1"},
        {"ratio 91", Make(NK_RATIO, 1, 191), 91, "10.0:1"},
        {"ratio 0", Make(NK_RATIO, 0, 191), 0, "0.9:1"},
        {"fine delay 0", Make(NK_DELAY_FINE, 0, 20000), 0, "0.0000"},
        {"fine delay low steps", Make(NK_DELAY_FINE, 0, 20000), 100, "1.0400"},
        {"fine delay 100 ms", Make(NK_DELAY_FINE, 0, 20000), 9616, "100.000"},
        {"fine delay above", Make(NK_DELAY_FINE, 0, 20000), 9617, "100.021"},
        {"fine distance cm", Make(NK_DISTANCE_CM, 0, 20000), 1000, "727.440"},
        {"reserved 35", Make(NK_RESERVED_35, 0, 10), 1, "<none>"},
        {"reserved 39", Make(NK_RESERVED_39, 0, 10), 1, "<none>"},
        {"beyond the table", Make(41, 0, 10), 1, "<none>"},
        {"temperature out of its range", Make(NK_TEMPERATURE, 0, 300), 250, "<none>"},
    };
    // The fine delay shows four decimals up to 100 ms and three past it, where the next step,
    // 9617, adds 0.021. The reserved kinds 35 and 39, kind 41 beyond the table, and temperature
    // value 250 in a 0..300 range give no text at all.
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.s, c.nValue), c.pszText) << c.pszName;
}

// Format may change the value it is given. The clamping kinds hold it to the range and hand back
// the held value, so phase 10 becomes 20 and shows 0°. The integer kinds leave 5 as it is, even
// below their range of 20..20000.
TEST(NumEditRulesFormat, ClampingKindsWriteTheValueBack)
{
    struct Case
    {
        const char* pszName;
        NumEditSettings s;
        int nValue;
        int nKept;
        const char* pszText;
    };
    const Case cases[] = {
        {"phase below", kPhase, 10, 20, "0°"},
        {"phase above", kPhase, 250, 200, "360°"},
        {"mix level above", Make(NK_INT_CLAMPED, 0, 100), 150, 100, "100"},
        {"attenuation above", kAttenuation, 120, 100, "0%"},
        {"kind 26 below", Make(NK_DB_CLAMPED, 10, 120, 1.0, 120.0), 0, 10, "-110dBu"},
        {"volts above", kLimiterVolts, 500, 420, "OFF"},
        {"integer kinds keep what they are given", kBandFreq, 5, 5, "5"},
    };
    for (const Case& c : cases) {
        int nValue = c.nValue;
        EXPECT_EQ(CNumEditRules::Format(c.s, nValue).value_or("<none>"), c.pszText) << c.pszName;
        EXPECT_EQ(nValue, c.nKept) << c.pszName;
    }
}

// Positive halves round up: 0.0625 to three decimals is 0.063, and 272.75 to none is 273. Negative
// values are cut toward zero instead, −0.0625 to −0.062 and −2.7 to −2. A count of −2 decimals
// rounds 272.4 to a whole 272.
TEST(NumEditRules, RoundDecimalsHalfUpAndNegativesCut)
{
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(0.0625, 3), 0.063);
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(0.0624, 3), 0.062);
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(272.75, 0), 273.0);
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(272.4, -2), 272.0);
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(-0.0625, 3), -0.062);
    EXPECT_DOUBLE_EQ(CNumEditRules::RoundDecimals(-2.7, 0), -2.0);
}

// -------------------------------------------------------------------------------------

// Typed texts read on focus loss. Each row marked "changed" types a text the edit shows
// itself; plain truncation would give the value named there, one step off (and the off
// word, read as -100 dB, the minimum of the output gain, which does not show "OFF").
TEST(NumEditRulesCommit, TypedTexts)
{
    struct Case
    {
        const char* pszName;
        NumEditSettings s;
        const char* pszText;
        std::optional<int> nValue;
    };
    // Worked steps the commit must meet: 0.104 ms × 48 = 4.992 must give 5; (−59.6 + 60) / 0.1
    // must give 4, (−34.7 + 60) / 0.1 must give 253, and 0.29 / 0.01 must give 29. The delay,
    // integer and band gain kinds read a non-number as their minimum, while the input gain reads
    // it as 0 dB. An exponent such as 1e3 and a number beyond int are held to the top.
    const Case cases[] = {
        {"ms 20 is the top", kDelayMs, "20", 960},
        {"ms above 20", kDelayMs, "25", 960},
        {"ms negative is the minimum", kDelayMs, "-1", 0},
        {"ms 0.02 truncates to 0", kDelayMs, "0.02", 0},
        {"ms 0.021 is one sample", kDelayMs, "0.021", 1},
        {"ms shown 0.104 is 5 samples (changed: 4)", kDelayMs, "0.104", 5},
        {"ms with its unit", kDelayMs, "19.979MS", 959},
        {"ms not a number", kDelayMs, "abc", 0},
        {"kind 19 up to its limit", Make(NK_DELAY_MS_LIMITED, 0, 960), "30", 960},
        {"cm 1000 is the top", kDelayCm, "1000", 960},
        {"cm 100", kDelayCm, "100", 139},
        {"inch 100", kDelayInch, "100", 352},
        {"integer OFF is left alone", kBandFreq, "OFF", std::nullopt},
        {"integer Chinese off word reads 0", kBandFreq, "关闭", 20},
        {"integer abc is the minimum", kBandFreq, "abc", 20},
        {"integer 35", kBandFreq, "35", 35},
        {"integer 5 clamps", kBandFreq, "5", 20},
        {"integer leading number", kCrossover, "20000Hz", 20000},
        {"integer empty", kCrossover, "", 20},
        {"integer beyond int", kCrossover, "99999999999", 20000},
        {"kind 28 has no OFF test", Make(NK_FREQ_LOW, 20, 1000), "OFF", 20},
        {"band gain 3.25 truncates", kBandGain, "3.25", 232},
        {"band gain -3.25 truncates", kBandGain, "-3.25", 167},
        {"band gain 15 clamps", kBandGain, "15", 320},
        {"band gain exponent", kBandGain, "1e3", 320},
        {"band gain not a number", kBandGain, "nan", 80},
        {"output gain -59.6 (changed: 3)", kOutputGain, "-59.6", 4},
        {"output gain -34.7 (changed: 252)", kOutputGain, "-34.7dB", 253},
        {"output gain OFF is value 20 (changed: 0)", kOutputGain, "OFF", 20},
        {"output gain Chinese off word", kOutputGain, "关闭", 20},
        {"output gain below the range", kOutputGain, "-80", 0},
        {"noise threshold OFF", kNoiseThreshold, "OFF", 20},
        {"noise threshold Chinese off word", kNoiseThreshold, "关闭", 20},
        {"noise threshold -65", kNoiseThreshold, "-65dBu", 55},
        {"input gain 6", kInputGain, "6", 66},
        {"input gain OFF", kInputGain, "OFF", 0},
        {"input gain no number is 0 dB", kInputGain, "x", 60},
        {"limiter threshold OFF", kLimiterThreshold, "OFF", 420},
        {"limiter level off word is +20 dBu, clamped", kLimiterLevel, "OFF", 420},
        {"volts OFF", kLimiterVolts, "OFF", 420},
        {"volts 2.2 is 0 dBu", kLimiterVolts, "2.2", 300},
        {"volts zero is the minimum", kLimiterVolts, "0", 0},
        {"volts negative is the minimum", kLimiterVolts, "-1", 0},
        {"band gain has no off word", kBandGain, "OFF", 200},
        {"Q 1.414", kBandQ, "1.414", 95},
        {"Q 50 clamps to the first", kBandQ, "50", 0},
        {"Q 0.1 clamps to the last", kBandQ, "0.1", 295},
        {"Q shown 28.85 (changed: 1)", kBandQ, "28.85", 0},
        {"phase 90", kPhase, "90", 65},
        {"phase 91", kPhase, "91", 65},
        {"phase -10", kPhase, "-10", 20},
        {"phase 400", kPhase, "400", 200},
        {"attenuation 37", kAttenuation, "37%", 63},
        {"mix level clamps", Make(NK_INT_CLAMPED, 0, 100), "150", 100},
        {"attack 0.6 (changed: 2)", kAttack, "0.6ms", 3},
        {"attack between 0.9 and 1 keeps the value", kAttack, "0.95", std::nullopt},
        {"attack whole ms", kAttack, "5ms", 11},
        {"attack above", kAttack, "999", 206},
        {"attack below", kAttack, "0", 0},
        {"release clamps", kRelease, "20", 50},
        {"option 1 0.29 (changed: 28)", kOption1, "0.29s", 29},
        {"kind 3 above", Make(NK_CENTERED, 0, 100, 0.5), "99", 100},
        {"kind 3 below", Make(NK_CENTERED, 0, 100, 0.5), "-99", 0},
        {"kind 7 limits shown units", Make(NK_FIXED2, 0, 10, 0.01), "3", 295},
        {"kind 22 halves", Make(NK_INT_MAXED_X2, 0, 10), "8", 4},
        {"fine delay cm", Make(NK_DISTANCE_CM, 0, 20000), "727.44", 1000},
        {"temperature has no commit", Make(NK_TEMPERATURE, 0, 200), "30", std::nullopt},
        {"balance has no commit", Make(NK_BALANCE, 0, 200), "30", std::nullopt},
        {"ratio has no commit", Make(NK_RATIO, 1, 191), "3", std::nullopt},
        {"reserved has no commit", Make(NK_RESERVED_36, 0, 10), "3", std::nullopt},
    };
    // true marks the text as typed; std::nullopt means the commit leaves the value alone.
    for (const Case& c : cases)
        EXPECT_EQ(CNumEditRules::Commit(c.s, c.pszText, true), c.nValue) << c.pszName;
}

TEST(NumEditRulesCommit, UntypedTextIsReadOnlyByTheIntegerKinds)
{
    // The integer and frequency kinds store the shown number even when nothing was typed
    // (which gives back the shown value); the others do nothing.
    EXPECT_EQ(CNumEditRules::Commit(kCrossover, "1000Hz", false), 1000);
    // The high band's text 7000Hz reads back as 7000 even though it was not typed.
    EXPECT_EQ(CNumEditRules::Commit(Make(NK_FREQ_HIGH, 5000, 20000), "7000Hz", false), 7000);
    const NumEditSettings others[] = {
        kDelayMs,    kDelayCm, kBandGain,    kBandQ,
        kOutputGain, kPhase,   kAttenuation, Make(NK_INT_CLAMPED, 0, 100)};
    for (const NumEditSettings& s : others)
        EXPECT_EQ(CNumEditRules::Commit(s, "5", false), std::nullopt) << "kind " << s.nKind;
}

TEST(NumEditRulesReparse, IgnoresOrClampsByKind)
{
    struct Case
    {
        const char* pszName;
        NumEditSettings s;
        const char* pszText;
        int nBefore;
        int nAfter;
    };
    // Reparse returns its third argument when it ignores a text. Where the rows overlap with
    // Commit, it ignores delays above 20 ms or below 0, centimetres beyond the range, and integers
    // outside theirs instead of holding them to an end. Levels, phase, kind 19, release and an
    // attack of 205 are still clamped.
    const Case cases[] = {
        {"ms above 20 is ignored", kDelayMs, "25", 7, 7},
        {"ms negative is ignored", kDelayMs, "-1", 7, 7},
        {"ms 20 is the top", kDelayMs, "20", 7, 960},
        {"ms rounds", kDelayMs, "0.104", 7, 5},
        {"kind 19 above 20 ms is the top", Make(NK_DELAY_MS_LIMITED, 0, 960), "30", 7, 960},
        {"cm beyond 20 ms is ignored", kDelayCm, "1000", 7, 7},
        {"cm 100", kDelayCm, "100", 7, 139},
        {"integer outside the range is ignored", kBandFreq, "30000", 500, 500},
        {"integer inside", kBandFreq, "700Hz", 500, 700},
        {"level clamps", kBandGain, "15", 100, 320},
        {"level off word", kOutputGain, "OFF", 100, 20},
        {"Q outside the table is ignored", kBandQ, "50", 10, 10},
        {"Q inside", kBandQ, "1.414", 10, 95},
        {"phase clamps", kPhase, "400", 30, 200},
        {"volts have no re-parse", kLimiterVolts, "2.2", 17, 17},
        {"attack beyond its range is the top", kAttack, "205", 3, 206},
        {"attack between bands is ignored", kAttack, "0.95", 3, 3},
        {"option 1 outside is ignored", kOption1, "2", 3, 3},
        {"kind 6 clamps", kRelease, "9000", 100, 5000},
        {"ratio has no re-parse", Make(NK_RATIO, 1, 191), "3", 12, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNumEditRules::Reparse(c.s, c.pszText, c.nBefore), c.nAfter) << c.pszName;
}

// -------------------------------------------------------------------------------------

// Every value of every range a page uses: its text, typed back, commits to the value, and
// GetValue's re-parse of the text gives it too. Distances (whole cm or inches) and volts
// (3 decimals) show fewer texts than there are values: there a shown text reads back to a
// value that shows the same text. The ratio kind does not read typed text at all.
TEST(NumEditRulesRoundTrip, EveryShownTextReadsBack)
{
    struct Config
    {
        const char* pszName;
        NumEditSettings s;
        bool bTextOnly; // the text is coarser than the value
    };
    const Config configs[] = {
        {"delay ms", kDelayMs, false},
        {"delay ms, no unit", Make(NK_DELAY_MS, 0, 960), false},
        {"delay ms, Chinese", Chinese(kDelayMs), false},
        {"delay cm", kDelayCm, true},
        {"delay cm, Chinese", Chinese(kDelayCm), true},
        {"delay inch", kDelayInch, true},
        {"delay inch, no unit", Make(NK_DELAY_INCH, 0, 960), true},
        {"band frequency", kBandFreq, false},
        {"crossover frequency", kCrossover, false},
        {"band gain", kBandGain, false},
        {"band Q", kBandQ, false},
        {"output gain", kOutputGain, false},
        {"output gain, Chinese", Chinese(kOutputGain), false},
        {"noise threshold", kNoiseThreshold, false},
        {"noise threshold, Chinese", Chinese(kNoiseThreshold), false},
        {"advanced noise threshold", Make(NK_DB_OFF_20, 0, 100, 1.0, 120.0, "dBu"), false},
        {"limiter noise gate", Make(NK_DB_OFF_20, 0, 100, 1.0, 120.0), false},
        {"input gain", kInputGain, false},
        {"input gain, Chinese", Chinese(kInputGain), false},
        {"mix level", Make(NK_INT_CLAMPED, 0, 100, 1.0), false},
        {"phase", kPhase, false},
        {"attenuation", kAttenuation, false},
        {"limiter level", kLimiterLevel, false},
        {"compressor level", Make(NK_DBU, 0, 360, 0.1, 30.0), false},
        {"limiter threshold", kLimiterThreshold, false},
        {"limiter threshold, Chinese", Chinese(kLimiterThreshold), false},
        {"limiter volts", kLimiterVolts, true},
        {"attack", kAttack, false},
        {"release", kRelease, false},
        {"option 1", kOption1, false},
        {"option 3", Make(NK_DB_CLAMPED, 0, 120, 1.0, 120.0), false},
        {"level option", Make(NK_DB_CLAMPED, 0, 120, 1.0, 120.0, "dB"), false},
        {"option 4", Make(NK_SCALED_INT, 2, 30, 1.0, 1.0, "s"), false},
        {"port", Make(NK_SCALED_INT, 1, 65535, 1.0), false},
        {"phase dialog frequency", Make(NK_FREQ_RANGE, 20, 20000, 20.0, 20.0), false},
    };
    // INT_MIN is passed as the value before each re-parse. No range here contains it, so a
    // re-parse that ignores the text shows up as INT_MIN.
    constexpr int kElsewhere = INT_MIN;
    for (const Config& config : configs) {
        const NumEditSettings& s = config.s;
        int nFailures = 0;
        // At most five failures are reported per configuration, which bounds the output when a
        // kind breaks.
        for (int v = s.nMin; v <= s.nMax && nFailures < 5; ++v) {
            const std::string strText = Text(s, v);
            const std::optional<int> nCommitted = CNumEditRules::Commit(s, strText, true);
            const int nReparsed = CNumEditRules::Reparse(s, strText, kElsewhere);
            bool bOk = false;
            if (!config.bTextOnly) {
                // Exact kinds must commit and re-parse to the value itself.
                bOk = nCommitted == v && nReparsed == v;
            } else {
                // Volts have no re-parse at all.
                const bool bReparseOk =
                    s.nKind == NK_VPP || (nReparsed != kElsewhere && Text(s, nReparsed) == strText);
                // Coarse kinds pass when the committed value shows the same text; an empty
                // optional fails the test before it is dereferenced.
                bOk = nCommitted && Text(s, *nCommitted) == strText && bReparseOk;
            }
            if (!bOk) {
                ++nFailures;
                ADD_FAILURE() << config.pszName << ": value " << v << " shows \"" << strText
                              << "\", commits to " << nCommitted.value_or(kElsewhere)
                              << ", re-parses to " << nReparsed;
            }
        }
    }
}

} // namespace
