/*
 * Covers when a link given to Activate reaches the listeners: during the call itself on the main
 * thread, and in the next Frame() when the call comes from another thread. The listeners write
 * into locals of the test, which the checks then read. The launch link is separate state that an
 * activation leaves alone.
 */
#include "engine/DeepLinkActivation.h"

#include "engine/tests/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

using DeepLinkActivationTest = TestRuntime;

TEST_F(DeepLinkActivationTest, KeepsTheLaunchLinkTheAppSets)
{
    auto& links = Runtime->Extension<DeepLinkActivation>();
    EXPECT_EQ(links.AbsoluteURL(), "");
    // After both calls AbsoluteURL() still gives the OPEN_MAP link, so activating OPEN_SHOP does
    // not overwrite what SetLaunchURL stored.
    links.SetLaunchURL("ruvadi://action=OPEN_MAP");
    links.Activate("ruvadi://action=OPEN_SHOP");
    EXPECT_EQ(links.AbsoluteURL(), "ruvadi://action=OPEN_MAP");
}

TEST_F(DeepLinkActivationTest, RaisesOnTheMainThreadAtOnceInTheOrderAddedUntilRemoved)
{
    auto& links = Runtime->Extension<DeepLinkActivation>();
    std::vector<std::string> seen;
    const auto first = links.AddActivated([&](const std::string& url) { seen.push_back(std::string("first ") + url); });
    const auto second =
        links.AddActivated([&](const std::string& url) { seen.push_back(std::string("second ") + url); });
    links.Activate("a");
    EXPECT_EQ(seen, (std::vector<std::string>{"first a", "second a"}));
    links.RemoveActivated(first);
    // If this call removed a live listener, "second b" would be missing below and the count would
    // not be 1.
    links.RemoveActivated(first + second + 100); // unknown: nothing
    links.Activate("b");
    EXPECT_EQ(seen, (std::vector<std::string>{"first a", "second a", "second b"}));
    EXPECT_EQ(links.ListenerCount(), 1U);
}

TEST_F(DeepLinkActivationTest, ActivationFromAnotherThreadIsRaisedInTheNextFrameOnTheMainThread)
{
    auto& links = Runtime->Extension<DeepLinkActivation>();
    std::vector<std::string> seen;
    bool onMain = false;
    (void)links.AddActivated(
        [&](const std::string& url)
        {
            seen.push_back(url);
            onMain = Runtime->IsMainThread();
        });
    // join() ends the other thread before seen is read, so the vector needs no lock; the listener
    // runs later, inside Frame() on this thread.
    std::thread other([&] { links.Activate("ruvadi://action=OPEN_HOME"); });
    other.join();
    EXPECT_TRUE(seen.empty());
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"ruvadi://action=OPEN_HOME"}));
    EXPECT_TRUE(onMain);
}

TEST_F(DeepLinkActivationTest, AThrowingListenerIsReportedAndTheOthersStillRun)
{
    auto& links = Runtime->Extension<DeepLinkActivation>();
    int calls = 0;
    (void)links.AddActivated([](const std::string&) { throw std::runtime_error("listener broke"); });
    (void)links.AddActivated([&](const std::string&) { ++calls; });
    EXPECT_NO_THROW(links.Activate("x"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(LinesContaining("listener broke"), 1);
}

} // namespace
} // namespace Ruvadi::Engine
