// Drawing the whole main window for a screenshot entry: the program is started offscreen
// with the settings the tool prepared, brought into the entry's state, drawn as the user
// sees it (the frame's masked outer band transparent) and ended.
#pragma once

#include <QImage>
#include <functional>

class CVXM350View;
struct ShotContext;

// prepare runs on the started program's view before the window is drawn (may be empty).
QImage DrawMainWindow(const ShotContext& context, const std::function<void(CVXM350View&)>& prepare);
// The same, with the program connected to an in-process simulator with the demo tuning;
// prepare runs once the device has been read.
QImage DrawConnectedMainWindow(const ShotContext& context,
                               const std::function<void(CVXM350View&)>& prepare);
// Locks the tuning through the lock button's password dialog (password "123456").
void LockForShot(CVXM350View& view);
