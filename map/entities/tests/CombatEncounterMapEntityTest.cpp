// The combat encounter entity: which spawns it takes, the enemy model (with a civilian for an abduction) and its
// 15 s wait, the difficulty colours and level plate, the crime badge, the facing tween, and the render step's
// state machines and skinned renderers found once per change.

#include "map/entities/CombatEncounterMapEntity.h"

#include "animation/api/AnimEventActionBase.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/Material.h"
#include "engine/ObjectTemplate.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "map/api/MapCameraLocation.h"
#include "map/api/Reality.h"
#include "map/entities/EntityVisualThresholdAssetMap.h"
#include "map/entities/GenericMapEntity.h"
#include "map/entities/MapEntityKindAssets.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "map/entities/tests/CombatEntityTestKit.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"
#include "ui/framework/api/ColorConfig.h"

#include <gmock/gmock.h>

#include <string>

namespace Ruvadi::Map::Entities
{
namespace
{

using namespace Testing;
using Difficulty = CombatEncounterMapEntity::Difficulty;
using testing::ElementsAre;
using testing::SizeIs;

// Runs real builders and entities against fake services. A test makes a record with Spawn, shows
// it through Combat or Visible, then alternates World.Step with completing the pending model or
// content requests, which lets it look at the states in between.
class CombatEntities : public testing::Test
{
protected:
    CombatEntities()
    {
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        // Two templates that differ in the kind of fight they refer to; the combat entity has to
        // accept both. The three added below are of kinds it must leave to others.
        for (const auto& [name, combat] : {std::pair{"enc_combat", true}, {"enc_instant", false}})
        {
            auto& encounter = templates.Add<Protos::Gmt::EncounterProto>(name).MutableEncounter();
            if (combat)
                encounter.SetRefEncoCombat(name);
            else
                encounter.SetRefCcodInstantCombat(name);
        }
        templates.Add<Protos::Gmt::EncounterProto>("enc_incident").MutableEncounter().SetRefIncIncident("inc");
        templates.Add<Protos::Gmt::EncounterProto>("enc_rift").MutableEncounter().SetRefRrRiftRescue("rr");
        templates.Add<Protos::Gmt::EncounterProto>("enc_quest").MutableEncounter().SetRefQgQuestGiver("qg");
        templates.Add<Protos::Gmt::CharacterInfoProto>("CI_Villain").MutableCharacterInfo();
        templates.Into(Store);

        auto& made = MakeMapEntityBuilderTemplate()->Instantiate(World.Runtime());
        // Inactive builders are included so that none is missed, whatever the template's objects
        // are set to.
        Builders = made.GetComponentsInChildren<MapEntityBuilder>(Engine::IncludeInactive::Yes);
        // The position is read from World.Player at each call, so a test moves the player by
        // assigning to that field.
        for (auto* builder : Builders)
            builder->SetGetPlayerPosition([this] { return World.Player; });
    }

    static Protos::EncounterSpawnProto Spawn(const std::string& id, double metres, std::string encounter = "enc_combat",
                                             std::string character = "CI_Villain")
    {
        auto spawn = EntityWorld::Spawn(id, metres, std::move(encounter));
        spawn.RefMeisInteractionSettingsId = "spawn_settings";
        // An empty name leaves the spawn without any visual reference, which is not the same as a
        // reference whose character is empty; tests of the second case add that reference
        // themselves.
        if (!character.empty())
            spawn.VisualReferences.emplace_back().MutableVisualObjectActor().RefCiCharacter = std::move(character);
        return spawn;
    }
    IMapEntity* Visible(const Protos::EncounterSpawnProto& spawn)
    {
        // The first builder that accepts the record makes the entity and the search ends there, so
        // the order of the builders matters. Null means that none accepted it.
        for (auto* builder : Builders)
            if (builder->DoesEntityTypeMatch(std::type_index(typeid(Protos::EncounterSpawnProto)),
                                             MapEntityRecord::Of(spawn)))
                return builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform());
        return nullptr;
    }
    CombatEncounterMapEntity* Combat(const Protos::EncounterSpawnProto& spawn)
    {
        // Null has two causes here: no builder took the spawn, or an entity of another class did.
        // Tests that must tell them apart call Visible.
        return dynamic_cast<CombatEncounterMapEntity*>(Visible(spawn));
    }
    static Engine::GameObject& Child(CombatEncounterMapEntity& entity, const char* path)
    {
        // The path must exist in the template, as the found transform is used without a check.
        return entity.Owner().GetTransform().Find(path)->Owner();
    }

