/*
 * Keeps the messages for the device in a deque of owning pointers, and every operation takes
 * g_csSendQueue so the interface thread and the worker can append, inspect and remove without
 * racing. Null messages are dropped when added, which lets the scans dereference every element.
 * The head helpers take the lock before they look up the head, so the head cannot be removed
 * between the lookup and its use.
 */
#include "protocol/CSendDataQueue.h"

#include "model/image/SendQueueLock.h"

#include <algorithm>
#include <mutex>
#include <utility>

void CSendDataQueue::AddMessage(std::unique_ptr<CSendData> pMessage)
{
    if (!pMessage)
        return;
    std::scoped_lock lock(g_csSendQueue);
    m_messages.push_back(std::move(pMessage));
}

void CSendDataQueue::AddFirst(std::unique_ptr<CSendData> pMessage)
{
    if (!pMessage)
        return;
    std::scoped_lock lock(g_csSendQueue);
    m_messages.push_front(std::move(pMessage));
}

int CSendDataQueue::GetCount() const
{
    std::scoped_lock lock(g_csSendQueue);
    return static_cast<int>(m_messages.size());
}

CSendData* CSendDataQueue::GetHead() const
{
    std::scoped_lock lock(g_csSendQueue);
    return m_messages.empty() ? nullptr : m_messages.front().get();
}

void CSendDataQueue::RemoveHead()
{
    std::scoped_lock lock(g_csSendQueue);
    if (!m_messages.empty())
        m_messages.pop_front();
}

void CSendDataQueue::ClearQueue()
{
    std::scoped_lock lock(g_csSendQueue);
    m_messages.clear();
}

std::deque<std::unique_ptr<CSendData>> CSendDataQueue::TakeAll()
{
    std::scoped_lock lock(g_csSendQueue);
    // Swaps the whole deque out in one step, so the caller can process or destroy the messages
    // after the lock is released.
    return std::exchange(m_messages, {});
}

int CSendDataQueue::RemoveIf(const std::function<bool(const CSendData&)>& pick, int nFirst)
{
    std::scoped_lock lock(g_csSendQueue);
    if (nFirst < 0 || nFirst >= static_cast<int>(m_messages.size()))
        return 0;
    const auto first = m_messages.begin() + nFirst;
    const auto kept = std::remove_if(first, m_messages.end(),
                                     [&pick](const auto& pMessage) { return pick(*pMessage); });
    // remove_if moved the kept messages to the front, so everything from kept on is the picked
    // tail. Example: five messages, nFirst 1, two picked among the last four: it returns 2 and
    // three messages stay.
    const int nRemoved = static_cast<int>(m_messages.end() - kept);
    m_messages.erase(kept, m_messages.end());
    return nRemoved;
}

bool CSendDataQueue::HasBatchEnd() const
{
    std::scoped_lock lock(g_csSendQueue);
    return std::any_of(m_messages.begin(), m_messages.end(), [](const auto& pMessage) {
        return pMessage->IsReadBatchEnd() || pMessage->IsWriteBatchEnd();
    });
}

const CSendData* CSendDataQueue::GetAt(int nIndex) const
{
    std::scoped_lock lock(g_csSendQueue);
    if (nIndex < 0 || nIndex >= static_cast<int>(m_messages.size()))
        return nullptr;
    return m_messages[static_cast<std::size_t>(nIndex)].get();
}

void CSendDataQueue::RewindHead()
{
    std::scoped_lock lock(g_csSendQueue);
    if (CSendData* pHead = GetHead())
        pHead->Rewind();
}

void CSendDataQueue::MarkHeadForResend()
{
    std::scoped_lock lock(g_csSendQueue);
    if (CSendData* pHead = GetHead())
        pHead->SetResendFlag(1);
}

int CSendDataQueue::NextHeadReport(std::span<BYTE, HID_REPORT_SIZE> report)
{
    std::scoped_lock lock(g_csSendQueue);
    CSendData* pHead = GetHead();
    return pHead ? pHead->NextReport(report) : 0;
}
