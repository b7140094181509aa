// The quest giver entity: available while the spawn quest list has room or the player holds this giver's quest,
// the model looping its default idle, and the exclamation mark over a head that stands at least 1 m high, made once
// and moved on every load.

#include "map/entities/QuestGiverMapEntity.h"

#include "avatar/mesh/AttachPointProvider.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/SkinnedMeshRenderer.h"
#include "map/api/PrimaryThresholdRadius.h"
#include "map/api/Reality.h"
#include "map/entities/MapEntityBuilder.h"
#include "map/entities/tests/CombatEntityTestKit.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "protocol/heroes/CharacterInfo.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/IQuestGiverManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;

// The quest limit and the held quests; the requests are not used by the map.
class FakeQuests final : public State::IQuestGiverManager
{
public:
    [[nodiscard]] std::vector<Protos::Inventory::QuestGiverItemProto> GetAllQuestGiverItemProtos() const override
    {
        return {};
    }
    void AddQuestGiverToPlayer(std::string_view, const Protos::Common::EncounterSource&, AddSuccess,
                               Failure onFailure) override
    {
        if (onFailure)
            onFailure();
    }
    void RemoveQuestGiverFromPlayer(std::string_view, RemoveSuccess, Failure onFailure) override
    {
        if (onFailure)
            onFailure();
    }
    void ClaimQuestReward(std::string_view, ClaimSuccess, Failure onFailure) override
    {
        if (onFailure)
            onFailure();
    }
    [[nodiscard]] bool HasReachedMaxQuests(const Protos::Common::EncounterSource&) const override { return Full; }
    [[nodiscard]] bool HasReachedMaxQuests(SourceKind source) const override
    {
        // Full applies to the spawn source alone. An entity that asked about another source would
        // see room even when Full is set.
        return source == SourceKind::Spawn && Full;
    }
    [[nodiscard]] int GetMaxQuestsOfSource(SourceKind) const override { return 2; }
    [[nodiscard]] bool IsQuestInProgress(std::string_view questGiverItemId) const override
    {
        return Held.contains(std::string(questGiverItemId));
    }
    [[nodiscard]] bool IsQuestComplete(std::string_view) const override { return false; }
    [[nodiscard]] bool IsQuestIgnoredOnSlotCount(std::string_view) const override { return false; }

    bool Full = false;
    std::set<std::string> Held;
};

// A model's head at a height of the test's choosing.
class HeadOnly final : public Avatar::Mesh::AttachPointProvider
{
public:
    [[nodiscard]] Engine::Transform* QueryTransformComponent(Avatar::Mesh::AttachPoint attachPoint) override
    {
        // Other attach points give null, and so does the head until a test has set it.
        return attachPoint == Avatar::Mesh::AttachPoint::VFX_Head ? Head : nullptr;
    }
    Engine::Transform* Head = nullptr;
};

class QuestGivers : public testing::Test
{
protected:
    // The body runs after the members are built, so the store and the quests are already in their
    // singletons. "giver" refers to a quest giver and "fight" to a combat; the builder is
    // registered for the quest giver case, which lets a test offer it a spawn of the wrong kind.
    QuestGivers()
    {
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        templates.Add<Protos::Gmt::EncounterProto>("giver").MutableEncounter().SetRefQgQuestGiver("FixtureQuest");
        templates.Add<Protos::Gmt::EncounterProto>("fight").MutableEncounter().SetRefEncoCombat("fight");
        templates.Add<Protos::Gmt::CharacterInfoProto>("Vexa").MutableCharacterInfo();
        templates.Into(Store);
        auto entityTemplate = MakeQuestGiverEntityTemplate(nullptr);
        Builder = &World.AddBuilder<EncounterMapEntityBuilder>(
            Protos::Gmt::EncounterProto::TypeOneofCase::RefQgQuestGiver, entityTemplate);
    }

