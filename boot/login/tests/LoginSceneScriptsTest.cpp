/*
 * Tests the scripts and services behind the boot and login scenes without real systems. Fixtures
 * put recording doubles into the singleton slots, tests send events on static channels or step
 * frames by hand, and the checks compare what the doubles recorded. Each double is declared before
 * the slot that points at it, so it exists when the slot is filled and is destroyed after the slot
 * is. The static channels keep a set value beyond one runtime, so the fixture whose tests set them
 * clears them afterwards.
 */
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
#include "device/marketing/IUAWrapper.h"
#include "device/marketing/IUAWrapperFactory.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "login/tests/FactsAuthService.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/EvtInventoryReceived.h"
#include "telemetry/testing/FixedUaIdService.h"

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

// A system manager whose only changing answer is Busy, which a test flips to imitate systems still
// starting. Startup, Restart and Shutdown drop their callbacks, so nothing waiting on those would
// ever finish.
class BusySystems final : public Core::ISystemManager
{
public:
    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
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

// Plays both services of the landing in one object, so a single list shows the order of calls
// across the two interfaces.
class RecordingLanding final : public IAppsFlyerManager, public Progression::IPlayerExperienceQueueManager
{
public:
    void Initialize() override { Calls.push_back("Initialize"); }
    void FindAndRunFirstExperience() override { Calls.push_back("FindAndRunFirstExperience"); }
    // Records the experience's own name and never calls the completion. A started experience would
    // therefore show up as an extra entry beside the expected calls.
    void StartExperience(std::string experience, std::function<void()> /*onComplete*/) override
    {
        Calls.push_back(std::move(experience));
    }
    [[nodiscard]] bool IsRunningExperience() const override { return false; }
    [[nodiscard]] ActiveQueue GetActivePlayerExperienceQueue() const override { return {}; }
    void DbgCompleteCurrentStep() override {}
    Strings Calls;
};

// Records requests to load or activate scenes and carries none of them out. A test that needs a
// load to finish runs the recorded OnLoaded itself.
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

// Holds a LoginScreenStatus with its animator, ready to receive the two events the landing waits
// for.
class LoginReadiness : public Testing::RuntimeFixture
{
protected:
    // The slots are filled in the initializer list, before the body adds the component, so the
    // component meets the doubles from its first moment.
    LoginReadiness()
        : m_systemsSlot(Core::Singleton<Core::ISystemManager>::Temp(m_systems)),
          m_attributionSlot(Core::Singleton<IAppsFlyerManager>::Temp(m_landing)),
          m_experienceSlot(Core::Singleton<Progression::IPlayerExperienceQueueManager>::Temp(m_landing)),
          m_scenesSlot(Core::Singleton<ISceneManager>::Temp(m_scenes))
    {
        auto& object = Runtime().CreateObject("status");
        // The animator gets the "IsLoading" parameter by hand because no animation asset is loaded
        // here; one test reads it back.
        m_animator = &object.AddComponent<Engine::Animator>();
        (void)m_animator->AddParameter("IsLoading", Engine::AnimatorParameterType::Bool);
        m_status = &object.AddComponent<LoginScreenStatus>();
        m_status->SetLoginUIAnimator(m_animator);
        Frames(1);
    }
    // Stands for the arrival of the templates. It is sent rather than set, as is the inventory
    // event.
    static void Gmt() { Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{}); }
    static void Inventory() { Core::StaticCh<State::EvtInventoryReceived>::Send(State::EvtInventoryReceived{}); }
    // The complete expected call list. Tests compare with equality, so a second landing or an
    // extra call fails as surely as a missing one.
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

// One event alone must not land, however many frames pass.
TEST_F(LoginReadiness, InventoryBeforeTemplatesWaitsForTheTemplates)
{
    Inventory();
    Frames(3);
    EXPECT_TRUE(m_landing.Calls.empty());
    Gmt();
    // No frame runs between the second event and this check, so with idle systems the landing
    // happens inside the event's own delivery.
    EXPECT_EQ(m_landing.Calls, kLanding) << "attribution first, then the first experience";
    EXPECT_TRUE(m_status->InitiatedLandingScreen());
}

// Here both events arrive while systems are busy, so the landing can no longer come from an event
// and has to come from a frame.
TEST_F(LoginReadiness, BothWhileSystemsStartLandsInTheFirstIdleFrame)
{
    m_systems.Busy = true;
    Frames(1);
    Gmt();
    Inventory();
    Frames(5);
    EXPECT_TRUE(m_landing.Calls.empty());
    m_systems.Busy = false;
    // A single frame must be enough once Busy is cleared, with no further event to trigger it.
    Frames(1);
    EXPECT_EQ(m_landing.Calls, kLanding);
}

TEST_F(LoginReadiness, LandsOncePerLoginSceneWhateverArrivesLater)
{
    Gmt();
    Gmt(); // a second template download does not reach the component
    Inventory();
    Frames(2);
    // Repeats both events after the landing; the list must still hold one "Initialize" and one
    // "FindAndRunFirstExperience".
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
    // Authorization arrives after the landing is done. It sets the loading flag and activates the
    // loading scene, but must not repeat the landing.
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
    // A value set on a static channel is still there for components created later. Without this, a
    // message from one test would show the pop-up in the test that expects it hidden.
    ~BootScripts() override
    {
        Core::StaticCh<CCSMessage>::Clear();
        Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Clear();
    }
};

TEST_F(BootScripts, TheOverlayWaitsItsDelayThenFadesOutAndTurnsTheSpinner)
{
    auto& overlay = Runtime().CreateObject("overlay");
    // The blackout starts red so that the moment the screen takes it over is visible: the red
    // channel is 1 before the delay ends and 0 during the fade.
    auto& blackout = Runtime().CreateObject("blackout").AddComponent<Engine::Image>();
    (void)blackout.SetColor({1, 0, 0, 1});
    auto& spinner = Runtime().CreateObject("spinner").AddComponent<Engine::Image>();
    auto& text = Runtime().CreateObject("text").AddComponent<Engine::Text>();
    text.SetText("authored");
    // The overlay is inactive while its component is added and wired, so activating it starts a
    // screen that already has its parts and texts.
    overlay.SetActive(false);
    auto& screen = overlay.AddComponent<BootDelayScreen>();
    // The entry for the device's language comes second, so picking the first entry would fail the
    // test.
    screen._localized = {{7, "Bitte warten"}, {Runtime().Device().SystemLanguage, "Please wait"}};
    screen.Wire({&text, &spinner, &blackout});
    // The times below follow from steps of 0.1 s with the first frame counting zero. 19 frames
    // give 18 steps, or 1.8 s; 16 more reach 34 steps, or 3.4 s; another 16 reach 5.0 s.
    overlay.SetActive(true);

    // The first frame takes no time.
    Frames(19); // 1.8 s: before the delay
    EXPECT_EQ(text.GetText(), "Please wait");
    EXPECT_EQ(blackout.Color().r, 1.0f) << "left as authored before the delay";
    // Sampled during the delay, to be compared with the rotation once the fade is running.
    const auto still = spinner.Owner().GetTransform().LocalRotation;
    Frames(16); // 3.4 s: about half way through the fade
    EXPECT_NEAR(blackout.Color().a, 0.5f, 0.05f);
    EXPECT_EQ(blackout.Color().r, 0.0f);
    EXPECT_FALSE(spinner.Owner().GetTransform().LocalRotation == still);
    Frames(16); // 5.0 s: the delay and the whole fade
    EXPECT_NEAR(blackout.Color().a, 0.0f, 1e-4f);
    // Runs on past the end of the fade to show that the alpha stays at zero and does not go below
    // it.
    Frames(10);
    EXPECT_NEAR(blackout.Color().a, 0.0f, 1e-4f);
}

TEST_F(BootScripts, TheConfigurationPopUpShowsAMessageSetBeforeItExisted)
{
    // Set, unlike a plain send, leaves the message on the channel, so a pop-up created later still
    // receives it.
    Core::StaticCh<CCSMessage>::Set(CCSMessage{"Servers are down for maintenance", {}, {}});
    auto& popUp = Runtime().CreateObject("popup");
    auto& text = Runtime().CreateObject("text").AddComponent<Engine::Text>();
    (void)text.Owner().GetTransform().SetParent(&popUp.GetTransform());
    popUp.AddComponent<CCSMessagePopUp>();
    // No frame has run, so the pop-up must take the waiting message as soon as its component is
    // added. The text is parented first for that reason.
    EXPECT_TRUE(popUp.ActiveSelf());
    EXPECT_EQ(text.GetText(), "Servers are down for maintenance");
}

TEST_F(BootScripts, TheConfigurationPopUpStaysHiddenWithoutAMessage)
{
    auto& popUp = Runtime().CreateObject("popup");
    Runtime().CreateObject("text").AddComponent<Engine::Text>().Owner().GetTransform().SetParent(&popUp.GetTransform());
    popUp.AddComponent<CCSMessagePopUp>();
    EXPECT_FALSE(popUp.ActiveSelf());
    // The pop-up has hidden its own object by now, so it must go on listening while inactive or it
    // could never appear.
    Core::StaticCh<CCSMessage>::Set(CCSMessage{"Update available", {}, {}});
    EXPECT_TRUE(popUp.ActiveSelf());
}

// Each status gives the pop-up its own title above the answer's message, the title in the text named for it
// wherever it stands among the pop-up's texts.
TEST_F(BootScripts, TheConfigurationPopUpTitlesEachStatus)
{
    using Status = IClientConfigService::ServerStatus;
    const struct
    {
        Status status;
        const char* title;
    } cases[] = {{Status::OFFLINE, "Servers offline"},
                 {Status::UPGRADE_CLIENT, "Update required"},
                 {Status::NOT_SET, "Cannot reach the servers"}};
    auto& popUp = Runtime().CreateObject("popup");
    auto& text = Runtime().CreateObject("text").AddComponent<Engine::Text>();
    (void)text.Owner().GetTransform().SetParent(&popUp.GetTransform());
    // Created after the message text and therefore the later child. It is recognised by its name,
    // so taking the first text as the title would fail.
    auto& title = Runtime().CreateObject(std::string(CCSMessagePopUp::kTitleName)).AddComponent<Engine::Text>();
    (void)title.Owner().GetTransform().SetParent(&popUp.GetTransform());
    popUp.AddComponent<CCSMessagePopUp>();
    // The same pop-up goes through all the statuses in turn, so each new message has to replace
    // the title left by the one before.
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.title);
        Core::StaticCh<CCSMessage>::Set(CCSMessage{"Come back soon", row.status, {}});
        EXPECT_TRUE(popUp.ActiveSelf());
        EXPECT_EQ(title.GetText(), row.title);
        EXPECT_EQ(text.GetText(), "Come back soon");
    }
}