    State::Rules::GmtStore Store;
    // Declared after Store and before World, so on destruction the entities go first, then the
    // former store is put back, and only then does Store itself end.
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    FakeContent Content; // outlives the entities, whose lists it holds; installed by the tests that read it
    EntityWorld World;
    CombatServices Services;
    std::vector<MapEntityBuilder*> Builders;
};

// --- Which spawns

struct KindCase
{
    const char* Name;
    const char* Encounter;
    // Whether the combat entity takes the spawn.
    bool Combat;
};

class CombatEntityKinds : public CombatEntities, public testing::WithParamInterface<KindCase>
{
};

TEST_P(CombatEntityKinds, TakesCombatAndInstantCombatSpawnsOnly)
{
    auto* entity = Visible(Spawn("spawn-1", 30, GetParam().Encounter));
    ASSERT_NE(entity, nullptr); // every encounter spawn is shown; the other kinds by the generic entity
    EXPECT_EQ(dynamic_cast<CombatEncounterMapEntity*>(entity) != nullptr, GetParam().Combat);
}

// The case name becomes part of the test name, so it holds letters only and no spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CombatEntityKinds,
                         testing::Values(KindCase{"Combat", "enc_combat", true},
                                         KindCase{"InstantCombat", "enc_instant", true},
                                         KindCase{"Incident", "enc_incident", false},
                                         KindCase{"RiftRescue", "enc_rift", false},
                                         KindCase{"QuestGiver", "enc_quest", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatEntities, ASpawnWithoutItsEncounterTemplateIsNotTaken)
{
    // The encounter's kind is read from its template, so without the template the spawn cannot be
    // recognised as a fight.
    EXPECT_EQ(Combat(Spawn("spawn-1", 30, "enc_missing")), nullptr);
}

// --- The enemy model

TEST_F(CombatEntities, TheEnemyModelStandsUnderTheHeroParentAndIdles)
{
    auto* entity = Combat(Spawn("spawn-1", 30));
    ASSERT_NE(entity, nullptr);
    // The first step asks for the model and the second finds it still pending, which is why the
    // entity stays in Loading until the request is completed.
    World.Step();
    ASSERT_EQ(Services.Models.Pending(), 1u);
    EXPECT_EQ(Services.Models.Requests.front().FeatureAnimations, 192u);
    World.Step();
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loading);

    // Completing the request does not finish the entity by itself; the next step notices the ready
    // model and moves on to Loaded.
    Services.Models.CompleteAll();
    World.Step();

    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    auto* actor = entity->Actor();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->Owner().Name(), "BAA_CI_Villain");
    EXPECT_EQ(actor->Owner().GetTransform().Parent(), &Child(*entity, "HeroParent").GetTransform());
    EXPECT_EQ(AsFake(actor)->CurrentAnimState(), Animation::BAA_AnimCriteriaState::AnimState::Roster_Idle);
    EXPECT_EQ(AsFake(actor)->CurrentEndBehaviour(), Animation::OnAnimationEndBehavior::Loop);
    EXPECT_EQ(entity->Owner().Name(), "Spawn : spawn-1");
    // No fill or level was set for this encounter, so the kind is reported with difficulty NONE
    // and level 0.
    EXPECT_THAT(World.Road.Kinds, ElementsAre("spawn-1 CombatEncounterMapEntity difficulty NONE level 0"));
}

TEST_F(CombatEntities, TheBuildersCombatTemplateShowsItsBandVisualAtTheEnemysFeet)
{
    // The asset map below refers to its visual by name, so the template must be registered under
    // that same name to be found.
    World.Runtime().Content().Register("combat_near", std::make_shared<Engine::ObjectTemplate>(
                                                          "combat_near", [](Engine::Runtime & runtime) -> auto& {
                                                              return runtime.CreateObject("combat_near");
                                                          }));
    MapEntityKindAssets assets;
    assets.CombatEncounter = std::make_shared<EntityVisualThresholdAssetMap>(
        "combat",
        std::vector<EntityVisibilityAssetMapEntry>{{Band::NEAR, EntityVisualReference(std::string("combat_near"))}});
    // A second set of builders is made because the fixture's own were built without asset maps and
    // would show no band visual.
    auto& made = MakeMapEntityBuilderTemplate(assets)->Instantiate(World.Runtime());
    const auto spawn = Spawn("spawn-1", 30);
    CombatEncounterMapEntity* entity = nullptr;
    // The null check keeps the first match only; otherwise a later builder that also accepts the
    // record would put a second entity on the map.
    for (auto* builder : made.GetComponentsInChildren<MapEntityBuilder>(Engine::IncludeInactive::Yes))
        if (entity == nullptr && builder->DoesEntityTypeMatch(std::type_index(typeid(Protos::EncounterSpawnProto)),
                                                              MapEntityRecord::Of(spawn)))
        {
            // The fixture set the player position on its own builders only, so this one needs it
            // too, and before the entity is shown.
            builder->SetGetPlayerPosition([this] { return World.Player; });
            entity = dynamic_cast<CombatEncounterMapEntity*>(
                builder->OnEntityVisible(MapEntityRecord::Of(spawn), World.Root->GetTransform()));
        }
    ASSERT_NE(entity, nullptr);
    // The model and the band visual load independently and may need different numbers of steps.
    // Each round completes whatever models are waiting and ticks the runtime for the content, so
    // the test does not depend on the order.
    for (int i = 0; i < 6; ++i)
    {
        World.Step();
        Services.Models.CompleteAll();
        World.Runtime().Tick();
    }

    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(entity->Actor(), nullptr);
    Engine::GameObject* visual = entity->VisualInstance();
    ASSERT_NE(visual, nullptr) << "the NEAR band's visual of the combat spawns' asset map";
    EXPECT_EQ(visual->Name(), "combat_near");
    // The visual hangs under the visuals parent while the enemy model hangs under HeroParent, so
    // the two can be loaded and removed separately.
    EXPECT_EQ(visual->GetTransform().Parent(), entity->VisualsParent());
    EXPECT_TRUE(visual->ActiveInHierarchy());
}

