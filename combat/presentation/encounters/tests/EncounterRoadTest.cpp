// A combat encounter from the tap to its end, with the combat visuals manager and the outcome reporter the client
// runs: the start request the server gets, a runner that finishes at once, the resolve request, the callback, and
// what two encounters in a row leave behind. The server is a held RPC client the test answers.

#include "combat/core/RecordCheck.h"
#include "combat/presentation/encounters/CombatVisualsManager.h"
#include "combat/presentation/encounters/EncounterManager.h"
#include "combat/presentation/encounters/tests/EncounterTestKit.h"
#include "combat/presentation/encounters/tests/VisualsTestKit.h"
#include "protocol/gamerpc/CombatSystemRpc.msg.h"
#include "protocol/world/EncounterCombat.msg.h"
#include "state/rules/GeneralCombatCharacterData.h"
#include "state/tests/ManagerTestKit.h"
#include "state/tests/StateTestFakes.h"
#include "ui/framework/testing/QuietPopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace Gmt = Protos::Gmt;
namespace Rpc = Protos::Rpc;
using Kind = Gmt::EncounterProto::TypeOneofCase;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;

std::shared_ptr<const State::Rules::ICharacterData> Hero(std::string name)
{
    // Each call builds a separate character, so two heroes with the same name are still different
    // objects.
    return std::make_shared<State::Rules::GeneralCombatCharacterData>(std::move(name), 1, std::nullopt, "", "");
}

// The fixture fight behind a map spawn's combat encounter "street_fight".
Combat::Core::Testing::Envelopes RoadTemplates()
{
    // The lookup runs through three links: encounter "street_fight" names combat "street", and
    // "street" names core data "CCOD_Fixture". The two envelopes added here supply the first two
    // links on top of the shared street templates. Renaming one key without the reference to it
    // breaks the chain.
    auto list = Testing::StreetTemplates();
    list.push_back(State::Testing::Envelope(State::IGmtManager::KeyOf<Gmt::EncounterProto>("street_fight"),
                                            [](Gmt::RuvadiGMTProto& e)
                                            { e.MutableEncounter().SetRefEncoCombat("street"); }));
    list.push_back(State::Testing::Envelope(
        State::IGmtManager::KeyOf<Gmt::EncounterCombatProto>("street"), [](Gmt::RuvadiGMTProto& e)
        { e.MutableEncounterCombat().EncounterDetails.Mutable().RefCcodCombatCoreData = "CCOD_Fixture"; }));
    return list;
}

// Built afresh on each call, so a test can compare what was sent with a new Spawn() by value.
Protos::Common::EncounterSource Spawn()
{
    Protos::Common::EncounterSource source;
    source.MutableSpawn().SpawnId = "spawn-30";
    source.RefCbpCostBoxEntry = "CBP_Street";
    return source;
}

// Puts test doubles behind the singletons and leaves the encounter manager and the visuals manager
// real. A test calls StartAndConfirm, then answers the held calls one by one through Rpc; select
// events collect in Selects and finished encounters in Resolved.
class EncounterRoadTest : public testing::Test
{
protected:
    EncounterRoadTest()
    {
        Player.Level = 1;
        // The runner shows nothing: its fight is won the moment it starts.
        Factory.OnStart = [this]
        {
            // This runs inside the handling of the start reply, so the fight is already over when
            // Rpc.Reply returns and the resolve request is then the newest held call.
            Visuals.FinishCombat(true);
        };
        Manager.Startup(0);
    }

    // Brings an encounter up to the held start request. The ASSERT leaves just this helper, not
    // the calling test, so a missing select event shows up in the caller as a wrong call count as
    // well.
    void StartAndConfirm()
    {
        Manager.HandleEncounter("street_fight", State::EncounterSourceWrapper(Spawn(), 0),
                                [this](const EvtEncounterResolved& evt) { Resolved.push_back(evt); }, false, {});
        ASSERT_EQ(Selects.size(), 1U);
        // The null stands for an unfilled slot. The start request is expected to carry two names,
        // "PlayerAvatar" and "Grunt", with no blank entry for it.
        Visuals.SetSelectedCharacters({Hero("PlayerAvatar"), Hero("Grunt"), nullptr});
        Selects.back().OnCharactersSelected();
        // Emptied so that the size check above holds again when a test runs a second encounter.
        Selects.clear();
    }