// Follows the prompt from hidden, through shown by its event, to hidden again by its button.
TEST_F(BootScripts, ThePrePromptShowsOnItsEventAndItsButtonStoresTheAcknowledgement)
{
    auto& prompt = Runtime().CreateObject("prompt");
    auto& controller = prompt.AddComponent<AndroidLocationPromptController>();
    EXPECT_FALSE(prompt.ActiveSelf());
    // Creating the prompt must not count as a startup point; only showing it does.
    EXPECT_TRUE(m_startup.StartupPoints.empty());
    Core::StaticCh<EvtMirrinLocationAndroidPrompt>::Set(EvtMirrinLocationAndroidPrompt{});
    EXPECT_TRUE(prompt.ActiveSelf());
    EXPECT_EQ(m_startup.StartupPoints, Strings{"AndroidLocationPrePrompt"}) << "the first screen a player acts on";
    controller.AcceptLocationPrompt();
    EXPECT_FALSE(prompt.ActiveSelf());
    // The fallback passed is false, so a true result can only come from a stored value.
    EXPECT_TRUE(Core::PlayerPrefsHelper::GetBool(Runtime().Prefs(),
                                                 Core::PlayerPrefsHelper::LOCATION_PERMISSION_ASKED_ONCE_KEY, false));
}

