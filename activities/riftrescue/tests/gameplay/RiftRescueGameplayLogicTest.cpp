/*
 * Drives the shot loop by hand, with fake emitters, a fake health and network replies that arrive
 * when the test says so. A release sends a request and fires the active emitter at once; the reply
 * and the volley's end then come in either order, and the next shot is offered when both are in.
 * What the volley hit decides between hit, miss or neither, and health or misses end the game with
 * stars. Subscriptions collect the events in lists for the tests to compare. Make must run before
 * a release, since it builds the logic that listens for one.
 */
#include "activities/riftrescue/RiftRescueGameplayLogic.h"

#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueHealth.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueObject.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/tests/TestRuntime.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "platform/network/tests/DeferredGameRpc.h"
#include "protocol/gamerpc/RiftRescueRpc.msg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue
{
namespace
{

// An emitter whose volleys the test ends by hand.
class FakeEmitter final : public IRiftRescueProjectileEmitter
{
public:
    explicit FakeEmitter(RiftRescueProjectileEmitterData data) : m_data(std::move(data)) {}
    [[nodiscard]] const RiftRescueProjectileEmitterData& EmitterData() const override { return m_data; }
    [[nodiscard]] bool HasActiveVolley() const override { return Flying; }
    [[nodiscard]] VolleyCompleteEvent& OnVolleyComplete() override { return m_complete; }
    void Shoot(const RiftRescueCastTargetingData&) override
    {
        ++Shots;
        Flying = true;
    }
    // Counts and nothing more, so Complete can still raise the event afterwards and show whether
    // anybody listens.
    void Dispose() override { ++Disposed; }
    void Complete(std::vector<RiftRescueObject*> hits)
    {
        // The hits are stored and Flying is cleared before the event, so a handler that asks about
        // the volley finds it over and the list in place.
        m_hits = std::move(hits);
        Flying = false;
        m_complete.Invoke(RiftRescueVolleyResults{.HitObjects = m_hits});
    }

    bool Flying = false;
    int Shots = 0;
    int Disposed = 0;

private:
    RiftRescueProjectileEmitterData m_data;
    VolleyCompleteEvent m_complete;
    std::vector<RiftRescueObject*> m_hits;
};

// A component as well as an interface, so it can sit on the monster's object beside the
// RiftRescueObject, where the test sets Current directly. Nothing here lowers it when a volley
// hits.
class FakeHealth final : public Engine::Component, public IRiftRescueHealth
{
public:
    explicit FakeHealth(int max) : Max(max), Current(max) {}
    [[nodiscard]] int MaxHealth() const override { return Max; }
    [[nodiscard]] int CurrentHealth() const override { return Current; }
    int Max;
    int Current;
};

// Leaves the emitter kind and address unset, since FakeEmitter keeps the data without using them.
// A chargeCost of 0 means the shot needs no charge.
RiftRescueProjectileEmitterData Shot(const std::string& id, int chargeCost = 0)
{
    RiftRescueProjectileEmitterData shot;
    shot.ShotItem.RefRrscShotConfig = id;
    shot.ShotItem.Tier = 1;
    shot.ShotTier.ChargeCost = chargeCost;
    return shot;
}

class RiftRescueGameplayLogicTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        auto& aim = Runtime->CreateObject("Targeting");
        Targeting = &aim.AddComponent<RiftRescueFixedPlaneTargeting>();
        auto& input = Runtime->CreateObject("Input");
        Input = &input.AddComponent<RiftRescueInputPanel>();
        // ThreeStarMaxMisses keeps its default of 0, so three stars need a game without a miss.
        Values.MonsterHealth = 3;
        Values.MissesUntilLoss = 3;
        Values.TwoStarMaxMisses = 1;
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueShotHitTarget>::Subscribe(
            [this](const Activities::EvtRiftRescueShotHitTarget& e)
            { Events.push_back("hit " + std::to_string(e.Health) + "/" + std::to_string(e.MaxHealth)); }));
        // Five characters cut, not round, the six-decimal text: 0.666667 becomes 0.666.
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueShotMissed>::Subscribe(
            [this](const Activities::EvtRiftRescueShotMissed& e)
            { Events.push_back("miss " + std::to_string(e.Stability).substr(0, 5)); }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueShotAvailabilityUpdated>::Subscribe(
            [this](const Activities::EvtRiftRescueShotAvailabilityUpdated& e) { Available.push_back(e.Available); }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueEmitterUpdated>::Subscribe(
            [this](const Activities::EvtRiftRescueEmitterUpdated& e) { Selected.push_back(e.EmitterRef); }));
        m_subscriptions.push_back(Core::StaticCh<Activities::EvtRiftRescueExitWithoutRewards>::Subscribe(
            [this](const Activities::EvtRiftRescueExitWithoutRewards&) { Events.push_back("exit"); }));

        auto& monster = Runtime->CreateObject("Monster");
        Target = &monster.AddComponent<RiftRescueObject>(ProjectileReactionType::Destroys, ObjectType::Target);
        MonsterHealth = &monster.AddComponent<FakeHealth>(3);
        // Target, Shield and Pendulum cover a target, a secondary target and an obstacle, which on
        // their own lead to a hit, to neither, and to a miss.
        Shield = &Runtime->CreateObject("Shield").AddComponent<RiftRescueObject>(ProjectileReactionType::Reflects,
                                                                                 ObjectType::SecondaryTarget);
        Pendulum = &Runtime->CreateObject("Pendulum")
                        .AddComponent<RiftRescueObject>(ProjectileReactionType::Destroys, ObjectType::Obstacle);
    }
    void TearDown() override
    {
        // Logic goes first, while the runtime objects it has weak references to still exist.
        Logic.reset();
        TestRuntime::TearDown();
    }

    void Make(std::vector<RiftRescueProjectileEmitterData> shots)
    {
        // Kept in the fixture, so the list stays in place for as long as Logic uses it.
        m_shots = std::move(shots);
        Logic = std::make_unique<RiftRescueGameplayLogic>(
            RiftRescueGameplayLogic::Parts{.Input = Engine::MakeWeakRef(Input),
                                           .Targeting = Engine::MakeWeakRef(Targeting),
                                           .TargetController = nullptr},
            Values, m_shots,
            [this](const RiftRescueProjectileEmitterData& data) -> std::unique_ptr<IRiftRescueProjectileEmitter>
            {
                if (data.ShotItem.RefRrscShotConfig == "RRSC_NoEmitter")
                    return nullptr;
                auto emitter = std::make_unique<FakeEmitter>(data);
                // Logic owns the emitters; these plain pointers follow the order of creation and
                // are good until TearDown drops it.
                Made.push_back(emitter.get());
                return emitter;
            });
        Logic->GameComplete().Add([this](int stars) { Stars.push_back(stars); });
    }
    // Releases a pull: the targeting raises its completed aim.
    void Release() { Targeting->CastComplete().Invoke(RiftRescueCastTargetingData{}); }
    // The index counts requests from 0 in the order they were sent, so the second release is
    // answered with 1.
    void ReplySuccess(std::size_t index)
    {
        Protos::Rpc::PlayerShotResponseProto reply;
        reply.ErrorStatus = Protos::StatusCode::SUCCESS;
        Rpc.Reply(index, reply);
    }
    void SetHealth(int current) { MonsterHealth->Current = current; }

    RiftRescueGameplayValues Values{nullptr};
    RiftRescueFixedPlaneTargeting* Targeting = nullptr;
    RiftRescueInputPanel* Input = nullptr;
    RiftRescueObject* Target = nullptr;
    RiftRescueObject* Shield = nullptr;
    RiftRescueObject* Pendulum = nullptr;
    FakeHealth* MonsterHealth = nullptr;
    Platform::Network::Testing::DeferredGameRpc Rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSlot =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    std::unique_ptr<RiftRescueGameplayLogic> Logic;
    std::vector<FakeEmitter*> Made;
    std::vector<std::string> Events;
    std::vector<bool> Available;
    std::vector<std::string> Selected;
    std::vector<int> Stars;

private:
    std::vector<RiftRescueProjectileEmitterData> m_shots;
    // Declared last, so these go first and no handler is left to write into lists already
    // destroyed.
    std::vector<Core::ChList> m_subscriptions;
};

