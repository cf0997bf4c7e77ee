// The quit signals as a descriptor: each of SIGTERM, SIGINT and SIGHUP reaches the pipe
// once and leaves the program running, the next of its kind taking the default action; a
// signal the program was started with ignored stays ignored; Uninstall puts back what was
// there.
#include "platform/CQuitSignals.h"

#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace {

using Handler = void (*)(int);

Handler ActionOf(int nSignal)
{
    struct sigaction action = {};
    ::sigaction(nSignal, nullptr, &action);
    return action.sa_handler;
}

extern "C" void OtherHandler(int) {}

class QuitSignalsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        CQuitSignals::Uninstall();
        for (int nSignal : {SIGTERM, SIGINT, SIGHUP})
            std::signal(nSignal, SIG_DFL);
    }
};

TEST_F(QuitSignalsTest, EachSignalReachesThePipeOnceThenActsAsByDefault)
{
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
        const int nFd = CQuitSignals::Install();
        ASSERT_GE(nFd, 0);
        EXPECT_NE(::fcntl(nFd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(nFd, F_GETFD) & FD_CLOEXEC, 0) << "a child process inherits it";
        EXPECT_EQ(CQuitSignals::Take(), 0);
        ASSERT_EQ(::raise(nSignal), 0);
        EXPECT_EQ(CQuitSignals::Take(), nSignal) << strsignal(nSignal);
        EXPECT_EQ(CQuitSignals::Take(), 0) << "taken once";
        EXPECT_EQ(ActionOf(nSignal), SIG_DFL) << "the second " << strsignal(nSignal);
        CQuitSignals::Uninstall();
    }
}

TEST_F(QuitSignalsTest, TheFirstOfSeveralIsTakenAndThePipeEmptied)
{
    ASSERT_GE(CQuitSignals::Install(), 0);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(CQuitSignals::Take(), SIGHUP);
    EXPECT_EQ(CQuitSignals::Take(), 0);
}

TEST_F(QuitSignalsTest, AnIgnoredSignalStaysIgnored)
{
    std::signal(SIGHUP, SIG_IGN); // started under nohup
    ASSERT_GE(CQuitSignals::Install(), 0);
    EXPECT_EQ(ActionOf(SIGHUP), SIG_IGN);
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_EQ(CQuitSignals::Take(), 0);
    EXPECT_NE(ActionOf(SIGTERM), SIG_DFL) << "the others are taken as usual";
}

TEST_F(QuitSignalsTest, UninstallPutsBackWhatWasThere)
{
    std::signal(SIGINT, OtherHandler);
    ASSERT_GE(CQuitSignals::Install(), 0);
    EXPECT_NE(ActionOf(SIGINT), OtherHandler);
    CQuitSignals::Uninstall();
    EXPECT_EQ(ActionOf(SIGINT), OtherHandler);
    EXPECT_EQ(ActionOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(CQuitSignals::Take(), 0) << "no pipe";
}

} // namespace