TEST_F(CombatEntities, AnAbductionWaitsForTheCivilianToo)
{
    auto spawn = Spawn("spawn-1", 30);
    spawn.RefCtpCrimeTypeId = "Abduction";
    auto* entity = Combat(spawn);
    ASSERT_NE(entity, nullptr);
    World.Step();
    // The enemy is requested first and the civilian second, which is why the civilian is read from
    // the back of the list.
    ASSERT_EQ(Services.Models.Pending(), 2u);
    EXPECT_EQ(Services.Models.Requests.back().ActorId, "PlayerAvatar");
    EXPECT_EQ(Services.Models.Requests.back().AvatarPreset, "Civilian_F_Casual_01");

    Services.Models.CompleteAll();
    World.Step();

    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    ASSERT_NE(entity->SupportingActor(), nullptr);
    EXPECT_TRUE(entity->SupportingActor()->IsReady());
    EXPECT_EQ(entity->VisualInstanceCount(), 1u); // the civilian has no entry of its own
}

TEST_F(CombatEntities, TwoReferencesToOneCharacterMakeOneEntry)
{
    auto spawn = Spawn("spawn-1", 30);
    // The copy names the same character, so the second reference must be recognised as a duplicate
    // and neither ask for a model nor add an entry. Pushing a vector's own element is allowed,
    // even when the vector grows.
    spawn.VisualReferences.push_back(spawn.VisualReferences.front());
    auto* entity = Combat(spawn);
    // With Immediate set the requests need no CompleteAll, so one step is enough to see the entry.
    Services.Models.Immediate = true;
    World.Step();
    EXPECT_EQ(entity->VisualInstanceCount(), 1u);
    EXPECT_EQ(Services.Models.Requests.size(), 1u);
}

struct BrokenReferenceCase
{
    const char* Name;
    const char* Character;
    // Part of the message the log must contain once.
    const char* Error;
};

class CombatBrokenReferences : public CombatEntities, public testing::WithParamInterface<BrokenReferenceCase>
{
};

