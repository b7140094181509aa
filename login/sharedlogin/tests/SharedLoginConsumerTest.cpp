/*
 * Runs the consumer side of shared login from the settings download through token choice and login
 * to the player's answer and the flow's outcome. Start builds a manager around a scripted login
 * service, an in-memory store and a download that answers at once. Records and scripted logins
 * must be in place before a flow starts, because the starting call runs straight on to a confirm
 * screen or to the end. A table covers the outcomes of cached and manual flows; the other tests
 * cover failing queries, replaced screens, listeners, cached credential checks and managers
 * without their parts.
 */
#include "login/sharedlogin/LoginTokenProvider.h"
#include "login/sharedlogin/SharedLoginConsumerManager.h"
#include "login/sharedlogin/SharedLoginManagerTemplates.h"
#include "login/sharedlogin/SharedLoginSettingsTypes.h"
#include "login/sharedlogin/tests/SharedLoginTestParts.h"
#include "login/tests/ScriptedAuthService.h"
#include "platform/tests/RecordingStream.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Platform::SharedLogin
{
namespace
{

using namespace Testing;
using Auth::Testing::ScriptedAuthService;
using Mirrin::AuthEvent;
using Ruvadi::Boot::SharedLoginResult;

// Missing leaves the app out of the settings, while Disabled lists it with the feature turned off.
// Both end a cached flow with FeatureDisabled, but HasValidCachedCredentials fails its future when
// the entry is missing.
enum class Entry
{
    Missing,
    Disabled,
    Enabled,
};
// None means that the row expects no confirm screen at all, not that a screen is left unanswered.
enum class Answer
{
    None,
    Confirm,
    Decline,
};

// The app key equals the one Start passes to Initialize, which is how the manager finds its entry.
// The provider ids sit in the client settings, outside the app entry, so they are filled in even
// when the entry is missing.
SharedLoginSettingsMessage Settings(Entry entry, std::vector<std::string> providers)
{
    SharedLoginSettingsMessage settings;
    if (entry != Entry::Missing)
    {
        auto& app = settings.AppSettings.emplace_back();
        app.AppKey = "valorgrid";
        auto& consumer = app.TokenConsumerSettings.Mutable();
        consumer.Enabled = entry == Entry::Enabled;
        // These are the origins of the tokens the tests publish: the default fixture token names
        // fixture-other-app and google, and the table's second provider publishes one from
        // second-app.
        consumer.AllowOriginatingAppKey = {"fixture-other-app", "second-app"};
        consumer.AllowOriginatingAuthProviderId = {"google"};
    }
    settings.ClientSettings.Mutable().AndroidProviderId = std::move(providers);
    return settings;
}

class SharedLoginConsumer : public Debugging::Testing::LogServiceFixture
{
protected:
    // The settings are filled in and the templates set before Initialize. The order matters for
    // the templates, since a manager that is initialized without a task queue stays uninitialized
    // and fails its calls.
    void Start(Entry entry, std::vector<std::string> providers)
    {
        m_settings = Settings(entry, std::move(providers));
        auto& object = m_runtime.Runtime->CreateObject("SharedLoginConsumer");
        m_manager = &object.AddComponent<SharedLoginConsumerManager>();
        SharedLoginConsumerManager::Templates templates;
        templates.Queue = &m_queue;
        // Both confirm templates share this maker, so m_screens lists the screens in the order
        // they opened, whichever kind they are. Keeping a shared pointer here lets a test answer a
        // screen even after the manager has replaced it.
        const auto make = [this](Ruvadi::Engine::GameObject& parent)
        {
            auto& screenObject = m_runtime.Runtime->CreateObject("ConfirmScreen");
            (void)screenObject.GetTransform().SetParent(&parent.GetTransform());
            auto screen = std::make_shared<AnsweredScreen>(screenObject);
            m_screens.push_back(screen);
            return screen;
        };
        templates.ConfirmUseCredentials = make;
        templates.ConfirmNewPlayer = make;
        m_manager->SetTemplates(templates);
        SharedLoginParts parts;
        // The service works on the same store object the fixture holds, so a test can read what
        // the manager saved or deleted.
        parts.NativeRequestService = std::make_unique<TableRequestService>(m_store);
        // The returned future is already complete, so a flow goes on without a Tick. The counter
        // lets tests show that an answer was given before any download, or that one download was
        // enough.
        parts.SettingsDownload = [this](Ruvadi::Core::SharedLoginBuildEnvironment)
        {
            ++m_downloads;
            return Promises::PromiseUtil::GetSucceededFuture(m_settings);
        };
        m_manager->Initialize(m_auth, "English", "valorgrid", Ruvadi::Core::SharedLoginBuildEnvironment::Release,
                              std::move(parts));
    }

    // With Result and Failure both empty the flow is still open, usually waiting for the player.
    // Refusals, cancellations and a disabled feature arrive as a Result; Failure is filled only
    // when the future itself fails.
    struct Outcome
    {
        std::optional<SharedLoginResult> Result;
        std::string Failure;
    };
    static void Watch(Promises::Future<SharedLoginResult> future, Outcome& outcome)
    {
        future.OnSucceeded([&outcome](SharedLoginResult r) { outcome.Result = r; })
            .OnFailed([&outcome](const Promises::ExceptionPtr& e) { outcome.Failure = e->what(); })
            .Dispose();
    }

    RuntimeFixture m_runtime;
    ImmediateQueue m_queue;
    ScriptedAuthService m_auth;
    std::shared_ptr<TableStore> m_store = std::make_shared<TableStore>();
    SharedLoginSettingsMessage m_settings;
    int m_downloads = 0;
    // The game object made in Start holds the component, so this is only a pointer to it and is
    // null until Start has run.
    SharedLoginConsumerManager* m_manager = nullptr;
    std::vector<std::shared_ptr<AnsweredScreen>> m_screens;
};

// One row of the flow table: what the store, settings and login service hold beforehand, how the
// player answers, and the state expected at the end.
struct FlowCase
{
    const char* Name;
    bool Manual;
    Entry Consumer;
    std::vector<std::string> Providers;
    // Maps a provider id to the record it publishes. An empty optional is written as text that is
    // not a record, which differs from leaving the provider out, where nothing is published.
    std::vector<std::pair<std::string, std::optional<SharedLoginToken>>> Published;
    // The private copy in the store before the flow starts. A default-constructed token is turned
    // down before any login, yet the copy stays in the store.
    std::optional<SharedLoginToken> Copy;
    // Answers for the login calls, used in order. Rows that leave this empty still reach
    // ReturningPlayerSuccess, so a call without a scripted answer succeeds.
    std::deque<AuthEvent> Logins;
    Answer ScreenAnswer;
    SharedLoginResult Expected;
    // Each call is a provider id and a flag. The flag is false on the first login and true on the
    // second one, which follows when the player confirms the new player screen.
    std::vector<ScriptedAuthService::LoginCall> ExpectedLogins;
    bool LoggedOut;
    bool CopyAfter; // a private copy is kept when the flow has ended
};

class SharedLoginFlow : public SharedLoginConsumer, public testing::WithParamInterface<FlowCase>
{
};

TEST_P(SharedLoginFlow, EndsAsTheSettingsTokensLoginAndPlayerDecide)
{
    const auto& row = GetParam();
    for (const auto& [provider, token] : row.Published)
        m_store->Published[provider] = token ? NativeUtil::JsonPayload::Write(*token) : "not a record";
    if (row.Copy)
        m_store->Copy = NativeUtil::JsonPayload::Write(*row.Copy);
    Start(row.Consumer, row.Providers);
    m_auth.Script = row.Logins;

    Outcome outcome;
    Watch(row.Manual ? m_manager->StartManualSharedLoginFlow() : m_manager->StartCachedSharedLoginFlow(), outcome);
    // Which screen opens depends on the login answer: a successful manual login asks whether to
    // use the credentials, and UserNotFound asks whether to create a new player. In both cases the
    // flow must stay open until the player answers.
    if (row.ScreenAnswer != Answer::None)
    {
        // The assertion stops the test before the indexing below if no screen opened or more than
        // one did.
        ASSERT_EQ(m_screens.size(), 1u);
        EXPECT_TRUE(m_screens[0]->Opened);
        EXPECT_EQ(outcome.Result, std::nullopt);
        row.ScreenAnswer == Answer::Confirm ? m_screens[0]->Confirm() : m_screens[0]->Decline();
    }
    else
    {
        EXPECT_TRUE(m_screens.empty());
    }
    EXPECT_EQ(outcome.Failure, "");
    EXPECT_EQ(outcome.Result, row.Expected);
    EXPECT_EQ(m_auth.Logins, row.ExpectedLogins);
    // Declining after a successful login has to sign the player out again. Declining the new
    // player screen needs no logout, because UserNotFound means that nobody was signed in.
    EXPECT_EQ(m_auth.LogoutCalls, row.LoggedOut ? 1 : 0);
    // A manual flow keeps a copy only when it ends in success, while a cached flow leaves an
    // existing copy in place even if the login is refused.
    EXPECT_EQ(m_store->Copy.has_value(), row.CopyAfter);
    if (row.LoggedOut)
    {
        EXPECT_EQ(m_auth.CachedAuthProviderId(), "");
    }
    EXPECT_FALSE(m_manager->IsConfirmUseCredentialsOpen());
    EXPECT_FALSE(m_manager->IsConfirmNewPlayerOpen());
}

// Providers are matched by this exact text, including its case, as the cached credentials test
// below shows.
const std::string kId = "cvx-shared-login-token";
const std::vector<std::string> kOne = {"other.provider"};
const std::vector<std::string> kTwo = {"first.provider", "second.provider"};

// Values follow the field order of FlowCase. Take ManualNewPlayerCreationRefused: the first login,
// flagged false, is answered with UserNotFound, so the new player screen opens. Confirm sends the
// second login, flagged true, which is answered with Unauthorized, and the flow ends in
// AuthorizationError with two logins, no logout and no copy. The lambda at the end uses Name as
// the test name, so names must be unique and hold only characters that GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, SharedLoginFlow,
    testing::Values(FlowCase{"CachedValidCopy",
                             false,
                             Entry::Enabled,
                             kOne,
                             {},
                             FixtureToken(),
                             {},
                             Answer::None,
                             SharedLoginResult::ReturningPlayerSuccess,
                             {{kId, false}},
                             false,
                             true},
                    FlowCase{"CachedWithoutCopy",
                             false,
                             Entry::Enabled,
                             kOne,
                             {},
                             std::nullopt,
                             {},
                             Answer::None,
                             SharedLoginResult::NoValidToken,
                             {},
                             false,
                             false},
                    FlowCase{"CachedExpiredCopy",
                             false,
                             Entry::Enabled,
                             kOne,
                             {},
                             SharedLoginToken{},
                             {},
                             Answer::None,
                             SharedLoginResult::NoValidToken,
                             {},
                             false,
                             true},
                    FlowCase{"CachedDisabled",
                             false,
                             Entry::Disabled,
                             kOne,
                             {},
                             FixtureToken(),
                             {},
                             Answer::None,
                             SharedLoginResult::FeatureDisabled,
                             {},
                             false,
                             true},
                    FlowCase{"CachedMissingEntry",
                             false,
                             Entry::Missing,
                             kOne,
                             {},
                             FixtureToken(),
                             {},
                             Answer::None,
                             SharedLoginResult::FeatureDisabled,
                             {},
                             false,
                             true},
                    FlowCase{"CachedRefused",
                             false,
                             Entry::Enabled,
                             kOne,
                             {},
                             FixtureToken(),
                             {AuthEvent::AccessDenied},
                             Answer::None,
                             SharedLoginResult::AuthorizationError,
                             {{kId, false}},
                             false,
                             true},
                    FlowCase{"ManualReturningConfirms",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {},
                             Answer::Confirm,
                             SharedLoginResult::ReturningPlayerSuccess,
                             {{kId, false}},
                             false,
                             true},
                    FlowCase{"ManualReturningDeclinesAndIsSignedOut",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {},
                             Answer::Decline,
                             SharedLoginResult::Cancelled,
                             {{kId, false}},
                             true,
                             false},
                    FlowCase{"ManualNewPlayerConfirms",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {AuthEvent::UserNotFound},
                             Answer::Confirm,
                             SharedLoginResult::NewPlayerSuccess,
                             (std::vector<ScriptedAuthService::LoginCall>{{kId, false}, {kId, true}}),
                             false,
                             true},
                    FlowCase{"ManualNewPlayerDeclinesWithoutLogout",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {AuthEvent::UserNotFound},
                             Answer::Decline,
                             SharedLoginResult::Cancelled,
                             {{kId, false}},
                             false,
                             false},
                    FlowCase{"ManualNewPlayerCreationRefused",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {AuthEvent::UserNotFound, AuthEvent::Unauthorized},
                             Answer::Confirm,
                             SharedLoginResult::AuthorizationError,
                             (std::vector<ScriptedAuthService::LoginCall>{{kId, false}, {kId, true}}),
                             false,
                             false},
                    FlowCase{"ManualRefused",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {AuthEvent::AccessSuspended},
                             Answer::None,
                             SharedLoginResult::AuthorizationError,
                             {{kId, false}},
                             false,
                             false},
                    FlowCase{"ManualNoTokenPublished",
                             true,
                             Entry::Enabled,
                             kOne,
                             {},
                             std::nullopt,
                             {},
                             Answer::None,
                             SharedLoginResult::NoValidToken,
                             {},
                             false,
                             false},
                    FlowCase{"ManualOnlyAGarbledRecord",
                             true,
                             Entry::Enabled,
                             kOne,
                             {{"other.provider", std::nullopt}},
                             std::nullopt,
                             {},
                             Answer::None,
                             SharedLoginResult::NoValidToken,
                             {},
                             false,
                             false},
                    FlowCase{
                        "ManualNewestOfTwoProviders",
                        true,
                        Entry::Enabled,
                        kTwo,
                        {{"first.provider", FixtureToken(10)}, {"second.provider", FixtureToken(20, "second-app")}},
                        std::nullopt,
                        {},
                        Answer::Confirm,
                        SharedLoginResult::ReturningPlayerSuccess,
                        {{kId, false}},
                        false,
                        true},
                    FlowCase{"ManualDisabled",
                             true,
                             Entry::Disabled,
                             kOne,
                             {{"other.provider", FixtureToken()}},
                             std::nullopt,
                             {},
                             Answer::None,
                             SharedLoginResult::FeatureDisabled,
                             {},
                             false,
                             false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SharedLoginConsumer, ManualFlowWithoutProviderIdsAsksTheBridgeNothing)
{
    // The feature is on but lists no providers, so the flow must end with NoValidToken before it
    // sends a single query.
    Start(Entry::Enabled, {});
    Outcome outcome;
    Watch(m_manager->StartManualSharedLoginFlow(), outcome);
    EXPECT_EQ(outcome.Result, SharedLoginResult::NoValidToken);
    EXPECT_TRUE(m_store->Queried.empty());
}

TEST_F(SharedLoginConsumer, FirstFailingProviderQueryFailsTheFlowAndStopsTheRest)
{
    // Providers are asked one after another in settings order. With the first one failing, the
    // second is not queried, and the error fails the future instead of being read as a provider
    // without a token.
    m_store->Failing.insert("first.provider");
    Start(Entry::Enabled, kTwo);
    Outcome outcome;
    Watch(m_manager->StartManualSharedLoginFlow(), outcome);
    EXPECT_EQ(outcome.Failure, "bridge failed for first.provider");
    EXPECT_EQ(m_store->Queried, std::vector<std::string>{"first.provider"});
    EXPECT_TRUE(m_auth.Logins.empty());
}

TEST_F(SharedLoginConsumer, ChosenTokenIsShownWithItsAppAndProviderAndTheCopyIsTheChosenRecord)
{
    m_store->Published["other.provider"] = NativeUtil::JsonPayload::Write(FixtureToken());
    Start(Entry::Enabled, kOne);
    Outcome outcome;
    Watch(m_manager->StartManualSharedLoginFlow(), outcome);
    ASSERT_EQ(m_screens.size(), 1u);
    // The reference points into the screen object, which m_screens keeps alive for the rest of the
    // test.
    const auto& request = m_screens[0]->Request;
    EXPECT_EQ(request.CredentialsAppKey, "fixture-other-app");
    EXPECT_EQ(request.CurrentAppKey, "valorgrid");
    EXPECT_EQ(request.AuthProviderId, "google");
    EXPECT_EQ(request.Credentials, "player.one@example.com");
    m_screens[0]->Confirm();
    // Parsing the copy before comparing checks its fields and not its exact text. If no copy was
    // saved, value_or supplies empty text, so the comparison fails without reading an empty
    // optional.
    EXPECT_EQ(LoginTokenProvider::TryParseLoginToken(m_store->Copy.value_or("")), FixtureToken());
}

TEST_F(SharedLoginConsumer, LaterFlowReplacesTheOpenScreenAndTheEarlierFlowEndsCancelledOnce)
{
    m_store->Published["other.provider"] = NativeUtil::JsonPayload::Write(FixtureToken());
    Start(Entry::Enabled, kOne);
    const auto log = Record();
    Outcome first;
    Outcome second;
    Watch(m_manager->StartManualSharedLoginFlow(), first);
    // The first flow is waiting on its screen at this point. Starting another one replaces that
    // screen and ends the first flow with Cancelled before the second is answered.
    Watch(m_manager->StartManualSharedLoginFlow(), second);
    ASSERT_EQ(m_screens.size(), 2u);
    EXPECT_EQ(first.Result, SharedLoginResult::Cancelled);
    EXPECT_EQ(second.Result, std::nullopt);
    // A late answer on the replaced screen changes nothing.
    m_screens[0]->Confirm();
    EXPECT_EQ(first.Result, SharedLoginResult::Cancelled);
    // Confirm normally saves the private copy, so an empty store shows that the late answer did
    // not reach the flow.
    EXPECT_FALSE(m_store->Copy);
    EXPECT_TRUE(m_manager->IsConfirmUseCredentialsOpen());
    m_screens[1]->Confirm();
    EXPECT_EQ(second.Result, SharedLoginResult::ReturningPlayerSuccess);
    bool replacedLine = false;
    // Other lines may be logged around the expected one, so the whole log is searched instead of
    // just its last line.
    for (const auto& line : log->Lines)
        replacedLine |= line.Message == "Shared login confirm use credentials still open, destroying old one.";
    EXPECT_TRUE(replacedLine);
}

TEST_F(SharedLoginConsumer, FollowersHearEachFlowsOutcomeOnceAndSeeTheScreenThatShows)
{
    m_store->Published["other.provider"] = NativeUtil::JsonPayload::Write(FixtureToken());
    Start(Entry::Enabled, kOne);
    EXPECT_FALSE(m_manager->HasSettings()) << "nothing is downloaded before a flow asks";
    EXPECT_EQ(m_manager->OpenConfirmScreen(), nullptr);
    std::vector<SharedLoginResult> heard;
    (void)m_manager->OnFlowFinished().AddListener([&heard](SharedLoginResult result) { heard.push_back(result); });
    Outcome first;
    Outcome second;
    Watch(m_manager->StartManualSharedLoginFlow(), first);
    Watch(m_manager->StartManualSharedLoginFlow(), second);
    EXPECT_TRUE(m_manager->HasSettings());
    ASSERT_EQ(m_screens.size(), 2u);
    EXPECT_EQ(m_manager->OpenConfirmScreen(), m_screens[1].get()) << "the later flow's screen replaced the first";
    // The current screen is confirmed first and the replaced one afterwards. If the stale answer
    // still counted, a third result would be heard.
    m_screens[1]->Confirm();
    m_screens[0]->Confirm();
    // Cancelled comes first because the earlier flow ended as soon as the second one started; the
    // success follows from the confirmation above.
    EXPECT_EQ(heard, (std::vector<SharedLoginResult>{SharedLoginResult::Cancelled,
                                                     SharedLoginResult::ReturningPlayerSuccess}));
    EXPECT_EQ(m_manager->OpenConfirmScreen(), nullptr);
}

TEST_F(SharedLoginConsumer, CachedCredentialsNeedTheExactProviderIdBeforeAnyDownload)
{
    m_store->Copy = NativeUtil::JsonPayload::Write(FixtureToken());
    Start(Entry::Enabled, kOne);
    std::vector<std::optional<bool>> answers;
    // The first id differs only in case and the second is empty, so both must give false without a
    // download. Only the exact id goes on to fetch the settings, which makes one download in
    // total.
    for (const char* cached : {"CVX-Shared-Login-Token", "", "cvx-shared-login-token"})
    {
        m_auth.CachedProvider = cached;
        // A fresh optional for each round keeps a future that never answers apart from one that
        // answers false.
        std::optional<bool> answer;
        m_manager->HasValidCachedCredentials().OnSucceeded([&](bool valid) { answer = valid; }).Dispose();
        answers.push_back(answer);
        // Two answers are in by now and the exact id has not been tried yet, so a download counted
        // here would come from an id that does not match.
        if (answers.size() == 2)
        {
            EXPECT_EQ(m_downloads, 0);
        }
    }
    EXPECT_EQ(answers, (std::vector<std::optional<bool>>{false, false, true}));
    EXPECT_EQ(m_downloads, 1);
}

TEST_F(SharedLoginConsumer, CachedCredentialsWithoutAConsumerEntryFail)
{
    // The cached id is the right one, so the check gets as far as the settings. The absent entry
    // is then reported as an error, where a cached flow would end with FeatureDisabled.
    Start(Entry::Missing, kOne);
    m_auth.CachedProvider = kId;
    std::string failure;
    m_manager->HasValidCachedCredentials()
        .OnFailed([&](const Promises::ExceptionPtr& e) { failure = e->what(); })
        .Dispose();
    EXPECT_EQ(failure, "Missing app consumer settings for current app.");
}

TEST_F(SharedLoginConsumer, RegistersItsProviderAndFlushesTheStoreEachFrame)
{
    Start(Entry::Enabled, kOne);
    EXPECT_TRUE(m_auth.Providers.contains(kId));
    // Each frame has to call the request service's Update. With the Android service, answers
    // complete only there, so a manager that skipped it would leave its flows waiting. The lower
    // bound leaves room for further updates.
    m_runtime.Runtime->Tick();
    m_runtime.Runtime->Tick();
    EXPECT_GE(m_store->Updates, 2);
}

TEST_F(SharedLoginConsumer, TemplatesMakeEachManagerOnAChildOfTheParentAndInitializeIt)
{
    auto& parent = m_runtime.Runtime->CreateObject("LoginFlow");
    SharedLoginConsumerManager::Templates templates;
    templates.Queue = &m_queue;
    // This is a factory and not a ready value because the parts own their request service through
    // a unique_ptr. The two managers each need a set of their own, while both services still share
    // m_store.
    const auto parts = [this]
    {
        SharedLoginParts made;
        made.NativeRequestService = std::make_unique<TableRequestService>(m_store);
        made.SettingsDownload = [](Ruvadi::Core::SharedLoginBuildEnvironment)
        {
            return Promises::PromiseUtil::GetSucceededFuture(SharedLoginSettingsMessage{});
        };
        return made;
    };
    // Consumer only returns a function; calling that function with the login service, language,
    // app key and environment is what creates the manager.
    const auto consumer = SharedLoginManagerTemplates::Consumer(parent, templates, parts)(
        m_auth, "English", "valorgrid", Ruvadi::Core::SharedLoginBuildEnvironment::Release);
    const auto provider = SharedLoginManagerTemplates::Provider(
        parent, [](const std::string&) { return Promises::Future<SharedLoginProviderManager::CreateTokenResponse>(); },
        parts)("valorgrid", Ruvadi::Core::SharedLoginBuildEnvironment::Release);
    ASSERT_NE(consumer, nullptr);
    ASSERT_NE(provider, nullptr);
    EXPECT_TRUE(m_auth.Providers.contains(kId));
    // The templates return interface pointers, so each is cast to its concrete manager and then to
    // Component to reach its owner. The static casts give both entries one type, which the braced
    // list needs. A manager of another class would become null and stop at the assertion below.
    for (const auto* component : {static_cast<const Ruvadi::Engine::Component*>(
                                      dynamic_cast<const SharedLoginConsumerManager*>(consumer.get())),
                                  static_cast<const Ruvadi::Engine::Component*>(
                                      dynamic_cast<const SharedLoginProviderManager*>(provider.get()))})
    {
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->Owner().GetTransform().Parent(), &parent.GetTransform());
    }
}

// A manager that was never initialized, or whose template gave it no task queue, fails each call with one clear
// error instead of reaching parts it does not have.
TEST_F(SharedLoginConsumer, AManagerWithoutItsPartsFailsEveryCallClearly)
{
    // The second round passes parts but sets no templates, so the manager has no task queue.
    // Initialize must then leave it uninitialized, and both rounds have to give the same error.
    for (const bool withInitialize : {false, true})
    {
        SCOPED_TRACE(withInitialize ? "initialized without a task queue" : "never initialized");
        auto& object = m_runtime.Runtime->CreateObject("BareConsumer");
        auto& manager = object.AddComponent<SharedLoginConsumerManager>();
        if (withInitialize)
        {
            SharedLoginParts parts;
            parts.NativeRequestService = std::make_unique<TableRequestService>(m_store);
            manager.Initialize(m_auth, "English", "valorgrid", Ruvadi::Core::SharedLoginBuildEnvironment::Release,
                               std::move(parts));
        }
        // With any other cached id HasValidCachedCredentials could simply answer false. The
        // matching id makes sure that the missing parts are what the call reports.
        m_auth.CachedProvider = kId;
        std::vector<std::string> failures;
        const auto failed = [&failures](const Promises::ExceptionPtr& e)
        {
            failures.emplace_back(e->what());
        };
        manager.HasValidCachedCredentials().OnFailed(failed).Dispose();
        manager.StartCachedSharedLoginFlow().OnFailed(failed).Dispose();
        manager.StartManualSharedLoginFlow().OnFailed(failed).Dispose();
        manager.LoginWithSharedToken(FixtureToken(), false).OnFailed(failed).Dispose();
        EXPECT_FALSE(manager.IsInitialized());
        // Four calls were made, so four copies of the message are expected. A call that succeeded
        // or stayed pending would leave the list short.
        EXPECT_EQ(failures, std::vector<std::string>(4, "The shared login consumer is not initialized."));
        EXPECT_EQ(m_downloads, 0);
    }
    // Both rounds use the same m_auth, so this one check after the loop covers the two managers
    // together.
    EXPECT_FALSE(m_auth.Providers.contains(kId)) << "nothing was registered by a manager without its provider";
}

} // namespace
} // namespace Corvane::Platform::SharedLogin