    // Reads a held request back from its bytes, so the tests check what was serialized and not an
    // object in memory. It returns a value, which rules out ASSERT; a bad index or unparsable
    // bytes record a failure and yield an empty message.
    template <typename T> T Sent(std::size_t index) const
    {
        EXPECT_LT(index, Rpc.Calls.size());
        if (index >= Rpc.Calls.size())
            return {};
        auto parsed = T::ParseFrom(Rpc.Calls[index].Bytes);
        EXPECT_TRUE(parsed.HasValue());
        return parsed ? *parsed : T{};
    }

    // Echoes the client's own combat instance with two changes: a token, and another name in the
    // first slot. The request must hold an instance with at least one selected character, as both
    // are accessed unchecked.
    static Rpc::StartCombatResponseProto Accepted(const Rpc::StartCombatRequestProto& request)
    {
        Rpc::StartCombatResponseProto reply;
        reply.ErrorStatus = Protos::StatusCode::SUCCESS;
        reply.CombatInstance = *request.CombatInstance;
        reply.CombatInstance.Mutable().CombatToken = "token-25";
        // Differs from the "PlayerAvatar" that was sent, which lets the resolve check tell whether
        // the client reports its own name or the one from the reply.
        reply.CombatInstance.Mutable().SelectedCharacters[0] = "avatar-guid";
        return reply;
    }

    static Rpc::ResolveCombatResponseProto Rewarded()
    {
        Rpc::ResolveCombatResponseProto reply;
        reply.ErrorStatus = Protos::StatusCode::SUCCESS;
        reply.SuccessLevel = Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD;
        // Two empty rewards are enough, since the tests look at their number and not their
        // content.
        reply.Rewards.resize(2);
        return reply;
    }

    // Declaration order matters from here on. Members are destroyed in reverse, so each Restore
    // goes before the double it was given, and Store can be built from Templates because that
    // comes first.
    Combat::Core::Testing::Envelopes Templates = RoadTemplates();
    std::unique_ptr<State::Rules::GmtStore> Store = Combat::Core::Testing::StoreOf(Templates);
    Singleton<State::IGmtManager>::Restore GmtSwap = Singleton<State::IGmtManager>::Temp(*Store);
    State::Testing::FixedLevelPlayer Player;
    Singleton<State::IPlayerManager>::Restore PlayerSwap = Singleton<State::IPlayerManager>::Temp(Player);
    Testing::ScreenStack Screens;
    Singleton<UI::Framework::IUIManager>::Restore UiSwap = Singleton<UI::Framework::IUIManager>::Temp(Screens);
    Testing::RecordingRunnerFactory Factory;
    Singleton<ICombatRunnerFactory>::Restore FactorySwap = Singleton<ICombatRunnerFactory>::Temp(Factory);
    Testing::HeldRpc Rpc;
    Singleton<Platform::Network::IGameRpc>::Restore RpcSwap = Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    CombatVisualsManager Visuals;
    Singleton<ICombatVisualsManager>::Restore VisualsSwap = Singleton<ICombatVisualsManager>::Temp(Visuals);
    UI::Framework::Testing::QuietPopupManager Popups; // the rewards' sequence
    Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap = Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    // Declared ahead of Listening, whose handler writes into it, so the vector outlives the
    // subscription.
    std::vector<EvtStartCombatCharacterSelect> Selects;
    Ruvadi::Core::ChList Listening{StaticCh<EvtStartCombatCharacterSelect>::Subscribe(
        [this](const EvtStartCombatCharacterSelect& evt) { Selects.push_back(evt); })};
    std::vector<EvtEncounterResolved> Resolved;
    // Last, so it is built once the doubles are in place and destroyed while they still are.
    EncounterManager Manager;
};

