/*
 * Drives the friends manager through its start-up, its operations and its shutdown against
 * scripted services, and compares what it sent, what it cached and what it published. The fixture
 * swaps fakes into the singletons, and the manager gets its two social services from a factory
 * that scripts their answers. Requests to those services land in one shared call log, the cap
 * check of an accept goes through the scripted game RPC, and events land in EventLog. Most tests
 * run StartUp first, which fills the cache with two friends, then clear the logs so that only the
 * operation under test shows.
 */
#include "social/friends/FriendsManager.h"

#include "boot/EnvironmentManager.h"
#include "boot/tests/FakeLoginSystem.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/FriendsGlobalConstants.msg.h"
#include "social/friends/FriendsEvents.h"
#include "social/friends/tests/ScriptedSocialServices.h"
#include "state/rules/GmtStore.h"
#include "state/tests/StateTestFakes.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Friends
{
namespace
{

using Testing::CallLog;
using Testing::Protos::AcceptFriendInviteOutProto;
using Testing::Protos::GetFriendCodeOutProto;
using Testing::Protos::GetFriendDetailsResponse;
using Testing::Protos::GetFriendsListOutProto;
using Testing::Protos::RemoveFriendOutProto;
using Testing::Protos::SearchPlayerOutProto;
using Testing::Protos::SendFriendInviteOutProto;
using ValidateReply = Ruvadi::Protos::Rpc::ValidateAcceptFriendInviteResponseProto;

// Records what systems register, as the system manager would take it.
class RecordingSystemManager final : public Core::ISystemManager
{
public:
    // Files the name under the system's address, because AddDependency gets only the system.
    // Register has to come first: a dependency added before it would be filed under an empty name.
    void Register(std::string_view name, Core::ISystem& system) override { m_names[&system] = std::string(name); }
    void AddDependency(Core::ISystem& system, std::string_view dependsOn) override
    {
        Dependencies[m_names[&system]].emplace_back(dependsOn);
    }
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return false; }
    [[nodiscard]] bool IsStopping() const override { return false; }
    // The three life-cycle calls do nothing and don't call OnDone; the tests step the manager's
    // own Startup and Shutdown directly.
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return {}; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view name) const override
    {
        // Looks the name up with find, so that asking about an unknown system gives an empty list
        // and adds no entry.
        const auto found = Dependencies.find(std::string(name));
        return found != Dependencies.end() ? found->second : std::vector<std::string>{};
    }
    void Dispose() override {}

    std::map<std::string, std::vector<std::string>> Dependencies;

private:
    std::map<Core::ISystem*, std::string> m_names;
};

// The server base as the configuration names it, judged by the environment manager's own rule.
class NamedEnvironment final : public Core::IEnvironment
{
public:
    // Base is read at each call, so a test can still change it after the fixture has built the
    // manager, as ServerBase does.
    [[nodiscard]] std::string ServerBaseURL() const override { return Base; }
    [[nodiscard]] bool IsLocalEnvironment(std::string_view url) const override
    {
        return m_rule.IsLocalEnvironment(url);
    }
    std::string Base = "fake-servers.ruvadi.test:4443";

private:
    Boot::EnvironmentManager m_rule;
};

// Every friends event in arrival order, as "EvtName detail".
class EventLog
{
public:
    // Subscribes to the events with one describing function per type. The texts carry just the
    // fields the tests compare: results by name, ids, code names and the two full flags. A new
    // event type stays invisible to the tests until it gets a Listen here.
    EventLog()
    {
        Listen<Events::EvtGetFriendsList>([](const auto& e)
                                          { return "EvtGetFriendsList " + Protocol::EnumNameOrNumber(e.Res.Result); });
        Listen<Events::EvtGetFriendCode>([](const auto& e) { return "EvtGetFriendCode " + e.Res.FriendCode; });
        Listen<Events::EvtGetPlayerSummary>([](const auto& e)
                                            { return "EvtGetPlayerSummary " + e.Res.Player.Get().Codename; });
        Listen<Events::EvtSendFriendInvite>(
            [](const auto& e)
            {
                return "EvtSendFriendInvite " + e.InviteCode + " " + e.PlayerSummary.Codename + " " +
                       Protocol::EnumNameOrNumber(e.Res.Result);
            });
        Listen<Events::EvtValidateAcceptFriendInvite>(
            [](const auto& e)
            {
                return std::string("EvtValidateAcceptFriendInvite host ") + (e.Res.HostFriendListFull ? "full" : "ok") +
                       " sender " + (e.Res.SenderFriendListFull ? "full" : "ok");
            });
        Listen<Events::EvtAcceptFriendInvite>(
            [](const auto& e)
            { return "EvtAcceptFriendInvite " + e.PlayerId + " " + Protocol::EnumNameOrNumber(e.Res.Result); });
        Listen<Events::EvtDeclineFriendInvite>(
            [](const auto& e)
            { return "EvtDeclineFriendInvite " + e.PlayerId + " " + Protocol::EnumNameOrNumber(e.Res.Result); });
        Listen<Events::EvtRemoveFriend>(
            [](const auto& e) { return "EvtRemoveFriend " + e.Id + " " + Protocol::EnumNameOrNumber(e.Res.Result); });
        Listen<Events::EvtGetIncomingFriendInvites>(
            [](const auto& e) { return "EvtGetIncomingFriendInvites " + Protocol::EnumNameOrNumber(e.Res.Result); });
        Listen<Events::EvtFriendUpdated>(
            [](const auto& e)
            {
                return "EvtFriendUpdated " + e.Friend.PlayerCvxAccountId + " " + e.Friend.PlayerCodeName +
                       (e.Friend.FlagForRemoval ? " leaving" : "");
            });
    }

