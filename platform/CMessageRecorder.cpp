#include "platform/CMessageRecorder.h"

#include "platform/CTiming.h"

#include <algorithm>

bool CMessageRecorder::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    Record({nMsg, wParam, lParam, false});
    return true;
}

LRESULT CMessageRecorder::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    Record({nMsg, wParam, lParam, true});
    std::scoped_lock lock(m_mutex);
    return m_lSendResult;
}

void CMessageRecorder::Record(const RecordedMessage& msg)
{
    {
        std::scoped_lock lock(m_mutex);
        m_messages.push_back(msg);
    }
    m_cv.notify_all();
}

std::vector<RecordedMessage> CMessageRecorder::Messages() const
{
    std::scoped_lock lock(m_mutex);
    return m_messages;
}

std::vector<RecordedMessage> CMessageRecorder::MessagesOf(UINT nMsg) const
{
    std::scoped_lock lock(m_mutex);
    std::vector<RecordedMessage> out;
    std::copy_if(m_messages.begin(), m_messages.end(), std::back_inserter(out),
                 [nMsg](const RecordedMessage& m) { return m.nMsg == nMsg; });
    return out;
}

std::size_t CMessageRecorder::Count(UINT nMsg) const
{
    std::scoped_lock lock(m_mutex);
    return static_cast<std::size_t>(
        std::count_if(m_messages.begin(), m_messages.end(),
                      [nMsg](const RecordedMessage& m) { return m.nMsg == nMsg; }));
}

void CMessageRecorder::Clear()
{
    std::scoped_lock lock(m_mutex);
    m_messages.clear();
}

std::optional<RecordedMessage> CMessageRecorder::WaitFor(UINT nMsg, int nNominalMs)
{
    std::unique_lock lock(m_mutex);
    auto find = [&]() -> std::optional<RecordedMessage> {
        for (const RecordedMessage& m : m_messages)
            if (m.nMsg == nMsg)
                return m;
        return std::nullopt;
    };
    std::optional<RecordedMessage> found;
    m_cv.wait_for(lock, CTiming::Scaled(nNominalMs), [&] { return (found = find()).has_value(); });
    return found;
}

void CMessageRecorder::SetSendResult(LRESULT lResult)
{
    std::scoped_lock lock(m_mutex);
    m_lSendResult = lResult;
}