// One start of the temporary login screen. Calls is the complete list expected before any button
// is pressed. With an empty SharedResult the test completes no shared login.
struct TempLoginCase
{
    const char* Name;
    bool Cached;
    std::optional<SharedLoginResult> SharedResult; // for a start without cached credentials
    Strings Calls;
    bool ButtonsShown;
    // Separate from ButtonsShown because the two can differ: after a shared login that worked, the
    // group is hidden while the Google button itself is still enabled.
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
    // One frame lets the screen make its first sign-in attempt. A shared login then stays pending
    // until the test completes it below.
    Frames(1);
    if (c.SharedResult)
    {
        // Finishes the pending shared login with the case's result, which decides whether the
        // buttons appear.
        m_auth.SharedLogin.CompleteSucceeded(*c.SharedResult);
    }
    EXPECT_EQ(m_auth.Calls, c.Calls);
    EXPECT_EQ(buttons.ActiveSelf(), c.ButtonsShown);
    EXPECT_EQ(google.Enabled(), c.ButtonEnabled);
    // Only the case left with visible buttons goes on to a press, which must start a login and
    // hide the group again.
    if (c.ButtonsShown)
    {
        google.Press();
        EXPECT_EQ(m_auth.Calls.back(), "DoLoginGoogle") << "no local server: the Google login";
        EXPECT_FALSE(buttons.ActiveSelf());
    }
}