    // Public so that a test can clear the lines of the start-up before it runs its own operation.
    std::vector<std::string> Lines;
    // Run with each event after its line was added (sees the manager's state as the listeners do).
    std::function<void(const std::string&)> OnEvent;

private:
    // Turns one event type into a line. The line is stored before OnEvent runs, so the hook can
    // read it. The listener captures this, so the log has to stay where it was built for as long
    // as events can arrive.
    template <typename T, typename F> void Listen(F describe)
    {
        m_subscriptions.Move(Core::StaticCh<T>::Subscribe(
            [this, describe](const T& event)
            {
                Lines.push_back(describe(event));
                if (OnEvent)
                    OnEvent(Lines.back());
                // Keeps the subscription for later events of the type; several tests expect two of
                // the same kind.
                return Core::ChListenerResult::KeepListener;
            }));
    }

    Core::ChList m_subscriptions;
};

// Builds a friends-list reply from entries of player id, account id and code name. The result can
// be set apart from the friends, so that a reply can fail and still carry entries that mustn't be
// used.
GetFriendsListOutProto
ListOf(std::vector<std::array<std::string, 3>> friends,
       GetFriendsListOutProto::Types::Result result = GetFriendsListOutProto::Types::Result::SUCCESS)
{
    GetFriendsListOutProto list;
    list.Result = result;
    for (const auto& [playerId, accountId, codename] : friends)
    {
        auto& record = list.Friend.emplace_back();
        record.PlayerId = playerId;
        record.CvxAccountId = accountId;
        record.Codename = codename;
    }
    return list;
}

// Builds a details reply from pairs of account id and profile name; an empty name gives a profile
// that is present but nameless.
GetFriendDetailsResponse DetailsOf(std::vector<std::pair<std::string, std::string>> entries)
{
    GetFriendDetailsResponse details;
    details.Result = GetFriendDetailsResponse::Types::Result::SUCCESS;
    for (const auto& [accountId, profileName] : entries)
    {
        auto& entry = details.FriendDetails.emplace_back();
        entry.CvxAccountId = accountId;
        // Differs from the player id in the list ("pl-of-cvx-2" against "pl-2"), so that a match
        // by player id would find no friend and the account id has to be used.
        entry.PlayerId = "pl-of-" + accountId;
        entry.Profile.Mutable().ProfileName = profileName;
    }
    return details;
}

// The accept of Sorrel (player id pl-3, account cvx-3) succeeding.
AcceptFriendInviteOutProto AcceptedSorrel()
{
    AcceptFriendInviteOutProto accepted;
    accepted.Result = AcceptFriendInviteOutProto::Types::Result::SUCCESS;
    accepted.Friend.Mutable().PlayerId = "pl-3";
    accepted.Friend.Mutable().CvxAccountId = "cvx-3";
    accepted.Friend.Mutable().Codename = "Sorrel";
    return accepted;
}

// The shared set-up: a cap template of 100, two friends named Brindle and Quill, and a details
// reply that renames the second to Quinn. Subclasses change the answers by overriding
// ScriptServices, or the surroundings by setting a fake before StartUp.
class FriendsManagerTest : public testing::Test
{
protected:
    FriendsManagerTest()
    {
        Ruvadi::Protos::Gmt::RuvadiGMTProto envelope;
        // The store finds a template by its key, so the id is made with the key function and not
        // written out by hand.
        envelope.TemplateId =
            State::IGmtManager::KeyOf<Ruvadi::Protos::Gmt::FriendsGlobalConstantsProto>("FriendsGlobal");
        envelope.MutableFriendsGlobalConstants().MaxFriends = 100;
        m_gmt.SetTemplates({envelope});
        // The manager gets a factory and not finished services. ScriptServices is virtual, and a
        // call made while this constructor runs would reach the base version; the overrides take
        // effect because the factory runs later, once the whole fixture exists.
        m_manager = std::make_unique<FriendsManager>(
            [this]
            {
                FriendsManager::SocialServices services{
                    .Social = std::make_unique<Testing::ScriptedSocialService>(m_calls),
                    .CrossGame = std::make_unique<Testing::ScriptedCrossGameSocialService>(m_calls)};
                // Plain pointers to objects that the manager owns after the return. They let the
                // tests script answers later on, are null until the factory has run, and mustn't
                // be used once the manager has let the services go.
                m_social = static_cast<Testing::ScriptedSocialService*>(services.Social.get());
                m_crossGame = static_cast<Testing::ScriptedCrossGameSocialService*>(services.CrossGame.get());
                ScriptServices();
                return services;
            });
    }

