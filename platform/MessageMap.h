// Message maps: each window class lists the program messages it handles and the
// OnXxx member that handles each one.
//
//     bool CMyPage::OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult)
//     {
//         static constexpr MessageMapEntry<CMyPage> kMap[] = {
//             {WM_SLIDER_MOVED, &CMyPage::OnSliderMoved},
//         };
//         return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
//     }
#pragma once

#include "platform/WinTypes.h"

#include <cstddef>

template <class T>
struct MessageMapEntry
{
    UINT nMsg;
    LRESULT (T::*pfnHandler)(WPARAM, LPARAM);
};

// Calls the handler of nMsg; false when the map has none.
template <class T, std::size_t N>
bool DispatchMessageMap(T* pThis, const MessageMapEntry<T> (&map)[N], UINT nMsg, WPARAM wParam,
                        LPARAM lParam, LRESULT& lResult)
{
    for (const MessageMapEntry<T>& entry : map) {
        if (entry.nMsg == nMsg) {
            lResult = (pThis->*entry.pfnHandler)(wParam, lParam);
            return true;
        }
    }
    return false;
}

// Implemented by every window that takes program messages.
class IMessageHandler
{
public:
    virtual ~IMessageHandler() = default;
    // Runs the handler of nMsg on the window's thread; false when the window has none.
    virtual bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) = 0;
};
