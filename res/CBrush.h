// A solid brush of one colour, created at start-up and shared (the dialog background).
#pragma once

#include "platform/WinTypes.h"
#include "res/ProgramColors.h"

#include <QBrush>
#include <QColor>

class CBrush
{
public:
    // cr is a COLORREF: red in the low byte (0x00BBGGRR).
    bool CreateSolidBrush(COLORREF cr);
    void DeleteObject();

    bool IsCreated() const { return m_bCreated; }
    COLORREF GetColorRef() const { return m_cr; }
    QColor Color() const { return ColorRefToQColor(m_cr); }
    QBrush Brush() const { return QBrush(Color()); }

private:
    COLORREF m_cr = 0;
    bool m_bCreated = false;
};
