#include "controls/numeric/CNumEditRules.h"

#include "model/image/Conversions.h"
#include "model/image/FreqTables.h"
#include "model/image/ModelGlobals.h"
#include "platform/CNumberText.h"

#include <algorithm>
#include <cmath>

namespace {

using S = NumEditSettings;

constexpr std::string_view kMsCn = "毫秒";
constexpr std::string_view kCmCn = "厘米";
constexpr std::string_view kInchCn = "英寸";
constexpr std::string_view kDegree = "°";

constexpr double kMaxDelayMs = 20.0; // the top of every delay range, 960 samples
constexpr double kFeetPerMetre = 3.2808;
constexpr double kInchesPerMetre = 3.2808 * 12;
constexpr double kFineStepMs = 0.021;     // fine delay: one step above 100 ms
constexpr double kFineLowStepMs = 0.0104; // fine delay: one step up to 100 ms
constexpr int kFineLowSteps = 9616;       // fine delay: the step that shows 100 ms
constexpr double kFineMaxMs = 8400.0;
constexpr double kVppAtZeroDb = 2.2;

// Half a shown digit of a "%0.3f" time: a shown time reads back to the sample it shows.
constexpr double kHalfShownMs = 0.0005;
// Step counts computed through binary fractions ((-59.7 + 60) * 10 = 2.99999...) count
// as the whole step they stand for when they fall short by less than this.
constexpr double kStepTolerance = 1e-6;

// ---- numbers -------------------------------------------------------------------------

double ToDouble(std::string_view strText)
{
    return CNumberText::AtoF(std::string(strText));
}

int ToInt(std::string_view strText)
{
    return CNumberText::AtoI(std::string(strText));
}

// x limited to lo..hi; a text that reads as no number at all (NaN) goes to lo.
double Limit(double x, double lo, double hi)
{
    if (std::isnan(x))
        return lo;
    return std::max(lo, std::min(x, hi));
}

int Clamp(int n, const S& s)
{
    return std::max(s.nMin, std::min(n, s.nMax));
}

bool Inside(double x, double lo, double hi)
{
    return x >= lo && x <= hi;
}

// Truncation toward zero of a step count that forgives binary noise.
int TruncSteps(double x)
{
    return TruncToInt(x < 0 ? x - kStepTolerance : x + kStepTolerance);
}

std::string Fmt(const char* pszFormat, double x)
{
    return CNumberText::Format(pszFormat, x);
}

std::string FmtInt(const char* pszFormat, int n)
{
    return CNumberText::Format(pszFormat, n);
}

std::string WithUnitText(std::string strText, const S& s)
{
    return strText + s.strUnit;
}

// The unit word of a delay kind: none with an empty unit text, else by language.
std::string WithUnitWord(std::string strText, const S& s, std::string_view strEn,
                         std::string_view strCn)
{
    if (s.strUnit.empty())
        return strText;
    return strText + std::string(s.bChinese ? strCn : strEn);
}

// ---- delays --------------------------------------------------------------------------

double SamplePeriodMs()
{
    return g_b96kMode ? g_dMsPerSample96k : g_dMsPerSample48k;
}

double Celsius(const S& s)
{
    return s.nTemperature - 50;
}

double SpeedLow(const S& s) // c1, m/s
{
    return 331.0 + 0.6 * Celsius(s);
}

double SpeedHigh(const S& s) // c2, m/s
{
    return 331.4 + 0.6 * Celsius(s);
}

double DelayMs(const S& s, int nValue)
{
    return nValue == s.nMax ? kMaxDelayMs : nValue * SamplePeriodMs();
}

std::string FormatDelay(const S& s, int v)
{
    const double dMs = DelayMs(s, v);
    switch (s.nKind) {
    case NK_DELAY_CM:
        return WithUnitWord(
            Fmt("%0.0f", CNumEditRules::RoundDecimals(dMs * SpeedLow(s) / 1000 * 100, 0)), s, "CM",
            kCmCn);
    case NK_DELAY_INCH: {
        const double c = v == s.nMax ? SpeedHigh(s) : SpeedLow(s);
        return WithUnitWord(
            Fmt("%0.0f", CNumEditRules::RoundDecimals(dMs * c / 1000 * kInchesPerMetre, 0)), s,
            "INCH", kInchCn);
    }
    default: // NK_DELAY_MS, NK_DELAY_MS_LIMITED
        return WithUnitWord(Fmt("%0.3f", CNumEditRules::RoundDecimals(dMs, 3)), s, "MS", kMsCn);
    }
}

// Milliseconds to samples, nearest; the top of the range from 20 ms on.
int SamplesOfMs(const S& s, double dMs)
{
    if (dMs >= kMaxDelayMs)
        return s.nMax;
    return Clamp(TruncToInt(dMs / SamplePeriodMs() + 0.5), s);
}

// Typed milliseconds: below 0 the minimum, from 20 ms (or above the kind's limit) the
// maximum, else the sample the text shows: the shown time is rounded to 0.001 ms, so
// half of that is allowed before truncating ("0.104" is 5 samples, 0.10417 ms).
int CommitDelayMs(const S& s, double t)
{
    const double dLimit = s.nKind == NK_DELAY_MS_LIMITED ? 60.0 : kMaxDelayMs;
    if (t < 0)
        return s.nMin;
    if (t > dLimit || t >= kMaxDelayMs)
        return s.nMax;
    return Clamp(TruncToInt((t + kHalfShownMs) / SamplePeriodMs()), s);
}

int ReparseDelayMs(const S& s, double t, int nValue)
{
    const double dLimit = s.nKind == NK_DELAY_MS_LIMITED ? 60.0 : kMaxDelayMs;
    if (!(t >= 0 && t <= dLimit))
        return nValue;
    return SamplesOfMs(s, t);
}

// Distance in cm (kind 1) or inches (kind 2) to milliseconds, or nothing outside the
// distance of 20 ms. Centimetres travel at c1, inches at c2.
std::optional<double> DistanceMs(const S& s, double x, bool bClamp)
{
    const bool bInch = s.nKind == NK_DELAY_INCH;
    const double c = bInch ? SpeedHigh(s) : SpeedLow(s);
    const double dTop =
        bInch ? c * kMaxDelayMs / 1000 * kInchesPerMetre : c * kMaxDelayMs / 1000 * 100;
    // The top shows rounded up (273 inches for 272.75): half a shown unit above it still
    // reads as the top.
    if (!bClamp && !Inside(x, 0, dTop + 0.5))
        return std::nullopt;
    x = Limit(x, 0, dTop);
    const double m = bInch ? x / kInchesPerMetre : x / 100;
    return 1000 * m / c;
}

std::string FormatFineDelay(const S& s, int v)
{
    switch (s.nKind) {
    case NK_DISTANCE_CM:
        return Fmt("%0.3f", v * kFineStepMs * SpeedHigh(s) / 1000 * 100);
    case NK_DISTANCE_FEET:
        return Fmt("%0.3f", v * kFineStepMs * SpeedHigh(s) / 1000 * kFeetPerMetre);
    default: // NK_DELAY_FINE
        if (v == 0)
            return Fmt("%0.4f", 0.0);
        if (v < kFineLowSteps)
            return Fmt("%0.4f", v * kFineLowStepMs);
        if (v == kFineLowSteps)
            return Fmt("%0.3f", 100.0);
        return Fmt("%0.3f", 100 + (v - kFineLowSteps) * kFineStepMs);
    }
}

// Typed fine delay to steps, or nothing outside 0 .. 8400 ms (re-parse). Kind 16 reads
// milliseconds as its format shows them: 0.0104 ms a step up to 100 ms, 0.021 ms above.
std::optional<int> FineDelaySteps(const S& s, double x, bool bClamp)
{
    double dTop = 0;
    switch (s.nKind) {
    case NK_DISTANCE_CM:
        dTop = SpeedHigh(s) * kFineMaxMs / 1000 * 100;
        break;
    case NK_DISTANCE_FEET:
        dTop = SpeedHigh(s) * kFineMaxMs / 1000 * kFeetPerMetre;
        break;
    default:
        dTop = kFineMaxMs;
        break;
    }
    if (!bClamp && !Inside(x, 0, dTop))
        return std::nullopt;
    x = Limit(x, 0, dTop);
    if (s.nKind == NK_DELAY_FINE) {
        if (x < 100.0)
            return std::min(TruncToInt(x / kFineLowStepMs + 0.5), kFineLowSteps - 1);
        return kFineLowSteps + TruncToInt((x - 100.0) / kFineStepMs + 0.5);
    }
    const double m = s.nKind == NK_DISTANCE_FEET ? x / kFeetPerMetre : x / 100;
    return TruncToInt(1000 * m / SpeedHigh(s) / kFineStepMs + 0.5);
}

// ---- integers and frequencies --------------------------------------------------------

std::string FormatInteger(const S& s, int v)
{
    switch (s.nKind) {
    case NK_INT:
        return FmtInt("%d", v);
    case NK_FREQ_HZ:
        return v == s.nMax ? "20000Hz" : FmtInt("%dHz", v);
    case NK_FREQ_LOW:
        return v == s.nMin ? "20Hz" : v == s.nMax ? "1000Hz" : FmtInt("%dHz", v);
    case NK_FREQ_HIGH:
        return v == s.nMin ? "5000Hz" : v == s.nMax ? "20000Hz" : FmtInt("%dHz", v);
    default: // NK_FREQ_RANGE
        return FmtInt("%dHz", v);
    }
}

// ---- levels --------------------------------------------------------------------------

bool IsLevelKind(int nKind)
{
    switch (nKind) {
    case NK_DB:
    case NK_DB_OFF_20:
    case NK_DBU:
    case NK_DB_OFF_MIN:
    case NK_DB_CLAMPED:
    case NK_DB_OFF_MAX:
    case NK_VPP:
    case NK_DB_INVERTED:
        return true;
    default:
        return false;
    }
}

// The level shown for a value: value x scale - offset, counted down for kind 38.
double ShownLevel(const S& s, double v)
{
    return s.nKind == NK_DB_INVERTED ? s.dOffset - v * s.dScale : v * s.dScale - s.dOffset;
}

std::string FormatLevel(const S& s, int v)
{
    const double d = ShownLevel(s, v);
    std::string strText;
    switch (s.nKind) {
    case NK_DB:
        strText = Fmt("%0.1f", d);
        break;
    case NK_DB_OFF_20:
        strText = s.strUnit == "dBu" ? Fmt("%0.0fdBu", d) : Fmt("%0.1fdB", d);
        break;
    case NK_DBU:
    case NK_DB_OFF_MAX:
        strText = Fmt("%0.1fdBu", d);
        break;
    case NK_DB_OFF_MIN:
        strText = Fmt("%0.0fdB", d);
        break;
    case NK_DB_CLAMPED:
        strText = s.strUnit.empty() ? Fmt("%0.0fdBu", d) : Fmt("%0.0fdB", d);
        break;
    case NK_VPP:
        strText = Fmt("%0.3fVpp", kVppAtZeroDb * std::pow(10.0, d / 20));
        break;
    case NK_DB_INVERTED:
        strText = Fmt("%0.0f", d) + "%";
        break;
    default:
        break;
    }
    const bool bOff = (s.nKind == NK_DB_OFF_20 && v == 20) ||
                      (s.nKind == NK_DB_OFF_MIN && v == s.nMin) ||
                      ((s.nKind == NK_DB_OFF_MAX || s.nKind == NK_VPP) && v == s.nMax);
    if (bOff)
        strText = std::string(s.bChinese ? CNumEditRules::kOffCn : CNumEditRules::kOffEn);
    return strText;
}

// The level an off word stands for. Kind 23 shows its off word at value 20, so the word
// reads back as the level of value 20 (-100 dBu on the noise thresholds, whose scale is
// 1 and offset 120).
std::optional<double> OffLevel(const S& s)
{
    switch (s.nKind) {
    case NK_DB_OFF_20:
        return ShownLevel(s, 20);
    case NK_DBU:
        return 20.0;
    case NK_DB_OFF_MIN:
        return -60.0;
    case NK_DB_OFF_MAX:
    case NK_VPP:
        return 12.0;
    default:
        return std::nullopt;
    }
}

double ReadLevel(const S& s, std::string_view strText)
{
    if (CNumEditRules::IsOffWord(strText)) {
        if (const std::optional<double> dOff = OffLevel(s))
            return *dOff;
    }
    if (s.nKind == NK_VPP)
        return 20 * Log10(ToDouble(strText) / kVppAtZeroDb);
    return ToDouble(strText);
}

// A typed level, limited to the levels of the range, as a value.
int LevelValue(const S& s, double x)
{
    const double a = ShownLevel(s, s.nMin);
    const double b = ShownLevel(s, s.nMax);
    x = Limit(x, std::min(a, b), std::max(a, b));
    const double dSteps = s.nKind == NK_DB_INVERTED ? (s.dOffset - x) * 10 / (s.dScale * 10)
                                                    : (x + s.dOffset) * 10 / (s.dScale * 10);
    // Volts are shown rounded to 3 decimals, so a shown voltage stands for the nearest
    // step, not the one below it.
    return Clamp(TruncSteps(s.nKind == NK_VPP ? dSteps + 0.5 : dSteps), s);
}

// ---- the other kinds -----------------------------------------------------------------

std::string FormatQ(int v)
{
    const double q = BandwidthIndexToQ(v);
    return q > 10 ? Fmt("%0.2f", q) : Fmt("%0.3f", q);
}

// The index of a typed Q: the first one not above it, allowing half a shown digit, so
// that a shown Q ("28.85" for 28.852) reads back to its own index.
int QIndex(double x)
{
    return QToBandwidthIndex(x + (x >= 10 ? 0.005 : 0.0005));
}

double QLow()
{
    return g_dBandwidthQ[BANDWIDTH_STEPS - 1];
}

double QHigh()
{
    return g_dBandwidthQ[0];
}

int Half(const S& s) // the middle of a centred range
{
    return s.nMax / 2;
}

double FixedStep(const S& s) // kinds 14 and 21
{
    return s.nKind == NK_DECIMAL2 ? 0.01 : 0.1;
}

int PhaseValue(const S& s, int nDegrees)
{
    return Clamp(std::clamp(nDegrees, 0, 360) / 2 + 20, s);
}

std::string FormatOther(const S& s, int& v)
{
    switch (s.nKind) {
    case NK_CENTERED:
        return Fmt("%0.1f", (v - Half(s)) * s.dScale);
    case NK_TIME_MS:
        return v <= 6 ? Fmt("%0.1fms", (v + 3) * 0.1) : FmtInt("%dms", v - 6);
    case NK_INT_UNIT:
        return WithUnitText(FmtInt("%d", v), s);
    case NK_FIXED2:
        return Fmt("%0.2f", v * s.dScale + 0.05);
    case NK_BAND_Q:
        return FormatQ(v);
    case NK_PERCENT:
    case NK_SCALED_INT:
    case NK_SCALED_DB: {
        const std::string strSuffix = s.nKind == NK_PERCENT     ? "%"
                                      : s.nKind == NK_SCALED_DB ? "dB"
                                                                : "";
        return WithUnitText(FmtInt("%d", TruncToInt(v * s.dScale)) + strSuffix, s);
    }
    case NK_DECIMAL2:
    case NK_DECIMAL1:
        return WithUnitText(Fmt(s.nKind == NK_DECIMAL2 ? "%.2f" : "%.1f", v * FixedStep(s)), s);
    case NK_INT_MAXED:
    case NK_INT_MAXED_X2: {
        const int n = std::min(v, s.nMax);
        return WithUnitText(FmtInt("%d", s.nKind == NK_INT_MAXED ? n : 2 * n), s);
    }
    case NK_INT_CLAMPED:
        v = Clamp(v, s);
        return FmtInt("%d", v);
    case NK_PHASE:
        v = Clamp(v, s);
        return FmtInt("%d", (v - s.nMin) * 2) + std::string(kDegree);
    case NK_BALANCE:
        if (v <= 99)
            return FmtInt("R_%d", 100 - v) + "%";
        if (v == 100)
            return "OFF";
        return v <= s.nMax ? FmtInt("L_%d", v - 100) + "%" : "";
    case NK_RATIO:
        if (v == 1)
            return "1:1";
        return FmtInt("%d.", (v + 9) / 10) + FmtInt("%d:1", (v + 9) % 10);
    default:
        return "";
    }
}

std::optional<int> CommitOther(const S& s, std::string_view strText)
{
    const double x = ToDouble(strText);
    switch (s.nKind) {
    case NK_CENTERED: {
        const double dHalf = Half(s) * s.dScale;
        double y = x;
        if (y > dHalf)
            y = dHalf;
        else if (!(y >= -dHalf))
            y = (s.nMin - Half(s)) * s.dScale;
        return Clamp(TruncSteps(Half(s) + y / s.dScale), s);
    }
    case NK_TIME_MS: {
        const double t = Limit(x, 0.3, s.nMax - 6);
        if (t <= 0.9)
            return Clamp(TruncSteps((t - 0.3) / 0.1), s);
        if (t >= 1)
            return Clamp(TruncToInt(t) + 6, s);
        return std::nullopt; // between 0.9 and 1 ms: no step
    }
    case NK_INT_UNIT:
    case NK_INT_CLAMPED:
        return Clamp(ToInt(strText), s);
    case NK_FIXED2: // limited in shown units only
        return TruncToInt((Limit(x, 0.05, 3.0) - 0.05 + 0.0000011) * (10 / s.dScale) / 10);
    case NK_BAND_Q:
        return Clamp(QIndex(Limit(x, QLow(), QHigh())), s);
    case NK_PERCENT:
    case NK_SCALED_INT:
    case NK_SCALED_DB:
        return Clamp(TruncSteps(Limit(x, s.nMin * s.dScale, s.nMax * s.dScale) / s.dScale), s);
    case NK_DECIMAL2:
    case NK_DECIMAL1:
        return Clamp(
            TruncSteps(Limit(x, s.nMin * FixedStep(s), s.nMax * FixedStep(s)) / FixedStep(s)), s);
    case NK_INT_MAXED:
    case NK_INT_MAXED_X2: {
        const double y = s.nKind == NK_INT_MAXED_X2 ? x / 2 : x;
        return Clamp(TruncToInt(Limit(y, s.nMin, s.nMax)), s);
    }
    case NK_PHASE:
        return PhaseValue(s, ToInt(strText));
    default:
        return std::nullopt;
    }
}

// The re-parse of the other kinds: the commit's conversion for a number the kind accepts.
std::optional<int> ReparseOther(const S& s, std::string_view strText)
{
    const double x = ToDouble(strText);
    switch (s.nKind) {
    case NK_CENTERED:
        if (!Inside(x, -Half(s) * s.dScale, Half(s) * s.dScale))
            return std::nullopt;
        break;
    case NK_TIME_MS:
        if (!(Inside(x, 0.3, 0.9) || Inside(x, 1, s.nMax)))
            return std::nullopt;
        return Clamp(x <= 0.9 ? TruncSteps((x - 0.3) / 0.1) : TruncToInt(x) + 6, s);
    case NK_FIXED2:
        if (!Inside(x, 0.05, 3.0))
            return std::nullopt;
        break;
    case NK_BAND_Q:
        if (!Inside(x, QLow(), QHigh()))
            return std::nullopt;
        break;
    case NK_PERCENT:
    case NK_SCALED_INT:
    case NK_SCALED_DB:
        if (!Inside(x, s.nMin * s.dScale, s.nMax * s.dScale))
            return std::nullopt;
        break;
    case NK_DECIMAL2:
    case NK_DECIMAL1:
        if (!Inside(x, s.nMin * FixedStep(s), s.nMax * FixedStep(s)))
            return std::nullopt;
        break;
    case NK_INT_MAXED:
    case NK_INT_MAXED_X2:
        if (!Inside(s.nKind == NK_INT_MAXED_X2 ? x / 2 : x, s.nMin, s.nMax))
            return std::nullopt;
        break;
    case NK_INT_UNIT:
    case NK_INT_CLAMPED:
    case NK_PHASE:
        break; // always stored, clamped
    default:
        return std::nullopt;
    }
    return CommitOther(s, strText);
}

} // namespace

