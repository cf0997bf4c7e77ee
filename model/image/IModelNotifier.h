// How the parameter model tells the user something (a text that does not fit its field,
// a frequency outside the axis) without showing a window itself.
//
// The application installs one notifier that routes the text to its message box on the
// interface thread. The model may call it from any thread (the worker reaches the text
// fields while it synchronises), so an implementation must post, never block.
#pragma once

#include <string>

class IModelNotifier
{
public:
    virtual ~IModelNotifier() = default;
    // A message for the user, with an OK button, in the current interface language.
    virtual void ShowModelMessage(const std::string& strText) = 0;
};

// Installs the notifier (nullptr: messages are dropped). The notifier must outlive its use.
void SetModelNotifier(IModelNotifier* pNotifier);
// Hands a message to the installed notifier, if any.
void NotifyModelMessage(const std::string& strText);
