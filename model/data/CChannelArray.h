// The owning array behind CKTV_MicRoute, CKTV_MusicRoute and CKTV_OutRoute: channel
// objects in channel order (element i has channel index i), created by the derived
// array's constructor and deleted with the array.
#pragma once

#include "model/image/SendQueueLock.h"
#include "platform/CArchive.h"

#include <memory>
#include <mutex>
#include <span>
#include <vector>

template <typename TChannel>
class CChannelArray
{
public:
    CChannelArray(const CChannelArray&) = delete;
    CChannelArray& operator=(const CChannelArray&) = delete;

    int GetCount() const { return static_cast<int>(m_Elements.size()); }
    // Element i loads itself from its block (an index outside the array is ignored);
    // bKeepChanged: its changed groups keep their values.
    template <std::size_t N>
    void LoadFromImage(std::span<const BYTE, N> block, int i, bool bKeepChanged = false)
    {
        if (TChannel* pElement = GetAt(i))
            pElement->LoadFromImage(block, bKeepChanged);
    }
    // SetChangedFlags(value) of every element, in index order.
    void SetChangedFlags(int nValue)
    {
        std::scoped_lock lock(g_csSendQueue);
        for (const auto& pElement : m_Elements)
            pElement->SetChangedFlags(nValue);
    }
    // Serialize of every element in index order; no count is stored.
    void Serialize(CArchive& ar)
    {
        std::scoped_lock lock(g_csSendQueue);
        for (const auto& pElement : m_Elements)
            pElement->Serialize(ar);
    }

protected:
    CChannelArray() = default;
    ~CChannelArray() = default;

    // Element i, nullptr outside the array.
    TChannel* GetAt(int i) const
    {
        return i >= 0 && i < GetCount() ? m_Elements[static_cast<std::size_t>(i)].get() : nullptr;
    }
    TChannel& Append() { return *m_Elements.emplace_back(std::make_unique<TChannel>()); }

private:
    std::vector<std::unique_ptr<TChannel>> m_Elements;
};
