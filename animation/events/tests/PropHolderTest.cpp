/*
 * Checks how a PropHolder spawns, moves, times out, hides and removes props on a model, and that
 * the content lists behind them are released. A test describes a prop with Prop, hands it to
 * AddProp together with the caller's default point, then reads the outcome from the model's attach
 * points, the counters in Content and the log. SetInstanceData has to come before a prop can
 * attach. Loads finish inside AddProp unless a test turns Content.Immediate off, which opens a gap
 * between request and completion. Two further fixtures swap a singleton, for the pools and for the
 * current UI feature, for as long as they live.
 */
#include "animation/events/PropHolder.h"

#include "animation/events/VFXAttachable.h"
#include "animation/events/tests/PropTestKit.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "avatar/mesh/SimpleAttachable.h"
#include "boot/services/PoolObject.h"
#include "boot/services/PoolingManager.h"
#include "engine/tween/ParticleSystem.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Animation::Events::Testing
{
namespace
{

using Avatar::Mesh::AttachPoint;
using State::FeatureState;

// Every line of the holder's group is written, so the tests see its warnings and traces (the first creation of a
// name decides its level).
[[maybe_unused]] const Core::LogGroup& s_holderLog = Core::LogGroup::Create("vfx.prop_holder", Core::LogLevel::Trace);

// The points HideAllProps is asked to clear. They include the right hand, left hand and spine
// points that the hiding tests attach to, so whatever stays attached there was skipped by a rule
// and not missed by the walk.
constexpr std::array<AttachPoint, 5> kDefaultPropPoints{AttachPoint::Prop_Spine3, AttachPoint::Prop_L_Hand,
                                                        AttachPoint::Prop_L_Shield, AttachPoint::Prop_R_Hand,
                                                        AttachPoint::Prop_R_Shield};

// Lets a test choose the current feature by writing a field; PermanentProps installs it as the UI
// manager singleton.
class Feature final : public UI::Framework::Testing::QuietUIManager
{
public:
    [[nodiscard]] FeatureState GetCurrentFeature() const override { return Current; }
    FeatureState Current = FeatureState::None;
};

using Instance = Avatar::Mesh::ObjectMeshInstance;

// Sets the rotation override to None so that a prop takes no other point's rotation unless its
// test asks for it. Fields not set here keep the defaults of PropData, and tests adjust the
// returned copy before adding it.
PropData Prop(std::string id, AttachPoint point = AttachPoint::Prop_R_Hand)
{
    PropData prop;
    prop.PropId = std::move(id);
    prop.AttachPointToAttachTo = point;
    prop.AttachPointRotationOverride = AttachPoint::None;
    return prop;
}

// Gives each test a set-up holder on a model with right hand, left hand and spine points but no
// head point, which the fallback test relies on.
class PropHolderTest : public PropTest
{
protected:
    PropHolderTest()
        : Hero(Model("Hero", {AttachPoint::Prop_R_Hand, AttachPoint::Prop_L_Hand, AttachPoint::Prop_Spine3})),
          Provider(*Hero.GetComponent<Avatar::Mesh::ChildTransformAttachPoints>()),
          Holder(Hero.AddComponent<PropHolder>())
    {
        // Without this call the holder has no source to attach to: AddProp then logs "invalid
        // source" and attaches nothing, as the test with the loose holder shows.
        Holder.SetInstanceData(Hero.GetTransform());
        PropTemplate("sword");
        PropTemplate("shield");
    }

    // A spawned copy carries the same name as its template. Keeping the template inactive lets
    // tests that walk all objects tell the two apart by ActiveSelf.
    Engine::GameObject& PropTemplate(const std::string& name)
    {
        auto& object = Template(name);
        object.SetActive(false);
        return object;
    }
    // Finds props by the id they are attached under, so a prop that was detached, or one attached
    // without an id, does not show up here.
    [[nodiscard]] std::vector<Avatar::Mesh::IAttachable*> Held(std::string_view id)
    {
        return Provider.GetAttachablesWithId(id);
    }
    [[nodiscard]] Engine::Transform* Point(AttachPoint point) { return Provider.QueryTransformComponent(point); }
    [[nodiscard]] static Engine::Transform* ParentOf(Avatar::Mesh::IAttachable* attachable)
    {
        return attachable->AttachTransform().Parent();
    }

    // Provider and Holder are initialised from Hero, and members are initialised in declaration
    // order, so Hero has to stay first.
    Engine::GameObject& Hero;
    Avatar::Mesh::ChildTransformAttachPoints& Provider;
    PropHolder& Holder;
};

TEST_F(PropHolderTest, SpawnsALoadedPropAtItsPointUnderItsIdAndKeepsItsContent)
{
    // The default point differs from the prop's own on purpose: the prop must land on the right
    // hand it names, not on the left hand passed here.
    Holder.AddProp(Prop("sword"), AttachPoint::Prop_L_Hand);
    const auto held = Held("sword");
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(ParentOf(held[0]), Point(AttachPoint::Prop_R_Hand));
    EXPECT_EQ(held[0]->Id(), "sword");
    // The template is inactive, so an active copy shows that the holder switched it on after
    // making it.
    EXPECT_TRUE(held[0]->AttachTransform().Owner().ActiveSelf());
    EXPECT_NE(dynamic_cast<VFXAttachable*>(held[0]), nullptr); // the template brings no attachable of its own
    EXPECT_TRUE(Holder.HoldsContent("sword"));
    // The list stays loaded for as long as the prop is held; releasing it right after the spawn
    // would give 0 here.
    EXPECT_EQ(Content.Held, 1);
}

// One duplicate mode with its expected result: how many props carry the id after the second
// AddProp, and at which point the first of them sits.
struct DuplicateCase
{
    const char* Name;
    DuplicateIdHandlingMode Mode;
    std::size_t Props;
    AttachPoint FirstAt;
};

class PropHolderDuplicates : public PropHolderTest, public testing::WithParamInterface<DuplicateCase>
{
};

TEST_P(PropHolderDuplicates, ASecondPropOfTheSameIdFollowsTheModeAndOneContentListStays)
{
    PropData first = Prop("sword", AttachPoint::Prop_R_Hand);
    Holder.AddProp(first, AttachPoint::Prop_R_Hand);
    PropData second = Prop("sword", AttachPoint::Prop_L_Hand);
    second.DuplicateIdHandlingMode = GetParam().Mode;
    Holder.AddProp(second, AttachPoint::Prop_R_Hand);

    const auto held = Held("sword");
    ASSERT_EQ(held.size(), GetParam().Props);
    EXPECT_EQ(ParentOf(held[0]), Point(GetParam().FirstAt));
    EXPECT_EQ(Holder.HeldContentCount(), 1u);
    // The second AddProp makes a list in every mode, even DoNothing, so the duplicate is settled
    // after the request for content and the surplus list has to be let go.
    EXPECT_EQ(Content.Lists, 2);
    EXPECT_EQ(Content.Held, 1); // the second load's list was released
}

// The first sword goes to the right hand and the second asks for the left. SpawnNew ends with two,
// the first still on the right; MoveExisting ends with one, now on the left; DoNothing ends with
// one, still on the right.
INSTANTIATE_TEST_SUITE_P(
    Modes, PropHolderDuplicates,
    testing::Values(DuplicateCase{"SpawnNew", DuplicateIdHandlingMode::SpawnNew, 2, AttachPoint::Prop_R_Hand},
                    DuplicateCase{"MoveExisting", DuplicateIdHandlingMode::MoveExisting, 1, AttachPoint::Prop_L_Hand},
                    DuplicateCase{"DoNothing", DuplicateIdHandlingMode::DoNothing, 1, AttachPoint::Prop_R_Hand}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropHolderTest, ThePointOfUseDefaultIsTheCallersDefaultPoint)
{
    Holder.AddProp(Prop("sword", AttachPoint::_Use_Default), AttachPoint::Prop_Spine3);
    ASSERT_EQ(Held("sword").size(), 1u);
    EXPECT_EQ(ParentOf(Held("sword")[0]), Point(AttachPoint::Prop_Spine3));
}

TEST_F(PropHolderTest, APropThatDoesNotFollowStaysWherePlacedWhenTheModelMoves)
{
    // The model is moved before the prop is added, so that the expected position includes the
    // model's own offset and not just the point's.
    Hero.GetTransform().LocalPosition = {2.0f, 0.0f, 0.0f};
    PropData prop = Prop("sword");
    prop.FollowAttachPoint = false;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    EXPECT_TRUE(Held("sword").empty()); // placed, then detached
    Engine::GameObject* sword = nullptr;
    // The provider no longer knows the detached prop, so it is searched for among all objects; the
    // ActiveSelf test passes over the template of the same name.
    for (Engine::GameObject* object : Runtime().AllObjects())
        if (object->Name() == "sword" && object->ActiveSelf())
            sword = object;
    ASSERT_NE(sword, nullptr);
    EXPECT_EQ(sword->GetTransform().Parent(), nullptr);
    const Engine::Vector3 placed = sword->GetTransform().Position();
    // The model stands at x = 2.0 and the hand point adds 0.5, giving 2.5. Detaching must keep
    // this world position.
    EXPECT_FLOAT_EQ(placed.x, 2.5f);
    EXPECT_FLOAT_EQ(placed.y, 1.0f);
    Hero.GetTransform().LocalPosition = {-5.0f, 0.0f, 0.0f};
    // A prop still parented to the hand would now be at -5.0 + 0.5 = -4.5.
    EXPECT_FLOAT_EQ(sword->GetTransform().Position().x, 2.5f);
}

TEST_F(PropHolderTest, APropTakesTheWorldRotationOfItsRotationPoint)
{
    // Only the left hand is turned, while the prop attaches to the right, so a yaw of 90 degrees
    // can come only from the rotation override.
    Point(AttachPoint::Prop_L_Hand)->LocalRotation = Engine::Quaternion::Euler({0.0f, 90.0f, 0.0f});
    PropData prop = Prop("sword");
    prop.AttachPointRotationOverride = AttachPoint::Prop_L_Hand;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("sword").size(), 1u);
    EXPECT_NEAR(Held("sword")[0]->AttachTransform().Rotation().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(ParentOf(Held("sword")[0]), Point(AttachPoint::Prop_R_Hand));
}

TEST_F(PropHolderTest, ALifetimeRemovesALoadedPropAfterItsSeconds)
{
    PropData prop = Prop("sword");
    prop.Lifetime = 2.0f;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("sword").size(), 1u);
    // 15 frames of 0.1 s make 1.5 s, short of the 2 s lifetime. The 7 frames that follow bring it
    // to 2.2 s, clearly past it, so rounding in the summed steps cannot decide the result.
    for (int i = 0; i < 15; ++i)
        Frame(0.1);
    EXPECT_EQ(Held("sword").size(), 1u);
    for (int i = 0; i < 7; ++i)
        Frame(0.1);
    EXPECT_TRUE(Held("sword").empty());
    // The point must have lost its child as well: dropping the id while leaving the object in the
    // hand would pass the check above.
    EXPECT_TRUE(Point(AttachPoint::Prop_R_Hand)->Children().empty());
}

TEST_F(PropHolderTest, AModelWithoutThePointGetsThePropAtItsRootWithoutAnId)
{
    // The model was built without a head point. The prop falls back to the model's root, where it
    // is a plain child: the provider counts nothing attached and the id stays empty.
    Holder.AddProp(Prop("sword", AttachPoint::Prop_Head), AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Provider.AttachedCount(), 0u);
    Engine::Transform* sword = Hero.GetTransform().Find("sword");
    ASSERT_NE(sword, nullptr);
    EXPECT_FLOAT_EQ(sword->LocalPosition.x, 0.0f);
    EXPECT_EQ(sword->Owner().GetComponent<VFXAttachable>()->Id(), "");
    EXPECT_EQ(Log.Containing("Hero does not have the attach point Prop_Head to attach sword").size(), 1u);

    PropData loose = Prop("shield", AttachPoint::Prop_Head);
    loose.FollowAttachPoint = false;
    Holder.AddProp(loose, AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Hero.GetTransform().Find("shield"), nullptr); // moved to the scene root
}

TEST_F(PropHolderTest, RemovingAPropWhoseIdCarriesItsPointNeedsThatPoint)
{
    // With AddAttachPointToId the id becomes the prop id followed by the point's name, here
    // "swordProp_L_Hand". The content is held under that same joined id.
    PropData prop = Prop("sword", AttachPoint::Prop_L_Hand);
    prop.AddAttachPointToId = true;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("swordProp_L_Hand").size(), 1u);

    // Same prop id but another point, so the joined id is "swordProp_R_Hand". That matches nothing
    // held, and the removal must warn and leave the left hand's sword alone.
    PropData wrongPoint = Prop("sword", AttachPoint::Prop_R_Hand);
    wrongPoint.AddAttachPointToId = true;
    Holder.RemoveProp(wrongPoint);
    EXPECT_EQ(Log.Containing("cannot remove prop swordProp_R_Hand as it is not held by Hero").size(), 1u);
    EXPECT_EQ(Held("swordProp_L_Hand").size(), 1u);

    Holder.RemoveProp(prop);
    EXPECT_TRUE(Held("swordProp_L_Hand").empty());
    EXPECT_FALSE(Holder.HoldsContent("swordProp_L_Hand"));
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(PropHolderTest, HideAllPropsLeavesPropsWithoutAnIdAndRaisesItsEventOnce)
{
    Holder.AddProp(Prop("sword", AttachPoint::Prop_R_Hand), AttachPoint::Prop_R_Hand);
    Holder.AddProp(Prop("shield", AttachPoint::Prop_Spine3), AttachPoint::Prop_R_Hand);
    // An attachable that never receives an id. Hiding works through ids, so this one is skipped
    // with a log line and is the single attachment left at the end.
    auto& unnamed = Runtime().CreateObject("Badge").AddComponent<Avatar::Mesh::SimpleAttachable>();
    Provider.Attach(AttachPoint::Prop_L_Hand, unnamed);
    int hidden = 0;
    const auto id = Holder.AddOnPropsHidden([&hidden] { ++hidden; });

    Holder.HideAllProps(kDefaultPropPoints);
    // Two props were removed by the one call, so the event is raised per call and not per prop.
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(Held("sword").empty());
    EXPECT_TRUE(Held("shield").empty());
    EXPECT_EQ(Provider.AttachedCount(), 1u);
    EXPECT_EQ(Content.Held, 0);
    EXPECT_EQ(Log.Containing("Skipping attachable with null id").size(), 1u);

    Holder.RemoveOnPropsHidden(id);
    // The callback was removed just before, so the count stays at 1 even though hiding runs again.
    Holder.HideAllProps(kDefaultPropPoints);
    EXPECT_EQ(hidden, 1);
}

TEST_F(PropHolderTest, HideAllPropsRemovesTwoPropsOfOneIdOutsideAFrame)
{
    PropData prop = Prop("sword");
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    // AddProp is given the same prop with just the point changed, which leaves two attachables
    // under one id and one removal that covers both.
    prop.AttachPointToAttachTo = AttachPoint::Prop_L_Hand;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("sword").size(), 2u);
    // The first removal disposes both at once (destroyed outside a frame): the walk must not touch the second.
    Holder.HideAllProps(kDefaultPropPoints);
    EXPECT_EQ(Provider.AttachedCount(), 0u);
    // A second removal attempt for the same id would log this warning, so its absence shows that
    // the walk noticed the other prop was already gone.
    EXPECT_EQ(Log.Containing("cannot remove prop").size(), 0u);
}

TEST_F(PropHolderTest, TwoLoadOnlyRequestsInFlightKeepOneListAndReleaseTheOther)
{
    // Loads now wait for CompleteAll. Both requests therefore start before either has finished,
    // and neither can see the id as already loaded.
    Content.Immediate = false;
    PropData prop = Prop("sword");
    prop.LoadOnly = true;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Content.Pending(), 2u);
    Content.CompleteAll();
    // Both loads complete, but one id keeps one list; the other must be released, or Content.Held
    // would be 2. LoadOnly also means that nothing gets attached.
    EXPECT_EQ(Holder.HeldContentCount(), 1u);
    EXPECT_EQ(Content.Held, 1);
    EXPECT_EQ(Provider.AttachedCount(), 0u);
    // Loaded now: a third request stops at once.
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Content.Pending(), 0u);
    EXPECT_EQ(Log.Containing("sword is already loaded").size(), 1u);
}

