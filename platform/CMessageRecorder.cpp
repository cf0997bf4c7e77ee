/*
 * Records every posted or sent message, in arrival order, under one mutex. The query methods
 * return copies or counts filtered by message number, so a test can inspect them while other
 * threads go on posting.
 */
#include "platform/CMessageRecorder.h"

#include <algorithm>

bool CMessageRecorder::PostMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A post always reports success.
    Record({nMsg, wParam, lParam, false});
    return true;
}

LRESULT CMessageRecorder::SendMessage(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Record takes and releases the mutex before it is taken again here; the mutex is not
    // recursive, so the two locks must not nest.
    Record({nMsg, wParam, lParam, true});
    std::scoped_lock lock(m_mutex);
    return m_lSendResult;
}

void CMessageRecorder::Record(const RecordedMessage& msg)
{
    std::scoped_lock lock(m_mutex);
    m_messages.push_back(msg);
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

void CMessageRecorder::SetSendResult(LRESULT lResult)
{
    std::scoped_lock lock(m_mutex);
    m_lSendResult = lResult;
}