    // The answers the services give from their making on (the first start-up step asks for the list at once).
    virtual void ScriptServices()
    {
        // One reply for the list and one for its details, which is what a single start-up uses up.
        // A test that refreshes again has to script a further reply.
        m_social->FriendsList.Reply(ListOf({{"pl-1", "cvx-1", "Brindle"}, {"pl-2", "cvx-2", "Quill"}}));
        // Only cvx-2 gets an entry, so the default cache shows both cases: a friend renamed by its
        // profile and one that keeps its code name.
        m_crossGame->Details.Reply(DetailsOf({{"cvx-2", "Quinn"}}));
    }

    // Runs the start-up steps until done (at most frames steps, dt seconds each after the first).
    int StartUp(int frames = 10, float dt = 0.5f)
    {
        // The first step passes 0 seconds. With the defaults the ten steps thus cover 9 x 0.5 =
        // 4.5 seconds.
        for (int frame = 0; frame < frames; ++frame)
            if (m_manager->Startup(frame == 0 ? 0.0f : dt) == Core::RepeatCall::Done)
                return frame;
        return -1;
    }

    // Prints the key beside the account id stored in the value, so that a mismatch between the two
    // would show. The cache is a sorted map, so the entries come in account-id order whatever the
    // order of the replies.
    [[nodiscard]] std::vector<std::string> Cache() const
    {
        std::vector<std::string> entries;
        for (const auto& [key, data] : m_manager->GetAllFriendsList())
            entries.push_back(key + "=" + data.PlayerCvxAccountId + ":" + data.PlayerCodeName);
        return entries;
    }

    // Each fake below is declared before the swap that refers to it. Members are built in this
    // order and destroyed in reverse, so a fake outlives its swap; keep the pairs together.
    RecordingSystemManager m_systems;
    Core::Singleton<Core::ISystemManager>::Restore m_systemsSwap =
        Core::Singleton<Core::ISystemManager>::Temp(m_systems);
    NamedEnvironment m_environment;
    Core::Singleton<Core::IEnvironment>::Restore m_environmentSwap =
        Core::Singleton<Core::IEnvironment>::Temp(m_environment);
    Boot::Testing::FakeLoginSystem m_auth;
    Core::Singleton<Boot::IAuthManager>::Restore m_authSwap = Core::Singleton<Boot::IAuthManager>::Temp(m_auth);
    State::Rules::GmtStore m_gmt;
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_gmt);
    State::Testing::ScriptedRpc m_rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(m_rpc);
    // Shared by both services, so that the order of calls across the two can be compared in a
    // single list.
    std::shared_ptr<CallLog> m_calls = std::make_shared<CallLog>();
    Testing::ScriptedSocialService* m_social = nullptr;
    Testing::ScriptedCrossGameSocialService* m_crossGame = nullptr;
    EventLog m_events;
    // Declared last and so destroyed first, while the fakes and the event log still exist.
    std::unique_ptr<FriendsManager> m_manager;
};

TEST_F(FriendsManagerTest, RegistersAfterTheTemplatesAndThePlugIn)
{
    // There is no StartUp here: building the manager in the fixture must already have registered
    // it and its two dependencies.
    EXPECT_EQ(m_systems.DependenciesOf("friends_manager"), (std::vector<std::string>{"gmt_manager", "mirrin_manager"}));
}

TEST_F(FriendsManagerTest, StartUpReadsTheCapAndIsUpOnceTheListAndItsDetailsAreHandled)
{
    // The replies are scripted before the requests go out, so the whole chain of list, details and
    // event completes within the first step.
    EXPECT_EQ(StartUp(), 0);
    EXPECT_EQ(m_manager->MaxFriendCapacity(), 100);
    // The details request follows the list and names the friends by the account ids that the list
    // brought.
    EXPECT_EQ(*m_calls, (CallLog{"GetCurrentGameFriendsList", "GetCrossGameFriendDetails [cvx-1,cvx-2]"}));
    // Keyed by account id; a details entry gives its profile name, a friend without one keeps its code name.
    EXPECT_EQ(Cache(), (std::vector<std::string>{"cvx-1=cvx-1:Brindle", "cvx-2=cvx-2:Quinn"}));
    // One event for the two requests: the list is published once its details are in, not once for
    // each reply.
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtGetFriendsList SUCCESS"}));
}