TEST_F(EncounterRoadTest, AWonFightIsStartedResolvedAndCalledBack)
{
    StartAndConfirm();
    ASSERT_EQ(Rpc.Calls.size(), 1U);
    const auto start = Sent<Rpc::StartCombatRequestProto>(0);
    EXPECT_EQ(start.EncounterData().EncounterId, "street_fight");
    EXPECT_EQ(start.EncounterData().Source.Get(), Spawn());
    ASSERT_TRUE(start.CombatInstance);
    EXPECT_EQ(start.CombatInstance->SelectedCharacters, (std::vector<std::string>{"PlayerAvatar", "Grunt"}));
    ASSERT_TRUE(start.CombatInstance->CombatData);
    // An ASSERT because the record check below dereferences this pointer.
    ASSERT_NE(Visuals.ActiveCombatConstantsProto(), nullptr);
    EXPECT_TRUE(
        Combat::Core::RecordCheck::Check(*start.CombatInstance->CombatData, *Visuals.ActiveCombatConstantsProto()));
    EXPECT_EQ(Screens.Screens, std::vector<std::string>{"combatcharacterselect"});

    // One reply drives the whole fight: the reader starts the runner, OnStart wins it, and the
    // resolve request is sent before this returns. Hence the held calls go from one to two.
    Rpc.Reply(Accepted(start));
    // The runner finished the fight as it started: the outcome went out and the screens closed.
    ASSERT_EQ(Factory.Runners.size(), 1U);
    ASSERT_EQ(Rpc.Calls.size(), 2U);
    const auto resolve = Sent<Rpc::ResolveCombatRequestProto>(1);
    EXPECT_EQ(resolve.CombatToken, "token-25");
    // The reply had "avatar-guid" in this slot; the resolve request goes back to the name the
    // client chose.
    EXPECT_EQ(resolve.CombatInstance->SelectedCharacters[0], "PlayerAvatar");
    EXPECT_EQ(resolve.SuccessLevel, Rpc::SuccessLevel::SUCCESSLEVEL_STANDARD);
    EXPECT_EQ(resolve.EncounterData().EncounterId, "street_fight");
    EXPECT_EQ(resolve.RefCbpCostBoxEntry, "CBP_Street");
    // The avatar and the empty slot are both left out, so three chosen slots give one used
    // character.
    EXPECT_EQ(resolve.CharactersUsed, std::vector<std::string>{"Grunt"});
    EXPECT_EQ(resolve.PlayerHealthDamage, 12);
    EXPECT_EQ(resolve.PlayerShieldDamage, 5);
    EXPECT_TRUE(Screens.Screens.empty());
    // The encounter stays on until the server has answered.
    EXPECT_TRUE(Resolved.empty());
    EXPECT_EQ(Manager.ActiveEncounterId(), "street_fight");

    // Answers the newest call, which is now the resolve request.
    Rpc.Reply(Rewarded());
    ASSERT_EQ(Resolved.size(), 1U);
    EXPECT_EQ(Resolved[0].EncounterType, Kind::RefEncoCombat);
    ASSERT_TRUE(Resolved[0].EncounterSource);
    EXPECT_EQ(Resolved[0].EncounterSource->Spawn().SpawnId, "spawn-30");
    ASSERT_NE(Resolved[0].EncounterReward, nullptr);
    EXPECT_EQ(Resolved[0].EncounterReward->Rewards.size(), 2U);
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
    EXPECT_FALSE(Visuals.HasActiveCombat());
    EXPECT_FALSE(Visuals.HasRunner());
}

TEST_F(EncounterRoadTest, AResolveTheServerCannotBeReachedForStillEndsTheEncounter)
{
    StartAndConfirm();
    Rpc.Reply(Accepted(Sent<Rpc::StartCombatRequestProto>(0)));
    ASSERT_EQ(Rpc.Calls.size(), 2U);
    // Goes to the error callback of the resolve call. The encounter must still end and call back,
    // but with a null reward, so callers have to check for one.
    Rpc.Fail("resolve down");
    ASSERT_EQ(Resolved.size(), 1U);
    EXPECT_EQ(Resolved[0].EncounterType, Kind::RefEncoCombat);
    EXPECT_EQ(Resolved[0].EncounterReward, nullptr);
    EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
}

TEST_F(EncounterRoadTest, TwoEncountersInARowLeaveNothingBehind)
{
    for (int round = 1; round <= 2; ++round)
    {
        StartAndConfirm();
        // The newest call is the start request: index 0 in round one, and index 2 in round two,
        // after the first round's start and resolve.
        Rpc.Reply(Accepted(Sent<Rpc::StartCombatRequestProto>(Rpc.Calls.size() - 1)));
        Rpc.Reply(Rewarded());
        EXPECT_EQ(static_cast<int>(Resolved.size()), round);
        EXPECT_EQ(Manager.ActiveEncounter(), nullptr);
        EXPECT_FALSE(Visuals.HasActiveCombat());
        EXPECT_FALSE(Visuals.HasRunner());
        EXPECT_TRUE(Screens.Screens.empty());
    }
    EXPECT_EQ(Factory.Runners.size(), 2U);
    // Two rounds of one start and one resolve each.
    EXPECT_EQ(Rpc.Calls.size(), 4U);
    // Nobody is left listening for an end.
    StaticCh<EvtEncounterResolved>::Send({});
    // A subscription left over from either round would have passed the empty event to the callback
    // and made this three.
    EXPECT_EQ(Resolved.size(), 2U);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
