#pragma once
// The identity services' stand-ins for the provider tests: the Android bridge with the Google sign-in service's
// fake Android side, the one sign-in service of the run and the fake Facebook SDK (IdentityFakes, over a runtime
// and its clock), and a fixture with them on the guest login fixture (the runtime in the service locator, the
// platform log recorded, a main-thread queue run by hand). Tests check with NoSecretIn that no log line carries an
// id token, an access token or the fixture's e-mail address. Test-only.

#include "engine/FakeManagedProxyManager.h"
#include "login/device/FakeAuthGoogleSignInApi.h"
#include "login/providers/FakeFacebookSdk.h"
#include "login/providers/GoogleSignInService.h"
#include "login/providers/GoogleSignInServiceProvider.h"
#include "login/tests/GuestLoginFakes.h"
#include "platform/native/NativeProxyManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvane::Platform::Auth::Testing
{

using SignInAnswer = FakeAuthGoogleSignInApi::Answer;

// The texts no log line may hold: the start of every JWT the fakes issue ({"alg"...), the fake Facebook tokens and
// the fixture account's address, whole or its local part.
inline constexpr const char* kSecretMarks[] = {"eyJ", "fake-fb-token", "player.one"};

inline void ExpectNoSecretIn(std::string_view line)
{
    for (const char* mark : kSecretMarks)
    {
        EXPECT_EQ(line.find(mark), std::string_view::npos) << line;
    }
}

struct IdentityFakes
{
    IdentityFakes(Ruvadi::Engine::Runtime& runtime, const std::shared_ptr<Ruvadi::Engine::ManualClock>& clock)
        : Android(std::make_shared<FakeAuthGoogleSignInApi>(clock)), Proxies(Bridge, runtime), Facebook(clock)
    {
        Ruvadi::Engine::FakeJavaObject::Install(Bridge, Ruvadi::Engine::FakeManagedProxyManager::ClassName, Dispatcher);
        FakeAuthGoogleSignInApi::Install(Android, Bridge, Dispatcher);
    }

    Ruvadi::Engine::AndroidBridge Bridge;
    std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager> Dispatcher =
        std::make_shared<Ruvadi::Engine::FakeManagedProxyManager>();
    std::shared_ptr<FakeAuthGoogleSignInApi> Android;
    NativeUtil::NativeProxyManager Proxies;
    GoogleSignInServiceProvider SignInServices{[this]
                                               {
                                                   return GoogleSignInServiceFactory::Create(Proxies, Bridge);
                                               }};
    FakeFacebookSdk Facebook;
};

class ProviderFixture : public GuestLoginFixture
{
protected:
    void TearDown() override
    {
        for (const auto& line : Lines())
        {
            ExpectNoSecretIn(line.Message);
        }
        GuestLoginFixture::TearDown();
    }

    // Runs the bridge, the frames and the main-thread queue until everything pending has been answered.
    void Pump()
    {
        for (int round = 0; round < 6; ++round)
        {
            m_dispatcher->WaitIdle();
            Frame(0);
            m_queue.RunAll();
        }
    }

    [[nodiscard]] std::vector<std::string> AndroidRequests() const { return m_android->Requests(); }

    ManualTaskQueue m_queue;
    IdentityFakes m_fakes{m_runtime, m_clock};
    Ruvadi::Engine::AndroidBridge& m_bridge = m_fakes.Bridge;
    std::shared_ptr<Ruvadi::Engine::FakeManagedProxyManager>& m_dispatcher = m_fakes.Dispatcher;
    std::shared_ptr<FakeAuthGoogleSignInApi>& m_android = m_fakes.Android;
    GoogleSignInServiceProvider& m_signInServices = m_fakes.SignInServices;
    FakeFacebookSdk& m_facebook = m_fakes.Facebook;
};

} // namespace Corvane::Platform::Auth::Testing