// A server whose player ids and account ids differ (as the fake's do): details, removes and accepts all find the
// friend, since every one of them names it by account id.
TEST_F(FriendsManagerTest, PlayerIdsThatDifferFromAccountIdsLoseNeitherDetailsNorRemovesNorAccepts)
{
    ASSERT_EQ(StartUp(), 0);
    // Quinn is the profile name, so the details entry found its friend although its player id
    // differs from the list's.
    ASSERT_EQ(m_manager->GetAllFriendsList().at("cvx-2").PlayerCodeName, "Quinn");

    // The reply is filled in by a function called on the spot, because its result has to be
    // assigned after it is made.
    m_social->Remove.Reply(
        []
        {
            RemoveFriendOutProto reply;
            reply.Result = RemoveFriendOutProto::Types::Result::SUCCESS;
            return reply;
        }());
    m_manager->RemoveFriend("cvx-1");
    EXPECT_EQ(Cache(), (std::vector<std::string>{"cvx-2=cvx-2:Quinn"}));

    // A default reply has both full flags false, so the check lets the accept go on to the social
    // service.
    m_rpc.NextReply = ValidateReply{}.ToByteArray();
    m_social->Accept.Reply(AcceptedSorrel());
    m_manager->AcceptFriendInvite("cvx-3");
    EXPECT_EQ(Cache(), (std::vector<std::string>{"cvx-2=cvx-2:Quinn", "cvx-3=cvx-3:Sorrel"}));
}

class EmptyList : public FriendsManagerTest
{
    void ScriptServices() override
    {
        // The details reply still holds one entry, for an account that isn't in the list; it must
        // not create a friend.
        m_social->FriendsList.Reply(ListOf({}));
        m_crossGame->Details.Reply(DetailsOf({{"cvx-9", "Nobody"}}));
    }
};

TEST_F(EmptyList, StillAsksForDetailsAndAnUnknownEntryChangesNothing)
{
    EXPECT_EQ(StartUp(), 0);
    // The empty brackets are a request that was sent with no ids; an empty list takes the same
    // path as a full one.
    EXPECT_EQ(*m_calls, (CallLog{"GetCurrentGameFriendsList", "GetCrossGameFriendDetails []"}));
    EXPECT_TRUE(m_manager->GetAllFriendsList().empty());
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtGetFriendsList SUCCESS"}));
}

// Three friends, one for each way a details entry can come: without a profile, with a nameless
// profile and with a name.
class NamelessDetails : public FriendsManagerTest
{
    void ScriptServices() override
    {
        m_social->FriendsList.Reply(
            ListOf({{"pl-1", "cvx-1", "Brindle"}, {"pl-2", "cvx-2", "Quill"}, {"pl-3", "cvx-3", "Sorrel"}}));
        // cvx-1: no profile at all; cvx-2: a profile without a name; cvx-3: a named profile.
        auto details = DetailsOf({{"cvx-2", ""}, {"cvx-3", "Sorrel Vane"}});
        // Added by hand because DetailsOf gives each entry a profile, and this one must have none.
        // It also comes last, though its friend is first in the list, so entries can't be matched
        // by position.
        auto& bare = details.FriendDetails.emplace_back();
        bare.CvxAccountId = "cvx-1";
        m_crossGame->Details.Reply(details);
    }
};

TEST_F(NamelessDetails, KeepTheCodeNameOfTheListAndANamedProfileReplacesIt)
{
    ASSERT_EQ(StartUp(), 0);
    // An empty profile name counts as no name: Brindle and Quill stay, and only Sorrel becomes
    // Sorrel Vane.
    EXPECT_EQ(Cache(),
              (std::vector<std::string>{"cvx-1=cvx-1:Brindle", "cvx-2=cvx-2:Quill", "cvx-3=cvx-3:Sorrel Vane"}));
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtGetFriendsList SUCCESS"}));
}

TEST_F(FriendsManagerTest, AListThatIsNotASuccessKeepsTheCacheAndIsStillPublished)
{
    ASSERT_EQ(StartUp(), 0);
    // The failed reply carries a friend on purpose: if its entries were read in spite of the
    // result, cvx-7 would turn up in the cache.
    m_social->FriendsList.Reply(
        ListOf({{"pl-7", "cvx-7", "Stray"}}, GetFriendsListOutProto::Types::Result::ERROR_UNKNOWN));
    m_events.Lines.clear();
    m_calls->clear();

    m_manager->RefreshFriendsList();

    // Quinn, not Quill: the names taken from the earlier details survive as well as the friends
    // themselves.
    EXPECT_EQ(Cache(), (std::vector<std::string>{"cvx-1=cvx-1:Brindle", "cvx-2=cvx-2:Quinn"}));
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtGetFriendsList ERROR_UNKNOWN"}));
    // A failed list ends the refresh, with no details request after it.
    EXPECT_EQ(*m_calls, (CallLog{"GetCurrentGameFriendsList"}));
}

