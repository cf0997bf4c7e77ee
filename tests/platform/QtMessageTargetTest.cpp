/*
 * Exercises the Qt message target through CProbeWnd, which records each mapped message it handles
 * together with whether the handler ran on the widget's thread. The tests check that posts from a
 * worker thread wait for the event loop and then arrive in order on the GUI thread. SendMessage
 * and CQtMessageTarget::Send run the handler immediately and return its result. A target kept
 * after its window is destroyed drops posts and sends.
 */
#include "platform/ProgramMessages.h"
#include "platform/qt/CMsgWnd.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

class CProbeWnd : public CMsgWnd<QWidget>
{
public:
    struct Received
    {
        UINT nMsg;
        WPARAM wParam;
        LPARAM lParam;
        // True when the handler ran on the thread the widget belongs to.
        bool bOnGuiThread;
    };
    std::vector<Received> m_received;

    bool OnProgramMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult) override
    {
        static constexpr MessageMapEntry<CProbeWnd> kMap[] = {
            {WM_LINK_LOST, &CProbeWnd::OnLinkLost},
            {WM_SLIDER_MOVED, &CProbeWnd::OnSliderMoved},
        };
        // Recorded before dispatch, so a message with no map entry still shows up here.
        m_nLastMsg = nMsg;
        m_nLastW = wParam;
        m_nLastL = lParam;
        return DispatchMessageMap(this, kMap, nMsg, wParam, lParam, lResult);
    }

    LRESULT OnLinkLost(WPARAM wParam, LPARAM lParam)
    {
        m_received.push_back({WM_LINK_LOST, wParam, lParam, QThread::currentThread() == thread()});
        return 0;
    }
    LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam)
    {
        m_received.push_back(
            {WM_SLIDER_MOVED, wParam, lParam, QThread::currentThread() == thread()});
        // Returning wParam plus lParam lets callers see the result come back, e.g. 3000 + 7 =
        // 3007.
        return static_cast<LRESULT>(wParam) + lParam;
    }

    UINT m_nLastMsg = 0;
    WPARAM m_nLastW = 0;
    LPARAM m_nLastL = 0;
};

TEST(QtMessageTargetTest, PostsFromAWorkerThreadAreHandledOnTheGuiThreadInOrder)
{
    CProbeWnd wnd;
    std::shared_ptr<IMessageTarget> pTarget = wnd.MessageTarget();
    std::thread worker([pTarget] {
        for (int i = 0; i < 100; ++i)
            pTarget->PostMessage(WM_LINK_LOST, 0, i);
    });
    // Joined first, so all 100 posts are queued before the loop runs.
    worker.join();
    EXPECT_TRUE(wnd.m_received.empty()); // nothing runs before the event loop does
    QCoreApplication::processEvents();
    ASSERT_EQ(wnd.m_received.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(wnd.m_received[static_cast<std::size_t>(i)].lParam, i);
        EXPECT_TRUE(wnd.m_received[static_cast<std::size_t>(i)].bOnGuiThread);
    }
}

TEST(QtMessageTargetTest, SendRunsTheHandlerAtOnceAndReturnsItsResult)
{
    CProbeWnd wnd;
    EXPECT_EQ(wnd.SendMessage(WM_SLIDER_MOVED, 3000, 7), 3007);
    ASSERT_EQ(wnd.m_received.size(), 1u);
    EXPECT_EQ(CQtMessageTarget::Send(&wnd, WM_SLIDER_MOVED, 1, 1), 2);
    // A message that is not in the map reaches OnProgramMessage but no handler.
    EXPECT_EQ(wnd.SendMessage(WM_DEVICE_REACHABLE, 5, 6), 0);
    EXPECT_EQ(wnd.m_nLastMsg, static_cast<UINT>(WM_DEVICE_REACHABLE));
    // The unmapped message added no record, so the count stays at two.
    EXPECT_EQ(wnd.m_received.size(), 2u);
    // Send to a plain widget without a message map does nothing.
    QWidget plain;
    // A widget without OnProgramMessage gets no handler and yields 0.
    EXPECT_EQ(CQtMessageTarget::Send(&plain, WM_SLIDER_MOVED, 1, 1), 0);
}

TEST(QtMessageTargetTest, PostingToADestroyedWindowIsDropped)
{
    std::shared_ptr<IMessageTarget> pTarget;
    {
        CProbeWnd wnd;
        pTarget = wnd.MessageTarget();
        EXPECT_TRUE(pTarget->PostMessage(WM_LINK_LOST, 0, 0));
    }
    // Once the window is gone, a post reports false and a send returns 0.
    EXPECT_FALSE(pTarget->PostMessage(WM_LINK_LOST, 0, 0));
    EXPECT_EQ(pTarget->SendMessage(WM_LINK_LOST, 0, 0), 0);
    // Running the loop checks that the post queued while the window lived is never delivered to
    // the destroyed window.
    QCoreApplication::processEvents(); // the pending event died with the window
}

} // namespace