    // Makes a spawn that the fixture's templates can resolve: the encounter, "spawn_settings" and
    // "Vexa" must match the entries added in the constructor. The 30 puts it 30 m east of the
    // origin.
    static Protos::EncounterSpawnProto Giver(const std::string& id = "giver-90", std::string encounter = "giver")
    {
        auto spawn = EntityWorld::Spawn(id, 30, std::move(encounter));
        spawn.RefMeisInteractionSettingsId = "spawn_settings";
        spawn.VisualReferences.emplace_back().MutableVisualObjectActor().RefCiCharacter = "Vexa";
        return spawn;
    }
    QuestGiverMapEntity* Visible(const Protos::EncounterSpawnProto& spawn)
    {
        // The cast gives null both when the builder returns nothing and when it returns another
        // entity type, so the tests check the result before using it.
        return dynamic_cast<QuestGiverMapEntity*>(
            Builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform()));
    }
    // Hands out the pending models, each with a head at the height.
    void ModelsStand(float headHeight)
    {
        // Serves the requests pending at this moment, so a frame must have started the load first.
        // A handle can give null, as it does for a model whose actor has gone, and is then
        // skipped.
        for (const auto& made : Services.Models.CompleteAll())
            if (auto* model = made.Get())
            {
                auto& head = World.Runtime().CreateObject("Head", model->GetScene());
                head.GetTransform().SetParent(&model->GetTransform());
                head.GetTransform().LocalPosition = {0.0f, headHeight, 0.0f};
                model->AddComponent<HeadOnly>().Head = &head.GetTransform();
            }
    }
    // Frames of 10 ms of real time, each with a step of the queue.
    void Frames(int count)
    {
        // The queue steps before the clock moves, so its work sees the time left by the previous
        // frame. Frames(3) covers 30 ms and Frames(150) covers 1.5 s.
        for (int i = 0; i < count; ++i)
        {
            World.Step();
            World.Clock().Advance(0.01);
            World.Runtime().Tick();
        }
    }

    State::Rules::GmtStore Store;
    // Declared after the store, so it is set up once the store exists and ends before the store is
    // destroyed. The same order holds for the quests and their slot below.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    FakeContent Content; // outlives the entities, whose lists it holds; installed by the tests that read it
    EntityWorld World;
    CombatServices Services;
    FakeQuests Quests;
    Core::Singleton<State::IQuestGiverManager>::Restore m_questsSlot =
        Core::Singleton<State::IQuestGiverManager>::Temp(Quests);
    MapEntityBuilder* Builder = nullptr;
};

// Available is false in one of the four combinations: Full without Held.
struct AvailabilityCase
{
    const char* Name;
    bool Full;
    bool Held;
    bool Available;
};

class QuestGiverAvailability : public QuestGivers, public testing::WithParamInterface<AvailabilityCase>
{
};

TEST_P(QuestGiverAvailability, AFullQuestListLeavesOnlyTheGiverWhoseQuestIsHeld)
{
    Quests.Full = GetParam().Full;
    if (GetParam().Held)
        Quests.Held.insert("giver-90");
    // Another giver's quest is held in each case, so it is not enough that some quest is in
    // progress: the entity has to ask about its own id.
    Quests.Held.insert("another-giver");
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    EXPECT_EQ(giver->IsInteractionAvailable(), GetParam().Available);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestGiverAvailability,
                         testing::Values(AvailabilityCase{"RoomLeft", false, false, true},
                                         AvailabilityCase{"RoomLeftAndHeld", false, true, true},
                                         AvailabilityCase{"FullButHeld", true, true, true},
                                         AvailabilityCase{"FullAndNotHeld", true, false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestGivers, ACombatSpawnIsNoQuestGiver)
{
    const auto combat = Giver("spawn-30", "fight");
    // Both kinds of spawn have the same proto type, so the type index alone cannot tell them
    // apart. The answer has to come from the encounter that "fight" names.
    EXPECT_FALSE(Builder->DoesEntityTypeMatch(std::type_index(typeid(combat)), MapEntityRecord::Of(combat)));
    // Handed one anyway, the entity does not take it.
    auto* giver = Visible(combat);
    ASSERT_NE(giver, nullptr);
    EXPECT_EQ(giver->EntityId(), "");
}

TEST_F(QuestGivers, TheModelLoopsItsIdleAndTheMarkStandsOverItsHead)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    EXPECT_EQ(giver->SceneObject()->Name(), "Spawn : giver-90");
    // One frame creates the actor and asks for its model, which stays pending until ModelsStand
    // completes it.
    Frames(1);
    ASSERT_NE(giver->Actor(), nullptr);
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loading) << "it waits for its model";

    ModelsStand(1.8f);
    Frames(3);
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(AsFake(giver->Actor())->CurrentAnimState(), Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle);
    EXPECT_EQ(AsFake(giver->Actor())->CurrentEndBehaviour(), Animation::OnAnimationEndBehavior::Loop);
    ASSERT_NE(giver->ExclamationPoint(), nullptr);
    // Over the head, lifted by the template's offset.
    EXPECT_NEAR(giver->ExclamationPoint()->GetTransform().Position().y, 1.8f + 0.5f, 1e-4f);
    // The camera offset follows the head itself, at 1.8 m, without the 0.5 m lift of the mark.
    EXPECT_NEAR(giver->CameraZoomOffset().y, 1.8f, 1e-4f);
    EXPECT_EQ(World.Road.Kinds, std::vector<std::string>{"giver-90 QuestGiverMapEntity"});
}