// The list succeeds and the request for its details fails, so the chain breaks at its second half.
class FailingDetails : public FriendsManagerTest
{
    void ScriptServices() override
    {
        m_social->FriendsList.Reply(ListOf({{"pl-1", "cvx-1", "Brindle"}}));
        m_crossGame->Details.Fail();
    }
};

TEST_F(FailingDetails, MarkTheStartUpRequestDoneWithoutAnEvent)
{
    // A failed request must count as handled too; otherwise the first step could not return Done.
    // The event depends on the details, so none is sent.
    EXPECT_EQ(StartUp(), 0);
    EXPECT_TRUE(m_events.Lines.empty());
}

class GuestLogin : public FriendsManagerTest
{
protected:
    // Runs after the base constructor has built the manager, so the tests hold only if the manager
    // looks at the login when it is used and not when it is made.
    GuestLogin() { m_auth.Guest = true; }
};

TEST_F(GuestLogin, EveryOperationIsRefusedAndSendsNothing)
{
    // The name beside each call is the message of a failed check, since the loop runs them all
    // through the same lines. An operation added to the manager needs its own entry here to be
    // covered.
    const std::vector<std::pair<const char*, std::function<void(FriendsManager&)>>> operations = {
        {"RefreshFriendsList",
         [](FriendsManager& m)
         {
             m.RefreshFriendsList();
         }},
        {"CreateInviteCode",
         [](FriendsManager& m)
         {
             m.CreateInviteCode();
         }},
        {"GetPlayerSummary",
         [](FriendsManager& m)
         {
             m.GetPlayerSummary("RAVEL100");
         }},
        {"SendFriendInviteCode",
         [](FriendsManager& m)
         {
             m.SendFriendInviteCode("RAVEL100");
         }},
        {"AcceptFriendInvite",
         [](FriendsManager& m)
         {
             m.AcceptFriendInvite("cvx-1");
         }},
        {"DeclineFriendInvite",
         [](FriendsManager& m)
         {
             m.DeclineFriendInvite("cvx-1");
         }},
        {"RequestIncomingNotifications",
         [](FriendsManager& m)
         {
             m.RequestIncomingNotifications();
         }},
        {"RemoveFriend",
         [](FriendsManager& m)
         {
             m.RemoveFriend("cvx-1");
         }},
    };
    (void)m_manager->Startup(0.0f);
    // Drops whatever the start-up left, so that a call found in the loop belongs to the operation
    // just run.
    m_calls->clear();
    for (const auto& [name, operation] : operations)
    {
        // A new capture for each operation, so that one refusal's lines don't count against the
        // next.
        const Core::Testing::LogCapture log;
        operation(*m_manager);
        // The start-up has said it: each later refusal is a Debug line, below the group's level.
        EXPECT_TRUE(log.Containing(FriendsManager::kGuestRefusal).empty()) << name;
        EXPECT_TRUE(m_calls->empty()) << name;
        // The accept would go to the game server before the social service, so an empty call log
        // alone wouldn't show that it was held back.
        EXPECT_TRUE(m_rpc.Requests.empty()) << name;
        EXPECT_TRUE(m_events.Lines.empty()) << name;
    }
}

// A guest is refused by design: the refusal is news for the player once a start, never an error.
TEST_F(GuestLogin, TheFirstRefusalOfEachStartIsOneInfoLine)
{
    // The full text with its level and group. The comparison below is for equality, so a second
    // line, or the same text at another level, would fail.
    const std::string line = std::string("I [systems.friends_manager] ") + FriendsManager::kGuestRefusal;
    // The second pass checks that the line comes back: Dispose at the end of the first has to
    // forget that it was said.
    for (int start = 1; start <= 2; ++start)
    {
        const Core::Testing::LogCapture log;
        m_manager->CreateInviteCode(); // the add-friend screen asks before the system has started
        (void)m_manager->Startup(0.0f);
        m_manager->RefreshFriendsList();
        // Three refusals are possible in a pass, from the code request, the start-up and the
        // refresh, and one line comes out.
        EXPECT_EQ(log.Texts(), std::vector<std::string>{line}) << "start " << start;
        m_manager->Dispose();
    }
}

// Waiting out the time-out would hold every guest's start 5 s and report a time-out of a request never made.
TEST_F(GuestLogin, StartUpIsDoneAtOnceWithOneRefusalAndNoTimeOut)
{
    const Core::Testing::LogCapture log;
    // Twenty steps of 1 second would cover 19 seconds, well past the 5 of the time-out, so a
    // start-up that waited would show it. The expected 0 means that the first step was enough.
    EXPECT_EQ(StartUp(20, 1.0f), 0);
    EXPECT_EQ(log.Containing(FriendsManager::kGuestRefusal).size(), 1u);
    EXPECT_TRUE(log.Containing("has timed out").empty());
    EXPECT_TRUE(m_calls->empty());
    // The store does hold a template with a cap of 100; a guest's start-up doesn't take it over.
    EXPECT_EQ(m_manager->MaxFriendCapacity(), 0);
}