TEST_P(CombatBrokenReferences, ShowTheEntityWithoutAModel)
{
    Core::Testing::LogCapture log;
    // In the empty case this first spawn has no visual reference and so logs no broken one; the
    // entity checked is then the second spawn made below.
    auto* entity = Combat(Spawn("spawn-1", 30, "enc_combat", GetParam().Character));
    if (std::string(GetParam().Character).empty())
    {
        // A reference that names no character at all.
        auto spawn = Spawn("spawn-2", 30, "enc_combat", "");
        // Selects the actor variant but leaves its character unset, so the reference exists and
        // names nobody.
        spawn.VisualReferences.emplace_back().MutableVisualObjectActor();
        entity = Combat(spawn);
    }
    ASSERT_NE(entity, nullptr);
    World.Step(2);
    // A broken reference must not hold the entity back: no model is requested, so there is nothing
    // to wait for and loading ends without an actor.
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(entity->Actor(), nullptr);
    EXPECT_EQ(Services.Models.Requests.size(), 0u);
    EXPECT_THAT(log.Containing(GetParam().Error), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CombatBrokenReferences,
    testing::Values(BrokenReferenceCase{"UnknownCharacter", "CI_Nobody", "Could not find character info CI_Nobody in"},
                    BrokenReferenceCase{"EmptyCharacter", "", "VisualObjectActor value in spawn-2 was null/empty"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatEntities, AModelNotReadyInFifteenSecondsIsDroppedAndTheEntityShownWithoutIt)
{
    Core::Testing::LogCapture log;
    auto* entity = Combat(Spawn("spawn-1", 30));
    World.Step();
    // The clock stands at 14.9 s of waiting here, just short of the limit, and at 15.1 s after the
    // next advance, so the two checks enclose the 15 s.
    World.Clock().Advance(14.9);
    World.Step();
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loading);
    World.Clock().Advance(0.2);
    World.Step();

    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_TRUE(entity->VisualsParent()->Owner().ActiveSelf());
    EXPECT_EQ(entity->Actor(), nullptr);
    EXPECT_THAT(log.Containing("Combat encounter load time ran out of time Spawn : spawn-1"), SizeIs(1));

    // The model the source finally hands out is released, not hung on the entity.
    const auto late = Services.Models.CompleteAll();
    ASSERT_EQ(late.size(), 1u);
    // The handle no longer leads to an object, which shows that the late model was destroyed
    // instead of being left in the scene.
    EXPECT_EQ(late.front().Get(), nullptr);
    World.Step();
    // The count covers the whole test: the timeout counts as the end of this load, so the step
    // after it must not ask again.
    EXPECT_EQ(Services.Models.Requests.size(), 1u); // no second try in the same load cycle
}

TEST_F(CombatEntities, AModelCompletingAfterTheEntityLeftTheMapIsReleased)
{
    auto spawn = Spawn("spawn-1", 30);
    auto* entity = Combat(spawn);
    World.Step();
    ASSERT_EQ(Services.Models.Pending(), 1u);
    // The model is still pending when the map goes, so the entity has to remember that whatever
    // arrives afterwards is no longer wanted.
    World.Scenes.Active = false;
    World.Step(); // the map is left: the visuals unload
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Not_Loaded);

    const auto late = Services.Models.CompleteAll();
    ASSERT_EQ(late.size(), 1u);
    // The request finishes although its entity has unloaded; the model must be released by the
    // entity's callback, as there is no actor slot left for it.
    EXPECT_EQ(late.front().Get(), nullptr);
    EXPECT_EQ(entity->Actor(), nullptr);
}

TEST_F(CombatEntities, TheCrimeTypesIdleConfigurationIsTakenWhenTheContentHasIt)
{
    auto& content = Content;
    // Installed for this test only. The slot is put back at the end of the test, while Content
    // itself lives on until the entities that hold its lists are gone.
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    using AnimState = Animation::BAA_AnimCriteriaState::AnimState;
    auto robberyIdles = std::make_shared<Animation::BAA_IdleFidgetConfig>("CrimeRobberyIdleFidgetConfig");
    // State 31 is the single idle of this configuration, so an actor found in it must have taken
    // its idle from here.
    robberyIdles->_idleWeightings = {{static_cast<AnimState>(31), 1}};
    content.Assets["CrimeRobberyIdleFidgetConfig"] = robberyIdles;
    // Models arrive without waiting, so the only thing that can still hold an entity in Loading is
    // its configuration.
    Services.Models.Immediate = true;
    auto robbery = Spawn("spawn-robbery", 30);
    robbery.RefCtpCrimeTypeId = "Robbery";
    auto arson = Spawn("spawn-arson", 31);
    arson.RefCtpCrimeTypeId = "Arson"; // no configuration in the content: the default, without asking for one
    auto* withConfig = Combat(robbery);
    auto* withDefault = Combat(arson);

    World.Step(4);
    // The model is not even requested before the configuration is there, since the request carries
    // the configuration the actor plays from.
    EXPECT_EQ(withConfig->CurVisualLoadState(), VisualLoadState::Loading); // waits for the configuration
    EXPECT_EQ(withConfig->Actor(), nullptr);
    content.CompleteAll();
    World.Step(4);

    ASSERT_NE(withConfig->Actor(), nullptr);
    ASSERT_NE(withDefault->Actor(), nullptr);
    EXPECT_EQ(AsFake(withConfig->Actor())->CurrentAnimState(), static_cast<AnimState>(31));
    // Compares the pointers: the request must hold the loaded object itself, not one with equal
    // contents.
    EXPECT_EQ(AsFake(withConfig->Actor())->Request.Config.get(), robberyIdles.get()) << "the actor plays from it";
    EXPECT_EQ(AsFake(withDefault->Actor())->CurrentAnimState(), AnimState::Roster_Idle);
    const auto& defaults = AsFake(withDefault->Actor())->Request.Config;
    ASSERT_NE(defaults, nullptr);
    // The default offers a single idle state, so the actor has nothing else to change to.
    EXPECT_EQ(defaults->GetAllIdleStates(), std::vector<AnimState>{AnimState::Roster_Idle});
    EXPECT_TRUE(defaults->GetAllFidgetStates().empty()) << "the map's own idles never fidget";
}

// --- The basic template object

TEST_F(CombatEntities, ASpawnWhoseOnlyVisualIsABasicObjectFinishesWhenItsListHasLoaded)
{
    auto& content = Content;
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    // Only the crate is known to the content. The second reference names an object that is not
    // there, so the count of one below shows that the first reference was used.
    content.Assets["Spawn_Crate"] = std::make_shared<Engine::ObjectTemplate>(
        "Spawn_Crate", [](Engine::Runtime & runtime) -> auto& { return runtime.CreateObject("Spawn_Crate"); });
    auto spawn = Spawn("spawn-1", 30, "enc_combat", "");
    spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "Spawn_Crate";
    spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "Spawn_Second";
    auto* entity = Combat(spawn);
    ASSERT_NE(entity, nullptr);
    // Several steps pass without the content being completed, to show that the entity keeps
    // waiting and does not count the missing object as a failure.
    World.Step(3);
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loading) << "waits for the object's list";

    content.CompleteAll();
    World.Step();

    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_EQ(entity->VisualInstanceCount(), 1u) << "one basic object per load cycle";
    Engine::Transform* placed = entity->VisualsParent()->Find("Spawn_Crate");
    ASSERT_NE(placed, nullptr);
    // The object is placed at the parent's own origin, so its local offset is zero wherever the
    // spawn stands.
    EXPECT_EQ(placed->LocalPosition.x, 0.0f);

    // Leaving the map releases the object and its list; the next cycle loads it afresh.
    World.Scenes.Active = false;
    // A loaded entity has to be queued again before the step looks at it; the update puts it in
    // the queue so that it can notice that the map is gone.
    for (auto* builder : Builders)
        builder->OnEntityUpdated(MapEntityRecord::Of(spawn));
    World.Step();
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    // The state changes within the step, but the removed object leaves the hierarchy only with the
    // runtime's tick, so the search comes after it.
    World.Runtime().Tick();
    EXPECT_EQ(entity->VisualsParent()->Find("Spawn_Crate"), nullptr);
    // One list was loaded, so exactly one must be given back; a second unload would release
    // something the entity no longer holds.
    EXPECT_EQ(content.Unloads, 1);
}

