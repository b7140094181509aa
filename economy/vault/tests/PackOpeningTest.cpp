// The hero reveal of a pack opening: the hero id taken out of a reward, the reveal's exits before it plays (each
// calls back once and leaves nothing loaded), the swappable hero actor over a runtime model, and the reward action
// held until the rewards are collected, each instance with its own subscription.

#include "avatar/mesh/SimpleMeshAssembler.h"
#include "cinematics/actors/tests/ActorTestKit.h"
#include "cinematics/api/Cutscene.h"
#include "cinematics/api/RootMotionCancel.h"
#include "cinematics/tests/TestPlaybackContext.h"
#include "core/StaticCh.h"
#include "economy/packopening/DisplayRewardAction.h"
#include "economy/packopening/PackOpeningCutsceneHelper.h"
#include "economy/packopening/PackOpeningCutsceneInstanceContext.h"
#include "economy/packopening/PackOpeningSwappableMeshActor.h"
#include "engine/tween/Animator.h"
#include "ui/framework/api/EvtRewardsCollected.h"
#include "ui/framework/testing/QuietPopupManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Economy::PackOpening
{
namespace
{

using Protos::Inventory::RuvadiInventoryItemProto;
namespace Rpc = Protos::Rpc;
using Cinematics::ActionState;
using Cinematics::Attribute;

// Only the id is set, because the hero lookup under test reads nothing else that these cases vary;
// the quantity keeps its default.
Rpc::AwardedItemProto Vault(const std::string& id)
{
    Rpc::AwardedItemProto award;
    award.Item.Mutable().MutablePlayerVaultItem().RefViId = id;
    return award;
}

// An award that is not a vault item. The result of the last Mutable call is dropped on purpose:
// calling it is what puts the player stat into the award.
Rpc::AwardedItemProto Experience()
{
    Rpc::AwardedItemProto award;
    award.Item.Mutable().MutablePlayerStat();
    return award;
}

// Takes the awards by value so that a case can pass a braced list, and moves them on into the box.
Rpc::RewardBoxResultsProto Box(std::vector<Rpc::AwardedItemProto> awards)
{
    Rpc::RewardBoxResultsProto box;
    box.Reward = std::move(awards);
    return box;
}

// One row of the table: the boxes handed to the lookup and the hero id expected back, which is
// empty when no award names a hero.
struct HeroCase
{
    const char* Name;
    std::vector<Rpc::RewardBoxResultsProto> Rewards;
    const char* Hero;
};

class HeroFromReward : public testing::TestWithParam<HeroCase>
{
};

// The lookup takes a pointer to the list, and the parameter outlives the call. Traced for
// ShardInTheSecondBox: "Credits" has no prefix, the player stat is no vault item, and "Shard_B"
// matches and gives "B".
TEST_P(HeroFromReward, IsTheFirstShardWithoutItsPrefix)
{
    EXPECT_EQ(PackOpeningCutsceneHelper::ExtractHeroIdFromReward(&GetParam().Rewards), GetParam().Hero);
}

// Two rows pin the prefix rule from both sides. "Shard_Shard_A" gives "A", so one removal of the
// prefix is not enough, while "Big_Shard_A" gives nothing, so the prefix counts only at the start
// of the id. The row names become test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rewards, HeroFromReward,
                         testing::Values(HeroCase{"OnlyShard", {Box({Vault("Shard_A")})}, "A"},
                                         HeroCase{"ShardInTheSecondBox",
                                                  {Box({Vault("Credits")}), Box({Experience(), Vault("Shard_B")})},
                                                  "B"},
                                         HeroCase{"TwiceThePrefix", {Box({Vault("Shard_Shard_A")})}, "A"},
                                         HeroCase{"FirstShardWins", {Box({Vault("Shard_A"), Vault("Shard_B")})}, "A"},
                                         HeroCase{"PrefixNotAtTheStart", {Box({Vault("Big_Shard_A")})}, ""},
                                         HeroCase{"NoShard", {Box({Vault("Credits"), Experience()})}, ""},
                                         HeroCase{"EmptyBox", {Box({})}, ""}, HeroCase{"NoBoxes", {}, ""}),
                         [](const testing::TestParamInfo<HeroCase>& info) { return std::string(info.param.Name); });

// A HeroCase holds its list by value and cannot express a null pointer, so this input has a test
// of its own.
TEST(HeroFromReward, AnAbsentListGivesNoHero)
{
    EXPECT_EQ(PackOpeningCutsceneHelper::ExtractHeroIdFromReward(nullptr), "");
}

TEST(PackOpeningContext, ARoleTakesOneModel)
{
    PackOpeningCutsceneInstanceContext context;
    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    auto& first = runtime.CreateObject("first");
    first.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
    auto& second = runtime.CreateObject("second");
    second.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
    const auto one = first.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>();
    // The first model registered for a role stays. The second call reports false and must leave
    // the lookup unchanged, which the next check confirms by comparing with the first model.
    EXPECT_TRUE(context.AddReplacement(ActorRole::HeroActor, one));
    EXPECT_FALSE(
        context.AddReplacement(ActorRole::HeroActor, second.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>()));
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::HeroActor), one);
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::Stage), nullptr);
    // The test still holds the model through its own shared pointer, so the null lookup afterwards
    // shows that the context let go of its entry, not that the model died.
    context.Dispose();
    EXPECT_EQ(context.GetRoleReplacement(ActorRole::HeroActor), nullptr);
}

