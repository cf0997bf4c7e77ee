// The reconnect schedule, event by event: what each path of the connection control asks it
// and what it answers, with its timer and clock played by the test. Each row is a story of
// events at nominal times; after each event its answer and the timer are checked. Then the
// watched net probe that tells the schedule of unanswered pings.
#include "FakeNetProbe.h"
#include "comm/CReconnectSchedule.h"
#include "comm/CWatchedNetProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The fake timer only records the wait it was last started with. The test can then check what the
// schedule started without any time passing. -1 marks that no wait is running.
class FakeTimer : public IReconnectTimer
{
public:
    void Start(double dNominalMs) override { m_dRunningMs = dNominalMs; }
    void Stop() override { m_dRunningMs = STOPPED; }

    static constexpr double STOPPED = -1;
    double m_dRunningMs = STOPPED; // the wait it was started with, or STOPPED
};

// These events call OnUserAttempt, HoldAttempts, OnLoss, OnNotFound, OnDeviceGone, OnDeviceFound,
// OnDue, OnLinkOpened, OnDeviceAnswered and EndOutage, in that order.
enum class Event { User, Hold, Loss, NotFound, Gone, Found, Due, Opened, Answered, Online };

using Due = CReconnectSchedule::Due;

// What an event answers: Loss and NotFound whether the failure is told, Found whether to
// connect now, Due what the timer's end calls for; the other events answer nothing (NO).
constexpr int NO = 0;
constexpr int YES = 1;
// Due answers are offset by 10 so they sit in the same int column as NO and YES without clashing.
// Due::Connect, for example, is checked as 10 plus its enum value.
constexpr int CONNECT = 10 + static_cast<int>(Due::Connect);
constexpr int LOOK = 10 + static_cast<int>(Due::LookAgain);
constexpr int GONE = 10 + static_cast<int>(Due::Gone);

struct Step
{
    Event eEvent;
    double dAtMs;
    int nAnswer;
    double dTimerMs; // the timer's wait after the event, or FakeTimer::STOPPED
};

struct Story
{
    const char* pszName;
    std::vector<Step> steps;
};

constexpr double kOff = FakeTimer::STOPPED;