// One server address and whether it counts as local; that single flag decides all the expectations
// of the test.
struct ServerCase
{
    const char* Name;
    const char* Base;
    bool Local;
};

class ServerBase : public FriendsManagerTest, public testing::WithParamInterface<ServerCase>
{
};

TEST_P(ServerBase, ALocalServerIsUpAtOnceWithNoCapAndNoRequest)
{
    // Set before StartUp, the point at which the manager has to judge the server.
    m_environment.Base = GetParam().Base;
    EXPECT_EQ(StartUp(), 0);
    // For a local server the cap is 0, the call log empty and the cache empty; for another one
    // they are 100, the start-up's two requests and two friends.
    EXPECT_EQ(m_manager->MaxFriendCapacity(), GetParam().Local ? 0 : 100);
    EXPECT_EQ(m_calls->empty(), GetParam().Local);
    EXPECT_EQ(m_manager->GetAllFriendsList().empty(), GetParam().Local);
}

// The loopback address and the localhost name are both local, with different ports. The third case
// keeps the rule from being too wide: a named host runs the normal start-up.
INSTANTIATE_TEST_SUITE_P(FriendsManagerTest, ServerBase,
                         testing::Values(ServerCase{"Loopback", "127.0.0.1:4443", true},
                                         ServerCase{"Localhost", "localhost:8080", true},
                                         ServerCase{"FakeServersByName", "fake-servers.ruvadi.test:4443", false}),
                         [](const testing::TestParamInfo<ServerCase>& info) { return std::string(info.param.Name); });

TEST_F(FriendsManagerTest, AMissingCapTemplateLeavesTheCapAtZero)
{
    // Replaces the fixture's templates with none, before the first step reads the cap.
    m_gmt.SetTemplates({});
    const Core::Testing::LogCapture log;
    // A missing template is logged but doesn't hold up the start; the cap keeps its 0.
    EXPECT_EQ(StartUp(), 0);
    EXPECT_EQ(m_manager->MaxFriendCapacity(), 0);
    EXPECT_EQ(log.Containing("Could not find GMT: FriendsGlobal for configuring Friends.").size(), 1u);
}

TEST_F(FriendsManagerTest, ASearchThatFailsSendsNoEventAndNoInvite)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_calls->clear();
    SearchPlayerOutProto notFound;
    notFound.Result = SearchPlayerOutProto::Types::Result::ERROR_PLAYER_NOT_FOUND;
    // Two ways to fail, used up in order: NOPE1 gets a reply whose result is an error, NOPE2 a
    // request that fails without a reply.
    m_social->Search.Reply(notFound);
    m_social->Search.Fail();

    m_manager->SendFriendInviteCode("NOPE1");
    m_manager->SendFriendInviteCode("NOPE2");

    // Neither search is followed by a SendFriendInvite, so the invite depends on a search that
    // succeeded and not just on one that was answered.
    EXPECT_EQ(*m_calls, (CallLog{"SearchPlayer NOPE1", "SearchPlayer NOPE2"}));
    EXPECT_TRUE(m_events.Lines.empty());
}

TEST_F(FriendsManagerTest, AnInviteGoesToTheFoundAccountAndIsPublishedWhateverItsResult)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_calls->clear();
    SearchPlayerOutProto found;
    found.Result = SearchPlayerOutProto::Types::Result::SUCCESS;
    found.Player.Mutable().PlayerId = "pl-5";
    found.Player.Mutable().CvxAccountId = "cvx-5";
    found.Player.Mutable().Codename = "Tamsin";
    // Scripted twice, because each invite starts with its own search, even for the same code.
    m_social->Search.Reply(found);
    m_social->Search.Reply(found);
    SendFriendInviteOutProto invite;
    invite.Result = SendFriendInviteOutProto::Types::Result::SUCCESS;
    m_social->Invite.Reply(invite);
    // The same object is changed and scripted again: the first invite is answered with SUCCESS,
    // the second with the error.
    invite.Result = SendFriendInviteOutProto::Types::Result::ERROR_INVITE_ALREADY_SENT;
    m_social->Invite.Reply(invite);

    m_manager->SendFriendInviteCode("TAMSIN104");
    m_manager->SendFriendInviteCode("TAMSIN104");

    // The invite goes to cvx-5, the account id of the player found, and not to pl-5. The code
    // travels along with it.
    EXPECT_EQ(*m_calls, (CallLog{"SearchPlayer TAMSIN104", "SendFriendInvite cvx-5 TAMSIN104", "SearchPlayer TAMSIN104",
                                 "SendFriendInvite cvx-5 TAMSIN104"}));
    // The second line shows that a refused invite is published too, with its error, so a listener
    // has to look at the result.
    EXPECT_EQ(m_events.Lines,
              (std::vector<std::string>{"EvtSendFriendInvite TAMSIN104 Tamsin SUCCESS",
                                        "EvtSendFriendInvite TAMSIN104 Tamsin ERROR_INVITE_ALREADY_SENT"}));
}

