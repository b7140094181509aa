#pragma once
// The own-profile settings as the own profile opens them, over the real social services and the fake backend's
// social service (the fixture's player Ravel, two games, last played OPT_IN, code names OPT_OUT), on the account
// links' scene (the session signed in with Facebook, its login actions, the host with the entry screen's parts and
// the registry): the services the profile registers with their caches read, and an owner that counts the settings
// screen's callbacks. Runtime content and texts are read from the sources. Test-only.

#include "contacts/crossgame/AppInfoList.h"
#include "contacts/crossgame/IAccountLinkManager.h"
#include "contacts/crossgame/MyNameSelectionWidget.h"
#include "contacts/crossgame/MyProfileSettingGuiController.h"
#include "contacts/crossgame/PlayerSettingsWidget.h"
#include "contacts/crossgame/ProfileServices.h"
#include "contacts/crossgame/ProfileSettingTemplates.h"
#include "contacts/crossgame/SettingsFullNameInputGuiController.h"
#include "contacts/crossgame/tests/AccountLinkTestScene.h"
#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "platform/promises/PromiseUtil.h"
#include "plugin/fakegame/FakeGameServer.h"
#include "plugin/fakegame/FakeSocialServer.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/OnboardingService.h"
#include "social/client/SocialService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal::Testing
{

class ProfileSettingsScene : public AccountLinkScene
{
public:
    // What the settings screen told its owner.
    struct OwnerCalls
    {
        int Closed = 0;
        int CloseCompleted = 0;
        int Completed = 0;
        int Failed = 0;
    };

    // The next social envelope does not parse: the call fails as a transport failure.
    void FailNextSocialCall()
    {
        Server->ProxyServer().Script({Ruvadi::Plugin::FakeGame::ProxyFault{
            Ruvadi::Plugin::FakeGame::ProxyFault::Kind::UnparsableEnvelope, 0, ""}});
    }

    std::unique_ptr<Ruvadi::Plugin::FakeGame::FakeSocialServer> Server;
    OwnerCalls Owner;
    std::vector<std::string> Saved;   // "APP RESULT" of each shown-name save
    std::vector<std::string> Answers; // "CONSENT VALUE RESULT" of each consent answer
    PlayerProfileService Profile;
    SocialClientApis::AccountSettingsService Account;

protected:
    void SetUp() override
    {
        AccountLinkScene::SetUp(); // the session signed in with Facebook, its login actions, the registry and parts
        auto fixture = Ruvadi::Plugin::FakeGame::FakeSocialServer::LoadFixture(
            Ruvadi::Plugin::FakeGame::FakeGameData::DefaultFolder());
        ASSERT_TRUE(fixture) << fixture.Error().Message;
        Server = std::make_unique<Ruvadi::Plugin::FakeGame::FakeSocialServer>(Fake, *fixture);
        Server->Install();
        auto& locator = Locator();
        auto* crossGame = locator.TryGet<SocialClientApis::ICrossGameSocialService>();
        auto* social = locator.TryGet<SocialClientApis::ISocialService>();
        ASSERT_NE(crossGame, nullptr);
        ASSERT_NE(social, nullptr);
        m_clientSettings.Initialize(*crossGame, "US");
        Account.Initialize(*social);
        m_onboarding = std::make_unique<SocialClientApis::OnboardingService>(*social);
        Profile.Initialize(locator);
        std::string error;
        m_catalogue = AppInfoList::Read(*m_runtime, &error);
        ASSERT_NE(m_catalogue, nullptr) << error;
        locator.AddInstance<SocialClientApis::IClientSettingsService>(&m_clientSettings);
        locator.AddInstance<SocialClientApis::IAccountSettingsService>(&Account);
        locator.AddInstance<SocialClientApis::IOnboardingService>(m_onboarding.get());
        locator.AddInstance<PlayerProfileService>(&Profile);
        locator.AddInstance<const AppInfoList>(m_catalogue.get());
        ReadCaches();
    }
    void TearDown() override
    {
        if (Host != nullptr)
            m_runtime->Destroy(*Host);
        Frame();
        AccountLinkScene::TearDown();
        Server.reset();
    }

    // The caches the own profile has read before its settings open.
    void ReadCaches()
    {
        const auto profile = Finish(Profile.GetPlayerProfile());
        ASSERT_TRUE(profile->Value) << profile->Failure;
        const auto settings = Finish(m_clientSettings.GetClientSettings());
        ASSERT_TRUE(settings->Value) << settings->Failure;
        const auto account = Finish(Account.GetAccountSettings());
        ASSERT_TRUE(account->Value) << account->Failure;
    }
    // A full name on the account and the discoverability introduction completed, read back into the caches.
    void StoreFullNameAndDiscoverability(const std::string& fullName)
    {
        const auto named =
            Finish(Account.SetAccountSettings(std::nullopt, std::nullopt, std::nullopt, std::nullopt, fullName));
        ASSERT_TRUE(named->Value) << named->Failure;
        const std::vector<ProfileSettingRules::TutorialType> done = {
            ProfileSettingRules::TutorialType::ADDRESS_BOOK_DISCOVERABILITY};
        const auto completed = Finish(m_onboarding->CompleteTutorials(done));
        ASSERT_TRUE(completed->Completed && completed->Failure.empty()) << completed->Failure;
        ReadCaches();
    }

    // The feature flags the settings read from now on: the cached ones with the change applied.
    void ChangeClientSettings(const std::function<void(SocialClientApis::ClientSettings&)>& change)
    {
        m_fixedClientSettings.Settings = *m_clientSettings.CachedClientSettings();
        change(*m_fixedClientSettings.Settings);
        auto& locator = Locator();
        locator.RemoveInstance<SocialClientApis::IClientSettingsService>();
        locator.AddInstance<SocialClientApis::IClientSettingsService>(&m_fixedClientSettings);
    }

    // A catalogue of the document's text in place of the content's (a test's own; null when it does not parse).
    const AppInfoList* UseCatalogue(std::string_view text)
    {
        std::string error;
        auto catalogue = AppInfoList::Parse(text, "test catalogue", &error);
        EXPECT_NE(catalogue, nullptr) << error;
        if (catalogue == nullptr)
            return nullptr;
        m_catalogue = std::move(catalogue);
        Locator().RemoveInstance<const AppInfoList>();
        Locator().AddInstance<const AppInfoList>(m_catalogue.get());
        return m_catalogue.get();
    }

    // The settings screen as the own profile opens it: made under the modal parent, initialised with the
    // registry, opened. Null when its template gave none.
    MyProfileSettingGuiController* OpenSettings()
    {
        auto* screen = ProfileSettingTemplates::MakeSettings(
            Locator(), *Parts.ModalParentTransform(), "ruvadi", [this] { ++Owner.Closed; },
            [this] { ++Owner.CloseCompleted; }, [this] { ++Owner.Completed; }, [this] { ++Owner.Failed; });
        if (screen == nullptr)
            return nullptr;
        m_settings = Ruvadi::Engine::MakeWeakRef(screen);
        screen->SetOnShownNameSaved([this](const std::string& app, const std::string& result)
                                    { Saved.push_back(app + " " + result); });
        if (auto* rows = screen->GetFields().PlayerSettingsWidget.Get())
            rows->SetOnConsentAnswered(
                [this](ConsentSetting consent, bool value, std::string_view result)
                {
                    Answers.push_back(std::string(ProfileSettingRules::NameOf(consent)) + (value ? " on " : " off ") +
                                      std::string(result));
                });
        screen->Open();
        return screen;
    }
    // Opened and shown (null when it did not show within the frames).
    MyProfileSettingGuiController* OpenShownSettings()
    {
        auto* screen = OpenSettings();
        if (screen == nullptr || !RunUntil([&] { return screen->IsShown() && Blocker() == 0; }))
            return nullptr;
        return screen;
    }
    // The owner's close-complete step: the screen (and what it made under itself) goes.
    void DestroySettings()
    {
        if (auto* screen = m_settings.Get())
            m_runtime->Destroy(screen->Owner());
    }

    // Frames until the condition holds (false when it did not within the frames).
    bool RunUntil(const std::function<bool()>& done, int frames = 200)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Step(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Frame();
    }

    [[nodiscard]] int Blocker() const { return Parts.BlockerCount(); }
    [[nodiscard]] static float Opacity(const MyProfileSettingGuiController& screen)
    {
        const auto* group = screen.GetFields().CanvasGroup.Get();
        return group != nullptr ? group->Alpha() : -1.0f;
    }
    [[nodiscard]] static MyNameSelectionWidget& Names(const MyProfileSettingGuiController& screen)
    {
        return *screen.GetFields().NameSelectionWidget.Get();
    }
    [[nodiscard]] static std::vector<std::string> NameRows(const MyProfileSettingGuiController& screen)
    {
        std::vector<std::string> keys;
        for (const auto& item : Names(screen).Items())
        {
            if (const auto* live = item.Get())
                keys.push_back(live->AppKey());
        }
        return keys;
    }
    [[nodiscard]] static const PlayerSettingsWidget::Fields& Rows(const MyProfileSettingGuiController& screen)
    {
        return screen.GetFields().PlayerSettingsWidget.Get()->GetFields();
    }
    [[nodiscard]] static bool RowShown(const Ruvadi::Engine::Component* row)
    {
        return row != nullptr && row->Owner().ActiveSelf();
    }
    // The full-name input screens under the modal parent.
    [[nodiscard]] int CountInputs() const
    {
        int count = 0;
        auto* parent = Parts.ModalParentTransform();
        if (parent == nullptr)
            return 0;
        for (auto* child : parent->Children())
        {
            for (auto* grandChild : child->Children())
                count += grandChild->Owner().GetComponent<SettingsFullNameInputGuiController>() != nullptr ? 1 : 0;
            count += child->Owner().GetComponent<SettingsFullNameInputGuiController>() != nullptr ? 1 : 0;
        }
        return count;
    }

private:
    // Client settings that answer what a test set (from the cache, as the settings read them).
    class FixedClientSettings final : public SocialClientApis::IClientSettingsService
    {
    public:
        void Initialize(SocialClientApis::ICrossGameSocialService&, std::string) override {}
        [[nodiscard]] const std::optional<SocialClientApis::ClientSettings>& CachedClientSettings() const override
        {
            return Settings;
        }
        Promises::Future<SocialClientApis::ClientSettings> GetClientSettings() override
        {
            return Promises::PromiseUtil::GetSucceededFuture(*Settings);
        }
        Promises::Future<bool> AreFeaturesEnabled(std::span<const SocialClientApis::FeatureType>, bool) override
        {
            return Promises::PromiseUtil::GetSucceededFuture(true);
        }
        std::optional<SocialClientApis::ClientSettings> Settings;
    };
    FixedClientSettings m_fixedClientSettings;

    SocialClientApis::ClientSettingsService m_clientSettings;
    std::unique_ptr<SocialClientApis::OnboardingService> m_onboarding;
    std::shared_ptr<const AppInfoList> m_catalogue;
    Ruvadi::Engine::WeakRef<MyProfileSettingGuiController> m_settings;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal::Testing