TEST_F(CombatEntities, ABasicObjectTheContentCannotLoadIsShownWithoutRatherThanWaitedFor)
{
    auto& content = Content;
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    Core::Testing::LogCapture log;
    auto spawn = Spawn("spawn-1", 30, "enc_combat", "");
    // No asset of this name is put into the content, so the load cannot succeed and the entity has
    // to finish with nothing to show.
    spawn.VisualReferences.emplace_back().MutableVisualObjectBasicPrefab().U3DRefPrefab = "Spawn_Missing";
    auto* entity = Combat(spawn);
    World.Step(3);
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    // Three steps have run, yet the message appears once: the failure must not be tried and logged
    // again on each step.
    EXPECT_EQ(log.Containing("Could not load prefab Spawn_Missing for entity spawn-1").size(), 1u);
}

TEST_F(CombatEntities, LeavingTheMapDuringTheConfigurationsLoadStartsTheNextCycleFromNothing)
{
    auto& content = Content;
    const auto contentSlot = Core::Singleton<Boot::Content::IAssetLoader>::Temp(content);
    content.Assets["CrimeRobberyIdleFidgetConfig"] =
        std::make_shared<Animation::BAA_IdleFidgetConfig>("CrimeRobberyIdleFidgetConfig");
    Services.Models.Immediate = true;
    auto spawn = Spawn("spawn-1", 30);
    spawn.RefCtpCrimeTypeId = "Robbery";
    auto* entity = Combat(spawn);
    // One step starts the load of the configuration. It is left pending on purpose, so that the
    // map is left in the middle of it.
    World.Step();
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loading);

    World.Scenes.Active = false;
    for (auto* builder : Builders) // queued again: the step sees the map gone
        builder->OnEntityUpdated(MapEntityRecord::Of(spawn));
    World.Step();
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Not_Loaded);
    // The list is given back even though its load had not finished.
    EXPECT_EQ(content.Unloads, 1);
    content.CompleteAll(); // the given-up load finds no list and makes no model
    EXPECT_EQ(entity->Actor(), nullptr);
    // The first cycle never reached its model, which also makes the count of one at the end stand
    // for the second cycle alone.
    EXPECT_TRUE(Services.Models.Requests.empty());

    World.Scenes.Active = true;
    for (auto* builder : Builders)
        builder->OnEntityUpdated(MapEntityRecord::Of(spawn));
    // The new cycle has to ask for the configuration again; the completion after this step answers
    // that request, and the two steps that follow make the model and finish the load.
    World.Step();
    content.CompleteAll();
    World.Step(2);
    EXPECT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_NE(entity->Actor(), nullptr);
    EXPECT_EQ(Services.Models.Requests.size(), 1u);
}

// --- Difficulty, level and badge

struct DifficultyCase
{
    const char* Name;
    // The fill value the fake service reports for the encounter; the entity derives the difficulty
    // from it.
    float Fill;
    Difficulty Expected;
    // Pointers to members, so that each case can name the colours it expects without a
    // configuration object at hand.
    Engine::Color UI::Framework::ColorConfig::*Frame;
    Engine::Color UI::Framework::ColorConfig::*Text;
};

class CombatDifficulties : public CombatEntities, public testing::WithParamInterface<DifficultyCase>
{
};

TEST_P(CombatDifficulties, TintTheFrameAndLevelByTheFightsDifficulty)
{
    const auto& c = GetParam();
    // Fill and level have to be set before the spawn is shown. The test takes no step, so the
    // entity must have read both while it was being set up.
    Services.Encounters.Fill["enc_combat"] = c.Fill;
    Services.Encounters.Levels["enc_combat"] = 27;
    auto* entity = Combat(Spawn("spawn-1", 30));
    ASSERT_NE(entity, nullptr);
    ASSERT_TRUE(entity->FightDifficulty().has_value());
    EXPECT_EQ(*entity->FightDifficulty(), c.Expected);
    // A default configuration supplies the expected colours, so the test follows the defaults when
    // they are changed.
    const UI::Framework::ColorConfig colours;
    auto* frame = Child(*entity, "Labels/CrimeFrame").GetComponent<Engine::SpriteRenderer>();
    auto* level = Child(*entity, "Labels/Level").GetComponent<Engine::TextMesh>();
    EXPECT_TRUE(Engine::Color::Approximately(frame->GetColor(), colours.*c.Frame));
    EXPECT_TRUE(Engine::Color::Approximately(level->GetColor(), colours.*c.Text));
    EXPECT_EQ(level->GetText(), "27");
}

