// Drawing a modal dialog of the output pages for a screenshot entry: the dialog is run
// through the modal runner, whose hook draws it with no field focused and closes it.
#pragma once

#include "res/CModalRunner.h"
#include "res/CWindowShots.h"
#include "res/WinResTypes.h"

#include <QDialog>
#include <functional>

template <class TDialog>
QImage GrabModal(TDialog& dialog, const std::function<void(QDialog&)>& prepare = {})
{
    QImage image;
    CModalRunner::ScopedHook modalHook([&image, &prepare](QDialog& shown) {
        if (prepare)
            prepare(shown);
        shown.setFocus(); // no field highlighted
        image = CWindowShots::Grab(shown);
        return IDCANCEL;
    });
    dialog.DoModal();
    return image;
}
