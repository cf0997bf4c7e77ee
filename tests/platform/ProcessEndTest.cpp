// The bound on the process's end: a process whose end never comes ends at the bound with the
// status given; one that ends earlier is not held up by the bound.
#include "ForkedChild.h"
#include "platform/CEvent.h"
#include "platform/CProcessEnd.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessEndTest, AnEndThatNeverComesEndsAtTheBound)
{
    const std::optional<int> status = RunInChild([] {
        CProcessEnd::EndAfter(100, 7);
        CEvent never;
        never.Wait(-1); // a stop that waits for a thread that never ends
    });
    ASSERT_TRUE(status.has_value()) << "the process outlived its bound";
    ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 7);
}

TEST(ProcessEndTest, AnEarlierEndComesFirst)
{
    // The child exits with 0 after its body, long before the bound (an hour, nominal).
    const std::optional<int> status = RunInChild([] { CProcessEnd::EndAfter(3600.0 * 1000, 7); });
    ASSERT_TRUE(status.has_value()) << "the bound held the process up";
    ASSERT_TRUE(WIFEXITED(*status)) << "status " << *status;
    EXPECT_EQ(WEXITSTATUS(*status), 0);
}

} // namespace