// ---- the reveal's exits before it plays

class RevealExits : public testing::Test
{
protected:
    // The observer is set on the helper class, not on an object of this fixture, so it would
    // outlast the test. Its lambdas capture locals by reference and must not be left for the next
    // test to call.
    void TearDown() override { PackOpeningCutsceneHelper::SetObserver({}); }

    // Runs frames until the reveal has called back (or a bound is reached).
    void RunUntilDone(const int& calls)
    {
        // The counter comes in by reference, so the loop sees the callback raise it. After 60
        // frames the loop gives up, and a reveal that never calls back then fails the caller's
        // check instead of hanging the run.
        for (int frame = 0; frame < 60 && calls == 0; ++frame)
            Runtime.Tick();
    }

    Engine::Runtime Runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    // Declared after Runtime so that it is destroyed first: the singleton is put back before the
    // runtime it points to goes away.
    Core::Singleton<Engine::Runtime>::Restore RuntimeSwap = Core::Singleton<Engine::Runtime>::Temp(Runtime);
};

TEST_F(RevealExits, NoHeroCallsBackAtOnceAndLoadsNothing)
{
    int calls = 0;
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("", "", [&] { ++calls; });
    // No frame has run yet, so the callback must have come from inside the load call itself.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 0U);
    EXPECT_EQ(Runtime.Content().CountsOf(PackOpeningCutsceneHelper::kPlainCutscene).InFlight, 0);
}

TEST_F(RevealExits, AMissingCutsceneCallsBackOnce)
{
    int calls = 0;
    // Nothing is registered under the cutscene's key here, so the load has to fail, and that
    // failure must still reach the callback.
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("Mirel", "", [&] { ++calls; });
    RunUntilDone(calls);
    // Five frames more than needed, to catch a second callback that arrives late.
    for (int frame = 0; frame < 5; ++frame)
        Runtime.Tick();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 0U);
}

TEST_F(RevealExits, ACutsceneWithoutItsComponentCallsBackOnceAndIsReleased)
{
    // The load succeeds but yields a bare object, so the reveal gets past loading and must give up
    // when it looks for the cutscene component.
    Runtime.Content().Register(std::string(PackOpeningCutsceneHelper::kPlainCutscene),
                               [](Engine::Runtime& r) -> Engine::GameObject&
                               { return r.CreateObject("not a cutscene"); });
    int calls = 0;
    std::vector<std::string> finished;
    // OnPlay is left empty, so the reveal has to cope with an observer that fills in only one of
    // its handlers. OnFinished is expected to name the hero although nothing was played.
    PackOpeningCutsceneHelper::SetObserver({.OnPlay = {},
                                            .OnFinished = [&](const std::string& hero)
                                            {
                                                finished.push_back(hero);
                                            }});
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("Mirel", "", [&] { ++calls; });
    RunUntilDone(calls);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"Mirel"}));
    // A count of zero after a successful load means that the reveal gave its hold on the content
    // back.
    EXPECT_EQ(Runtime.Content().LoadCount(PackOpeningCutsceneHelper::kPlainCutscene), 0);
}