using CC = UI::Framework::ColorConfig;
// One fill value from inside each difficulty's range, from 0.95 for very hard down to 0.1 for very
// easy. The limits between the ranges are not pinned by these cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, CombatDifficulties,
    testing::Values(DifficultyCase{"VeryHard", 0.95f, Difficulty::VERY_HARD, &CC::VillainSpawnDifficultyVeryHardFrame,
                                   &CC::VillainSpawnDifficultyVeryHardText},
                    DifficultyCase{"Hard", 0.8f, Difficulty::HARD, &CC::VillainSpawnDifficultyHardFrame,
                                   &CC::VillainSpawnDifficultyHardText},
                    DifficultyCase{"Normal", 0.5f, Difficulty::NORMAL, &CC::VillainSpawnDifficultyMediumFrame,
                                   &CC::VillainSpawnDifficultyMediumText},
                    DifficultyCase{"Easy", 0.3f, Difficulty::EASY, &CC::VillainSpawnDifficultyEasyFrame,
                                   &CC::VillainSpawnDifficultyEasyText},
                    DifficultyCase{"VeryEasy", 0.1f, Difficulty::VERY_EASY, &CC::VillainSpawnDifficultyVeryEasyFrame,
                                   &CC::VillainSpawnDifficultyVeryEasyText}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatEntities, WithoutAFightTheColoursStayAndTheLevelIsZero)
{
    // No fill is set, so the entity has no difficulty. The frame then keeps the white it was made
    // with, and the plate reads 0 instead of staying blank.
    auto* entity = Combat(Spawn("spawn-1", 30));
    auto* frame = Child(*entity, "Labels/CrimeFrame").GetComponent<Engine::SpriteRenderer>();
    EXPECT_FALSE(entity->FightDifficulty().has_value());
    EXPECT_TRUE(Engine::Color::Approximately(frame->GetColor(), Engine::Color::White()));
    EXPECT_EQ(Child(*entity, "Labels/Level").GetComponent<Engine::TextMesh>()->GetText(), "0");
}

TEST_F(CombatEntities, TheCrimeBadgeShowsOnlyWhileAQuestTargetsTheSpawn)
{
    // The targets are set before either spawn is shown, because the badge is checked right after
    // creation. The second spawn differs only in its id.
    Services.Encounters.QuestTargets = {"spawn-quest"};
    auto* targeted = Combat(Spawn("spawn-quest", 30));
    auto* plain = Combat(Spawn("spawn-plain", 30));
    EXPECT_TRUE(Child(*targeted, "Labels/CrimeIcon").ActiveSelf());
    EXPECT_FALSE(Child(*plain, "Labels/CrimeIcon").ActiveSelf());
}

// --- Facing the player

struct FacingCase
{
    const char* Name;
    // Where the player stands. The spawn is at distance 0, so this is also the direction the enemy
    // has to turn to.
    Engine::Vector3 Player;
    double Duration;
};

class CombatFacing : public CombatEntities, public testing::WithParamInterface<FacingCase>
{
};