TEST_F(QuestGivers, TheModelWearsTheLooksOutsideMaterialOutsideTheRadius)
{
    auto look = std::make_shared<Reality>("night");
    look->outsideCharactersMaterial.Asset = std::make_shared<Engine::Material>("night outside");
    look->outsideCharactersMaterial.State = RealityReferenceState::Loaded;
    Core::StaticCh<EvtCurrentReality>::Set(EvtCurrentReality{look});
    // The giver stands 30 m east of the origin, so with a radius of 20 it starts outside, which
    // the distance check below confirms.
    Core::StaticCh<PrimaryThresholdRadius>::Set(PrimaryThresholdRadius{{20}});
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    const auto own = std::make_shared<Engine::Material>("vexa skin");
    Engine::SkinnedMeshRenderer* renderer = nullptr;
    // The models are completed here and not by ModelsStand because the test needs a renderer with
    // a known material. No head is added, so this model gives the mark nothing to stand over.
    for (const auto& made : Services.Models.CompleteAll())
        if (auto* model = made.Get())
        {
            auto& skin = World.Runtime().CreateObject("skin", model->GetScene());
            skin.GetTransform().SetParent(&model->GetTransform());
            renderer = &skin.AddComponent<Engine::SkinnedMeshRenderer>();
            renderer->SetSharedMaterials({own});
        }
    ASSERT_NE(renderer, nullptr);

    Frames(3);

    ASSERT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_GT(giver->DistanceFromPlayer(), 20.0f);
    EXPECT_EQ(renderer->SharedMaterials().front()->Name(), "night outside");

    World.Player = Engine::Vector3{30.0f, 0.0f, 0.0f}; // at the giver
    Builder->OnPlayerPosChanged();
    Frames(1);
    // Compared by pointer, not by name: the model must get back the very material it had, not a
    // copy.
    EXPECT_EQ(renderer->SharedMaterials().front(), own);
    // These values are held outside the fixture, so they would reach the next test if left set.
    Core::StaticCh<EvtCurrentReality>::Clear();
    Core::StaticCh<PrimaryThresholdRadius>::Clear();
}

TEST_F(QuestGivers, AModelStandingBelowOneMetreGetsNoMark)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    ModelsStand(0.5f);
    Frames(150); // 1.5 s: longer than the mark waits
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(giver->ExclamationPoint(), nullptr);
}

