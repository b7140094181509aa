// A frame of 16 combat characters' visuals: each character's status is kept current (the fight's state and a
// movement every frame), its most relevant animation is looked up under it, and the frame runs the animation
// components' update; against the same 16 models' animation components updating alone. Target: the visuals' share
// (the difference) under 100 µs a frame.

#include "animation/api/AnimationPrioritySet.h"
#include "animation/api/AnimationSet.h"
#include "animation/events/AnimEventLoader.h"
#include "animation/events/AnimationPrioritySetList.h"
#include "animation/playback/ScaledRootMotAnimComponent.h"
#include "avatar/mesh/IMeshInstance.h"
#include "avatar/mesh/ObjectMeshInstance.h"
#include "boot/content/CatalogFreeAssetLoader.h"
#include "boot/content/IAssetList.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatAnimationCriteria.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "core/Singleton.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/tween/Animator.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{

namespace P = Ruvadi::Combat::Presentation;
namespace E = Ruvadi::Engine;
using S = P::CombatAnimationStateId;

// Sets both the number of models in a scene and the items counted for a frame, so the results read
// as time per character.
constexpr int kCharacters = 16;
// Game time moves by this fixed step, whatever the real length of a frame.
constexpr double kFrameSeconds = 1.0 / 30;

// Content with nothing to load: the models come with their clips.
class NoContent final : public Ruvadi::Boot::Content::CatalogFreeAssetLoader
{
    // Counts what is added and remembers whether it was loaded, but never holds an asset.
    class List final : public Ruvadi::Boot::Content::IAssetList
    {
    public:
        void AddAsset(const Ruvadi::Boot::Content::AssetReference&) override { ++m_count; }
        void AddAsset(std::string_view) override { ++m_count; }
        // The operation is completed before it is returned, so a caller has no load to wait for.
        // This is also why IsLoading can answer false at all times.
        E::AsyncOperation Load() override
        {
            E::AsyncOperation done;
            done.Complete(nullptr);
            m_loaded = true;
            return done;
        }
        // Only the loaded flag is cleared; the count of added assets stays.
        void Unload() override { m_loaded = false; }
        [[nodiscard]] std::int32_t AssetCount() const override { return m_count; }
        [[nodiscard]] E::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override { return {}; }
        E::AsyncOperation Download() override { return {}; }
        [[nodiscard]] bool IsLoaded() const override { return m_loaded; }
        [[nodiscard]] bool IsLoading() const override { return false; }
        // Finds nothing for any key. The clips reach the models through the map that Scene fills
        // instead.
        [[nodiscard]] E::Object* GetObject(const Ruvadi::Boot::Content::AssetReference&) override { return nullptr; }
        [[nodiscard]] E::Object* GetObject(std::string_view) override { return nullptr; }
        void Dispose() override {}

    private:
        std::int32_t m_count = 0;
        bool m_loaded = false;
    };
    // Each caller gets a list of its own, so one model's count and loaded flag do not affect
    // another's.
    [[nodiscard]] std::shared_ptr<Ruvadi::Boot::Content::IAssetList> MakeList() override
    {
        return std::make_shared<List>();
    }
};

using Instance = Ruvadi::Avatar::Mesh::ObjectMeshInstance;