TEST_F(PropHolderTest, AHolderThatGoesWhileItsPropLoadsReleasesTheLateContent)
{
    Content.Immediate = false;
    Holder.AddProp(Prop("sword"), AttachPoint::Prop_R_Hand);
    Holder.AddProp(Prop("shield"), AttachPoint::Prop_R_Hand);
    // The holder goes with its model while both lists are still pending. Completing them
    // afterwards must neither spawn a prop nor leave a list held.
    Runtime().Destroy(Hero);
    Content.CompleteAll();
    EXPECT_EQ(Content.Held, 0);
    for (Engine::GameObject* object : Runtime().AllObjects())
        EXPECT_FALSE(object->Name() == "sword" && object->ActiveSelf()) << "a prop was spawned for a gone model";
}

TEST_F(PropHolderTest, AHolderThatGoesReleasesEveryHeldList)
{
    Holder.AddProp(Prop("sword"), AttachPoint::Prop_R_Hand);
    // One list belongs to a spawned prop and the other to a load-only request, so the holder's end
    // has to cover content that has no attached prop to lead to it.
    PropData shield = Prop("shield");
    shield.LoadOnly = true;
    Holder.AddProp(shield, AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Content.Held, 2);
    Runtime().Destroy(Hero);
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(PropHolderTest, ReparentingAnUnknownIdOnlyWarns)
{
    auto& other = Model("Villain", {AttachPoint::Prop_R_Hand});
    auto& otherHolder = other.AddComponent<PropHolder>();
    otherHolder.SetInstanceData(other.GetTransform());
    // Neither model has a sword. The warning names Villain because the prop is looked up on the
    // holder it is to be taken from, not on the receiving one.
    Holder.ReparentAttachable(otherHolder, "sword", AttachPoint::Prop_L_Hand);
    EXPECT_EQ(Log.Containing("Could not find attachable sword on provider Villain").size(), 1u);
    EXPECT_EQ(Provider.AttachedCount(), 0u);
}

TEST_F(PropHolderTest, ReparentingTakesThePropAndItsContentFromTheOtherHolder)
{
    auto& other = Model("Villain", {AttachPoint::Prop_R_Hand});
    auto& otherHolder = other.AddComponent<PropHolder>();
    otherHolder.SetInstanceData(other.GetTransform());
    otherHolder.AddProp(Prop("sword"), AttachPoint::Prop_R_Hand);
    Holder.ReparentAttachable(otherHolder, "sword", AttachPoint::Prop_L_Hand);
    ASSERT_EQ(Held("sword").size(), 1u);
    EXPECT_EQ(ParentOf(Held("sword")[0]), Point(AttachPoint::Prop_L_Hand));
    EXPECT_EQ(Held("sword")[0]->Id(), "sword");
    EXPECT_EQ(other.GetComponent<Avatar::Mesh::ChildTransformAttachPoints>()->AttachedCount(), 0u);
    EXPECT_FALSE(otherHolder.HoldsContent("sword"));
    EXPECT_TRUE(Holder.HoldsContent("sword"));
    // The loaded list changes hands along with the prop: 0 would mean the content was released
    // under a prop still in use, 2 that both holders kept a list.
    EXPECT_EQ(Content.Held, 1);
}

// Adds a running pooling manager with a pool for "spark". The base fixture has already built and
// set up the holder by the time the manager is swapped in.
class PooledPropTest : public PropHolderTest
{
protected:
    PooledPropTest()
        : m_pools(std::make_shared<Boot::Services::PoolingManager>(Runtime())),
          m_poolsSwap(Core::Singleton<Boot::Services::IPoolingManager>::Temp(m_pools))
    {
        EXPECT_EQ(m_pools->Startup(0.0f), Core::RepeatCall::Done);
        auto& spark = Runtime().CreateObject("spark");
        spark.SetActive(false);
        m_pools->CreatePoolType(spark.AddComponent<Boot::Services::PoolObject>(std::string(), 0.0f), 1);
    }
    // Runs before the members are destroyed, so the pools shut down while the manager is still the
    // installed singleton and the runtime still exists.
    ~PooledPropTest() override { (void)m_pools->Shutdown(0.0f); }

    // Declared before the swap, so it is created first and destroyed last: the previous singleton
    // is back in place before this fixture lets go of its manager.
    std::shared_ptr<Boot::Services::PoolingManager> m_pools;
    Core::Singleton<Boot::Services::IPoolingManager>::Restore m_poolsSwap;
};

TEST_F(PooledPropTest, APooledPropComesFromItsPoolOutlivesItsLifetimeAndGoesBackOnRemoval)
{
    PropData prop = Prop("spark");
    prop.Lifetime = 1.0f;
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("spark").size(), 1u);
    // This reference is used again after the removal below, which works because a pooled object is
    // deactivated and kept, not destroyed.
    Engine::GameObject& copy = Held("spark")[0]->AttachTransform().Owner();
    EXPECT_NE(copy.GetComponent<Boot::Services::PoolObject>(), nullptr);
    EXPECT_EQ(Content.Lists, 0); // nothing loaded: the pool holds the content
    // 20 frames of 0.1 s make 2 s, twice the prop's lifetime, yet it must still be held: the
    // lifetime does not remove a pooled prop.
    for (int i = 0; i < 20; ++i)
        Frame(0.1);
    ASSERT_EQ(Held("spark").size(), 1u);

    // Its effect stopped by a stop action, then given back and taken again: the effect starts once more.
    auto& effect = copy.AddComponent<Engine::ParticleSystem>();
    effect.Stop();
    Holder.RemoveProp(prop);
    EXPECT_TRUE(Held("spark").empty());
    EXPECT_FALSE(copy.ActiveSelf());
    Holder.AddProp(prop, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Held("spark").size(), 1u);
    // The same address shows that the returned object was reused. That is why its stopped effect
    // has to be started again by the holder.
    EXPECT_EQ(&Held("spark")[0]->AttachTransform().Owner(), &copy);
    EXPECT_TRUE(effect.IsPlaying());
}

