// The settings menu's help and version commands, as the view runs them: the help file of
// the interface language opened with the desktop's handler (or the box saying it is
// missing, also when nothing on the desktop opens it), and the version dialog.
#pragma once

class QWidget;

class CHelpCommands
{
public:
    // Opens CH_Help.chm / EN_Help.chm from the directory the program started in. A file
    // that is not there is not handed to the desktop (its handler would report success);
    // a missing file, or one that no program on the desktop opens (the opener ends in
    // failure, which is told later than the command returns), shows "Not find help file!"
    // until it is closed.
    static void OnHelp();
    // Runs the version dialog; its answer is not used.
    static void OnAbout(QWidget* pParent);
};
