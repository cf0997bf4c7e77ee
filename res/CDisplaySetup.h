// The program's pixel layouts assume 96 dots per inch: every DPI the program sees is 96 and
// every position and size of the templates is a logical pixel. How many device pixels a
// logical pixel takes is the desktop's choice (its scale factor) or, for the tools that
// draw pictures, the caller's. Both setups run before the QApplication exists, since Qt
// reads its scaling settings when it starts. ApplyProgramLook() gives the application its
// style, palette and font.
#pragma once

class QApplication;

class CDisplaySetup
{
public:
    // The program on the user's desktop: the window takes the desktop's scale factor
    // (the platform's own, QT_SCREEN_SCALE_FACTORS, QT_SCALE_FACTOR), so it has the same
    // size on the glass as on an ordinary screen, while fonts and styles stay at 96 DPI. A
    // fractional factor is used as it is (no rounding to a whole one).
    static void FollowDesktopScale();
    // The tools (screenshots, layouts, benchmarks): dRatio device pixels to a logical
    // pixel, 96 DPI, whatever the desktop or the environment says.
    static void Force96Dpi(double dRatio = 1.0);
    static void ApplyProgramLook(QApplication& app);
};