// The two answers of the cap check: whether the accepting player's list is full and whether the
// inviter's is.
struct FullFlagsCase
{
    const char* Name;
    bool Host;
    bool Sender;
};

class AcceptCheck : public FriendsManagerTest, public testing::WithParamInterface<FullFlagsCase>
{
};

TEST_P(AcceptCheck, EitherFullListBlocksTheAccept)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_calls->clear();
    ValidateReply check;
    check.HostFriendListFull = GetParam().Host;
    check.SenderFriendListFull = GetParam().Sender;
    // The reply is given as bytes, so the manager's parsing of it is under test as well.
    m_rpc.NextReply = check.ToByteArray();

    m_manager->AcceptFriendInvite("cvx-3");

    // Checked with ASSERT, because the next line reads the first request and would run past the
    // end of an empty list.
    ASSERT_EQ(m_rpc.Requests.size(), 1u);
    const auto sent = Ruvadi::Protos::Rpc::ValidateAcceptFriendInviteRequestProto::ParseFrom(m_rpc.Requests[0].Bytes);
    ASSERT_TRUE(sent);
    // Only the inviter is compared; it is the id that was passed to AcceptFriendInvite.
    EXPECT_EQ(sent->SenderCvxAccountId, "cvx-3");
    // The social service wasn't asked, so the accept stops at the check and isn't sent and then
    // undone.
    EXPECT_TRUE(m_calls->empty());
    // The refusal still reaches the listeners: the check's own event is published, and nothing
    // comes after it.
    ASSERT_EQ(m_events.Lines.size(), 1u);
    EXPECT_TRUE(m_events.Lines[0].starts_with("EvtValidateAcceptFriendInvite"));
}

// The case with neither list full goes through to the accept and has its own test,
// AnAcceptedFriendIsCachedBeforeTheAcceptIsPublished.
INSTANTIATE_TEST_SUITE_P(FriendsManagerTest, AcceptCheck,
                         testing::Values(FullFlagsCase{"Host", true, false}, FullFlagsCase{"Sender", false, true},
                                         FullFlagsCase{"Both", true, true}),
                         [](const testing::TestParamInfo<FullFlagsCase>& info)
                         { return std::string(info.param.Name); });

TEST_F(FriendsManagerTest, AFailedCapCheckIsLoggedAndAcceptsNothing)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_calls->clear();
    // The check itself fails here, which is not the same as an answer that a list is full: there
    // is nothing to publish, so the log line is the one trace.
    m_rpc.NextFails = true;
    const Core::Testing::LogCapture log;

    m_manager->AcceptFriendInvite("cvx-3");

    EXPECT_EQ(log.Containing("Could not check the friend caps of an accept").size(), 1u);
    // Without an answer the caps are unknown, and the accept isn't tried.
    EXPECT_TRUE(m_calls->empty());
    EXPECT_TRUE(m_events.Lines.empty());
}

TEST_F(FriendsManagerTest, AnAcceptedFriendIsCachedBeforeTheAcceptIsPublished)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_rpc.NextReply = ValidateReply{}.ToByteArray();
    m_social->Accept.Reply(AcceptedSorrel());
    std::vector<std::size_t> cacheSizes;
    // Takes the cache size while each event is being delivered; a look after the call would show
    // just the final state.
    m_events.OnEvent = [&](const std::string&)
    {
        cacheSizes.push_back(m_manager->GetAllFriendsList().size());
    };

    m_manager->AcceptFriendInvite("cvx-3");

    // Three events in a fixed order: the check's answer, the new friend, then the reply to the
    // accept.
    EXPECT_EQ(m_events.Lines,
              (std::vector<std::string>{"EvtValidateAcceptFriendInvite host ok sender ok",
                                        "EvtFriendUpdated cvx-3 Sorrel", "EvtAcceptFriendInvite cvx-3 SUCCESS"}));
    // Two friends at the check, three at EvtFriendUpdated and three at the accept: the cache is
    // written before the first event that names the friend, so a listener can look it up at once.
    EXPECT_EQ(cacheSizes, (std::vector<std::size_t>{2, 3, 3}));
}

