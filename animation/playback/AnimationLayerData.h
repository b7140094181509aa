#pragma once
// One layer of an animation component: a mixer on its own port of the component's layer mixer, the clip
// instances played on it (reused once silent), and the layer's weight fades. Owned by the component; main thread
// only.

#include "animation/playback/AnimationClipData.h"
#include "animation/playback/PlayAnimationData.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/TweenHandle.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
class Runtime;
class TweenLibrary;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

using ClipPtr = std::shared_ptr<const Engine::AnimationClip>;
using ClipDataPtr = std::shared_ptr<AnimationClipData>;
// Clips to start together and what each was started as.
using ClipsToPlay = std::map<ClipPtr, PlayAnimationData>;
using PlayedClips = std::map<ClipPtr, ClipDataPtr>;

class AnimationLayerData
{
public:
    // The layer's mixer on the next port of the layer mixer, at the weight.
    AnimationLayerData(Engine::Runtime& runtime, Engine::AnimationGraph graph, Engine::AnimationNode layerMixer,
                       float weight);
    AnimationLayerData(const AnimationLayerData&) = delete;
    AnimationLayerData& operator=(const AnimationLayerData&) = delete;
    ~AnimationLayerData();

    [[nodiscard]] bool Additive() const;
    void SetAdditive(bool additive);
    [[nodiscard]] float Weight() const;
    // False (an error, the weight as it was) for a weight that is not finite.
    bool SetWeight(float weight);

    // The per-frame check of every instance, each clip's instances newest first.
    void Update();
    [[nodiscard]] ClipDataPtr PlayClip(const ClipPtr& clip, const PlayAnimationData& animationData, float fadeTime);
    // Starts the clips together: each fades to its end weight, every other instance to what the sum leaves.
    PlayedClips PlayClips(const ClipsToPlay& clipsToPlay, float fadeTime);
    // The clip's first silent instance, the further silent ones removed; a new instance when none is silent.
    [[nodiscard]] ClipDataPtr GetOrCreateWeightlessClipData(const ClipPtr& clipKey, const JobCollectFunc& jobCollect);
    void SetAvatarMask(Engine::AvatarMask avatarMask);
    // The first layer (port 0) is never faded; a fade time of 0 or less sets the weight at once.
    void FadeLayer(float endWeight, float fadeTime);
    // The graph is about to go: every instance frees its jobs and stops its fade, and so does the layer.
    void OnPreGraphDestroyed();

    // Every instance of the clip in creation order, or null when it was never played here.
    [[nodiscard]] const std::vector<ClipDataPtr>* GetClipData(const ClipPtr& clip) const;
    [[nodiscard]] int IndexInLayerMixer() const { return m_indexInLayerMixer; }
    [[nodiscard]] Engine::AnimationNode Mixer() const { return m_mixerPlayable; }
    // Distinct clips played on the layer.
    [[nodiscard]] std::size_t ClipCount() const { return m_clipMap.size(); }

private:
    struct ClipEntry
    {
        ClipPtr Clip;
        std::vector<ClipDataPtr> Instances;
    };
    ClipEntry* Find(const ClipPtr& clip);
    // Gives the snapshot room for every instance, so the first frame that walks it allocates nothing.
    void KeepSnapshotRoom();

    Engine::Runtime* m_runtime;
    Engine::AnimationNode m_mixerPlayable;
    std::vector<ClipEntry> m_clipMap; // in the order the clips were first played
    int m_indexInLayerMixer = -1;
    Engine::AnimationGraph m_graph;
    Engine::TweenHandle m_activeWeightTween;
    Engine::AnimationNode m_owningLayerMixer;
    Engine::TweenLibrary* m_tweens = nullptr; // the runtime's; null once the graph went
    std::vector<ClipDataPtr> m_snapshot;      // reused by Update, with room for every instance
    bool m_updating = false;
};

} // namespace Ruvadi::Animation::Playback
