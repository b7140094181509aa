#include "boot/CCSMessage.h"
#include "boot/EvtMirrinLocationAndroidPrompt.h"
#include "boot/ISceneManager.h"
#include "boot/SceneLoadData.h"
#include "boot/login/AndroidLocationPromptController.h"
#include "boot/login/AppsFlyerManager.h"
#include "boot/login/BootDelayScreen.h"
#include "boot/login/CCSMessagePopUp.h"
#include "boot/login/IAppsFlyerManager.h"
#include "boot/login/LoginScreenStatus.h"
#include "boot/login/TempLoginScreen.h"
#include "boot/login/TempSwitchScene.h"
#include "boot/login/tests/DeskFakes.h"
#include "boot/login/tests/LoginFakes.h"
#include "core/LogGroup.h"
#include "core/PlayerPrefsHelper.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "device/api/UAWrapper.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "login/tests/FactsAuthService.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Boot::Login
{
namespace
{
using Strings = std::vector<std::string>;

class BusySystems final : public Core::ISystemManager
{
public:
    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    bool IsBusy() const override { return Busy; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    bool IsStopping() const override { return false; }
    std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}
    bool Busy = false;
};

class RecordingLanding final : public IAppsFlyerManager, public Progression::IPlayerExperienceQueueManager
{
public:
    void Initialize() override { Calls.push_back("Initialize"); }
    void FindAndRunFirstExperience() override { Calls.push_back("FindAndRunFirstExperience"); }
    void StartExperience(std::string experience, std::function<void()> /*onComplete*/) override
    {
        Calls.push_back(std::move(experience));
    }
    [[nodiscard]] bool IsRunningExperience() const override { return false; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
    Strings Calls;
};

class ScenesRecorder final : public ISceneManager
{
public:
    void Load(SceneLoadData data) override { Loads.push_back(std::move(data)); }
    std::vector<SceneLoadData> Loads;
    bool IsSceneActive(std::string_view) const override { return false; }
    void HideLoadingScreen() override {}
    void ActivateLoadedScene(std::string_view sceneName) override { Activated.emplace_back(sceneName); }
    void LoadSceneAdditively(std::string_view) override {}
    void UnloadBootScene() override {}
    bool IsBusy() const override { return false; }
    Strings Activated;
};

class LoginReadiness : public Testing::RuntimeFixture
{
protected:
    LoginReadiness()
        : m_systemsSlot(Core::Singleton<Core::ISystemManager>::Temp(m_systems)),
          m_attributionSlot(Core::Singleton<IAppsFlyerManager>::Temp(m_landing)),
          m_experienceSlot(Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(m_landing)),
          m_scenesSlot(Core::Singleton<ISceneManager>::Temp(m_scenes))
    {
        auto& object = Runtime().CreateObject("status");
        m_animator = &object.AddComponent<Engine::Animator>();
        (void)m_animator->AddParameter("IsLoading", Engine::AnimatorParameterType::Bool);
        m_status = &object.AddComponent<LoginScreenStatus>();
        m_status->SetLoginUIAnimator(m_animator);
        Frames(1);
    }
    static void Gmt() { Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{}); }
    static void Inventory() { Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{}); }
    const Strings kLanding = {"Initialize", "FindAndRunFirstExperience"};

    BusySystems m_systems;
    RecordingLanding m_landing;
    ScenesRecorder m_scenes;
    Engine::Animator* m_animator = nullptr;
    LoginScreenStatus* m_status = nullptr;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSlot;
    Core::Singleton<IAppsFlyerManager>::Restore m_attributionSlot;
    Core::Singleton<Progression::IPlayerExperienceQueueManager>::Restore m_experienceSlot;
    Core::Singleton<ISceneManager>::Restore m_scenesSlot;
};

TEST_F(LoginReadiness, InventoryBeforeTemplatesWaitsForTheTemplates)
{
    Inventory();
    Frames(3);
    EXPECT_TRUE(m_landing.Calls.empty());
    Gmt();
    EXPECT_EQ(m_landing.Calls, kLanding) << "attribution first, then the first experience";
    EXPECT_TRUE(m_status->InitiatedLandingScreen());
}

TEST_F(LoginReadiness, BothWhileSystemsStartLandsInTheFirstIdleFrame)
{
    m_systems.Busy = true;
    Frames(1);
    Gmt();
    Inventory();
    Frames(5);
    EXPECT_TRUE(m_landing.Calls.empty());
    m_systems.Busy = false;
    Frames(1);
    EXPECT_EQ(m_landing.Calls, kLanding);
}

TEST_F(LoginReadiness, LandsOncePerLoginSceneWhateverArrivesLater)
{
    Gmt();
    Gmt(); // a second template download does not reach the component
    Inventory();
    Frames(2);
    Gmt();
    Inventory();
    Frames(2);
    EXPECT_EQ(m_landing.Calls, kLanding);
}

TEST_F(LoginReadiness, AuthorizedAfterTheLandingOnlyHandsOverToTheLoadingScreen)
{
    Gmt();
    Inventory();
    Frames(1);
    m_auth.Deliver(Boot::IAuthManager::AuthEvent::Authorized);
    EXPECT_EQ(m_animator->GetBool(Engine::Animator::StringToHash("IsLoading")), true);
    EXPECT_EQ(m_scenes.Activated, Strings{"LoadingScreen"});
    EXPECT_EQ(m_landing.Calls, kLanding);
    // Any other status is the flow's.
    m_auth.Deliver(Boot::IAuthManager::AuthEvent::Unauthorized);
    EXPECT_EQ(m_scenes.Activated, Strings{"LoadingScreen"});
}

class BootScripts : public Testing::RuntimeFixture
{
protected:
    ~BootScripts() override
    {
        Core::StaticCh<CCSMessage>::Clear();
        Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Clear();
    }
};

TEST_F(BootScripts, TheOverlayWaitsItsDelayThenFadesOutAndTurnsTheSpinner)
{
    auto& overlay = Runtime().CreateObject("overlay");
    auto& blackout = Runtime().CreateObject("blackout").AddComponent<Engine::Image>();
    (void)blackout.SetColor({1, 0, 0, 1});
    auto& spinner = Runtime().CreateObject("spinner").AddComponent<Engine::Image>();
    auto& text = Runtime().CreateObject("text").AddComponent<Engine::Text>();
    text.SetText("authored");
    overlay.SetActive(false);
    auto& screen = overlay.AddComponent<BootDelayScreen>();
    screen._localized = {{7, "Bitte warten"}, {Runtime().Device().SystemLanguage, "Please wait"}};
    screen.Wire({&text, &spinner, &blackout});
    overlay.SetActive(true);

    // The first frame takes no time.
    Frames(19); // 1.8 s: before the delay
    EXPECT_EQ(text.GetText(), "Please wait");
    EXPECT_EQ(blackout.Color().r, 1.0f) << "left as authored before the delay";
    const auto still = spinner.Owner().GetTransform().LocalRotation;
    Frames(16); // 3.4 s: about half way through the fade
    EXPECT_NEAR(blackout.Color().a, 0.5f, 0.05f);
    EXPECT_EQ(blackout.Color().r, 0.0f);
    EXPECT_FALSE(spinner.Owner().GetTransform().LocalRotation == still);
    Frames(16); // 5.0 s: the delay and the whole fade
    EXPECT_NEAR(blackout.Color().a, 0.0f, 1e-4f);
    Frames(10);
    EXPECT_NEAR(blackout.Color().a, 0.0f, 1e-4f);
}

TEST_F(BootScripts, TheConfigurationPopUpShowsAMessageSetBeforeItExisted)
{
    Core::StaticCh<CCSMessage>::Set(CCSMessage{"Servers are down for maintenance", {}});
    auto& popUp = Runtime().CreateObject("popup");
    auto& text = Runtime().CreateObject("text").AddComponent<Engine::Text>();
    (void)text.Owner().GetTransform().SetParent(&popUp.GetTransform());
    popUp.AddComponent<CCSMessagePopUp>();
    EXPECT_TRUE(popUp.ActiveSelf());
    EXPECT_EQ(text.GetText(), "Servers are down for maintenance");
}

TEST_F(BootScripts, TheConfigurationPopUpStaysHiddenWithoutAMessage)
{
    auto& popUp = Runtime().CreateObject("popup");
    Runtime().CreateObject("text").AddComponent<Engine::Text>().Owner().GetTransform().SetParent(&popUp.GetTransform());
    popUp.AddComponent<CCSMessagePopUp>();
    EXPECT_FALSE(popUp.ActiveSelf());
    Core::StaticCh<CCSMessage>::Set(CCSMessage{"Update available", {}});
    EXPECT_TRUE(popUp.ActiveSelf());
}

TEST_F(BootScripts, ThePrePromptShowsOnItsEventAndItsButtonStoresTheAcknowledgement)
{
    auto& prompt = Runtime().CreateObject("prompt");
    auto& controller = prompt.AddComponent<AndroidLocationPromptController>();
    EXPECT_FALSE(prompt.ActiveSelf());
    Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Set(EvtMirrinLocationAndroidPrompt{});
    EXPECT_TRUE(prompt.ActiveSelf());
    controller.AcceptLocationPrompt();
    EXPECT_FALSE(prompt.ActiveSelf());
    EXPECT_TRUE(Core::PlayerPrefsHelper::GetBool(Runtime().Prefs(),
                                                 Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY, false));
}

struct TempLoginCase
{
    const char* Name;
    bool Cached;
    std::optional<SharedLoginResult> SharedResult; // for a start without cached credentials
    Strings Calls;
    bool ButtonsShown;
    bool ButtonEnabled;
};

class TempLogin : public Testing::RuntimeFixture, public testing::WithParamInterface<TempLoginCase>
{
};

TEST_P(TempLogin, SignsInAtOnceWithCachedCredentialsAndElseTriesTheSharedLoginFirst)
{
    const auto& c = GetParam();
    m_auth.CachedCreds = c.Cached;
    auto& screen = Runtime().CreateObject("temp");
    auto& buttons = Runtime().CreateObject("buttons");
    auto& google = Runtime().CreateObject("google").AddComponent<Engine::Button>();
    screen.AddComponent<TempLoginScreen>().Wire(&buttons, &google);
    Frames(1);
    if (c.SharedResult)
    {
        m_auth.SharedLogin.CompleteSucceeded(*c.SharedResult);
    }
    EXPECT_EQ(m_auth.Calls, c.Calls);
    EXPECT_EQ(buttons.ActiveSelf(), c.ButtonsShown);
    EXPECT_EQ(google.Enabled(), c.ButtonEnabled);
    if (c.ButtonsShown)
    {
        google.Press();
        EXPECT_EQ(m_auth.Calls.back(), "DoLoginGoogle") << "no local server: the Google login";
        EXPECT_FALSE(buttons.ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TempLogin,
                         testing::Values(TempLoginCase{"Cached", true, std::nullopt, {"DoLoginCached"}, false, false},
                                         TempLoginCase{"SharedLoginWorked",
                                                       false,
                                                       SharedLoginResult::ReturningPlayerSuccess,
                                                       {"DoLoginSharedLoginToken"},
                                                       false,
                                                       true},
                                         TempLoginCase{"SharedLoginGaveNothing",
                                                       false,
                                                       SharedLoginResult::NoValidToken,
                                                       {"DoLoginSharedLoginToken"},
                                                       true,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LoginReadiness, TheSceneSwitcherLoadsItsScenesWithoutALoadingScreen)
{
    auto& switcher = Runtime().CreateObject("switch").AddComponent<TempSwitchScene>();
    switcher.m_sceneToLoad = {"Map", "MapUi"};
    Frames(1);
    ASSERT_EQ(m_scenes.Loads.size(), 1u);
    EXPECT_EQ(m_scenes.Loads[0].SceneNames, (Strings{"Map", "MapUi"}));
    EXPECT_FALSE(m_scenes.Loads[0].ShowLoadingScreen);
    EXPECT_EQ(m_scenes.Loads[0].AssetList, nullptr);
    Core::Testing::LogCapture capture;
    ASSERT_EQ(m_scenes.Loads[0].OnLoaded.Count(), 1u);
    m_scenes.Loads[0].OnLoaded.RunAll(Core::LogGroup::Create("test.scene_switcher", Core::LogLevel::Error), "Map");
    EXPECT_EQ(capture.Containing("--- loaded").size(), 1u);
}

class FixedIdSource final : public Device::IUAIdService
{
public:
    std::string ExternalUserAcquisitionId() const override { return Id; }
    bool UserAcquisitionOptedOut() const override { return OptedOut; }
    std::string Id = "ua-7";
    bool OptedOut = false;
};

class Attribution : public Testing::RuntimeFixture
{
protected:
    Attribution()
        : m_systemsSlot(Core::Singleton<Core::ISystemManager>::Temp(m_systems)),
          m_idSlot(Core::Singleton<Device::IUAIdService>::Temp(m_ids))
    {
        m_service.Connected = true;
        m_auth.Service = &m_service;
    }
    [[nodiscard]] int LiveWrapperObjects() const
    {
        int count = 0;
        for (const auto* object : m_runtime->RootObjects(m_runtime->PersistentScene()))
            count += object->Name() == AppsFlyerManager::kObjectName ? 1 : 0;
        return count;
    }

    Testing::StatusSystems m_systems;
    FixedIdSource m_ids;
    Corvane::Platform::Auth::Testing::FactsAuthService m_service;

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSlot;
    Core::Singleton<Device::IUAIdService>::Restore m_idSlot;
};

TEST_F(Attribution, TheSystemWaitsForLoginAndTelemetryAndIsUpAtOnce)
{
    AppsFlyerManager manager("");
    EXPECT_EQ(m_systems.Registered, Strings{"appsflyer_manager"});
    EXPECT_EQ(m_systems.Dependencies, (Strings{"auth_manager", "telemetry_manager"}));
    EXPECT_EQ(manager.Startup(0.1f), Core::RepeatCall::Done);
    EXPECT_EQ(manager.Wrapper(), nullptr) << "inert until Initialize";
}

TEST_F(Attribution, ASecondInitializeReplacesTheFirstWrapperAndShutdownDestroysIt)
{
    AppsFlyerManager manager("");
    manager.Initialize();
    Frames(1);
    manager.Initialize();
    Frames(1);
    EXPECT_EQ(LiveWrapperObjects(), 1);
    ASSERT_NE(manager.Wrapper(), nullptr);
    EXPECT_TRUE(manager.Wrapper()->IsStarted());
    EXPECT_TRUE(manager.Wrapper()->IsSdkRunning());
    EXPECT_FALSE(manager.Wrapper()->Config()->AppsFlyerAppId.has_value()) << "an empty store id is no app id";
    EXPECT_EQ(manager.Shutdown(0.1f), Core::RepeatCall::Done);
    Frames(1);
    EXPECT_EQ(LiveWrapperObjects(), 0);
    EXPECT_EQ(manager.Wrapper(), nullptr);
}

TEST_F(Attribution, AStoreIdBecomesTheAppId)
{
    AppsFlyerManager manager("id123");
    manager.Initialize();
    ASSERT_NE(manager.Wrapper(), nullptr);
    EXPECT_EQ(manager.Wrapper()->Config()->AppsFlyerAppId, "id123");
}

struct SdkCase
{
    const char* Name;
    bool Connected;
    bool Minor;
    const char* Id;
    bool OptedOut;
    bool Running;
};

class AttributionSdk : public Attribution, public testing::WithParamInterface<SdkCase>
{
};

TEST_P(AttributionSdk, RunsOnlyForAConnectedAdultWithAnIdWhoDidNotOptOut)
{
    const auto& c = GetParam();
    m_service.Connected = c.Connected;
    m_service.Minor = c.Minor;
    m_ids.Id = c.Id;
    m_ids.OptedOut = c.OptedOut;
    AppsFlyerManager manager("");
    manager.Initialize();
    ASSERT_NE(manager.Wrapper(), nullptr) << "the wrapper is made whatever the player";
    EXPECT_TRUE(manager.Wrapper()->IsStarted());
    EXPECT_EQ(manager.Wrapper()->IsSdkRunning(), c.Running);
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributionSdk,
                         testing::Values(SdkCase{"Adult", true, false, "ua-7", false, true},
                                         SdkCase{"Minor", true, true, "ua-7", false, false},
                                         SdkCase{"NotConnected", false, false, "ua-7", false, false},
                                         SdkCase{"NoExternalId", true, false, "", false, false},
                                         SdkCase{"OptedOut", true, false, "ua-7", true, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct RefusalCase
{
    const char* Name;
    bool Config;
    bool Auth;
    bool Ids;
    bool StartedBefore;
    const char* Line;
};

class UAWrapperRefusals : public Attribution, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(UAWrapperRefusals, RefuseToStartWithoutWhatTheyNeedOrTwice)
{
    const auto& c = GetParam();
    auto& wrapper = Runtime().CreateObject("ua").AddComponent<Device::UAWrapper>();
    const Device::UAConfig config{"devkey", std::nullopt};
    if (c.StartedBefore)
    {
        ASSERT_TRUE(wrapper.UAStart(&config, &m_service, &m_ids));
    }
    Core::Testing::LogCapture capture;
    EXPECT_FALSE(
        wrapper.UAStart(c.Config ? &config : nullptr, c.Auth ? &m_service : nullptr, c.Ids ? &m_ids : nullptr));
    EXPECT_EQ(capture.Containing(c.Line).size(), 1u);
    EXPECT_EQ(wrapper.IsStarted(), c.StartedBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, UAWrapperRefusals,
                         testing::Values(RefusalCase{"NoConfig", false, true, true, false, "Needs config to start"},
                                         RefusalCase{"NoAuth", true, false, true, false, "Needs Auth Service to start"},
                                         RefusalCase{"NoIds", true, true, false, false, "Needs UA Id Service to start"},
                                         RefusalCase{"Twice", true, true, true, true, "Already started"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Boot::Login