TEST_F(RevealExits, TwoRevealsRunOneAfterTheOtherEachCallingItsOwnCallbackOnce)
{
    Runtime.Content().Register(std::string(PackOpeningCutsceneHelper::kPlainCutscene),
                               [](Engine::Runtime& r) -> Engine::GameObject&
                               { return r.CreateObject("not a cutscene"); });
    std::vector<std::string> order;
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("A", "", [&] { order.push_back("A"); });
    PackOpeningCutsceneHelper::LoadPackOpeningCutscene("B", "", [&] { order.push_back("B"); });
    // Checked before any frame runs: the reveal already started counts as pending along with the
    // one waiting behind it.
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 2U);
    // Waits for both callbacks, not just the first, with the same bound of 60 frames.
    for (int frame = 0; frame < 60 && order.size() < 2; ++frame)
        Runtime.Tick();
    // The extra frames would expose a repeated callback as a third entry in the order list.
    for (int frame = 0; frame < 5; ++frame)
        Runtime.Tick();
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(PackOpeningCutsceneHelper::PendingReveals(), 0U);
}

// ---- the swappable actor

class SwappableActor : public Cinematics::Actors::ActorTest
{
protected:
    // Builds the authored slot: an object under the scene root with a placement of its own, and an
    // actor given its role before it joins the scene. The position and scale set here are the ones
    // the hero is expected to take over.
    PackOpeningSwappableMeshActor& ActorFor(ActorRole role)
    {
        Engine::GameObject& object = Runtime.CreateObject("HeroSlot");
        object.GetTransform().SetParent(&Root.GetTransform());
        object.GetTransform().LocalPosition = Engine::Vector3{1.0f, 0.0f, 2.0f};
        object.GetTransform().LocalScale = Engine::Vector3{1.5f, 1.5f, 1.5f};
        auto& actor = object.AddComponent<PackOpeningSwappableMeshActor>();
        actor._role = role;
        Scene.AddActor(actor);
        return actor;
    }
    // The reveal's hero: hidden, with an animator, registered under the hero role.
    Engine::GameObject& RegisterHero()
    {
        Engine::GameObject& hero = Runtime.CreateObject("ent_Mirel");
        hero.AddComponent<Engine::Animator>();
        hero.AddComponent<Avatar::Mesh::SimpleMeshInstance>();
        // Starts hidden, so that a visible hero later can only be the work of the actor's
        // instance.
        hero.SetActive(false);
        Context->AddReplacement(ActorRole::HeroActor, hero.GetComponentShared<Avatar::Mesh::SimpleMeshInstance>());
        // The actor is told nothing but its role; the scene's instance context is its way to the
        // registered model, so this must be set before DoInstantiate.
        Scene.InstanceContext = Context;
        return hero;
    }
    std::shared_ptr<PackOpeningCutsceneInstanceContext> Context =
        std::make_shared<PackOpeningCutsceneInstanceContext>();
};