// 16 models with six state clips each in their sets; with visuals, each has a character and its visuals.
struct Scene
{
    // Builds the shared set of state clips first and then the models that use it. The flag decides
    // whether a model is driven by a character's visuals or only has a bare animation component
    // playing one clip.
    explicit Scene(bool withVisuals)
        : Clock(std::make_shared<E::ManualClock>()), Runtime(Clock, E::AppInfo{}, E::DeviceInfo{}),
          ContentSlot(Ruvadi::Core::Singleton<Ruvadi::Boot::Content::IAssetLoader>::Temp(Content))
    {
        auto set = std::make_shared<Ruvadi::Animation::AnimationPrioritySet>("CombatSet");
        // Each state gets its own clip, criteria and set, so the lookup has six candidates to
        // choose from.
        for (const S state : {S::RestingIdle, S::Movement, S::HitReact, S::Dodge, S::Block, S::Death})
        {
            // This one name ties the parts together: the clip, the criteria and the set carry it,
            // the set's entry refers to the clip by it, and the loaded clip map uses it as the
            // key. A different name in one place would leave the entry without its clip.
            const std::string name = "clip" + std::to_string(static_cast<int>(state));
            Clips.push_back(std::make_unique<E::AnimationClip>(name, 1.5f));
            auto criteria = std::make_shared<P::CombatAnimationCriteria>(name);
            criteria->GameplayState() = P::CombatAnimationState(state);
            // Each criteria is bound to one state, and the state is switched on as part of the
            // condition.
            criteria->GameplayState().StateEnabled = true;
            auto animationSet = std::make_shared<Ruvadi::Animation::AnimationSet>();
            animationSet->Name = name;
            Ruvadi::Animation::AnimationSetEntry entry;
            entry.AnimationClip = name;
            entry.CompatibleRigTypes = {Ruvadi::Animation::AnimationRigType::Medium};
            animationSet->Entries.push_back(entry);
            auto priority = std::make_shared<Ruvadi::Animation::AnimationPrioritySetEntry>();
            priority->AnimationSet = animationSet;
            // All six have the same priority, so it is the criteria and not the priority that tell
            // them apart.
            priority->Priority = 1.0f;
            priority->AnimFeatureSetFlags = Ruvadi::State::FeatureState::Combat;
            set->Entries.push_back({criteria, {priority}});
        }
        for (int i = 0; i < kCharacters; ++i)
        {
            auto& model = Runtime.CreateObject("model" + std::to_string(i));
            model.AddComponent<E::Animator>();
            // A skinned renderer on a child object gives the model a body. It is attached before
            // the mesh instance is made from the model.
            auto& body = Runtime.CreateObject("body");
            body.GetTransform().SetParent(&model.GetTransform());
            body.AddComponent<E::SkinnedMeshRenderer>();
            auto& list = model.AddComponent<Ruvadi::Animation::Events::AnimationPrioritySetList>();
            // The models share one set by pointer, so a change to it would show in all 16.
            list.PrioritySets = {set};
            // Fills the map by hand in place of a content load. It holds plain pointers, and the
            // clips themselves stay owned by Clips.
            for (const auto& clip : Clips)
                list.LoadedGUIDClipMap[clip->Name()] = clip.get();
            // Held by pointer, so the instance keeps its address when the vector grows; the
            // visuals are given a reference to it below.
            Instances.push_back(std::make_unique<Instance>(model));
            if (withVisuals)
            {
                Characters.push_back(std::make_shared<P::CombatCharacter>("Grunt" + std::to_string(i), nullptr));
                // The visuals are tied to their character and mesh first, and only then is the
                // starting animation state set up.
                auto& visuals = model.AddComponent<P::CharacterVisuals>();
                visuals.Initialize(*Characters.back(), *Instances.back());
                visuals.SetupInitialAnimationState();
                Visuals.push_back(&visuals);
            }
            else
            {
                // The bare component is started on the first clip, the resting idle one, so the
                // baseline has an animation to update and does not measure idle components.
                auto& animation = model.AddComponent<Ruvadi::Animation::Playback::ScaledRootMotAnimComponent>();
                // The pointer is made from an empty owner and a raw clip, so it shares no
                // ownership; Clips has to outlive its use.
                animation.PlayAnimationClip(
                    Ruvadi::Animation::Playback::ClipPtr(Ruvadi::Animation::Playback::ClipPtr{}, Clips.front().get()),
                    nullptr, 0.2f, Ruvadi::Animation::Playback::SimpleAnimationComponentLayer::Default);
            }
        }
    }
    // The clock moves before the tick, so the tick already sees the new time.
    void Frame()
    {
        Clock->Advance(kFrameSeconds);
        Runtime.Tick();
    }

    std::shared_ptr<E::ManualClock> Clock;
    E::Runtime Runtime;
    NoContent Content;
    // Declared after Content, so the slot is released before the loader it refers to is destroyed.
    Ruvadi::Core::Singleton<Ruvadi::Boot::Content::IAssetLoader>::Restore ContentSlot;
    std::vector<std::unique_ptr<E::AnimationClip>> Clips;
    std::vector<std::unique_ptr<Instance>> Instances;
    std::vector<std::shared_ptr<P::CombatCharacter>> Characters;
    // Plain pointers to components that belong to the models; filled only when the scene is made
    // with visuals.
    std::vector<P::CharacterVisuals*> Visuals;
};

void BM_FrameOfSixteenCharactersVisuals(benchmark::State& state)
{
    Scene scene(true);
    int frame = 0;
    for (auto _ : state)
    {
        // Frame 0 moves, frame 1 rests, frame 2 moves again. The state thus changes on every
        // frame, and no lookup runs under the same state as the one before it.
        const bool moving = (frame++ % 2) == 0;
        for (P::CharacterVisuals* visuals : scene.Visuals)
        {
            visuals->SetCombatAnimationState(moving ? S::Movement : S::RestingIdle);
            visuals->SetMovement(moving ? P::MovementDirection::Forward : P::MovementDirection::None);
            // Asked after the state and the movement are set, so the lookup has to work with this
            // frame's status.
            benchmark::DoNotOptimize(visuals->GetIdleAnimation());
        }
        // The tick is timed together with the visuals' work, so the visuals' own share is this
        // result less that of the benchmark below.
        scene.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_FrameOfSixteenCharactersVisuals)->Unit(benchmark::kMicrosecond);

void BM_FrameOfSixteenAnimationComponentsAlone(benchmark::State& state)
{
    // The same models, clips and frame step but no characters, so what is measured is the cost of
    // the animation components and the tick alone.
    Scene scene(false);
    for (auto _ : state)
        scene.Frame();
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(BM_FrameOfSixteenAnimationComponentsAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
