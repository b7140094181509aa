/*
 * Checks how hero models are loaded, moved and reported, first for the three-slot stage and then
 * for the control that shows a single model. A fake actor factory records the requests, and a test
 * decides when they end: with Immediate set a load finishes at once, otherwise it stays pending
 * until CompleteAll. The fixture subscribes to the two load events before a test makes its manager
 * or control, so reports are counted from the first load on. The stage is driven through static
 * channels, the control by direct calls to ProcessNewData.
 */
#include "animation/api/AnimationSet.h"
#include "avatar/ui/CharacterInfoModelManager.h"
#include "avatar/ui/CharacterModelUIControl.h"
#include "avatar/ui/CharacterScreenEvents.h"
#include "avatar/ui/tests/CharacterInfoTestKit.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

using Map::Entities::Testing::AsFake;
using Map::Entities::Testing::FakeActorFactory;

class CharacterModels : public testing::Test
{
protected:
    Testing::InfoStage Stage;
    // Declared before its swap, so it is still there when the swap is destroyed.
    FakeActorFactory Actors;
    Core::Singleton<Animation::IBasicAnimatedActorFactory>::Restore ActorsSwap =
        Core::Singleton<Animation::IBasicAnimatedActorFactory>::Temp(Actors);
    std::shared_ptr<Animation::BAA_IdleFidgetConfig> Config =
        std::make_shared<Animation::BAA_IdleFidgetConfig>("RosterIdleFidgetConfig");
    // Counts the events and is not a flag, because several tests need to see that a second report
    // came.
    int AllReady = 0;
    // The rig of every model-loaded event in the order sent, so a test can check both which rigs
    // went out and that no others did.
    std::vector<Animation::AnimationRigType> Rigs;
    // Declared after the counter and the list that its callbacks write to, and so destroyed before
    // them.
    Core::ChList Listening;

    CharacterModels()
    {
        Listening.Move(Core::StaticCh<EvtCharacterInfoAllModelsLoaded>::Subscribe(
            [this](const EvtCharacterInfoAllModelsLoaded&) { ++AllReady; }));
        Listening.Move(Core::StaticCh<EvtCharacterModelLoaded>::Subscribe([this](const EvtCharacterModelLoaded& evt)
                                                                          { Rigs.push_back(evt.RigType); }));
    }

    // Makes a new manager with three slots on each call. The runtime holds the objects, so the
    // reference is good for the length of the test. Tests call it once, before they send keys.
    CharacterInfoModelManager& Manager()
    {
        auto& root = Stage.Runtime.CreateObject("models");
        auto& manager = root.AddComponent<CharacterInfoModelManager>();
        manager._idleFidgetConfig = Config;
        for (int i = 0; i < 3; ++i)
        {
            auto& slot = Stage.Runtime.CreateObject("slot" + std::to_string(i));
            // Gives x = -2, 0 and 2 for i = 0, 1 and 2: left, centre and right, with the centre at
            // the origin.
            slot.GetTransform().LocalPosition = Engine::Vector3{static_cast<float>(i) * 2.0F - 2.0F, 0.0F, 0.0F};
            manager.CharacterPositions.push_back(&slot.GetTransform());
        }
        return manager;
    }
    // Names the heroes for the three slots over the channel that the manager listens to. It needs
    // nothing from the fixture, so it can be static.
    static void Stage3(const std::string& left, const std::string& centre, const std::string& right)
    {
        Core::StaticCh<EvtRosterScreenCharacterUpdated>::Send(EvtRosterScreenCharacterUpdated{left, centre, right});
    }
};

TEST_F(CharacterModels, ThreeSlotsLoadTheirHeroesAndReportAllReadyOnce)
{
    auto& manager = Manager();
    Stage3("Vexa", "Orrin", "Tamsin");
    // All three loads are requested at once, not one after another, and none has ended yet, which
    // is why the stage is not ready on the next line.
    EXPECT_EQ(Actors.Requests.size(), 3U);
    EXPECT_FALSE(manager.AllReady());
    Actors.CompleteAll();
    EXPECT_TRUE(manager.AllReady());
    EXPECT_EQ(AllReady, 1);
    // The actor stands at the position of its slot: index 2 is the right one, at x = 2.
    EXPECT_FLOAT_EQ(manager.Actor(2)->Owner().GetTransform().Position().x, 2.0F);
    EXPECT_EQ(AsFake(manager.Actor(1))->CurrentAnimState(), Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle);
}

TEST_F(CharacterModels, EqualKeysLoadNothingAndAreReadyAtOnce)
{
    auto& manager = Manager();
    Actors.Immediate = true;
    Stage3("Vexa", "Orrin", "Tamsin");
    EXPECT_EQ(AllReady, 1);
    // The same keys again: the number of requests stays at 3, but the ready event is sent a second
    // time, so a listener that waits for it after sending keys is not left waiting.
    Stage3("Vexa", "Orrin", "Tamsin");
    EXPECT_EQ(Actors.Requests.size(), 3U);
    EXPECT_EQ(AllReady, 2);
    EXPECT_TRUE(manager.AllReady());
}

