// The three rules of each value kind of a numeric edit, without any widget:
//
//   Format   value -> text, shown whenever the value is set;
//   Commit   text -> value when the edit loses the focus (the edit then reformats and
//            tells its parent, when the user had typed);
//   Reparse  text -> value inside GetValue after the user typed; it never reformats.
//
// Values are integers in device units (delay in 48 kHz samples, gain in scale steps above
// an offset, bandwidth index ...). Texts are UTF-8 and read with the C locale: the leading
// number of the text counts ("20000Hz" reads 20000, "abc" reads 0), trailing units are
// ignored. Every text that Format produces reads back as the value it shows: where a
// plain truncation would lose a step (shown milliseconds and Q are rounded; level steps
// computed through binary fractions fall a hair short, (-59.7 + 60) * 10 = 2.99999...),
// the read allows half a shown digit (ms, Q) or a millionth of a step (the decimal
// kinds). Kinds whose text is coarser than their value (distances in whole cm or inches,
// volts) read back to a value that shows the same text.
#pragma once

#include "controls/numeric/NumEditKind.h"

#include <optional>
#include <string>
#include <string_view>

// What the rules read of one edit.
struct NumEditSettings
{
    int nKind = NK_DELAY_MS; // an int: kinds above 40 act as reserved kinds
    int nMin = 0;
    int nMax = 0;
    double dScale = 0.0;   // display units per value unit (scaled and level kinds)
    double dOffset = 0.0;  // display offset (level kinds)
    int nTemperature = 75; // degrees Celsius + 50, for the distance kinds
    std::string strUnit;   // unit text given with the kind
    bool bChinese = false; // interface language: unit words and the off word
};

class CNumEditRules
{
public:
    // The words the edit shows at the off end of a level range.
    static constexpr std::string_view kOffEn = "OFF";
    static constexpr std::string_view kOffCn = "关闭";

    // The text of nValue; no text for kinds without a format (35-37, 39, above 40), whose
    // edit keeps the text it has. Kinds 26, 32, 33, 34 and 38 first clamp the value into
    // the range and write it back.
    static std::optional<std::string> Format(const NumEditSettings& s, int& nValue);

    // The value to store on focus loss, or none: kinds 4, 8, 9, 28 and 29 store the clamped
    // number of the text even when the user did not type; every other kind stores only
    // while bModified is set, and kinds 12, 31, 35-37 and above 38 never do. The value is
    // within nMin..nMax except for kinds 7 and 16-18, which limit the shown units only.
    static std::optional<int> Commit(const NumEditSettings& s, std::string_view strText,
                                     bool bModified);

    // The value GetValue returns for typed text: most kinds keep nValue for a number
    // outside what they accept, the level kinds and kinds 6, 33 and 34 clamp; kinds 12, 31,
    // 32, 35-37 and above 38 keep nValue. Never outside nMin..nMax when nValue is not.
    static int Reparse(const NumEditSettings& s, std::string_view strText, int nValue);

    // Half-up rounding to nDecimals places (below 0 counts as 0): scaled by 10^(n+1) and
    // truncated, the last digit dropped and rounded up from 5. Negative numbers are cut
    // toward zero at the last kept decimal.
    static double RoundDecimals(double x, int nDecimals);

    // True for the delay kinds whose text depends on the language through their unit word.
    static bool HasLanguageUnit(int nKind)
    {
        return nKind >= NK_DELAY_MS && nKind <= NK_DELAY_INCH;
    }

    // True when the text is one of the two off words.
    static bool IsOffWord(std::string_view strText)
    {
        return strText == kOffEn || strText == kOffCn;
    }
};