TEST_F(RiftRescueGameplayLogicTest, OneRequestPerShotNamingItsConfigAndTheVolleyLeavesAtOnce)
{
    Make({Shot("RRSC_default_shot"), Shot("RRSC_Spread")});
    // Selects the second shot, so that a logic which fired the first regardless would fail the
    // checks on Made.
    Logic->SetActiveEmitter("RRSC_Spread");
    Release();
    ASSERT_EQ(Rpc.Requests.size(), 1u);
    const auto request = Rpc.Request<Protos::Rpc::PlayerShotRequestProto>(0);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->ShotId, "RRSC_Spread");
    // No reply has come yet: the volley does not wait for the server.
    EXPECT_EQ(Made[1]->Shots, 1);
    EXPECT_EQ(Made[0]->Shots, 0);
    EXPECT_FALSE(Logic->IsShotAvailable());
    Release(); // not offered while the reply and the volley are out
    EXPECT_EQ(Rpc.Requests.size(), 1u);
}

TEST_F(RiftRescueGameplayLogicTest, HealthThreeOverThreeHitsEndsWithTheStarsOfTheMisses)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    for (int shot = 0; shot < 3; ++shot)
    {
        Release();
        ReplySuccess(static_cast<std::size_t>(shot));
        // Health falls before the volley completes, as the hit event carries the current value: 3
        // - 1 leaves 2 after the first shot, then 1, then 0.
        SetHealth(2 - shot); // the monster's destructible took one per projectile
        Made[0]->Complete({Target});
        // The last hit is left out because health 0 ends the game.
        if (shot < 2)
            EXPECT_TRUE(Logic->IsShotAvailable()) << "after hit " << (shot + 1);
    }
    EXPECT_EQ(Events, (std::vector<std::string>{"hit 2/3", "hit 1/3", "hit 0/3"}));
    EXPECT_EQ(Stars, (std::vector<int>{3}));
}