// "Cached" signs in directly and leaves the button disabled. The other two both try the shared
// token first: a returning player's success keeps the buttons hidden, and no valid token brings
// them up for a manual choice.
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

// Borrows this fixture for its scene recorder; the landing plays no part here.
TEST_F(LoginReadiness, TheSceneSwitcherLoadsItsScenesWithoutALoadingScreen)
{
    auto& switcher = Runtime().CreateObject("switch").AddComponent<TempSwitchScene>();
    switcher.m_sceneToLoad = {"Map", "MapUi"};
    Frames(1);
    // Both scenes must travel in one request, in the order they were given.
    ASSERT_EQ(m_scenes.Loads.size(), 1u);
    EXPECT_EQ(m_scenes.Loads[0].SceneNames, (Strings{"Map", "MapUi"}));
    EXPECT_FALSE(m_scenes.Loads[0].ShowLoadingScreen);
    EXPECT_EQ(m_scenes.Loads[0].AssetList, nullptr);
    Core::Testing::LogCapture capture;
    // The recorder never reports a load as finished, so the test checks that one handler is
    // attached and runs it itself, with the capture already on to catch the line it logs.
    ASSERT_EQ(m_scenes.Loads[0].OnLoaded.Count(), 1u);
    m_scenes.Loads[0].OnLoaded.RunAll(Core::LogGroup::Create("test.scene_switcher", Core::LogLevel::Error), "Map");
    EXPECT_EQ(capture.Containing("--- loaded").size(), 1u);
}

