// The program's pixel layouts assume 96 dots per inch and one device pixel per logical
// pixel. Force96Dpi() makes every DPI the program sees 96 and turns all scaling off; it
// runs before the QApplication exists, since Qt reads its scaling settings when it
// starts. ApplyProgramLook() gives the application its style, palette and font.
#pragma once

class QApplication;

class CDisplaySetup
{
public:
    static void Force96Dpi();
    static void ApplyProgramLook(QApplication& app);
};