TEST_P(CombatFacing, TakesTheHalfTurnTimeFor180Degrees)
{
    auto* entity = Combat(Spawn("spawn-1", 0));
    ASSERT_NE(entity, nullptr);
    // Two seconds are set for a half turn, and smaller angles take their share of it: 90 degrees
    // to the side give 90 / 180 * 2 = 1 s, and straight ahead gives 0 s.
    entity->SetHeroHalfRotationSecs(2.0f);
    entity->OnPlayerPositionUpdated(GetParam().Player);
    EXPECT_NEAR(entity->FacingTween().Duration(), GetParam().Duration, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, CombatFacing,
                         testing::Values(FacingCase{"StraightAhead", {0.0f, 0.0f, 50.0f}, 0.0},
                                         FacingCase{"StraightBehind", {0.0f, 0.0f, -50.0f}, 2.0},
                                         FacingCase{"ToTheSide", {50.0f, 0.0f, 0.0f}, 1.0}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CombatEntities, WithoutRotationTheEnemyNeverTurns)
{
    auto* entity = Combat(Spawn("spawn-1", 0));
    // Has to be switched off before the player position arrives, since that call is what would
    // start the turn.
    entity->SetDoRotateFactionTowardsPlayer(false);
    auto& heroParent = Child(*entity, "HeroParent").GetTransform();
    const auto before = heroParent.Rotation();
    // The player is directly behind, which would ask for the largest turn, so any rotation at all
    // would show clearly.
    entity->OnPlayerPositionUpdated({0.0f, 0.0f, -50.0f});
    // Ten ticks half a second apart give a tween 5 s in which to show itself.
    for (int frame = 0; frame < 10; ++frame)
    {
        World.Clock().Advance(0.5);
        World.Runtime().Tick();
    }
    // Compares the directions faced rather than the quaternions, because a quaternion and its
    // negative describe the same rotation.
    EXPECT_LT(Engine::Vector3::Distance(heroParent.Rotation() * Engine::Vector3::Forward(),
                                        before * Engine::Vector3::Forward()),
              1e-5f);
}

// --- The render step

TEST_F(CombatEntities, TheCachedRenderSearchFindsWhatTheSearchFinds)
{
    auto* entity = Combat(Spawn("spawn-1", 30));
    // A band switch is hung under the entity after it was created, so the cached search has to
    // notice a change in the hierarchy and not rely on what the template held.
    auto& machineObject = World.Runtime().CreateObject("band switch");
    machineObject.GetTransform().SetParent(&entity->Owner().GetTransform());
    machineObject.AddComponent<VisibilityThresholdStateMachine>();
    World.Step();
    // Taken while the model is still pending. It gives the cache a result without skinned
    // renderers, which would be wrong if it were kept after the model arrives.
    const auto before = entity->RenderTargets();
    // The template's own band switch (its labels) and the one added here.
    EXPECT_EQ(before.StateMachines.size(), 2u);
    EXPECT_TRUE(before.SkinnedRenderers.empty());

    // The model arrives with a skinned renderer: the next render finds it.
    const auto models = Services.Models.CompleteAll();
    ASSERT_EQ(models.size(), 1u);
    auto& skin = World.Runtime().CreateObject("skin");
    ASSERT_NE(models.front().Get(), nullptr);
    // The fake model comes without a skinned renderer, so one is hung under it before the step
    // that takes the model over and searches again.
    skin.GetTransform().SetParent(&models.front().Get()->GetTransform());
    skin.AddComponent<Engine::SkinnedMeshRenderer>();
    World.Step();

    // The cached result is held against a fresh search of the same hierarchy. The size check after
    // it keeps two empty lists from passing as equal.
    const auto cached = entity->RenderTargets();
    const auto searched = entity->SearchRenderTargets();
    EXPECT_EQ(cached.StateMachines, searched.StateMachines);
    EXPECT_EQ(cached.SkinnedRenderers, searched.SkinnedRenderers);
    EXPECT_THAT(cached.SkinnedRenderers, SizeIs(1));
}

TEST_F(CombatEntities, TheRenderStepDressesTheModelsInTheLooksOutsideMaterialOutsideTheRadius)
{
    auto look = std::make_shared<Reality>("night");
    look->outsideCharactersMaterial.Asset = std::make_shared<Engine::Material>("night outside");
    look->outsideCharactersMaterial.State = RealityReferenceState::Loaded;
    // The look goes out on the channel before the entity renders, since the render step takes the
    // current look from there.
    Core::StaticCh<EvtCurrentReality>::Set(EvtCurrentReality{look});
    auto* entity = Combat(Spawn("spawn-1", 100));
    World.Step();
    const auto models = Services.Models.CompleteAll();
    ASSERT_EQ(models.size(), 1u);
    ASSERT_NE(models.front().Get(), nullptr);
    // The renderer is added and given its own material before the next step, so that the render
    // step finds it and has something to put back later.
    auto& skin = World.Runtime().CreateObject("skin");
    skin.GetTransform().SetParent(&models.front().Get()->GetTransform());
    auto& renderer = skin.AddComponent<Engine::SkinnedMeshRenderer>();
    const auto own = std::make_shared<Engine::Material>("villain skin");
    renderer.SetSharedMaterials({own});

    World.Step(2);

    // The spawn is 100 m away. Checking the distance first makes sure that the material seen below
    // is due to being beyond the 60 m radius.
    ASSERT_GT(entity->DistanceFromPlayer(), 60.0f);
    ASSERT_EQ(renderer.SharedMaterials().size(), 1u);
    EXPECT_EQ(renderer.SharedMaterials().front()->Name(), "night outside");

    // Within the radius the model wears its own material again.
    World.Player = Engine::Vector3{70.0f, 0.0f, 0.0f}; // 30 m away
    // Moving World.Player alone tells nobody; the builders pass the new position on, and the
    // distance is worked out again from it.
    for (auto* builder : Builders)
        builder->OnPlayerPosChanged();
    World.Step();
    ASSERT_LT(entity->DistanceFromPlayer(), 60.0f);
    // The very same material object must be back, not an instance with the same look.
    EXPECT_EQ(renderer.SharedMaterials().front(), own);
    Core::StaticCh<EvtCurrentReality>::Clear();
}

TEST_F(CombatEntities, TheRenderStepTellsActiveStateMachinesTheBand)
{
    auto* entity = Combat(Spawn("spawn-1", 30));
    auto& on = World.Runtime().CreateObject("on");
    on.GetTransform().SetParent(&entity->Owner().GetTransform());
    auto& onMachine = on.AddComponent<VisibilityThresholdStateMachine>();
    auto& off = World.Runtime().CreateObject("off");
    off.GetTransform().SetParent(&entity->Owner().GetTransform());
    auto& offMachine = off.AddComponent<VisibilityThresholdStateMachine>();
    // Switched off only after its machine was added, so the machine exists but its object is
    // inactive when the entity renders.
    off.SetActive(false);
    Services.Models.Immediate = true;
    World.Step(2);
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    // At 30 m the entity is in the NEAR band, and the active machine has been told so.
    EXPECT_EQ(onMachine.CurrentState(), MapEntityInteractionState::NEAR);
    // The inactive machine is passed over and keeps the FAR it started with, although the entity
    // itself is in NEAR.
    EXPECT_EQ(offMachine.CurrentState(), MapEntityInteractionState::FAR);
}

// The labels over a spawn turn to face the map camera, and show in every band but FAR.
TEST_F(CombatEntities, TheLabelsFaceTheMapCameraAndHideInTheFarBand)
{
    auto* entity = Combat(Spawn("spawn-1", 30));
    ASSERT_NE(entity, nullptr);
    Engine::GameObject& labels = Child(*entity, "Labels");
    Services.Models.Immediate = true;
    World.Step(2);
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_TRUE(labels.ActiveSelf());

    World.Player = Engine::Vector3{-400.0f, 0.0f, 0.0f}; // 430 m away: beyond every range
    // No step follows: the labels must hide as soon as the new position is passed on, without
    // waiting for the entity's turn in the queue.
    for (auto* builder : Builders)
        builder->OnPlayerPosChanged();
    EXPECT_FALSE(labels.ActiveSelf());
    // Back at the starting point the spawn is 30 m away again, which must bring the labels back
    // without loading anything anew.
    World.Player = Engine::Vector3{};
    for (auto* builder : Builders)
        builder->OnPlayerPosChanged();
    EXPECT_TRUE(labels.ActiveSelf());

    // A camera due south of the labels and level with them: they look south.
    const Engine::Vector3 at = labels.GetTransform().Position();
    // The camera is placed relative to where the labels really are, so height and sideways offset
    // cancel out and only the 50 m along z remain.
    Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(at.x, at.y, at.z - 50.0f, 0, 0, 0, 1));
    // The rotation is read straight after the camera is published, with no step between, so the
    // labels must turn on the channel's message itself. Facing south means a forward of about (0,
    // 0, -1).
    const Engine::Vector3 forward = labels.GetTransform().Rotation() * Engine::Vector3::Forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-4f);
    EXPECT_NEAR(forward.x, 0.0f, 1e-4f);
    Core::StaticCh<MapCameraLocation>::Clear();
}

