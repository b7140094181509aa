/*
 * Tests PhoneAuthManager across a faked Android bridge, from the call through the proxy to the
 * parsed answer. Requests are handled by a dispatcher and their answers reach the futures when the
 * runtime ticks, so a test has to run a frame before it reads an outcome. The Android side is
 * started by the first request and shared by later ones, and a failed start stays in force for the
 * manager's lifetime.
 */
#include "login/device/PhoneAuthManager.h"

#include "engine/FakeManagedProxyManager.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "login/device/FakePhoneAuthApi.h"
#include "login/tests/FutureOutcome.h"
#include "platform/native/NativeProxy.h"
#include "platform/native/NativeProxyManager.h"
#include "platform/tests/PromiseTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace Corvane::Platform::PhoneAuth
{
namespace
{

using Auth::Testing::Outcome;
using Ruvadi::Engine::FakeManagedProxyManager;

class PhoneAuthManagerTest : public Promises::Testing::PromiseFixture
{
protected:
    void SetUp() override
    {
        PromiseFixture::SetUp();
        // The dispatcher is installed on the bridge first, then the fake API, which takes both.
        Ruvadi::Engine::FakeJavaObject::Install(m_bridge, FakeManagedProxyManager::ClassName, m_dispatcher);
        FakePhoneAuthApi::Install(m_api, m_bridge, *m_dispatcher);
    }

    void Frame()
    {
        // Waits for the dispatcher before ticking, so that an answer it has produced can be
        // delivered in this same frame.
        m_dispatcher->WaitIdle();
        m_runtime.Tick();
    }

    // Runs exactly one frame and returns a copy of the outcome, which may still be incomplete; a
    // prompt left unanswered needs Watch and more frames.
    template <typename T> Outcome<T> Await(Promises::Future<T> future)
    {
        auto outcome = Auth::Testing::Watch(std::move(future));
        Frame();
        return *outcome;
    }

    std::shared_ptr<Ruvadi::Engine::ManualClock> m_clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime m_runtime{m_clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::AndroidBridge m_bridge;
    std::shared_ptr<FakeManagedProxyManager> m_dispatcher = std::make_shared<FakeManagedProxyManager>();
    std::shared_ptr<FakePhoneAuthApi> m_api = std::make_shared<FakePhoneAuthApi>();
    // The proxies refer to the bridge and the runtime, and the manager to the proxies, so they are
    // declared in that order and destroyed in reverse.
    NativeUtil::NativeProxyManager m_proxies{m_bridge, m_runtime};
    PhoneAuthManager m_phoneAuth{m_proxies, m_bridge};
};

// An empty Expected means that the text must be rejected.
struct StatusCase
{
    const char* Name;
    std::string Text;
    std::optional<AuthStatus> Expected;
};

class PhoneAuthStatusParse : public testing::TestWithParam<StatusCase>
{
};

TEST_P(PhoneAuthStatusParse, ReadsExactNamesAndNumbers)
{
    EXPECT_EQ(PhoneAuthManager::ParseStatus(GetParam().Text), GetParam().Expected);
}

// Names must match in case, and a number must fill the whole text, so a leading space or a
// trailing letter is refused. A number without a name, such as 7, is accepted as it is, but
// 99999999999 is beyond the 32-bit limit of 2147483647 and is not.
INSTANTIATE_TEST_SUITE_P(
    Texts, PhoneAuthStatusParse,
    testing::Values(StatusCase{"Success", "Success", AuthStatus::Success},
                    StatusCase{"UserCancelled", "UserCancelled", AuthStatus::UserCancelled},
                    StatusCase{"Fail", "Fail", AuthStatus::Fail},
                    StatusCase{"LowerCaseSuccess", "success", std::nullopt},
                    StatusCase{"NumberTwo", "2", AuthStatus::Fail}, StatusCase{"NumberZero", "0", AuthStatus::Success},
                    StatusCase{"UnnamedNumber", "7", static_cast<AuthStatus>(7)}, StatusCase{"Empty", "", std::nullopt},
                    StatusCase{"Padded", " 2", std::nullopt}, StatusCase{"NumberThenText", "2x", std::nullopt},
                    StatusCase{"TooLarge", "99999999999", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PhoneAuthManagerTest, StartsTheAndroidSideOnceWithTheCurrentActivity)
{
    (void)Await(m_phoneAuth.CheckHasPhoneAuth());
    (void)Await(m_phoneAuth.StartPhoneAuth("title"));
    const auto calls = m_api->Calls();
    // Two different requests leave a single start on record, so the second reused what the first
    // had started.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Method, "start");
    EXPECT_EQ(m_api->Receiver(), m_bridge.CurrentActivity());
}

TEST_F(PhoneAuthManagerTest, ADeviceWithoutALockAnswersFalseAndOneWithALockTrue)
{
    const auto without = Await(m_phoneAuth.CheckHasPhoneAuth());
    ASSERT_TRUE(without.Value) << without.Failure;
    // Value is an optional around the answer: its presence says the check completed, and the
    // dereferenced bool says whether there is a lock.
    EXPECT_FALSE(*without.Value);
    m_api->SetHasPhoneAuth(true);
    const auto with = Await(m_phoneAuth.CheckHasPhoneAuth());
    ASSERT_TRUE(with.Value) << with.Failure;
    EXPECT_TRUE(*with.Value);
}

TEST_F(PhoneAuthManagerTest, ThePromptGetsItsTitleAndTheAnswerItsStatus)
{
    m_api->SetStatusText("UserCancelled");
    // The quotes and the apostrophe check that the title crosses the bridge unchanged.
    const auto cancelled = Await(m_phoneAuth.StartPhoneAuth("Confirm \"it's\" you"));
    EXPECT_EQ(cancelled.Value, AuthStatus::UserCancelled);
    EXPECT_EQ(m_api->PromptTitles(), (std::vector<std::string>{"Confirm \"it's\" you"}));
}

TEST_F(PhoneAuthManagerTest, AStatusThatIsNoNameFailsQuotingTheText)
{
    struct Row
    {
        std::optional<std::string> Text;
        const char* Expected;
    };
    // A missing text is treated like an empty one, so the message ends after the space. Both rows
    // use the same manager, which shows that a parse failure doesn't block later prompts.
    for (const Row& row : {Row{"success", "Failed to parse status returned success"},
                           Row{std::nullopt, "Failed to parse status returned "}})
    {
        m_api->SetStatusText(row.Text);
        const auto outcome = Await(m_phoneAuth.StartPhoneAuth("t"));
        ASSERT_TRUE(outcome.Completed);
        EXPECT_FALSE(outcome.Value);
        EXPECT_EQ(outcome.Failure, row.Expected);
    }
}

TEST_F(PhoneAuthManagerTest, AnUnansweredPromptFailsWithTheBridgeTimeOut)
{
    m_api->SetNoAnswer("startPhoneAuth", true);
    auto outcome = Auth::Testing::Watch(m_phoneAuth.StartPhoneAuth("t"));
    Frame();
    EXPECT_FALSE(outcome->Completed);
    // One second past the default limit, so the request is overdue when the next frame looks at
    // the clock.
    m_clock->Advance(NativeUtil::NativeProxy::kDefaultRequestTimeoutSeconds + 1);
    Frame();
    ASSERT_TRUE(outcome->Completed);
    EXPECT_FALSE(outcome->Value);
    EXPECT_FALSE(outcome->Failure.empty());
}

TEST_F(PhoneAuthManagerTest, AStartThatThrowsLeavesTheCheckUnusableForTheRun)
{
    m_api->SetStartThrows(true);
    const auto first = Await(m_phoneAuth.CheckHasPhoneAuth());
    EXPECT_NE(first.Failure.find("device-lock service is not available"), std::string::npos) << first.Failure;
    // The start would succeed from here on, yet the second call still fails as unusable: the
    // manager remembers the failure and doesn't try again. The empty title list shows that no
    // prompt was reached.
    m_api->SetStartThrows(false);
    const auto second = Await(m_phoneAuth.StartPhoneAuth("t"));
    EXPECT_NE(second.Failure.find("unusable"), std::string::npos) << second.Failure;
    EXPECT_TRUE(m_api->PromptTitles().empty());
}

} // namespace
} // namespace Corvane::Platform::PhoneAuth
