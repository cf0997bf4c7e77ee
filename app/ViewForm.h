// The main view's form: its controls bound by id to their classes, the faces of its skinned
// buttons in both languages, and the pictures its first window asks for.
#pragma once

#include "platform/WinTypes.h"

class QWidget;

// Builds the form's controls on the view at the template's places.
void BuildViewForm(QWidget& view);
// The faces the view's buttons are created with: the mix panel's and the link's Chinese
// ones (the language application sets the interface's), the lock's in the interface
// language, minimise and exit.
void ApplyFirstButtonFaces(const QWidget& view, bool bChinese);
// The view's eight skinned buttons in the interface language.
void ApplyViewButtonFaces(const QWidget& view, bool bChinese);
// Starts drawing the first window's pictures on a thread of their own: those of the output
// page when it is the page shown (nPage 1), and the background.
void PrepareFirstPictures(bool bChinese, int nPage, UINT nBackground);