TEST_F(CharacterModels, OneHeroInThreeSlotsHasThreeActors)
{
    auto& manager = Manager();
    Actors.Immediate = true;
    // Actors belong to slots and not to heroes. One shared actor could not stand in three places,
    // so the same key loads three times.
    Stage3("Vexa", "Vexa", "Vexa");
    EXPECT_EQ(Actors.Requests.size(), 3U);
    EXPECT_NE(manager.Actor(0), manager.Actor(1));
    EXPECT_NE(manager.Actor(1), manager.Actor(2));
}

TEST_F(CharacterModels, AStepThenTheNewKeysLoadsOnlyTheEmptiedSlot)
{
    auto& manager = Manager();
    Actors.Immediate = true;
    Stage3("Vexa", "Orrin", "Tamsin");
    auto* oldCentre = manager.Actor(1);
    // With false the heroes move one slot to the left: Orrin goes from the centre to slot 0 and
    // Tamsin to the centre, while slot 2 is left empty. The actor itself moves, as the pointer
    // comparison shows.
    Core::StaticCh<EvtRosterScreenCycle>::Send(EvtRosterScreenCycle{false});
    EXPECT_EQ(manager.Actor(0), oldCentre);
    EXPECT_EQ(manager.Key(2), "");
    // Slots 0 and 1 already hold these keys, so the one new request is for Vexa in slot 2: 3 + 1 =
    // 4. The Vexa who left slot 0 is not reused.
    Stage3("Orrin", "Tamsin", "Vexa");
    EXPECT_EQ(Actors.Requests.size(), 4U);
    EXPECT_EQ(Actors.Requests.back().ActorId, "Vexa");
    EXPECT_EQ(AllReady, 2);
}

TEST_F(CharacterModels, AnActorStillLoadingWhenItSlidesReportsForItsNewSlot)
{
    auto& manager = Manager();
    Stage3("Vexa", "Orrin", "Tamsin");
    Core::StaticCh<EvtRosterScreenCycle>::Send(EvtRosterScreenCycle{true}); // Vexa moves to the centre
    // Matches the state after the step, where Vexa is in slot 1 and Orrin in slot 2, so slot 0 is
    // the one left to fill. Vexa's load was requested for slot 0 and is still pending; when it
    // ends, the actor has to land in the slot its hero holds by then.
    Stage3("Tamsin", "Vexa", "Orrin");
    Actors.CompleteAll();
    EXPECT_TRUE(manager.AllReady());
    EXPECT_EQ(manager.Key(1), "Vexa");
    EXPECT_EQ(manager.Actor(1)->ActorId(), "Vexa");
}

TEST_F(CharacterModels, OnlyTheCentreModelsRigIsSentAndAModelWithoutOneHasTheCommonRig)
{
    // Set before the first keys are sent, because with Immediate the models are made during the
    // send.
    Actors.OnModelMade = [](Engine::GameObject& model)
    {
        if (model.Name() == "model Orrin")
            model.AddComponent<Animation::RigTypeHelper>().RigType = Animation::AnimationRigType::Large;
    };
    Manager();
    Actors.Immediate = true;
    // Orrin has the Large rig but stands on the right, so his rig is not reported yet.
    Stage3("Vexa", "Tamsin", "Orrin");
    // The centre model has no rig helper: the common rig goes out, so the screen camera still finds its anchor.
    EXPECT_EQ(Rigs, std::vector<Animation::AnimationRigType>{Animation::AnimationRigType::Medium});
    Stage3("Tamsin", "Orrin", "Vexa");
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces; the single-element list above needs none.
    EXPECT_EQ(Rigs, (std::vector<Animation::AnimationRigType>{Animation::AnimationRigType::Medium,
                                                              Animation::AnimationRigType::Large}));
}

TEST_F(CharacterModels, AnEmptyKeyHoldsNoModelAndCountsAsReady)
{
    auto& manager = Manager();
    // Two empty slots and one hero give one request. The empty ones do not hold readiness back, so
    // Vexa's load is enough.
    Stage3("", "Vexa", "");
    EXPECT_EQ(Actors.Requests.size(), 1U);
    Actors.CompleteAll();
    EXPECT_TRUE(manager.AllReady());
    EXPECT_EQ(manager.Actor(0), nullptr);
}