TEST(ReconnectScheduleTest, EveryPathAsksTheOneSchedule)
{
    using E = Event;
    // In the first story the loss at 0 sets a 2000 delay, so Found at 500 starts the timer for the
    // 1500 left and does not connect. The second loss at 8000 delays until 12000, but Found at
    // 9000 starts only 2000. At 11000 the timer's end says LookAgain and starts the remaining
    // 1000.
    const Story stories[] = {
        {"a device lost again and again: found meanwhile, the timer waits out the delay, "
         "looking at the device every 2 s",
         {{E::Loss, 0, YES, kOff},
          {E::Found, 500, NO, 1500},
          {E::Due, 2000, CONNECT, kOff},
          {E::Found, 2000, YES, kOff},
          {E::Opened, 2000, NO, kOff},
          {E::Loss, 8000, NO, kOff},
          {E::Found, 9000, NO, 2000},
          {E::Due, 11000, LOOK, 1000},
          {E::Due, 12000, CONNECT, kOff},
          {E::Found, 12000, YES, kOff}}},
        {"a port closed and opened again while the schedule waits: looked for anew, connected "
         "once found, and the next loss waits 2 s",
         {{E::Loss, 0, YES, kOff},
          {E::Found, 2000, YES, kOff},
          {E::Opened, 2000, NO, kOff},
          {E::Loss, 8000, NO, kOff},
          {E::Found, 8500, NO, 2000},
          {E::Due, 10500, LOOK, 1500},
          {E::Gone, 11000, NO, 1500},
          {E::Due, 12000, GONE, 2000},
          {E::Due, 14000, GONE, 2000},
          {E::Found, 15000, YES, kOff},
          {E::Opened, 15000, NO, kOff},
          {E::Loss, 20000, NO, kOff},
          {E::Found, 21000, NO, 1000}}},
        {"a probe unanswered just before the loss counts: the port closed, then the link went",
         {{E::Opened, 0, NO, kOff},
          {E::Gone, 100, NO, kOff},
          {E::Loss, 5000, YES, kOff},
          {E::Found, 5500, YES, kOff}}},
        {"a connection opened forgets an unanswered probe before it",
         {{E::Gone, 0, NO, kOff},
          {E::Opened, 100, NO, kOff},
          {E::Loss, 5000, YES, kOff},
          {E::Found, 5500, NO, 1500}}},
        {"the user's connect stops the timer, drops the wait and has its failure told",
         {{E::Loss, 0, YES, kOff},
          {E::Found, 500, NO, 1500},
          {E::User, 600, NO, kOff},
          {E::Found, 700, YES, kOff},
          {E::NotFound, 800, YES, kOff},
          {E::NotFound, 900, NO, kOff}}},
        {"the user's connect while nothing waits: told, and the delay goes on doubling",
         {{E::Loss, 0, YES, kOff},
          {E::User, 5000, NO, kOff},
          {E::Opened, 5000, NO, kOff},
          {E::Loss, 6000, YES, kOff},
          {E::Found, 7000, NO, 2000}}},
        {"while a loss is told a device found is neither connected nor waited for",
         {{E::Loss, 0, YES, kOff},
          {E::Found, 500, NO, 1500},
          {E::Hold, 600, NO, kOff},
          {E::Found, 700, NO, kOff},
          {E::Gone, 800, NO, kOff},
          {E::Found, 900, NO, kOff},
          {E::Loss, 2000, NO, kOff},
          {E::Found, 2500, YES, kOff}}},
        {"online ends the outage and its wait: the next loss is told",
         {{E::Loss, 0, YES, kOff},
          {E::Found, 500, NO, 1500},
          {E::Online, 600, NO, kOff},
          {E::Found, 700, YES, kOff},
          {E::Loss, 800, YES, kOff}}},
        {"a frame answered: the next loss waits the first delay",
         {{E::Loss, 0, YES, kOff},
          {E::Loss, 3000, NO, kOff},
          {E::Answered, 4000, NO, kOff},
          {E::Loss, 10000, NO, kOff},
          {E::Found, 10500, NO, 1500}}},
    };
    // Each story gets a fresh timer, clock and schedule, so no outage or timer carries over
    // between stories.
    for (const Story& story : stories) {
        SCOPED_TRACE(story.pszName);
        FakeTimer timer;
        double dNowMs = 0;
        // The schedule reads the time only through this lambda. Setting dNowMs before each call
        // puts the event at its nominal time.
        CReconnectSchedule schedule(timer, [&] { return dNowMs; });
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " at " << step.dAtMs << " ms");
            dNowMs = step.dAtMs;
            int nAnswer = NO;
            switch (step.eEvent) {
            case E::User:
                schedule.OnUserAttempt();
                break;
            case E::Hold:
                schedule.HoldAttempts();
                break;
            case E::Loss:
                nAnswer = schedule.OnLoss() ? YES : NO;
                break;
            case E::NotFound:
                nAnswer = schedule.OnNotFound() ? YES : NO;
                break;
            case E::Gone:
                schedule.OnDeviceGone();
                break;
            case E::Found:
                nAnswer = schedule.OnDeviceFound() ? YES : NO;
                break;
            // The timer's end is played here: a wait must have been running, it is marked stopped
            // the way a single-shot timer would be, and any wait OnDue starts shows in
            // m_dRunningMs.
            case E::Due: // the single-shot timer has ended
                EXPECT_NE(timer.m_dRunningMs, kOff) << "no timer ran to its end";
                timer.m_dRunningMs = kOff;
                nAnswer = 10 + static_cast<int>(schedule.OnDue());
                break;
            case E::Opened:
                schedule.OnLinkOpened();
                break;
            case E::Answered:
                schedule.OnDeviceAnswered();
                break;
            case E::Online:
                schedule.EndOutage();
                break;
            }
            EXPECT_EQ(nAnswer, step.nAnswer);
            EXPECT_EQ(timer.m_dRunningMs, step.dTimerMs);
        }
    }
}

// The watched probe passes each ping to the probe and returns its answer. It calls its callback
// only for a ping that went unanswered without the caller's quit event being set, and it passes
// LocalAdapters through.
TEST(ReconnectScheduleTest, TheWatchedProbeTellsOfUnansweredPingsOnly)
{
    struct Row
    {
        const char* pszName;
        bool bAnswers;
        bool bQuit; // the caller's quit event is set: the ping ended early
        bool bTold;
    };
    const Row rows[] = {
        {"answered", true, false, false},
        {"unanswered", false, false, true},
        {"ended by the caller's quit", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pszName);
        FakeNetProbe probe;
        probe.m_bAnswers = row.bAnswers;
        // This adapter list is compared at the end of the row, to check that LocalAdapters passes
        // it through.
        probe.SetAdapters({{"127.0.0.1", "255.0.0.0"}});
        int nTold = 0;
        CWatchedNetProbe watched(probe, [&] { ++nTold; });
        CEvent quit;
        // The quit event is set before the ping, so the ping ends early. It still returns false,
        // but nothing is told.
        if (row.bQuit)
            quit.Set();
        EXPECT_EQ(watched.Ping("127.0.0.1", &quit), row.bAnswers);
        EXPECT_EQ(nTold, row.bTold ? 1 : 0);
        // The probe was pinged exactly once, even when the ping ended early.
        EXPECT_EQ(probe.Pinged(), std::vector<std::string>{"127.0.0.1"});
        EXPECT_EQ(watched.LocalAdapters(), probe.LocalAdapters());
    }
}

} // namespace
