// The reconnect back-off: what each outage waits and tells, event by event. Each row is a
// story of events at nominal times; after each event the wait left and whether the failure
// was to be told are checked.
#include "comm/CReconnectBackoff.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Failure, NotFound, Answered, Online and UserAttempt call OnFailure, OnNotFound,
// OnDeviceAnswered, EndOutage and OnUserAttempt, in that order.
enum class Event { Failure, NotFound, Answered, Online, UserAttempt };

struct Step
{
    Event eEvent;
    double dAtMs;
    double dWaitMs; // WaitLeft at dAtMs after the event
    bool bTold;     // a failure's result: the user is to be told
};

struct Story
{
    const char* pszName;
    std::vector<Step> steps;
};

TEST(ReconnectBackoffTest, EachOutageWaitsLongerAndTellsOnce)
{
    using E = Event;
    // Waits are counted from the failure's own time. In the first story a failure at 10000 waits
    // 4000, and the doubled waits 2000 to 32000 are capped at 60000. In the last story a failure
    // at 1000 waits until 3000, so 500 is left at 2500 and 0 from 3000 on, whatever comes after.
    const Story stories[] = {
        {"a device that never answers: 2 s doubling to a minute, one box",
         {{E::Failure, 0, 2000, true},
          {E::Failure, 10000, 4000, false},
          {E::Failure, 20000, 8000, false},
          {E::Failure, 40000, 16000, false},
          {E::Failure, 60000, 32000, false},
          {E::Failure, 100000, 60000, false},
          {E::Failure, 200000, 60000, false}}},
        {"a frame answered starts the delay again, in the same outage",
         {{E::Failure, 0, 2000, true},
          {E::Failure, 5000, 4000, false},
          {E::Answered, 6000, 3000, false},
          {E::Failure, 7000, 2000, false},
          {E::Failure, 9000, 4000, false}}},
        {"online ends the outage: the next loss is told and waits 2 s",
         {{E::Failure, 0, 2000, true},
          {E::Failure, 5000, 4000, false},
          {E::Online, 9500, 0, false},
          {E::Failure, 30000, 2000, true},
          {E::Failure, 32000, 4000, false}}},
        {"the user's attempt waits for nothing and is told, the delay goes on doubling",
         {{E::Failure, 0, 2000, true},
          {E::Failure, 5000, 4000, false},
          {E::UserAttempt, 6000, 0, false},
          {E::Failure, 7000, 8000, true},
          {E::Failure, 20000, 16000, false}}},
        {"attempts that find no device add no wait; a device found again is taken at once",
         {{E::NotFound, 0, 0, true},
          {E::NotFound, 1500, 0, false},
          {E::Failure, 3000, 2000, false},
          {E::NotFound, 5000, 0, false},
          {E::NotFound, 9000, 0, false},
          {E::Failure, 9500, 4000, false}}},
        {"a wait ends on its own time",
         {{E::Failure, 1000, 2000, true},
          {E::Answered, 2500, 500, false},
          {E::Answered, 3000, 0, false},
          {E::Answered, 9000, 0, false}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.pszName);
        // A fresh back-off for each story, so no delay or told flag carries over from another
        // story.
        CReconnectBackoff backoff;
        for (std::size_t i = 0; i < story.steps.size(); ++i) {
            const Step& step = story.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << " at " << step.dAtMs << " ms");
            // Answered, Online and UserAttempt return nothing, so their rows must expect false.
            bool bTold = false;
            switch (step.eEvent) {
            case E::Failure:
                bTold = backoff.OnFailure(step.dAtMs);
                break;
            case E::NotFound:
                bTold = backoff.OnNotFound();
                break;
            case E::Answered:
                backoff.OnDeviceAnswered();
                break;
            case E::Online:
                backoff.EndOutage();
                break;
            case E::UserAttempt:
                backoff.OnUserAttempt();
                break;
            }
            EXPECT_EQ(bTold, step.bTold);
            // The nominal times are whole milliseconds, so an exact comparison of doubles holds.
            EXPECT_EQ(backoff.WaitLeft(step.dAtMs), step.dWaitMs);
        }
    }
}

} // namespace
