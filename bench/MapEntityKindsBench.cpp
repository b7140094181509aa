// The render step of 200 combat entities: what each render of an entity drives below its object (the band state
// machines of its tree and the skinned renderers of its models), as the entity keeps it found once per model or
// band-visual change, against the same step walking the entity's tree on every call. Each entity carries an enemy
// model of 12 parts with 2 skinned renderers, a band visual with 2 state machines and the template's labels; both
// runs tell every active state machine the band, so they do the same work but the walk.

#include "engine/SkinnedMeshRenderer.h"
#include "map/entities/CombatEncounterMapEntity.h"
#include "map/entities/GenericMapEntity.h"
#include "map/entities/VisibilityThresholdStateMachine.h"
#include "map/entities/tests/CombatEntityTestKit.h"
#include "map/entities/tests/MapEntityQueueTestKit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::Bench
{
namespace
{

using namespace Map::Entities::Testing;
using Map::Entities::CombatEncounterMapEntity;
using Map::Entities::MapEntityBuilder;

constexpr int kEntities = 200;
constexpr int kModelParts = 12;

// A model of a dozen parts, two of them skinned.
void AddParts(Engine::GameObject& model)
{
    Engine::Runtime& runtime = model.GetRuntime();
    for (int part = 0; part < kModelParts; ++part)
    {
        auto& child = runtime.CreateObject("part " + std::to_string(part));
        child.GetTransform().SetParent(&model.GetTransform());
        if (part % 6 == 0)
            child.AddComponent<Engine::SkinnedMeshRenderer>();
    }
}

struct Stage
{
    Stage()
    {
        // The actors' models, handed out at once.
        Models.Immediate = true;
        Models.OnModelMade = AddParts;
        Templates templates;
        templates.AddSpawnSettings("spawn_settings");
        templates.Add<Protos::Gmt::EncounterProto>("enc_combat").MutableEncounter().SetRefEncoCombat("enc_combat");
        templates.Add<Protos::Gmt::CharacterInfoProto>("CI_Villain").MutableCharacterInfo();
        templates.Into(Store);
        Builder = &World.AddBuilder<Map::Entities::EncounterMapEntityBuilder>(
            Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat, Map::Entities::MakeCombatEncounterTemplate(nullptr));
        MapEntityBuilder::SetRoadObserver(nullptr); // no road: the runs measure the entities alone
        for (int n = 0; n < kEntities; ++n)
        {
            auto spawn = EntityWorld::Spawn("spawn-" + std::to_string(n), 5.0 + n);
            spawn.RefMeisInteractionSettingsId = "spawn_settings";
            spawn.VisualReferences.emplace_back().MutableVisualObjectActor().RefCiCharacter = "CI_Villain";
            auto* entity = dynamic_cast<CombatEncounterMapEntity*>(
                Builder->OnEntityVisible(Map::MapEntityRecord::Of(spawn), World.Root->GetTransform()));
            if (entity == nullptr)
                throw std::logic_error("a combat entity was not made");
            // The band visual's switches.
            for (int machine = 0; machine < 2; ++machine)
            {
                auto& holder = World.Runtime().CreateObject("band switch");
                holder.GetTransform().SetParent(entity->VisualsParent());
                holder.AddComponent<Map::Entities::VisibilityThresholdStateMachine>();
            }
            Entities.push_back(entity);
        }
        World.Step(2 * kEntities + 2);
        if (!MapEntityBuilder::IsQueueIdle())
            throw std::logic_error("the visuals did not load");
        for (auto* entity : Entities)
            if (entity->Actor() == nullptr || entity->RenderTargets().SkinnedRenderers.size() != 2)
                throw std::logic_error("an entity has no model");
    }

    State::Rules::GmtStore Store;
    Core::Singleton<State::IGmtManager>::Restore m_storeSlot = Core::Singleton<State::IGmtManager>::Temp(Store);
    EntityWorld World;
    FakeEncounters Encounters;
    FakeActorFactory Models;
    Core::Singleton<Combat::Presentation::IEncounterHelper>::Restore m_encountersSlot =
        Core::Singleton<Combat::Presentation::IEncounterHelper>::Temp(Encounters);
    Core::Singleton<Animation::IBasicAnimatedActorFactory>::Restore m_modelsSlot =
        Core::Singleton<Animation::IBasicAnimatedActorFactory>::Temp(Models);
    MapEntityBuilder* Builder = nullptr;
    std::vector<CombatEncounterMapEntity*> Entities;
};

template <typename Found> std::size_t Drive(const Found& found, Map::MapEntityInteractionState band)
{
    std::size_t told = 0;
    for (auto* machine : found.StateMachines)
        if (machine->IsActiveAndEnabled())
        {
            machine->UpdateState(band);
            ++told;
        }
    return told + found.SkinnedRenderers.size();
}

void RenderStepCached(benchmark::State& state)
{
    Stage stage;
    for (auto _ : state)
        for (auto* entity : stage.Entities)
            benchmark::DoNotOptimize(Drive(entity->RenderTargets(), Map::MapEntityInteractionState::NEAR));
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(RenderStepCached)->Unit(benchmark::kMicrosecond);

void RenderStepSearched(benchmark::State& state)
{
    Stage stage;
    for (auto _ : state)
        for (auto* entity : stage.Entities)
            benchmark::DoNotOptimize(Drive(entity->SearchRenderTargets(), Map::MapEntityInteractionState::NEAR));
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(RenderStepSearched)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Ruvadi::Bench

BENCHMARK_MAIN();