TEST_F(RiftRescueGameplayLogicTest, AMissLowersStabilityAndTheLimitEndsWithNoStars)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    for (int shot = 0; shot < 3; ++shot)
    {
        Release();
        ReplySuccess(static_cast<std::size_t>(shot));
        Made[0]->Complete({Pendulum}); // an obstacle only: a miss
    }
    // Each miss takes a third of the starting stability of 1, so three misses reach 0 and the
    // limit of 3 together.
    EXPECT_EQ(Events, (std::vector<std::string>{"miss 0.666", "miss 0.333", "miss 0.000"}));
    EXPECT_EQ(Stars, (std::vector<int>{0}));
}

TEST_F(RiftRescueGameplayLogicTest, ASecondaryTargetIsNeitherHitNorMissButOffersTheShotAgain)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Release();
    ReplySuccess(0);
    // Forgets the earlier announcements, so the check below sees just what the completion raised.
    Available.clear();
    // The pendulum alone would be a miss; with the shield in the list it is not.
    Made[0]->Complete({Shield, Pendulum});
    EXPECT_TRUE(Events.empty());
    EXPECT_FLOAT_EQ(Logic->StabilityManager().Stability(), 1.0f);
    EXPECT_EQ(Available, (std::vector<bool>{true}));
}

TEST_F(RiftRescueGameplayLogicTest, TheTargetAndAnObstacleTogetherCountAsAHit)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Release();
    SetHealth(2);
    // The obstacle comes first, so the outcome cannot hang on the first entry. The reply is still
    // out, which shows that hits are reported without it.
    Made[0]->Complete({Pendulum, Target});
    EXPECT_EQ(Events, (std::vector<std::string>{"hit 2/3"}));
}

TEST_F(RiftRescueGameplayLogicTest, AReplyAfterItsVolleyEndedOffersTheShotAgain)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Release();
    SetHealth(2);
    Made[0]->Complete({Target});
    EXPECT_FALSE(Logic->IsShotAvailable()); // the reply is still out
    Available.clear();
    ReplySuccess(0);
    EXPECT_TRUE(Logic->IsShotAvailable());
    EXPECT_EQ(Available, (std::vector<bool>{true}));
}