TEST_F(QuestGivers, AHeadThatRisesWithinTheSecondGetsTheMark)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    ModelsStand(0.5f);
    Frames(30); // 0.3 s of waiting: no mark yet
    EXPECT_EQ(giver->ExclamationPoint(), nullptr);
    // This is the "Head" that ModelsStand made, found under the mesh. Raising it to 1.5 m takes it
    // over the limit while the wait still runs.
    auto* head = giver->Actor()->GetMeshInstance()->Mesh()->GetTransform().Find("Head");
    ASSERT_NE(head, nullptr);
    head->LocalPosition = {0.0f, 1.5f, 0.0f};
    Frames(3);
    ASSERT_NE(giver->ExclamationPoint(), nullptr);
    // The mark takes the head's height at the time it is placed: 1.5 + 0.5 = 2.0 m, not the 0.5 m
    // the head had when the model came.
    EXPECT_NEAR(giver->ExclamationPoint()->GetTransform().Position().y, 1.5f + 0.5f, 1e-4f);
}

TEST_F(QuestGivers, AReloadMovesTheMarkItMadeInsteadOfMakingASecond)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    ModelsStand(1.8f);
    Frames(3);
    auto* mark = giver->ExclamationPoint();
    ASSERT_NE(mark, nullptr);

    giver->Hidden(); // the visuals go; the mark stays
    EXPECT_EQ(giver->Actor(), nullptr);
    EXPECT_EQ(giver->ExclamationPoint(), mark);
    // This update starts the load of the visuals again, so a new model has to be completed below,
    // now with its head at 2.4 m.
    Builder->UpdateEntities();
    Frames(1);
    ModelsStand(2.4f);
    Frames(3);
    EXPECT_EQ(giver->ExclamationPoint(), mark);
    // 2.4 + 0.5 = 2.9 m, so the kept mark follows the new head and does not stay at the first
    // load's 2.3 m.
    EXPECT_NEAR(mark->GetTransform().Position().y, 2.4f + 0.5f, 1e-4f);
    auto* heroParent = giver->SceneObject()->GetTransform().Find("HeroParent");
    ASSERT_NE(heroParent, nullptr);
    int marks = 0;
    // The same pointer does not rule out a second mark made beside it, so the marks under the
    // parent are counted by name.
    for (const auto* child : heroParent->Children())
        marks += child->Owner().Name() == "ExclamationPoint" ? 1 : 0;
    EXPECT_EQ(marks, 1);
}

// --- The turn toward the player

enum class AfterTheTurn
{
    PlayerMovesAgain,
    GiverGoes,
};

struct TurnCase
{
    const char* Name;
    bool TurnEnds; // the giver faces the player before what comes next
    AfterTheTurn Then;
};

class QuestGiverTurn : public QuestGivers, public testing::WithParamInterface<TurnCase>
{
};

TEST_P(QuestGiverTurn, StopsATurnStillPlayingAndForgetsAnEndedOneWithoutAWarning)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    ModelsStand(1.8f);
    Frames(3);
    ASSERT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    Core::Testing::LogCapture log;
    // The giver stands 30 m east of the origin facing north: a quarter turn, half of the one-second half turn.
    giver->OnPlayerPositionUpdated({50.0f, 0.0f, 0.0f});
    // A copy of the handle, kept because the giver may have replaced its own or be destroyed by
    // the time it is checked.
    const Engine::TweenHandle turn = giver->FacingTween();
    ASSERT_TRUE(turn.IsActive());
    // 60 frames are 0.6 s, past the half second that a quarter turn takes.
    if (GetParam().TurnEnds)
        Frames(60);
    ASSERT_EQ(turn.IsActive(), !GetParam().TurnEnds);
    if (GetParam().Then == AfterTheTurn::PlayerMovesAgain)
    {
        giver->OnPlayerPositionUpdated({-50.0f, 0.0f, 0.0f});
        EXPECT_TRUE(giver->FacingTween().IsActive());
        EXPECT_NE(giver->FacingTween(), turn);
    }
    else
    {
        // The frame after Destroy lets the destruction take effect. The check then goes through
        // the copied handle, since the giver can no longer be asked.
        World.Runtime().Destroy(giver->Owner());
        Frames(1);
    }
    EXPECT_FALSE(turn.IsActive());
    // gtest evaluates the streamed message when the check fails and not otherwise, so front() is
    // not called on an empty list.
    EXPECT_TRUE(log.Containing("stale handle").empty()) << log.Containing("stale handle").front();
}