// A current feature and whether a prop whose permanent features are Map should be on the model
// under it.
struct PermanentCase
{
    const char* Name;
    FeatureState Current;
    bool Spawned;
};

class PermanentProps : public PropTest, public testing::WithParamInterface<PermanentCase>
{
protected:
    PermanentProps() : m_uiSwap(Core::Singleton<UI::Framework::IUIManager>::Temp(Ui)) {}

    // Has to be declared before the swap, so that the former UI manager is restored before this
    // one is destroyed.
    Feature Ui;

private:
    Core::Singleton<UI::Framework::IUIManager>::Restore m_uiSwap;
};

TEST_P(PermanentProps, AMapPropShowsOnTheMapAndWithoutAFeatureOnly)
{
    // The feature is in place before SetInstanceData, since the badge is counted straight after
    // that call.
    Ui.Current = GetParam().Current;
    Template("badge").SetActive(false);
    PropData badge = Prop("badge", AttachPoint::Prop_Spine3);
    badge.PermanentFeatures = FeatureState::Map;
    auto& templateObject = Runtime().CreateObject("HeroTemplate");
    auto& templateHolder = templateObject.AddComponent<PropHolder>(std::vector<PropData>{badge});
    auto& hero = Model("Hero", {AttachPoint::Prop_Spine3});
    Instance instance(hero);
    // Called on the template's holder, this gives the model a holder of its own that refers to the
    // template's list of permanent props.
    templateHolder.SetInstanceData(instance);

    auto* holder = hero.GetComponent<PropHolder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(&holder->PermanentProps(), &templateHolder.PermanentProps()); // shared, not copied
    auto& points = *hero.GetComponent<Avatar::Mesh::ChildTransformAttachPoints>();
    EXPECT_EQ(points.GetAttachablesWithId("badge").size(), GetParam().Spawned ? 1u : 0u);
}

