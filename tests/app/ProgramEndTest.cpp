// The program's end from outside. StopThreadsAtExit, what runs when the display's platform
// plugin calls exit from inside the event loop: with the view connected over TCP, over the
// fake USB device or to nothing, every thread of the session ends, the simulator sees the
// link close, the USB claim is released and nothing more reaches the device; the upgrade
// dialog's probe threads end first (QuitAll). The quit signals end the event loop, a
// dialog's own loop with it.
#include "ConnectedViewFixture.h"
#include "app/CUpData_Thread.h"
#include "comm/LinkGlobals.h"
#include "platform/CEvent.h"
#include "platform/CMessageRecorder.h"
#include "platform/CTiming.h"
#include "platform/ProgramMessages.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <thread>

namespace {

// The names of the threads of this process. A thread that has just been joined can still be
// listed for a moment, until the kernel has released it: a check that one has ended waits.
std::multiset<std::string> ThreadNames()
{
    std::multiset<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(entry.path() / "comm");
        std::string strName;
        std::getline(comm, strName);
        names.insert(strName);
    }
    return names;
}

// The threads a session runs that have names (the worker ends with the session itself).
constexpr const char* kSessionThreads[] = {"net-reach", "hid-monitor", "upgrade-probe"};

enum class Link { Tcp, Usb, None };

class ProgramEndTest : public ConnectedViewFixture, public ::testing::WithParamInterface<Link>
{
protected:
    // The simulator's notes of links opened and closed ("tcp connection 2 opened" ...) that
    // end in one of the endings given.
    int CountNotes(const std::string& strLink, std::initializer_list<std::string_view> ends) const
    {
        std::ifstream log(m_strLog);
        int n = 0;
        for (std::string strLine; std::getline(log, strLine);) {
            const auto endsHere = [&](std::string_view strEnd) {
                return strLine.ends_with(strEnd);
            };
            n += strLine.starts_with("Note: " + strLink) && std::ranges::any_of(ends, endsHere) ? 1
                                                                                                : 0;
        }
        return n;
    }
    // Those notes, a line each.
    std::string Notes(const std::string& strLink) const
    {
        std::ifstream log(m_strLog);
        std::string strNotes;
        for (std::string strLine; std::getline(log, strLine);)
            if (strLine.starts_with("Note: " + strLink))
                strNotes += strLine + '\n';
        return strNotes;
    }
};

TEST_P(ProgramEndTest, StopThreadsAtExitEndsTheSessionAndClosesTheLink)
{
    const Link link = GetParam();
    if (link == Link::None) {
        ASSERT_TRUE(Start());
    } else {
        Connect(link == Link::Usb);
        if (HasFatalFailure())
            return;
    }
    ASSERT_TRUE(WaitFor([] { return ThreadNames().count("net-reach") == 1; }, 5000));

    EXPECT_TRUE(theApp.StopThreadsAtExit());
    EXPECT_EQ(g_pView, nullptr);
    EXPECT_EQ(g_nLinkType, LINK_NONE);
    for (const char* pszName : kSessionThreads)
        EXPECT_TRUE(WaitFor([&] { return ThreadNames().count(pszName) == 0; }, 1000)) << pszName;
    EXPECT_TRUE(m_settings.GetKeys(g_pszUsbRegKey).empty()) << "the USB claim released";
    if (link == Link::Tcp) {
        ASSERT_TRUE(WaitFor(
            [&] {
                // A link closed with a reply still unread is reset rather than closed:
                // the simulator's receive fails, or its send of the next answer does.
                return CountNotes("tcp connection",
                                  {" closed by the peer", " failed", " closed"}) ==
                       CountNotes("tcp connection", {" opened"});
            },
            5000))
            << "a connection the simulator still holds open:\n"
            << Notes("tcp connection");
    } else if (link == Link::Usb) {
        EXPECT_EQ(CountNotes("usb", {" closed"}), CountNotes("usb", {" opened"}));
    }
    const std::size_t nFrames = Received().size();
    KeepRunning(500);
    EXPECT_EQ(Received().size(), nFrames) << "a frame sent after the end";
    // Once more, as exit runs it once and the ordinary end may follow: nothing happens.
    EXPECT_TRUE(theApp.StopThreadsAtExit());
}

INSTANTIATE_TEST_SUITE_P(Links, ProgramEndTest, ::testing::Values(Link::Tcp, Link::Usb, Link::None),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return std::string(info.param == Link::Tcp   ? "Tcp"
                                                : info.param == Link::Usb ? "Usb"
                                                                          : "NoDevice");
                         });

TEST(ProgramEndThreadTest, StopThreadsAtExitDoesNothingOffTheInterfaceThread)
{
    bool bStopped = true;
    std::thread other([&] { bStopped = theApp.StopThreadsAtExit(); });
    other.join();
    EXPECT_FALSE(bStopped);
}

TEST(ProgramEndThreadTest, QuitAllEndsEveryProbeThreadEvenInTheMiddleOfAProbe)
{
    auto pTarget = std::make_shared<CMessageRecorder>();
    std::atomic<int> nBlocked{0};
    auto probe = [&](bool, const CEvent& quit) {
        ++nBlocked;
        quit.Wait(-1); // a connect that only the quit ends
        return false;
    };
    CUpData_Thread first(probe, pTarget), second(probe, pTarget), idle(probe, pTarget);
    for (CUpData_Thread* pThread : {&first, &second, &idle})
        pThread->CreateThread();
    first.StartTimer(10);
    second.StartTimer(10);
    ASSERT_TRUE(WaitFor([&] { return nBlocked == 2; }, 5000));

    CUpData_Thread::QuitAll();
    for (CUpData_Thread* pThread : {&first, &second, &idle})
        EXPECT_FALSE(pThread->IsAlive());
    EXPECT_TRUE(WaitFor([] { return ThreadNames().count("upgrade-probe") == 0; }, 1000));
    EXPECT_EQ(pTarget->Count(WM_UPGRADE_PROBE_RESULT), 0u)
        << "a probe ended by the quit is no result";
    CUpData_Thread::QuitAll(); // none left: nothing
}

// SIGTERM, SIGINT and SIGHUP each end the event loop while a dialog runs its own in it:
// both loops end, and the program goes on to its ordinary end.
TEST(ProgramEndThreadTest, AQuitSignalEndsTheEventLoopAndADialogsOwn)
{
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
        theApp.WatchQuitSignals();
        bool bDialogLoopEnded = false;
        QTimer::singleShot(0, [&] {
            QEventLoop dialogLoop; // as a modal dialog runs one
            QTimer::singleShot(0, [nSignal] { ::raise(nSignal); });
            dialogLoop.exec();
            bDialogLoopEnded = true;
        });
        // A bound: a signal that ends nothing fails instead of blocking.
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        bound.start(std::chrono::duration_cast<std::chrono::milliseconds>(CTiming::Scaled(5000) +
                                                                          test_wait::ALLOWANCE));
        EXPECT_EQ(QCoreApplication::exec(), 0) << strsignal(nSignal);
        EXPECT_TRUE(bDialogLoopEnded) << strsignal(nSignal);
        theApp.StopWatchingQuitSignals();
    }
}

} // namespace
