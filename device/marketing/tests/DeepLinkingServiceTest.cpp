/*
 * Drives a DeepLinkingService through a fake Android side, from the link being handed over to the
 * event its subscribers get. A link given to the fake listener waits until the runtime ticks, then
 * reaches the service, which parses it and either delivers it, holds it for the first registration
 * or drops it with warnings. Some tests skip that road and call ResolveUrl directly. The bridge is
 * put in the singleton slot for the length of a test, and the log is recorded so that warnings can
 * be checked by position.
 */
#include "device/marketing/DeepLinkingService.h"

#include "core/Singleton.h"
#include "device/marketing/FakePlexoAndroid.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Plexo::DeepLinking
{
namespace
{

using Corvane::Platform::Debugging::LogLevel;

// The member order matters at teardown: members die in reverse, so m_bridgeSlot puts the previous
// bridge back while m_bridge still exists, and the runtime goes last.
class DeepLinkingServiceTest : public Corvane::Platform::Debugging::Testing::LogServiceFixture
{
protected:
    void SetUp() override
    {
        LogServiceFixture::SetUp();
        m_lines = Record();
        m_fakes = FakePlexoAndroid::Install(m_bridge, m_runtime);
    }

    DeepLinkingService& Listener()
    {
        // Created on first use, so a test can still change the bridge before Initialize reads it,
        // as the test without the Android class does. Later calls return the same component.
        if (m_listener == nullptr)
        {
            m_listener = &m_runtime.CreateObject(DeepLinkingService::kObjectName).AddComponent<DeepLinkingService>();
            m_listener->Initialize();
        }
        return *m_listener;
    }
    // The Android side hands a link over; it arrives with the next frame.
    void Arrive(const std::string& link)
    {
        // A failed ASSERT returns from Arrive alone; the calling test carries on and fails again
        // at its own checks.
        ASSERT_TRUE(m_fakes->Listener->HandLink(link));
        m_runtime.Tick();
    }
    [[nodiscard]] std::vector<std::string> Warnings() const
    {
        std::vector<std::string> warnings;
        // Filtered by channel and level, because the tests address warnings by index and a line
        // from elsewhere would shift them.
        for (const auto& line : m_lines->Lines)
            if (line.Channel == "Plexo" && line.Level == LogLevel::Warning)
                warnings.push_back(line.Message);
        return warnings;
    }

    Ruvadi::Engine::Runtime m_runtime{std::make_shared<Ruvadi::Engine::ManualClock>(), Ruvadi::Engine::AppInfo{},
                                      Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::AndroidBridge m_bridge;
    Ruvadi::Core::Singleton<Ruvadi::Engine::IAndroidBridge>::Restore m_bridgeSlot =
        Ruvadi::Core::Singleton<Ruvadi::Engine::IAndroidBridge>::Temp(m_bridge);
    std::shared_ptr<FakePlexoAndroid> m_fakes;
    std::shared_ptr<Corvane::Platform::Debugging::Testing::RecordingStream> m_lines;
    // Not owned: the component belongs to the object made in m_runtime.
    DeepLinkingService* m_listener = nullptr;
};

TEST_F(DeepLinkingServiceTest, TellsTheAndroidListenerWhereToSendLinks)
{
    Listener();
    EXPECT_EQ(m_fakes->Listener->ObjectName(), "DeepLinkingService");
    EXPECT_EQ(m_fakes->Listener->MethodName(), "ResolveUrl");
}

// Before a first registration the service keeps one link, so "first" is overwritten by
// "open_news". Registering delivers the held event at once and empties the cache, so it can't be
// delivered a second time.
TEST_F(DeepLinkingServiceTest, HoldsOnlyTheLatestLinkBeforeRegistration)
{
    Listener();
    Arrive("notification://dl_action=first");
    Arrive("notification://dl_action=open_news,id=12");
    std::vector<DeepLinkEvent> delivered;
    Listener().RegisterDeepLinking([&](const DeepLinkEvent& event) { delivered.push_back(event); });
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].ActionName, "open_news");
    EXPECT_TRUE(delivered[0].IsNotificationLink);
    EXPECT_EQ(*delivered[0].DLParameters.Find("id"), "12");
    EXPECT_FALSE(Listener().CachedDeepLinkEvent().has_value());
    // Two links have arrived by now, yet the count is 1: it follows the events that reached the
    // subscriber, not the links handed over.
    EXPECT_EQ(m_fakes->Listener->Deliveries(), 1);

    Arrive("myapp://dl_action=later");
    ASSERT_EQ(delivered.size(), 2u) << "after the first registration links are delivered at once";
    EXPECT_EQ(delivered[1].ActionName, "later");
    EXPECT_EQ(m_fakes->Listener->Deliveries(), 2);
}

// The empty string costs one warning and each of the three bad links two, its own reason and then
// the general "bad event" line: 1 + 3 * 2 = 7. That is why the reasons sit at indices 0, 1, 3 and
// 5.
TEST_F(DeepLinkingServiceTest, DropsBadLinksWithTheirWarnings)
{
    int delivered = 0;
    Listener().RegisterDeepLinking([&](const DeepLinkEvent&) { ++delivered; });
    Listener().ResolveUrl("");
    Arrive("myapp://k=v");
    Arrive("app://dl_action=a,k=1,k=2");
    Arrive("app://dl_action=a,k=" + std::string(5 * 1024, 'v'));
    EXPECT_EQ(delivered, 0);
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 7u);
    EXPECT_EQ(warnings[0], "DeepLinkingService.ResolveUri was passed a null or empty string.");
    EXPECT_EQ(warnings[1], "parsedUrl does not contain a dl_action, ignoring this uri");
    EXPECT_EQ(warnings[2], "DeepLinkingEvent triggered with bad event");
    EXPECT_EQ(warnings[3], "parsedUrl repeats a parameter key, ignoring this uri");
    EXPECT_TRUE(warnings[5].starts_with("url of 5140 bytes is longer than 4096")) << warnings[5];
}

TEST_F(DeepLinkingServiceTest, SubscribersAreSharedThroughTheRunsList)
{
    auto shared = std::make_shared<DeepLinkSubscribers>();
    int heard = 0;
    shared->Add([&](const DeepLinkEvent&) { ++heard; });
    // Must come before the registration below, so that the new subscriber joins the shared list;
    // the count of 2 at the end shows that it did.
    Listener().ShareSubscribers(shared);
    Listener().RegisterDeepLinking([&](const DeepLinkEvent&) { throw std::runtime_error("subscriber broke"); });
    // The subscriber's exception has to be caught on the way: one that came out of the tick would
    // fail the test here.
    Arrive("app://dl_action=go");
    EXPECT_EQ(heard, 1) << "a throwing subscriber does not stop the others";
    EXPECT_EQ(shared->Count(), 2u);
}

TEST_F(DeepLinkingServiceTest, WithoutTheAndroidClassNothingIsConfigured)
{
    // Has to happen before the first Listener() call, since that call runs Initialize, which looks
    // for the class.
    m_bridge.UnregisterClass(DeepLinkingService::kListenerClass);
    Listener();
    EXPECT_EQ(m_fakes->Listener->ObjectName(), "");
    std::vector<std::string> actions;
    Listener().RegisterDeepLinking([&](const DeepLinkEvent& event) { actions.push_back(event.ActionName); });
    // With no Android listener to bring links, the service still parses and delivers what it is
    // given directly.
    Listener().ResolveUrl("app://dl_action=direct");
    EXPECT_EQ(actions, (std::vector<std::string>{"direct"}));
}

} // namespace
} // namespace Plexo::DeepLinking