TEST_F(SwappableActor, ShowsTheRuntimeHeroUnderTheRootAtTheAuthoredPlacement)
{
    Engine::GameObject& hero = RegisterHero();
    auto instance = ActorFor(ActorRole::HeroActor).DoInstantiate(Playback);
    // The same object is expected, not a copy, and it is moved under the playback root while the
    // authored slot stays where it was.
    ASSERT_EQ(instance->GetRootGameObject(), &hero);
    EXPECT_EQ(hero.GetTransform().Parent(), &PlaybackRoot.GetTransform());
    EXPECT_EQ(hero.GetTransform().LocalPosition, (Engine::Vector3{1.0f, 0.0f, 2.0f}));
    EXPECT_EQ(hero.GetTransform().LocalScale, (Engine::Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_TRUE(hero.ActiveSelf()) << "the hidden hero shows once its actor is made";
    // RegisterHero does not add this component, so its presence shows that making the instance
    // attached it.
    EXPECT_NE(hero.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
    // Visibility is a number turned into on or off: exactly 0.5 still hides the hero, and 0.51
    // shows it.
    instance->Set(Attribute::Visibility, 0.5f);
    EXPECT_FALSE(hero.ActiveSelf());
    instance->Set(Attribute::Visibility, 0.51f);
    EXPECT_TRUE(hero.ActiveSelf());
    instance->Dispose();
    EXPECT_FALSE(hero.IsDestroyed()) << "the reveal owns its hero";
    // The attached component is looked up only after a frame has run, so its removal may take
    // until then. The hero itself must survive the instance.
    Runtime.Tick();
    EXPECT_EQ(hero.GetComponent<Cinematics::RootMotionCancel>(), nullptr);
}

TEST_F(SwappableActor, AStageSlotWithoutAModelShowsNothingAndKeepsItsValues)
{
    // The hero is registered under the hero role only, so the stage role finds no model. The
    // instance must still exist and store attribute values, so that code driving it needs no
    // special case.
    RegisterHero();
    auto instance = ActorFor(ActorRole::Stage).DoInstantiate(Playback);
    EXPECT_EQ(instance->GetRootGameObject(), nullptr);
    instance->Set(Attribute::Position, Engine::Vector3{4.0f, 5.0f, 6.0f});
    EXPECT_EQ(instance->GetVector3(Attribute::Position), (Engine::Vector3{4.0f, 5.0f, 6.0f}));
}

// ---- the reward action

class CountingRewardPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    int RewardSequences = 0;
    // Only counts the request and opens nothing, so each test decides itself when the rewards are
    // collected.
    void StartRewardSequence(UI::Framework::RewardDisplayType) override { ++RewardSequences; }
};

class RewardAction : public Cinematics::Actors::ActorTest
{
protected:
    // Fixup hands the playback context to the instance and has to come before the first step.
    // Whatever a test changes in Playback must be set before calling this.
    std::unique_ptr<Cinematics::AbstractActionInstance> Instance()
    {
        auto instance = Action.InstantiateAction();
        instance->Fixup(Playback);
        return instance;
    }
    Cinematics::ActionState Step(Cinematics::AbstractActionInstance& instance, int frame)
    {
        return Cinematics::Testing::Step(instance, Dest, static_cast<float>(frame));
    }

    // Declared before its swap so that the singleton is restored before this object is destroyed.
    CountingRewardPopups Popups;
    Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    // These members build a small hierarchy in their initializers, which run in declaration order:
    // the actor's object, the actor, the action's object below it, the action, and last the
    // instance made from the actor. Reordering them would bind a reference to something not yet
    // created.
    Engine::GameObject& ActorObject = [this]() -> Engine::GameObject&
    {
        Engine::GameObject& object = Runtime.CreateObject("Hero");
        object.GetTransform().SetParent(&Root.GetTransform());
        return object;
    }();
    Cinematics::Testing::PlainActor& Actor = ActorObject.AddComponent<Cinematics::Testing::PlainActor>();
    Engine::GameObject& ActionObject = [this]() -> Engine::GameObject&
    {
        Engine::GameObject& object = Runtime.CreateObject("ShowRewards");
        object.GetTransform().SetParent(&ActorObject.GetTransform());
        return object;
    }();
    DisplayRewardAction& Action = ActionObject.AddComponent<DisplayRewardAction>();
    Cinematics::Testing::PlainActorInstance Dest{Actor};
};

TEST_F(RewardAction, AsksForTheRewardScreenOnceAndHoldsUntilTheRewardsAreCollected)
{
    auto instance = Instance();
    // Five steps but a single request expected: the action must remember that it has asked
    // already.
    for (int frame = 0; frame < 5; ++frame)
        EXPECT_NE(Step(*instance, frame), ActionState::Done);
    EXPECT_EQ(Popups.RewardSequences, 1);
    // A cast to a reference throws if the instance is of another type, so the test cannot quietly
    // pass on the wrong one.
    EXPECT_TRUE(dynamic_cast<DisplayRewardAction::DisplayRewardActionInstance&>(*instance).RequestedRewardDisplay());
    // The event only marks the rewards as collected; the action reports Done at its next step.
    Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send(UI::Framework::EvtRewardsCollected{});
    EXPECT_EQ(Step(*instance, 6), ActionState::Done);
}

TEST_F(RewardAction, EachInstanceHoldsItsOwnSubscriptionWhichEndsWithIt)
{
    auto first = Instance();
    auto second = Instance();
    (void)Step(*first, 0);
    (void)Step(*second, 0);
    first.reset(); // disposed before the rewards come: its handler must not run
    Core::StaticCh<UI::Framework::EvtRewardsCollected>::Send(UI::Framework::EvtRewardsCollected{});
    EXPECT_EQ(Step(*second, 1), ActionState::Done);
    // Both instances asked for the screen themselves; the request is not shared between them even
    // though they come from one action.
    EXPECT_EQ(Popups.RewardSequences, 2);
}

TEST_F(RewardAction, APreviewIsDoneAtOnce)
{
    // Set before Instance(), so that the context is already a preview when Fixup receives it. No
    // collected event is sent, hence the action must finish without one.
    Playback.Simulation = true;
    auto instance = Instance();
    EXPECT_EQ(Step(*instance, 0), ActionState::Done);
    EXPECT_EQ(Popups.RewardSequences, 0);
}

} // namespace
} // namespace Ruvadi::Economy::PackOpening