// A wrapper that keeps what it was started with, made by a factory that counts its wrappers.
class RecordedWrapper final : public Engine::Component, public Corvane::Platform::Marketing::Ua::IUAWrapper
{
public:
    // Keeps a copy of the configuration, so a test can read it after the caller's object is gone,
    // and keeps the two services as plain borrowed pointers. It reports success only when all
    // three arguments are present.
    bool UAStart(const Corvane::Platform::Marketing::Ua::UAConfig* config, Corvane::Platform::Auth::IAuthService* auth,
                 Corvane::Platform::Analytics::Telemetry::IUaIdService* ids) override
    {
        ++Starts;
        if (config != nullptr)
            Config = *config;
        Auth = auth;
        Ids = ids;
        return config != nullptr && auth != nullptr && ids != nullptr;
    }
    // Counts into the factory's total, and does nothing for a wrapper that was not given one.
    void UAStop() override
    {
        if (Stops != nullptr)
            ++*Stops;
    }
    Corvane::Platform::Marketing::Ua::UADeepLinkListenerId
    AddOnDeepLink(Corvane::Platform::Marketing::Ua::UADeepLinkListener) override
    {
        return 0;
    }
    void RemoveOnDeepLink(Corvane::Platform::Marketing::Ua::UADeepLinkListenerId) override {}
    void UASendEvent(Corvane::Platform::Marketing::Ua::UAInAppEvent) override {}
    void SetDebug(bool) override {}
    std::string AppsFlyerId() override { return {}; }
    std::string AppsFlyerSdkVersion() override { return {}; }
    bool IsSdkRunning() const override { return false; }
    void SetOnEnabledChanged(std::function<void(bool)>) override {}

    int Starts = 0;
    int* Stops = nullptr; // the factory's count, which outlives the wrapper
    std::optional<Corvane::Platform::Marketing::Ua::UAConfig> Config;
    Corvane::Platform::Auth::IAuthService* Auth = nullptr;
    Corvane::Platform::Analytics::Telemetry::IUaIdService* Ids = nullptr;
};

// Makes the recorded wrappers and adds up how many were made and stopped, so the totals survive
// the wrappers themselves.
class RecordedWrapperFactory final : public Corvane::Platform::Marketing::Ua::IUAWrapperFactory
{
public:
    // The wrapper is a component of the caller's object and lives as long as that object. Last
    // only points at the newest one and must not be read after the object is destroyed.
    Corvane::Platform::Marketing::Ua::IUAWrapper& AddTo(Engine::GameObject& object) override
    {
        Last = &object.AddComponent<RecordedWrapper>();
        Last->Stops = &Stops;
        ++Made;
        return *Last;
    }
    Corvane::Platform::Analytics::Telemetry::IUaIdService* UaIdService() const override { return Ids; }

    RecordedWrapper* Last = nullptr;
    int Made = 0;
    int Stops = 0;
    Corvane::Platform::Analytics::Telemetry::IUaIdService* Ids = nullptr;
};

// Provides what AppsFlyerManager needs to start a wrapper: a system manager to register with, a
// wrapper factory, a connected auth service and a telemetry id service.
class Attribution : public Testing::RuntimeFixture
{
protected:
    Attribution()
        : m_systemsSlot(Core::Singleton<Core::ISystemManager>::Temp(m_systems)),
          m_factorySlot(Core::Singleton<Corvane::Platform::Marketing::Ua::IUAWrapperFactory>::Temp(m_factory))
    {
        // The service is marked connected and handed to the login's auth double, which is where
        // the manager is expected to take it from.
        m_service.Connected = true;
        m_auth.Service = &m_service;
        m_factory.Ids = &m_ids;
    }
    // Counts by name among the root objects of the persistent scene. A destroyed object can still
    // be counted until a frame has run, so tests step one first.
    [[nodiscard]] int LiveWrapperObjects() const
    {
        int count = 0;
        for (const auto* object : m_runtime->RootObjects(m_runtime->PersistentScene()))
            count += object->Name() == AppsFlyerManager::kObjectName ? 1 : 0;
        return count;
    }

    Testing::StatusSystems m_systems;
    RecordedWrapperFactory m_factory;
    Corvane::Platform::Auth::Testing::FactsAuthService m_service;
    Corvane::Platform::Analytics::Telemetry::Testing::FixedUaIdService m_ids; // no id, not opted out

private:
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSlot;
    Core::Singleton<Corvane::Platform::Marketing::Ua::IUAWrapperFactory>::Restore m_factorySlot;
};

