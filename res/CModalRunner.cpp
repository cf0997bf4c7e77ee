#include "res/CModalRunner.h"

#include <QDialog>

namespace {

CModalRunner::Hook& TheHook()
{
    static CModalRunner::Hook hook;
    return hook;
}

} // namespace

CModalRunner::Hook CModalRunner::SetHook(Hook hook)
{
    Hook previous = std::move(TheHook());
    TheHook() = std::move(hook);
    return previous;
}

bool CModalRunner::HasHook()
{
    return static_cast<bool>(TheHook());
}

int CModalRunner::Run(QDialog& dialog)
{
    if (!TheHook())
        return dialog.exec();
    // A copy, so that a hook may replace itself while it runs.
    const Hook hook = TheHook();
    dialog.show();
    const int nResult = hook(dialog);
    dialog.hide();
    return nResult;
}
