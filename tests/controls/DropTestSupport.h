// What the drop-list tests add to the shared control test support: a filter for the
// offscreen platform's notes on popups (it cannot grab the keyboard), which say nothing
// about the code under test.
#pragma once

#include "ControlTestSupport.h"

#include <QtGlobal>
#include <mutex>

inline void QuietOffscreenPopupNotes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        static QtMessageHandler s_pfnPrevious = nullptr;
        s_pfnPrevious = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& str) {
                if (str.contains(QStringLiteral("does not support grabbing")))
                    return;
                if (s_pfnPrevious != nullptr)
                    s_pfnPrevious(type, context, str);
            });
    });
}