INSTANTIATE_TEST_SUITE_P(Cases, QuestGiverTurn,
                         testing::Values(TurnCase{"EndedThenThePlayerMoves", true, AfterTheTurn::PlayerMovesAgain},
                                         TurnCase{"PlayingThenThePlayerMoves", false, AfterTheTurn::PlayerMovesAgain},
                                         TurnCase{"EndedThenTheGiverGoes", true, AfterTheTurn::GiverGoes},
                                         TurnCase{"PlayingThenTheGiverGoes", false, AfterTheTurn::GiverGoes}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QuestGivers, AModelThatNeverComesShowsTheEntityWithoutIt)
{
    auto* giver = Visible(Giver());
    ASSERT_NE(giver, nullptr);
    Frames(1);
    ASSERT_NE(giver->Actor(), nullptr);
    // The constant is in milliseconds and the clock in seconds. The extra second carries the time
    // past the limit in a single jump, without running all the frames between.
    World.Clock().Advance(QuestGiverMapEntity::MAX_LOAD_WAIT_TIME_MS / 1000.0 + 1.0);
    Frames(2);
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    // Loaded means here that the wait is over, not that a model stands: the entity has given up
    // its actor and, with no head, gets no mark.
    EXPECT_EQ(giver->Actor(), nullptr);
    EXPECT_EQ(giver->ExclamationPoint(), nullptr);
    // The model that completes later is not attached to the actor that went.
    const auto late = Services.Models.CompleteAll();
    for (const auto& model : late)
        EXPECT_EQ(model.Get(), nullptr);
}

// As the combat entity does, the quest giver places its spawn's basic template object once the model stands or the
// object's list has loaded, and releases both with its visuals.
TEST_F(QuestGivers, TheSpawnsBasicObjectStandsWithTheModelAndGoesWithTheVisuals)
{
    auto& content = Content;
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    // The key must equal the spawn's reference for the sign to be requested, and the name of the
    // created object is what Find looks for afterwards.
    content.Assets["Giver_Sign"] = std::make_shared<Engine::ObjectTemplate>(
        "Giver_Sign", [](Engine::Runtime & runtime) -> auto& { return runtime.CreateObject("Giver_Sign"); });
    auto spawn = Giver();
    // Added beside the character reference from Giver, so this spawn has both a model and a basic
    // object to load.
    spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "Giver_Sign";
    auto* giver = Visible(spawn);
    ASSERT_NE(giver, nullptr);
    Frames(2);
    content.CompleteAll();
    ModelsStand(1.5f);
    Frames(3);

    ASSERT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    Engine::Transform* sign = giver->VisualsParent()->Find("Giver_Sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(giver->VisualsParent()->Find("Giver_Sign")->LocalPosition.y, 0.0f);

    // With the scene inactive, the same spawn's update leads to its visuals being unloaded, not
    // refreshed.
    World.Scenes.Active = false;
    Builder->OnEntityUpdated(MapEntityRecord::Of(spawn));
    Frames(2);
    ASSERT_EQ(giver->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    EXPECT_EQ(giver->VisualsParent()->Find("Giver_Sign"), nullptr);
    // The one list is released exactly once, together with the visuals.
    EXPECT_EQ(content.Unloads, 1);
}

TEST_F(QuestGivers, ASpawnWithOnlyABasicObjectLoadsWhenItsListHas)
{
    auto& content = Content;
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    content.Assets["Giver_Sign"] = std::make_shared<Engine::ObjectTemplate>(
        "Giver_Sign", [](Engine::Runtime & runtime) -> auto& { return runtime.CreateObject("Giver_Sign"); });
    auto spawn = Giver();
    // Drops the character reference, so there is no model to complete and the content list is what
    // the load waits for.
    spawn.VisualReferences.clear();
    spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "Giver_Sign";
    auto* giver = Visible(spawn);
    Frames(3);
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loading);
    content.CompleteAll();
    Frames(2);
    EXPECT_EQ(giver->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_NE(giver->VisualsParent()->Find("Giver_Sign"), nullptr);
}

} // namespace
} // namespace Ruvadi::Map::Entities
