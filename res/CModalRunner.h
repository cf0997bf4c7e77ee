// Runs every modal dialog of the program (message boxes have their own runner in
// CMessageBox). A test installs a hook: the runner shows the initialised dialog without a
// modal loop and hands it to the hook, which may drive its widgets (QTest) and returns the
// dialog's result; nothing blocks on a nested event loop. The guard puts the hook before
// it back when it goes:
//
//     CModalRunner::ScopedHook guard([](QDialog& dialog) {
//         auto& remap = dynamic_cast<CReMap_Dlg&>(dialog);
//         QTest::mouseClick(remap.DefaultButton(), Qt::LeftButton);
//         return dialog.result();
//     });
#pragma once

#include "res/CScopedHook.h"

#include <functional>

class QDialog;

class CModalRunner
{
public:
    using Hook = std::function<int(QDialog& dialog)>;

private:
    // Returns the hook that was installed before. Tests install through ScopedHook.
    static Hook SetHook(Hook hook);

public:
    using ScopedHook = CScopedHook<Hook, &CModalRunner::SetHook>;
    static bool HasHook();

    // Runs the dialog modally (or through the hook) and returns its result.
    static int Run(QDialog& dialog);
};
