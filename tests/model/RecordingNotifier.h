// A model notifier that keeps what it is told, installed for the lifetime of the object.
#pragma once

#include "model/image/IModelNotifier.h"

#include <string>
#include <vector>

class RecordingNotifier : public IModelNotifier
{
public:
    RecordingNotifier() { SetModelNotifier(this); }
    ~RecordingNotifier() override { SetModelNotifier(nullptr); }
    void ShowModelMessage(const std::string& strText) override { m_messages.push_back(strText); }

    std::vector<std::string> m_messages;
};
