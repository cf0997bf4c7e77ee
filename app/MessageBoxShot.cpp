/*
 * Renders a message box to an image: the box runs modally, and the scoped hook grabs it and
 * answers OK so the run ends.
 */
#include "app/MessageBoxShot.h"

#include "app/CMessageBox.h"
#include "res/CWindowShots.h"

QImage DrawMessageBox(const QString& strText, int nValue, UINT nType, const QString& strCaption)
{
    QImage image;
    CMessageBox::ScopedHook boxHook([&image](CMessageBox& box) {
        image = CWindowShots::Grab(box);
        return IDOK;
    });
    CMessageBox box(strText, nType, strCaption, nValue);
    box.DoModal();
    // A null image when the hook never ran.
    return image;
}
