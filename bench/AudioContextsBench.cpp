// The audio contexts' hot paths: a tag map of 50 entity mappings with 100 tag nodes each, queried by tag strings and
// by (focus, tags) pairs, against a bare scan of the same nodes; and the processing of a 20-entry list with two
// context injectors for a character, as animation-event audio does it each time a sound plays.

#include "animation/events/CharacterAnimEventContext.h"
#include "cinematics/audio/AudioContextTagMap.h"
#include "cinematics/audio/api/AudioActionList.h"
#include "cinematics/audio/testing/QuietAudioManager.h"
#include "cinematics/audio/ui/DynamicAudioContextInjector.h"
#include "core/Singleton.h"
#include "engine/AppInfo.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace Ruvadi::Cinematics;
using namespace Ruvadi::Cinematics::Audio;

constexpr int kMappings = 50;
constexpr int kNodes = 100;

std::string Tag(int mapping, int node)
{
    return "tag_" + std::to_string((mapping * 7 + node) % 400);
}

// A map whose tags repeat across mappings, as weapons and materials do, one context per node.
struct TagMapScene
{
    TagMapScene()
    {
        std::vector<std::shared_ptr<const EntityAudioContextMapping>> mappings;
        for (int m = 0; m < kMappings; ++m)
        {
            DynamicAudioEventMap map;
            for (int n = 0; n < kNodes; ++n)
            {
                map.dynamicEvents.push_back({Tag(m, n), {AudioEventActionContext::Named("Play_" + Tag(m, n))}});
            }
            mappings.push_back(std::make_shared<EntityAudioContextMapping>("entity_" + std::to_string(m), map));
        }
        for (const auto& mapping : mappings)
            for (const auto& node : mapping->DynamicAudioEventMap().dynamicEvents)
                flat.push_back(&node.tag);
        map = &runtime.CreateObject("SoundEngineInitializer").AddComponent<AudioContextTagMap>();
        map->SetAudioContextMappings(std::move(mappings));
    }

    Engine::Runtime runtime{std::make_shared<Engine::ManualClock>(), Engine::AppInfo{}, Engine::DeviceInfo{}};
    AudioContextTagMap* map = nullptr;
    std::vector<const std::string*> flat;
    const std::vector<std::string> tags{"tag_3", "tag_120", "tag_399"};
    const std::vector<AudioContextFocusTags> pairs{
        {AudioContextFocus::character, {{"tag_3", "weapon"}, {"char_vexa", "character_id"}}},
        {AudioContextFocus::prop, {{"tag_120", "material"}}},
        {AudioContextFocus::character_other, {{"tag_399", "weapon"}}}};
};

void BM_TagQueryByTags(benchmark::State& state)
{
    const TagMapScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.map->GetAllAudioActionContextsByTags(scene.tags));
}
BENCHMARK(BM_TagQueryByTags);

void BM_TagQueryByFocus(benchmark::State& state)
{
    const TagMapScene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.map->GetAllAudioActionContextsByTags(scene.pairs));
}
BENCHMARK(BM_TagQueryByFocus);

// The floor: touching every node's tag once against the same three tags, collecting nothing.
void BM_TagLinearScan(benchmark::State& state)
{
    const TagMapScene scene;
    for (auto _ : state)
    {
        int matches = 0;
        for (const std::string* tag : scene.flat)
            matches += static_cast<int>(std::find(scene.tags.begin(), scene.tags.end(), *tag) != scene.tags.end());
        benchmark::DoNotOptimize(matches);
    }
}
BENCHMARK(BM_TagLinearScan);

// The manager's side of an injection: its tag map answers.
class TagMapManager final : public Testing::QuietAudioManager
{
public:
    explicit TagMapManager(const AudioContextTagMap& map) : m_map(map) {}
    [[nodiscard]] FocusContexts GetAllAudioActionContextsByTags(const FocusTags& pairs) const override
    {
        return m_map.GetAllAudioActionContextsByTags(pairs);
    }

private:
    const AudioContextTagMap& m_map;
};

void BM_ContextProcessingTwoInjectors(benchmark::State& state)
{
    TagMapScene scene;
    TagMapManager manager(*scene.map);
    const auto slot = Core::Singleton<IAudioManager>::Temp(manager);
    Engine::GameObject& hero = scene.runtime.CreateObject("hero");
    hero.AddComponent<Animation::Events::CharacterAnimEventContext>(
        "char_vexa", std::vector<Core::TagCat>{{"tag_3", "weapon"}, {"tag_120", "armour"}});
    const AudioContextDefinitionList defs({AudioContextDefinition(AudioContextFocus::character, {"weapon", "armour"})});
    AudioActionList list;
    for (int i = 0; i < 20; ++i)
    {
        if (i == 4 || i == 12)
            list.audioActions.emplace_back(
                std::make_shared<DynamicAudioContextInjector>(AudioActionTargetObject::Self, defs, "injector"));
        else
            list.audioActions.emplace_back(AudioEventActionContext::Named("Play_" + std::to_string(i)));
    }
    Engine::Transform* source = &hero.GetTransform();
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioActionList::GetContextProcessedActions(list, source));
}
BENCHMARK(BM_ContextProcessingTwoInjectors);

} // namespace

BENCHMARK_MAIN();