double CNumEditRules::RoundDecimals(double x, int nDecimals)
{
    const int n = std::max(nDecimals, 0);
    double dScaled = x;
    for (int i = 0; i <= n; ++i)
        dScaled *= 10;
    long long k = static_cast<long long>(Limit(dScaled, -9.0e18, 9.0e18));
    const long long r = k % 10;
    k -= r;
    if (r >= 5)
        k += 10;
    double dResult = static_cast<double>(k);
    for (int i = 0; i <= n; ++i)
        dResult /= 10;
    return dResult;
}

std::optional<std::string> CNumEditRules::Format(const NumEditSettings& s, int& nValue)
{
    switch (s.nKind) {
    case NK_DELAY_MS:
    case NK_DELAY_CM:
    case NK_DELAY_INCH:
    case NK_DELAY_MS_LIMITED:
        return FormatDelay(s, nValue);
    case NK_DELAY_FINE:
    case NK_DISTANCE_CM:
    case NK_DISTANCE_FEET:
        return FormatFineDelay(s, nValue);
    case NK_INT:
    case NK_FREQ_RANGE:
    case NK_FREQ_HZ:
    case NK_FREQ_LOW:
    case NK_FREQ_HIGH:
        return FormatInteger(s, nValue);
    case NK_TEMPERATURE: {
        if (nValue < 0 || nValue > 200)
            return std::nullopt;
        const int nCelsius = nValue - 50;
        return FmtInt("%dC(", nCelsius) + FmtInt("%dF)", TruncToInt(1.8 * nCelsius + 32 + 0.5));
    }
    case NK_RESERVED_35:
    case NK_RESERVED_36:
    case NK_RESERVED_37:
    case NK_RESERVED_39:
        return std::nullopt;
    default:
        break;
    }
    if (IsLevelKind(s.nKind)) {
        if (s.nKind == NK_DB_CLAMPED || s.nKind == NK_DB_INVERTED || s.nKind == NK_VPP)
            nValue = Clamp(nValue, s);
        return FormatLevel(s, nValue);
    }
    if (s.nKind < 0 || s.nKind > NK_RATIO)
        return std::nullopt;
    return FormatOther(s, nValue);
}

