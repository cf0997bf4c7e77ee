// Number formatting and parsing that never depend on the user's locale: the program's
// texts use '.' as the decimal point whatever the desktop language is.
#pragma once

#include <string>

class CNumberText
{
public:
    // printf-style formatting in the C locale.
    static std::string Format(const char* pszFormat, ...) __attribute__((format(printf, 1, 2)));

    // Leading-number parsing as atof/atoi do it: leading white space, an optional sign,
    // the longest number prefix; "20000Hz" reads 20000, "abc" reads 0. AtoI saturates
    // at the int range instead of overflowing.
    static double AtoF(const char* psz);
    static double AtoF(const std::string& str) { return AtoF(str.c_str()); }
    static int AtoI(const char* psz);
    static int AtoI(const std::string& str) { return AtoI(str.c_str()); }
};