TEST_F(FriendsManagerTest, ARemoveFlagsTheFriendBeforeItsEventAndTheFriendIsGoneWhenTheRemoveIsPublished)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    RemoveFriendOutProto removed;
    removed.Result = RemoveFriendOutProto::Types::Result::SUCCESS;
    m_social->Remove.Reply(removed);
    std::vector<bool> cachedAtEvent;
    // Asks at each event whether the friend is still cached, to pin the moment at which it is
    // erased.
    m_events.OnEvent = [&](const std::string&)
    {
        cachedAtEvent.push_back(m_manager->GetAllFriendsList().contains("cvx-1"));
    };

    m_manager->RemoveFriend("cvx-1");

    EXPECT_EQ(m_events.Lines,
              (std::vector<std::string>{"EvtFriendUpdated cvx-1 Brindle leaving", "EvtRemoveFriend cvx-1 SUCCESS"}));
    // Still cached at EvtFriendUpdated, where the flag marks it as leaving, and gone at
    // EvtRemoveFriend. The erase thus lies between the two events, and a listener that needs the
    // friend's data must use the first.
    EXPECT_EQ(cachedAtEvent, (std::vector<bool>{true, false}));
}

TEST_F(FriendsManagerTest, ARemoveOfAnUnknownOrAFailedRemoveChangesNoCacheAndIsStillPublished)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    RemoveFriendOutProto reply;
    reply.Result = RemoveFriendOutProto::Types::Result::SUCCESS;
    // A success for an account that isn't cached, then an error for one that is: either alone must
    // leave the cache as it was.
    m_social->Remove.Reply(reply);
    reply.Result = RemoveFriendOutProto::Types::Result::ERROR_PLAYER_NOT_A_FRIEND;
    m_social->Remove.Reply(reply);

    m_manager->RemoveFriend("cvx-404");
    m_manager->RemoveFriend("cvx-1");

    // No EvtFriendUpdated in either case: the first has no friend to flag, and in the second the
    // failed result keeps the friend from being flagged.
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtRemoveFriend cvx-404 SUCCESS",
                                                        "EvtRemoveFriend cvx-1 ERROR_PLAYER_NOT_A_FRIEND"}));
    EXPECT_EQ(m_manager->GetAllFriendsList().size(), 2u);
}

TEST_F(FriendsManagerTest, TheFriendCodeIsKeptOnlyFromASuccessAndEveryReplyIsPublished)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_calls->clear();
    GetFriendCodeOutProto code;
    code.Result = GetFriendCodeOutProto::Types::Result::SUCCESS;
    code.FriendCode = "RAVEL100";
    m_social->FriendCode.Reply(code);
    code.Result = GetFriendCodeOutProto::Types::Result::ERROR;
    // A failed reply with a code in it, to show that the result decides and not whether the field
    // is filled.
    code.FriendCode = "WRONG";
    m_social->FriendCode.Reply(code);

    m_manager->CreateInviteCode();
    m_manager->CreateInviteCode();

    // The second request is sent although a code is already kept; the kept code doesn't stand in
    // for a reply.
    EXPECT_EQ(*m_calls, (CallLog{"CreateInviteCode false", "CreateInviteCode false"}));
    // The code of the earlier success outlives the later error, although the event of that error
    // was published with its own text.
    EXPECT_EQ(m_manager->FriendCode(), "RAVEL100");
    EXPECT_EQ(m_events.Lines, (std::vector<std::string>{"EvtGetFriendCode RAVEL100", "EvtGetFriendCode WRONG"}));
}

TEST_F(FriendsManagerTest, AReplyAfterTheManagerWentIsDropped)
{
    ASSERT_EQ(StartUp(), 0);
    m_events.Lines.clear();
    m_manager->RequestIncomingNotifications();
    // No answer was scripted for this request, so its promise is held open; the test stops here if
    // the request was never made.
    ASSERT_EQ(m_social->Incoming.Held(), 1u);
    // Taken out before the reset below, because the service belongs to the manager and m_social
    // can't be used afterwards.
    auto promise = m_social->Incoming.TakeHeld();
    m_manager.reset();

    // Completes the request with nobody left to handle it. The callback has to notice that the
    // manager is gone, not touch it and publish nothing.
    promise.CompleteSucceeded({});

    EXPECT_TRUE(m_events.Lines.empty());
}

TEST_F(FriendsManagerTest, ShutdownForgetsTheCacheTheCapAndTheCode)
{
    ASSERT_EQ(StartUp(), 0);
    // A single step of 0 seconds is enough. The two friends and the cap of 100 were there before
    // it, so the checks that follow see them being cleared.
    EXPECT_EQ(m_manager->Shutdown(0.0f), Core::RepeatCall::Done);
    EXPECT_TRUE(m_manager->GetAllFriendsList().empty());
    EXPECT_EQ(m_manager->MaxFriendCapacity(), 0);
    EXPECT_EQ(m_manager->FriendCode(), "");
}

} // namespace
} // namespace Ruvadi::Social::Friends
