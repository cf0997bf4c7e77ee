// Readable failure messages for Qt value types in GoogleTest assertions.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

// GoogleTest prints a failed assertion's values with a matching PrintTo; without one it falls back
// to raw bytes.
inline void PrintTo(const QString& str, std::ostream* pOut)
{
    *pOut << '"' << str.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* pOut)
{
    *pOut << size.width() << "x" << size.height();
}
inline void PrintTo(const QPoint& pt, std::ostream* pOut)
{
    *pOut << "(" << pt.x() << ", " << pt.y() << ")";
}
// Position, then size: QRect(10, 20, 30, 40) prints as (10, 20, 30x40).
inline void PrintTo(const QRect& rc, std::ostream* pOut)
{
    *pOut << "(" << rc.x() << ", " << rc.y() << ", " << rc.width() << "x" << rc.height() << ")";
}
// Alpha is printed too, so colours that differ only in transparency print differently.
inline void PrintTo(const QColor& clr, std::ostream* pOut)
{
    *pOut << "rgba(" << clr.red() << ", " << clr.green() << ", " << clr.blue() << ", "
          << clr.alpha() << ")";
}