std::optional<int> CNumEditRules::Commit(const NumEditSettings& s, std::string_view strText,
                                         bool bModified)
{
    switch (s.nKind) {
    case NK_INT:
    case NK_FREQ_RANGE:
    case NK_FREQ_HZ:
        if (strText == kOffEn)
            return std::nullopt;
        [[fallthrough]];
    case NK_FREQ_LOW:
    case NK_FREQ_HIGH:
        return Clamp(ToInt(strText), s);
    default:
        break;
    }
    if (!bModified)
        return std::nullopt;
    switch (s.nKind) {
    case NK_DELAY_MS:
    case NK_DELAY_MS_LIMITED:
        return CommitDelayMs(s, ToDouble(strText));
    case NK_DELAY_CM:
    case NK_DELAY_INCH:
        return SamplesOfMs(s, *DistanceMs(s, ToDouble(strText), true));
    case NK_DELAY_FINE:
    case NK_DISTANCE_CM:
    case NK_DISTANCE_FEET:
        return FineDelaySteps(s, ToDouble(strText), true);
    default:
        break;
    }
    if (IsLevelKind(s.nKind))
        return LevelValue(s, ReadLevel(s, strText));
    return CommitOther(s, strText);
}

int CNumEditRules::Reparse(const NumEditSettings& s, std::string_view strText, int nValue)
{
    std::optional<int> nNew;
    switch (s.nKind) {
    case NK_DELAY_MS:
    case NK_DELAY_MS_LIMITED:
        return ReparseDelayMs(s, ToDouble(strText), nValue);
    case NK_DELAY_CM:
    case NK_DELAY_INCH:
        if (const std::optional<double> dMs = DistanceMs(s, ToDouble(strText), false))
            nNew = SamplesOfMs(s, *dMs);
        break;
    case NK_DELAY_FINE:
    case NK_DISTANCE_CM:
    case NK_DISTANCE_FEET:
        nNew = FineDelaySteps(s, ToDouble(strText), false);
        break;
    case NK_INT:
    case NK_FREQ_RANGE:
    case NK_FREQ_HZ:
    case NK_FREQ_LOW:
    case NK_FREQ_HIGH: {
        const int n = ToInt(strText);
        if (n >= s.nMin && n <= s.nMax)
            nNew = n;
        break;
    }
    case NK_VPP:
        break; // no re-parse
    default:
        if (IsLevelKind(s.nKind))
            nNew = LevelValue(s, ReadLevel(s, strText));
        else
            nNew = ReparseOther(s, strText);
        break;
    }
    return nNew.value_or(nValue);
}