TEST_F(RiftRescueGameplayLogicTest, AFailedReplyOrCallErrorExitsWithoutRewardsAndSettlesTheRequest)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Release();
    Protos::Rpc::PlayerShotResponseProto refused;
    refused.ErrorStatus = Protos::StatusCode::ERR;
    Rpc.Reply(0, refused);
    EXPECT_EQ(Events, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(Logic->IsWaitingForShotResponse());

    // Ends the volley still in flight, without which the next release would be refused; its own
    // events are then cleared away.
    Made[0]->Complete({});
    Events.clear();
    Release();
    // Index 1 exists because the second release sent a request: the exit event does not by itself
    // stop the logic from taking shots.
    Rpc.Fail(1, "transport down");
    EXPECT_EQ(Events, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(Logic->IsWaitingForShotResponse());
}

TEST_F(RiftRescueGameplayLogicTest, AnUnknownShotClearsTheSelectionAndAReleaseSendsNothing)
{
    Make({Shot("RRSC_default_shot")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Logic->SetActiveEmitter("RRSC_Unknown");
    // Clearing is announced with an empty reference, so listeners hear about an unknown id as
    // well.
    EXPECT_EQ(Selected, (std::vector<std::string>{"RRSC_default_shot", ""}));
    EXPECT_EQ(Logic->ActiveEmitter(), nullptr);
    EXPECT_EQ(Available.back(), false);
    Release();
    EXPECT_TRUE(Rpc.Requests.empty());
}

TEST_F(RiftRescueGameplayLogicTest, AShotListedTwiceKeepsTheFirstAndAShotWithoutEmitterHasNoEntry)
{
    Make({Shot("RRSC_default_shot"), Shot("RRSC_Spread", 1), Shot("RRSC_Spread", 5), Shot("RRSC_NoEmitter")});
    ASSERT_EQ(Logic->Emitters().size(), 2u);
    // The costs 1 and 5 tell the duplicates apart; 1 means the first was kept.
    EXPECT_EQ(Logic->Emitters().at("RRSC_Spread")->EmitterData().ShotTier.ChargeCost, 1);
    EXPECT_FALSE(Logic->Emitters().contains("RRSC_NoEmitter"));
}

TEST_F(RiftRescueGameplayLogicTest, DisposeDisposesEveryEmitterOnceAndDropsALateReply)
{
    Make({Shot("RRSC_default_shot"), Shot("RRSC_Spread")});
    Logic->SetActiveEmitter("RRSC_default_shot");
    Release();
    Logic->Dispose();
    // The second call has to leave the emitters alone, hence the counts of exactly 1.
    Logic->Dispose();
    EXPECT_EQ(Made[0]->Disposed, 1);
    EXPECT_EQ(Made[1]->Disposed, 1);
    ReplySuccess(0); // nobody listens any more
    // The fake still raises its event after Dispose, so an empty Events shows that Logic no longer
    // acts on it.
    Made[0]->Complete({Target});
    EXPECT_TRUE(Events.empty());
    Release();
    EXPECT_EQ(Rpc.Requests.size(), 1u);
}

TEST_F(RiftRescueGameplayLogicTest, AShotWhoseChargeIsNotHeldIsNotOfferedNorFired)
{
    Map::Screens::Testing::AffordingVault vault;
    vault.Unaffordable.insert(std::string(RiftRescueGameplayLogic::kChargeItemId));
    // The name keeps the swap in force to the end of the test; an unnamed temporary would undo it
    // at once.
    auto slot = Core::Singleton<State::IVaultManager>::Temp(vault);
    Make({Shot("RRSC_default_shot"), Shot("RRSC_Spread", 1)});
    Logic->SetActiveEmitter("RRSC_Spread");
    EXPECT_FALSE(Logic->IsShotAvailable());
    EXPECT_EQ(Available.back(), false);
    Release();
    EXPECT_TRUE(Rpc.Requests.empty());
    EXPECT_EQ(Made[1]->Shots, 0);
    // The plain shot costs nothing and stays playable.
    Logic->SetActiveEmitter("RRSC_default_shot");
    EXPECT_TRUE(Logic->IsShotAvailable());
}

} // namespace
} // namespace Ruvadi::Activities::RiftRescue