// A prop shows when the current feature has no bit outside the prop's own. Map and None leave
// nothing over against Map; Combat does, and so does Map with Combat, although Map itself matches.
INSTANTIATE_TEST_SUITE_P(
    Features, PermanentProps,
    testing::Values(PermanentCase{"Map", FeatureState::Map, true}, PermanentCase{"None", FeatureState::None, true},
                    PermanentCase{"Combat", FeatureState::Combat, false},
                    PermanentCase{"MapAndCombat",
                                  static_cast<FeatureState>(static_cast<int>(FeatureState::Map) |
                                                            static_cast<int>(FeatureState::Combat)),
                                  false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PropHolderTest, PermanentFeaturesOfAnAddedOrRemovedPropChangeThePermanentEntry)
{
    PropData badge = Prop("badge", AttachPoint::Prop_Spine3);
    badge.PermanentFeatures = FeatureState::Map;
    Template("badge").SetActive(false);
    auto& templateHolder =
        Runtime().CreateObject("HeroTemplate").AddComponent<PropHolder>(std::vector<PropData>{badge});
    auto& hero = Model("Hero2", {AttachPoint::Prop_Spine3});
    Instance instance(hero);
    templateHolder.SetInstanceData(instance);
    PropHolder& holder = *hero.GetComponent<PropHolder>();
    ASSERT_TRUE(holder.HoldsContent("badge"));

    PropData inCombat = badge;
    inCombat.PermanentFeatures = FeatureState::Combat;
    // The badge is already in the permanent list, so AddProp merges the feature bits into that
    // entry: Map becomes Map and Combat.
    holder.AddProp(inCombat, AttachPoint::Prop_R_Hand);
    EXPECT_EQ(static_cast<int>(holder.PermanentProps()[0].PermanentFeatures),
              static_cast<int>(FeatureState::Map) | static_cast<int>(FeatureState::Combat));
    EXPECT_EQ(holder.PermanentProps().size(), 1u); // nothing added to the list

    // Removing the combat bits in feature None (no bit outside the prop's features): its content is released.
    holder.RemoveProp(inCombat);
    // Taking Combat out of Map and Combat leaves Map. The entry stays in the list even though its
    // content is released.
    EXPECT_EQ(static_cast<int>(holder.PermanentProps()[0].PermanentFeatures), static_cast<int>(FeatureState::Map));
    EXPECT_FALSE(holder.HoldsContent("badge"));
    EXPECT_EQ(Content.Held, 0);
}

TEST_F(PropHolderTest, AHolderWithoutItsModelOrAPropWithoutAnIdSpawnsNothing)
{
    auto& loose = Runtime().CreateObject("Loose").AddComponent<PropHolder>();
    loose.AddProp(Prop("sword"), AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Log.Containing("cannot attach prop sword, invalid source").size(), 1u);
    // An empty id is turned away before a list is made, unlike the loose holder's sword, whose
    // content is requested before the missing source is noticed.
    Holder.AddProp(Prop(""), AttachPoint::Prop_R_Hand);
    EXPECT_EQ(Log.Containing("attachable ID is null or empty").size(), 1u);
    EXPECT_EQ(Content.Lists, 1); // only the loose holder's sword was loaded
    EXPECT_EQ(Provider.AttachedCount(), 0u);
}

TEST_F(PropHolderTest, ASecondSetUpLetsGoOfWhatTheFirstHeld)
{
    // A load-only prop puts content in the holder without any attachable, so the counts below
    // depend on the lists alone.
    PropData shield = Prop("shield");
    shield.LoadOnly = true;
    Holder.AddProp(shield, AttachPoint::Prop_R_Hand);
    ASSERT_EQ(Content.Held, 1);
    // Setting up again must release the lists already held and not just forget them:
    // HeldContentCount shows the holder's side, Content.Held the release itself.
    Holder.Init();
    EXPECT_EQ(Holder.HeldContentCount(), 0u);
    EXPECT_EQ(Content.Held, 0);
}

} // namespace
} // namespace Ruvadi::Animation::Events::Testing
