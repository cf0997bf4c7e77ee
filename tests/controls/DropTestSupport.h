// Helpers of the drop-list tests: a parent window that records every program message
// it handles, in order, so that a test can check what a control posted or sent to it;
// and a filter for the offscreen platform's notes on popups (it cannot grab the
// keyboard), which say nothing about the code under test.
#pragma once

#include "platform/CMessageRecorder.h"
#include "platform/qt/CMsgWnd.h"

#include <QWidget>
#include <QtGlobal>
#include <mutex>
#include <vector>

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

class CRecordingParent : public CMsgWnd<QWidget>
{
public:
    using CMsgWnd<QWidget>::CMsgWnd;

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        m_messages.push_back({nMsg, wParam, lParam, false});
        lResult = 0;
        return true;
    }

    std::vector<RecordedMessage> MessagesOf(UINT nMsg) const
    {
        std::vector<RecordedMessage> result;
        for (const RecordedMessage& msg : m_messages) {
            if (msg.nMsg == nMsg)
                result.push_back(msg);
        }
        return result;
    }

    std::vector<RecordedMessage> m_messages;
};
