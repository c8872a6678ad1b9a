/*
 * Checks that platform::NamedEvent handles with the same name share one signal, while handles with
 * an empty name each keep their own. A set satisfies one zero-timeout wait and then clears itself,
 * and reset drops a pending signal. A signal set before anyone waits is kept until a wait takes
 * it.
 */
#include "platform/NamedEvent.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(NamedEvent, HandlesOfOneNameShareOneAutoResetEvent)
{
    platform::NamedEvent a(QStringLiteral("Tafelix.Test.Shared"));
    platform::NamedEvent b(QStringLiteral("Tafelix.Test.Shared"));
    platform::NamedEvent other(QStringLiteral("Tafelix.Test.Other"));
    EXPECT_FALSE(b.wait(0));
    a.set();
    EXPECT_FALSE(other.wait(0));
    EXPECT_TRUE(b.wait(0));
    EXPECT_FALSE(b.wait(0)) << "the event resets itself after one wait";
    a.set();
    a.reset();
    EXPECT_FALSE(b.wait(0));
}

TEST(NamedEvent, ASignalGivenBeforeTheWaitIsKeptAndWakesAnotherThread)
{
    platform::NamedEvent(QStringLiteral("Tafelix.Test.Early")).set();
    EXPECT_TRUE(platform::NamedEvent(QStringLiteral("Tafelix.Test.Early")).wait(0));

    bool woke = false;
    // The set on the main thread can land before or after the waiter starts its wait. Either way
    // wait(10000) returns true, because a signal set early is kept.
    std::thread waiter([&] { woke = platform::NamedEvent(QStringLiteral("Tafelix.Test.Late")).wait(10000); });
    platform::NamedEvent(QStringLiteral("Tafelix.Test.Late")).set();
    waiter.join();
    EXPECT_TRUE(woke);
}

TEST(NamedEvent, UnnamedEventsAreNotShared)
{
    platform::NamedEvent a{QString()};
    platform::NamedEvent b{QString()};
    a.set();
    EXPECT_FALSE(b.wait(0));
    EXPECT_TRUE(a.wait(0));
}

} // namespace
