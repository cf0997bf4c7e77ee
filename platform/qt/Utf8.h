// Text the core keeps as UTF-8 bytes (tables, messages, names read from files), as Qt's string.
#pragma once

#include <QString>
#include <string_view>

inline QString FromUtf8(std::string_view str)
{
    return QString::fromUtf8(str.data(), static_cast<qsizetype>(str.size()));
}
