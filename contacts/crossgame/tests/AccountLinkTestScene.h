#pragma once
// The account links' tests against the fake backend's login actions behind the plug-in stand-in: a session signed
// in with Facebook, token providers that hand out the Google fake's tokens (or what a test scripts), the login
// service's facts, and an entry screen's framework parts (blocker, texts, toasts) in a registry made as a screen
// makes it. The runtime reads the app's layout documents and texts from the sources. Test-only.

#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/FixtureTokens.h"
#include "engine/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "login/auth/ITokenProviderService.h"
#include "login/tests/FactsAuthService.h"
#include "platform/mirrin/AuthEvent.h"
#include "platform/promises/PromiseUtil.h"
#include "platform/promises/Receipt.h"
#include "plugin/fakegame/FakeAccountStore.h"
#include "plugin/fakegame/FakeLoginActionServer.h"
#include "plugin/fakegame/FakeLoginServer.h"
#include "protocol/login/AuthTokens.msg.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal::Testing
{

// The token providers of the host: "google" and "facebook" registered; each request answers a fresh Google
// fake token of Email (whatever the provider), or what Answer gives. Counts the releases of handed-out tokens.
class ScriptedTokenProviders final : public Auth::ITokenProviderService
{
public:
    void RegisterTokenProviders(std::vector<std::shared_ptr<Auth::ITokenProvider>>) override {}
    Promises::Future<Auth::TokenProviderResult> RequestToken(const std::string& authProviderId,
                                                             const Auth::ITokenRequestOptions* options) override
    {
        Requests.push_back(authProviderId);
        WithOptions.push_back(options != nullptr);
        if (Answer)
            return Answer(authProviderId);
        return Promises::PromiseUtil::GetSucceededFuture(GoogleToken());
    }
    [[nodiscard]] std::vector<std::string> RegisteredTokenProviders() const override { return Registered; }

    // A successful result with a Google fake token of Email that counts its release.
    [[nodiscard]] Auth::TokenProviderResult GoogleToken()
    {
        Auth::Token::GoogleToken token;
        token.IdToken = Ruvadi::Engine::FixtureTokens::MakeGoogleIdToken(Email, kFarFutureSeconds);
        return Auth::TokenProviderResult(
            std::any(token), std::make_shared<Promises::Receipt>(Promises::Receipt::Create([this] { ++Releases; })));
    }

    static constexpr std::int64_t kFarFutureSeconds = 4'102'444'800; // 2100-01-01
    std::vector<std::string> Registered{"google", "facebook"};
    std::function<Promises::Future<Auth::TokenProviderResult>(const std::string&)> Answer;
    std::string Email = "wren@example.com";
    std::vector<std::string> Requests;
    std::vector<bool> WithOptions;
    int Releases = 0;
};

class AccountLinkScene : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        App.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        App.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        SocialProxyFixture::SetUp();
        // Made once the stand-in's control is known: the servers keep their own copy of it.
        Login = std::make_unique<Ruvadi::Plugin::FakeGame::FakeLoginServer>(Fake, Accounts);
        Actions = std::make_unique<Ruvadi::Plugin::FakeGame::FakeLoginActionServer>(Fake, *Login);
        Actions->Install();
        Corvane::Platform::Auth::Token::FbTokenProto facebook;
        facebook.Token =
            Ruvadi::Engine::FixtureTokens::MakeFacebookAccessToken(1, ScriptedTokenProviders::kFarFutureSeconds);
        ASSERT_EQ(Login->AnswerToken("facebook", facebook.ToByteArray(), false).front(),
                  static_cast<std::uint32_t>(Mirrin::NativeChannelAuthEvent::GotAuthToken));
        Auth.ProviderId = "facebook";
        Registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = &Auth, .TokenProviderService = &Tokens});
        Host = &m_runtime->CreateObject("Host");
        Host->AddComponent<Ruvadi::Engine::RectTransform>();
        Host->AddComponent<Ruvadi::Engine::Canvas>();
        Parts = EntryScreenParts::AddTo(*Host);
        Parts.Register(Registry->Locator());
        Parts.Initialize(Registry->Locator(), Host->GetTransform());
    }
    void TearDown() override
    {
        SocialProxyFixture::TearDown();
        Registry.reset();
        Actions.reset();
        Login.reset();
    }

    [[nodiscard]] ServiceLocator& Locator() { return Registry->Locator(); }
    // The key of the error toast on screen; "" when none shows.
    [[nodiscard]] std::string ToastKey() const
    {
        auto* errors = Parts.Errors.Get();
        auto* toast = errors != nullptr ? errors->Instance() : nullptr;
        auto* text = toast != nullptr ? toast->ErrorText() : nullptr;
        return text != nullptr ? text->Key() : std::string();
    }
    // How many requests of the action reached the stand-in.
    [[nodiscard]] int Sent(std::int32_t action) const
    {
        int count = 0;
        for (std::int32_t i = 0; i < Fake.SentRpcCount(); ++i)
        {
            Mirrin::Native::KestroFakeSentRpc sent{};
            Fake.GetSentRpc(i, &sent);
            count += sent.methods[0] == action ? 1 : 0;
        }
        return count;
    }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame();
    }

    Ruvadi::Engine::ManualClock StoreClock;
    std::shared_ptr<Ruvadi::Plugin::FakeGame::FakeAccountStore> Accounts =
        Ruvadi::Plugin::FakeGame::FakeAccountStore::Open({}, StoreClock, "api-key", {});
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeLoginServer> Login;
    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeLoginActionServer> Actions;
    Auth::Testing::FactsAuthService Auth;
    ScriptedTokenProviders Tokens;
    std::unique_ptr<CrossGameServiceRegistry> Registry;
    Ruvadi::Engine::GameObject* Host = nullptr;
    EntryScreenParts Parts;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Testing
