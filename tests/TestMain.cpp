// Main of the non-GUI test binaries.
#include "TestEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Whatever the caller's environment, tests never reach past loopback.
    TestEnvironment::Set();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
