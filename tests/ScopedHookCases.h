// The cases every runner's hook guard passes (res/CScopedHook.h), written once over a
// traits type per runner:
//
//     struct Traits {
//         using Guard = ...;                 // the runner's ScopedHook
//         static auto Hook(int nTag);        // a hook that calls Heard(nTag) when asked
//         static void Ask();                 // asks the runner once (a hook is installed)
//     };
//
// Each case keeps an outer guard installed, so that "restored" means the hook that was
// there before, never merely an empty one, and nothing ever reaches a real window.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>

namespace scoped_hook_cases {

inline int& LastHeard()
{
    static int nTag = 0;
    return nTag;
}

inline void Heard(int nTag)
{
    LastHeard() = nTag;
}

// Which hook answers the runner now.
template <typename Traits>
int Answering()
{
    LastHeard() = 0;
    Traits::Ask();
    return LastHeard();
}

// A check that fails fatally while a guard is installed, as a test's ASSERT would.
template <typename Traits>
void FailWhileHooked()
{
    typename Traits::Guard guard(Traits::Hook(2));
    ASSERT_EQ(Answering<Traits>(), 3) << "planted failure";
    ADD_FAILURE() << "not reached: the ASSERT returned";
}

template <typename Traits>
class ScopedHookTest : public ::testing::Test
{
};

TYPED_TEST_SUITE_P(ScopedHookTest);

TYPED_TEST_P(ScopedHookTest, NestedGuardsPutBackEachPreviousHookInTurn)
{
    using Guard = typename TypeParam::Guard;
    Guard outer(TypeParam::Hook(1));
    EXPECT_EQ(Answering<TypeParam>(), 1);
    {
        Guard middle(TypeParam::Hook(2));
        EXPECT_EQ(Answering<TypeParam>(), 2);
        {
            Guard inner(TypeParam::Hook(3));
            EXPECT_EQ(Answering<TypeParam>(), 3);
        }
        EXPECT_EQ(Answering<TypeParam>(), 2);
    }
    EXPECT_EQ(Answering<TypeParam>(), 1);
}

TYPED_TEST_P(ScopedHookTest, FailedAssertEarlyReturnAndExceptionLeaveNoHookBehind)
{
    using Guard = typename TypeParam::Guard;
    Guard outer(TypeParam::Hook(1));

    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        FailWhileHooked<TypeParam>();
    }
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.GetTestPartResult(0).fatally_failed());
    EXPECT_EQ(Answering<TypeParam>(), 1);

    const auto returnEarly = [](bool bEarly) {
        Guard guard(TypeParam::Hook(2));
        if (bEarly)
            return Answering<TypeParam>();
        return 0;
    };
    EXPECT_EQ(returnEarly(true), 2);
    EXPECT_EQ(Answering<TypeParam>(), 1);

    EXPECT_THROW(
        {
            Guard guard(TypeParam::Hook(2));
            throw std::runtime_error("planted");
        },
        std::runtime_error);
    EXPECT_EQ(Answering<TypeParam>(), 1);
}

TYPED_TEST_P(ScopedHookTest, MovedGuardRestoresOnceWhenItsLastOwnerGoes)
{
    using Guard = typename TypeParam::Guard;
    Guard outer(TypeParam::Hook(1));
    {
        Guard first(TypeParam::Hook(2));
        {
            Guard second(std::move(first));
            EXPECT_EQ(Answering<TypeParam>(), 2);
        }
        EXPECT_EQ(Answering<TypeParam>(), 1);
        Guard later(TypeParam::Hook(3));
        EXPECT_EQ(Answering<TypeParam>(), 3);
        // `first` goes last of the three and must not put hook 2 back over hook 1.
    }
    EXPECT_EQ(Answering<TypeParam>(), 1);
}

// The way fixtures hold a guard: emplace replaces the hook (restoring before installing),
// reset restores.
TYPED_TEST_P(ScopedHookTest, OptionalGuardReplacesAndRestores)
{
    using Guard = typename TypeParam::Guard;
    Guard outer(TypeParam::Hook(1));
    std::optional<Guard> held;
    held.emplace(TypeParam::Hook(2));
    EXPECT_EQ(Answering<TypeParam>(), 2);
    held.emplace(TypeParam::Hook(3));
    EXPECT_EQ(Answering<TypeParam>(), 3);
    held.reset();
    EXPECT_EQ(Answering<TypeParam>(), 1);
}

REGISTER_TYPED_TEST_SUITE_P(ScopedHookTest, NestedGuardsPutBackEachPreviousHookInTurn,
                            FailedAssertEarlyReturnAndExceptionLeaveNoHookBehind,
                            MovedGuardRestoresOnceWhenItsLastOwnerGoes,
                            OptionalGuardReplacesAndRestores);

} // namespace scoped_hook_cases