TEST_F(Attribution, TheSystemWaitsForLoginAndTelemetryAndIsUpAtOnce)
{
    AppsFlyerManager manager("");
    // Registration and both dependencies are recorded by constructing the manager alone; nothing
    // has been started yet.
    EXPECT_EQ(m_systems.Registered, Strings{"appsflyer_manager"});
    EXPECT_EQ(m_systems.Dependencies, (Strings{"auth_manager", "telemetry_manager"}));
    // Startup reports done on its first call, so it never holds up systems that wait for this one.
    EXPECT_EQ(manager.Startup(0.1f), Core::RepeatCall::Done);
    EXPECT_EQ(manager.Wrapper(), nullptr) << "inert until Initialize";
}

// Traces the totals through a whole life: two Initialize calls make two wrappers and stop one, and
// Shutdown brings the stops to two. At no checked point is more than one wrapper object alive.
TEST_F(Attribution, ASecondInitializeReplacesTheFirstWrapperAndShutdownDestroysIt)
{
    AppsFlyerManager manager("");
    manager.Initialize();
    Frames(1);
    manager.Initialize();
    // Lets the deferred destruction of the first wrapper's object happen before the objects are
    // counted.
    Frames(1);
    EXPECT_EQ(LiveWrapperObjects(), 1);
    EXPECT_EQ(m_factory.Made, 2);
    ASSERT_NE(manager.Wrapper(), nullptr);
    // The manager must point at the newest wrapper, and the checks on Last below rely on that.
    ASSERT_EQ(manager.Wrapper(), m_factory.Last);
    EXPECT_EQ(m_factory.Last->Starts, 1);
    ASSERT_TRUE(m_factory.Last->Config);
    EXPECT_FALSE(m_factory.Last->Config->AppsFlyerAppId().has_value()) << "an empty store id is no app id";
    EXPECT_EQ(m_factory.Stops, 1) << "the replaced wrapper was stopped";
    EXPECT_EQ(manager.Shutdown(0.1f), Core::RepeatCall::Done);
    // Stopped at once: the auth service it borrows may go before the object's deferred destruction.
    EXPECT_EQ(m_factory.Stops, 2);
    // Only the object's removal needs this frame; the stop was already counted above.
    Frames(1);
    EXPECT_EQ(LiveWrapperObjects(), 0);
    EXPECT_EQ(manager.Wrapper(), nullptr);
}

// The counterpart to the empty store id above: a non-empty id is passed on unchanged.
TEST_F(Attribution, AStoreIdBecomesTheAppId)
{
    AppsFlyerManager manager("id123");
    manager.Initialize();
    ASSERT_NE(m_factory.Last, nullptr);
    ASSERT_TRUE(m_factory.Last->Config);
    EXPECT_EQ(m_factory.Last->Config->AppsFlyerAppId(), "id123");
}

TEST_F(Attribution, StartsTheWrapperWithTheLoginsAuthServiceAndTheTelemetryIds)
{
    AppsFlyerManager manager("");
    manager.Initialize();
    ASSERT_NE(m_factory.Last, nullptr);
    // Compares addresses: the wrapper must receive the login's own service, not another instance.
    EXPECT_EQ(m_factory.Last->Auth, &m_service);
    EXPECT_EQ(m_factory.Last->Ids, m_factory.Ids);
}

TEST_F(Attribution, WithoutAFactoryNoWrapperIsMade)
{
    // Empties the factory slot over the fixture's own for the length of this test. It is declared
    // before the manager, so the manager is destroyed while the slot is still empty.
    const auto none = Core::Singleton<Corvane::Platform::Marketing::Ua::IUAWrapperFactory>::Temp(nullptr);
    AppsFlyerManager manager("");
    // With no factory, Initialize must leave neither a wrapper nor an empty object behind.
    manager.Initialize();
    EXPECT_EQ(manager.Wrapper(), nullptr);
    EXPECT_EQ(LiveWrapperObjects(), 0);
}

} // namespace
} // namespace Ruvadi::Boot::Login
