// The source menu (173) as the input EQ page and the advanced setting dialog show it: below
// their source button, its items named in the interface language and enabled by the current
// input channel's row, and the choice made the current source.
#pragma once

class CMenu;
class QWidget;

// Tracks the menu below the button: the chosen source 0..6, or -1 when none was chosen.
int TrackSourceMenu(CMenu& menuSource, const QWidget& button);
// Makes nSource the current source and the device's source code; false (and nothing
// changed) when nSource is out of range or already current.
bool ChooseSource(int nSource);