// An audio action that plays nothing.
class SilentAction final : public Animation::AnimEventActionBase
{
public:
    void OnEvent(Engine::Transform* /*src*/, Animation::Events::IAnimEventContextList* /*ctx*/,
                 const Engine::FiredAnimationEvent* /*e*/, Avatar::Mesh::AttachPoint /*defaultAttach*/) const override
    {
    }
};

// A template given band sounds carries their audio handler, which the spawn drives as it renders: loaded with its
// first band; one without sounds carries none.
TEST_F(CombatEntities, BandSoundsPlayFromAnAudioHandlerTheSpawnDrives)
{
    {
        auto& plain = MakeCombatEncounterTemplate(nullptr)->Instantiate(World.Runtime());
        EXPECT_EQ(plain.GetComponent<EntityVisibilityAudioHandler>(), nullptr);
    }
    EntityVisibilityAudioHandler::Settings sounds;
    // A single entry sound is enough for the template to carry the handler. It plays nothing, so
    // the test needs no audio service.
    sounds.OnEnterAudioAction = std::make_shared<SilentAction>();
    auto& made = MakeCombatEncounterTemplate(nullptr, sounds)->Instantiate(World.Runtime());
    auto* audio = made.GetComponent<EntityVisibilityAudioHandler>();
    ASSERT_NE(audio, nullptr);
    auto* entity = made.GetComponent<CombatEncounterMapEntity>();
    ASSERT_NE(entity, nullptr);
    // This instance belongs to no builder, so the test makes the calls itself: the record first,
    // then visibility, then the player's position, from which the distance and so the band follow.
    entity->Created(MapEntityKind::EncounterSpawn, MapEntityRecord::Of(Spawn("spawn-1", 30)));
    entity->SetVisible(true);
    entity->OnPlayerPositionUpdated(World.Player);
    // Being created and visible is not enough; the handler stays unloaded until the entity
    // renders.
    EXPECT_FALSE(audio->IsLoaded());
    Services.Models.Immediate = true;
    // Ends as soon as the entity is loaded, so the handler is checked after the first render that
    // shows it. The limit of three keeps a load that never finishes from looping for ever.
    for (int step = 0; step < 3 && entity->CurVisualLoadState() != VisualLoadState::Loaded; ++step)
        entity->UpdateEntityVisuals();
    ASSERT_EQ(entity->CurVisualLoadState(), VisualLoadState::Loaded);
    EXPECT_TRUE(audio->IsLoaded());
}

} // namespace
} // namespace Ruvadi::Map::Entities
