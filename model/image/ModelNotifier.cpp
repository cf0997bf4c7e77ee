/*
 * Keeps one process-wide notifier pointer in an atomic and forwards model message text to it,
 * dropping the text while none is set.
 */
#include "model/image/IModelNotifier.h"

#include <atomic>

namespace {
std::atomic<IModelNotifier*> s_pNotifier{nullptr};
} // namespace

void SetModelNotifier(IModelNotifier* pNotifier)
{
    s_pNotifier = pNotifier;
}

void NotifyModelMessage(const std::string& strText)
{
    if (IModelNotifier* pNotifier = s_pNotifier.load())
        pNotifier->ShowModelMessage(strText);
}
