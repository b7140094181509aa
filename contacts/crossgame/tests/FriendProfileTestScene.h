#pragma once
// The friend profile's tests over the fake backend: the plug-in stand-in with the fake social service and its
// fixture (the player Ravel, the friend Quill "cvx-9102" who plays two games and is online), a runtime that reads the
// app's content (the layout documents, the catalogue) and the shipped string tables from the sources with the culture
// pinned to "en-US", a canvas carrying an entry screen's framework parts, and a registry with the friend's services as
// the friend profile registers them. Helpers press buttons, type and run frames. Test-only.

#include "contacts/common/CultureInfo.h"
#include "contacts/crossgame/CorvaneFriendService.h"
#include "contacts/crossgame/CrossGameScreenTemplates.h"
#include "contacts/crossgame/CrossGameServiceRegistry.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/LocalizedText.h"
#include "contacts/crossgame/ProfileServices.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "protocol/social/SocialActions.msg.h"
#include "social/client/tests/SocialProxyFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Testing
{

using Ruvadi::Plugin::FakeGame::FakeSocialServer;
using SocialAction = Platform::Internal::Protos::SocialActions::SocialAction;

inline constexpr const char* kQuill = "cvx-9102";

class FriendProfileScene : public SocialClientApis::Testing::SocialProxyFixture
{
protected:
    void SetUp() override
    {
        App.ContentPath = RUVADI_APP_CONTENT_SOURCE;
        App.StreamingAssetsPath = RUVADI_STREAMING_ASSETS_SOURCE;
        SocialProxyFixture::SetUp();
        Internal::CultureInfo::SetCurrentUICulture(Internal::CultureInfo::FromName("en-US"));
        auto fixture = FakeSocialServer::LoadFixture(Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        Server = std::make_unique<FakeSocialServer>(Fake, *fixture);
        Server->Install(); // answers the social proxy in place of the scripted one

        auto& canvas = m_runtime->CreateObject("CrossGameCanvas");
        (void)canvas.AddComponent<Ruvadi::Engine::RectTransform>().SetSizeDelta({1080, 2340});
        canvas.AddComponent<Ruvadi::Engine::Canvas>();
        Root = &canvas;
    }
    void TearDown() override
    {
        Registry.reset();
        SocialProxyFixture::TearDown();
        Server.reset();
    }

public:
    // A registry with the framework's parts on the canvas and the friend's services, as the friend profile makes
    // them (the settings screen and its widgets read them from it).
    void MakeRegistry()
    {
        Parts = Internal::EntryScreenParts::AddTo(*Root);
        Registry = std::make_unique<CrossGameServiceRegistry>(CrossGameHostServices{
            .RpcManager = m_rpc, .DeviceManager = nullptr, .AuthService = nullptr, .TokenProviderService = nullptr});
        auto& locator = Registry->Locator();
        Parts.Register(locator);
        locator.AddInstance<FriendProfileService>(&FriendProfile);
        locator.AddInstance<CorvaneFriendService>(&Friends);
        Parts.Initialize(locator, Root->GetTransform());
        FriendProfile.Initialize(locator, kQuill);
        Friends.Initialize(locator);
    }

    [[nodiscard]] int Blocker() const { return Parts.BlockerCount(); }
    [[nodiscard]] Ruvadi::Engine::Transform* ModalParent() const { return Parts.ModalParentTransform(); }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // Frames until the condition holds (at most the given number); whether it held.
    template <typename F> bool StepUntil(F condition, int frames = 60)
    {
        for (int frame = 0; frame < frames && !condition(); ++frame)
            Frame();
        return condition();
    }

    // Clicks the button at the path under the object; false when there is none.
    static bool Click(Ruvadi::Engine::GameObject& under, std::string_view path)
    {
        auto* button = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Button>(under, path);
        if (button == nullptr || !button->Owner().ActiveInHierarchy())
            return false;
        button->OnClick().Invoke();
        return true;
    }
    // The text at the path under the object; "(none)" when there is none.
    static std::string TextAt(Ruvadi::Engine::GameObject& under, std::string_view path)
    {
        auto* text = Ruvadi::Engine::LayoutPaths::Find<Ruvadi::Engine::Text>(under, path);
        return text != nullptr ? text->GetText() : std::string("(none)");
    }

    // The key of the registry's error toast on screen; empty when none shows.
    [[nodiscard]] std::string ToastKey() const { return KeyOfToast(Parts.Errors.Get()); }
    [[nodiscard]] static std::string KeyOfToast(const Internal::ErrorControllerManager* errors)
    {
        auto* toast = errors != nullptr ? errors->Instance() : nullptr;
        if (toast == nullptr)
            return {};
        auto* text = toast->ErrorText();
        return text != nullptr ? text->Key() : std::string("(a toast without text)");
    }

    // The next envelope of the social proxy does not parse: the call fails in transport.
    void FailNextInTransport()
    {
        Server->ProxyServer().Script({Ruvadi::Plugin::FakeGame::ProxyFault{
            .What = Ruvadi::Plugin::FakeGame::ProxyFault::Kind::UnparsableEnvelope, .Status = 0, .ErrorMessage = ""}});
    }
    // The next reply of the action carries only this result.
    void RefuseNext(SocialAction action, std::int32_t result)
    {
        Server->ScriptResults(static_cast<std::uint32_t>(action), {result});
    }

    std::unique_ptr<FakeSocialServer> Server;
    Ruvadi::Engine::GameObject* Root = nullptr;
    Internal::EntryScreenParts Parts;
    std::unique_ptr<CrossGameServiceRegistry> Registry;
    FriendProfileService FriendProfile;
    CorvaneFriendService Friends;
};

} // namespace Corvane::Platform::CrossGameSocial::Testing
