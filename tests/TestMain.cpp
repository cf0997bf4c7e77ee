// Main of the non-GUI test binaries.
#include "platform/CLoopbackGuard.h"
#include "platform/CTiming.h"

#include <cstdlib>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever the caller's environment, tests never reach past loopback.
    CLoopbackGuard::SetEnabled(true);
    if (std::getenv("VXM350_TIME_SCALE") == nullptr)
        CTiming::SetScale(0.01);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
