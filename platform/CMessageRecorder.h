// A message target that records what it receives. Used by tests in place of a window;
// they wait for a message with the tests' WaitFor and Count.
#pragma once

#include "platform/IMessageTarget.h"

#include <cstddef>
#include <mutex>
#include <vector>

struct RecordedMessage
{
    UINT nMsg;
    WPARAM wParam;
    LPARAM lParam;
    bool bSent; // true for SendMessage, false for PostMessage

    bool operator==(const RecordedMessage&) const = default;
};

class CMessageRecorder : public IMessageTarget
{
public:
    bool PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;
    LRESULT SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

    std::vector<RecordedMessage> Messages() const;
    std::vector<RecordedMessage> MessagesOf(UINT nMsg) const;
    std::size_t Count(UINT nMsg) const;
    void Clear();

    // Result that SendMessage returns.
    void SetSendResult(LRESULT lResult);

private:
    void Record(const RecordedMessage& msg);

    mutable std::mutex m_mutex;
    std::vector<RecordedMessage> m_messages;
    LRESULT m_lSendResult = 0;
};