class CharacterModelControl : public CharacterModels
{
protected:
    // The model's parent is an object of its own, apart from the control's, so a test can read the
    // offset applied to it without the control's own position mixed in.
    CharacterModelUIControl& Control()
    {
        auto& object = Stage.Runtime.CreateObject("character_model");
        auto& parent = Stage.Runtime.CreateObject("model_parent");
        auto& control = object.AddComponent<CharacterModelUIControl>();
        control._modelParent = &parent.GetTransform();
        control._idleFidgetConfig = Config;
        control.OnCharacterLoaded = [this](Engine::Transform&)
        {
            ++Loaded;
        };
        return control;
    }
    // Sets the key alone; the other fields keep their defaults.
    static Ruvadi::UI::Framework::ModelElementData Wanted(std::string key)
    {
        Ruvadi::UI::Framework::ModelElementData data;
        data._charId = std::move(key);
        return data;
    }
    int Loaded = 0;
};

TEST_F(CharacterModelControl, ARequestForTheShownCharacterRemovesItAndAnotherLoadsIt)
{
    auto& control = Control();
    Actors.Immediate = true;
    control.ProcessNewData(Wanted("Vexa"));
    EXPECT_EQ(control.ShownKey(), "Vexa");
    EXPECT_EQ(Loaded, 1);
    // A request works as a switch: asking for the character already shown takes it away. The third
    // request loads it anew, which makes two loads for three calls.
    control.ProcessNewData(Wanted("Vexa"));
    EXPECT_EQ(control.ShownKey(), "");
    EXPECT_EQ(control.AnimatedActor(), nullptr);
    control.ProcessNewData(Wanted("Vexa"));
    EXPECT_EQ(control.ShownKey(), "Vexa");
    EXPECT_EQ(Actors.Requests.size(), 2U);

    auto unload = Wanted("");
    // This flag removes the model whatever the switch would do, so an empty key is enough here.
    unload._unloadModel = true;
    control.ProcessNewData(unload);
    EXPECT_EQ(control.ShownKey(), "");
    control.ProcessNewData(Wanted("")); // no key: nothing
    EXPECT_EQ(Actors.Requests.size(), 2U);
}

TEST_F(CharacterModelControl, TheFirstRigOffsetOfTheModelsRigApplies)
{
    Actors.OnModelMade = [](Engine::GameObject& model)
    {
        model.AddComponent<Animation::RigTypeHelper>().RigType = Animation::AnimationRigType::Tall;
    };
    auto& control = Control();
    // The first entry is for another rig and is passed over, the second matches, and the third is
    // a duplicate that must not win. Hence y is 2, not 0 or 7.
    control._loadSettings.rigOffsets = {{Animation::AnimationRigType::Small, {9.0F, 0.0F, 0.0F}},
                                        {Animation::AnimationRigType::Tall, {1.0F, 2.0F, 3.0F}},
                                        {Animation::AnimationRigType::Tall, {7.0F, 7.0F, 7.0F}}};
    control.ProcessNewData(Wanted("Vexa"));
    // The rig is known once the model exists, so the offset and the rig event are checked after
    // the load has ended.
    Actors.CompleteAll();
    EXPECT_FLOAT_EQ(control._modelParent->LocalPosition.y, 2.0F);
    EXPECT_EQ(Rigs, std::vector<Animation::AnimationRigType>{Animation::AnimationRigType::Tall});
    EXPECT_EQ(Loaded, 1);
}

TEST_F(CharacterModelControl, AModelWithoutARigMovesNothingAndStillReportsItsLoad)
{
    auto& control = Control();
    // An offset for the common rig is given on purpose. Unlike the three-slot stage, the control
    // does not assume that rig for a model without one, so y stays 0 and no rig event is sent.
    control._loadSettings.rigOffsets = {{Animation::AnimationRigType::Medium, {1.0F, 2.0F, 3.0F}}};
    control.ProcessNewData(Wanted("Vexa"));
    Actors.CompleteAll();
    EXPECT_FLOAT_EQ(control._modelParent->LocalPosition.y, 0.0F);
    EXPECT_TRUE(Rigs.empty());
    EXPECT_EQ(Loaded, 1);
    // The actor hangs under the model parent, so moving the parent moves the model.
    EXPECT_EQ(control.AnimatedActor()->Owner().GetTransform().Parent(), control._modelParent);
}

TEST_F(CharacterModelControl, ALoadReplacedBeforeItEndsNeverReports)
{
    auto& control = Control();
    control.ProcessNewData(Wanted("Vexa"));
    // Replaces Vexa while her load is pending. After CompleteAll the count is 1 and not 2, so a
    // late result for a replaced key neither reports nor takes the place of Orrin.
    control.ProcessNewData(Wanted("Orrin"));
    Actors.CompleteAll();
    EXPECT_EQ(Loaded, 1);
    EXPECT_EQ(control.ShownKey(), "Orrin");
}

} // namespace
} // namespace Ruvadi::Avatar::UI
