#pragma once
// One playing copy of an animation clip on one layer of an animation component: its clip node in the layer's
// mixer, its own weight fades, restarts at a given time, the jobs behind the clip, and the moments it reports to
// its listeners (a fade's end, the clip's end, the blend-out before the end, the clip's labels). Owned by its
// layer (AnimationLayerData); callers keep the handle the play call gave and subscribe after that call. Main
// thread only.
//
//     auto walk = component.PlayAnimationClip(walkClip, nullptr, 0.2f, SimpleAnimationComponentLayer::Default);
//     walk->Events.OnAnimationEnd = [walk] { walk->SetTime(0.0f); };   // loop it from its end

#include "animation/playback/AnimEventLabelCache.h"
#include "animation/playback/IAnimationJobs.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
class Runtime;
class TweenLibrary;
} // namespace Ruvadi::Engine

namespace Ruvadi::Animation::Playback
{

class AnimationClipData : public std::enable_shared_from_this<AnimationClipData>
{
public:
    struct ClipEvents
    {
        // The latest weight fade completed (also a fade towards 0).
        std::function<void()> OnBlendInFinish;
        // The clip's time passed its length.
        std::function<void()> OnAnimationEnd;
        // The clip's time passed its length minus the latest fade's duration.
        std::function<void()> OnBlendOutTimeHit;
        // The clip's time passed a label's frame: once per label string.
        std::function<void(const std::string&)> OnAnimEventLabel;
        // Predicates for routines that wait on them (RoutineWait::Until), made afresh by every fade.
        std::function<bool()> WaitForAnimationToEnd;
        std::function<bool()> WaitForBlendInToFinish;
        std::function<bool()> WaitForBlendOutTime;
    };

    static constexpr std::string_view EVENT_ANIM_EVENT_LABELS = AnimEventLabelCache::EVENT_ANIM_EVENT_LABELS;

    // A clip node for the clip on a new port of the mixer, at weight 0, with the jobs jobCollect gives for it.
    AnimationClipData(Engine::Runtime& runtime, Engine::AnimationGraph graph, Engine::AnimationNode mixer,
                      std::shared_ptr<const Engine::AnimationClip> clip, JobCollectFunc jobCollect);
    AnimationClipData(const AnimationClipData&) = delete;
    AnimationClipData& operator=(const AnimationClipData&) = delete;
    // Frees the jobs still behind the clip and stops the fade.
    ~AnimationClipData();

    ClipEvents Events;

    // The mixer weight of the instance's port now.
    [[nodiscard]] float Weight() const;
    // False (an error, the weight as it was) for a weight that is not finite.
    bool SetWeight(float weight);
    // Weight requested by the latest fade.
    [[nodiscard]] float TargetWeight() const { return m_targetWeight; }

    // Restarts the clip at the time on a new clip node on the same port, keeping the port's weight; the jobs are
    // made again for the new node. The node starts at speed 1 with the inverse-kinematics pass off.
    void SetTime(float time);
    // Fades the weight over the fade time, cut to the clip's length less 0.01 s. A fade time or weight that is not
    // finite is refused with an error.
    void SetWeightFade(float inWeight, float fadeTime);
    // The layer's per-frame check: end, blend-out and labels crossed by the latest evaluation.
    void Update();
    // Whether Update may have something to report: an end listener is set and the latest evaluation crossed the
    // end, the blend-out time or a label (weights and the other listeners not consulted). Calls nothing.
    [[nodiscard]] bool MayReport() const;
    // Clears the listeners and waits, all but OnAnimEventLabel.
    void ResetEvents();
    void UpdateAnimationJobs();
    void ClearAnimationJobs();
    // Before the graph goes (or the instance is reclaimed): the jobs are freed and the fade stops; the instance
    // then touches neither the graph nor the tween library again.
    void Release();

    // The clip node's time is at most the length and the weight is above 0.
    [[nodiscard]] bool IsPlaying() const;
    // The clip node's time is at least the length less blendTime (weight not consulted).
    [[nodiscard]] bool HasFinishedPlaying(float blendTime) const;

    [[nodiscard]] const std::shared_ptr<const Engine::AnimationClip>& Clip() const { return m_clip; }
    [[nodiscard]] Engine::AnimationNode ClipPlayable() const { return m_clipPlayable; }
    [[nodiscard]] int IndexInMixer() const { return m_indexInMixer; }
    [[nodiscard]] float ActiveFadeDuration() const { return m_activeFadeDuration; }
    [[nodiscard]] const AnimEventLabelCache::Labels& Labels() const { return *m_animEvLabels; }
    [[nodiscard]] std::size_t AnimationJobCount() const { return m_animationJobs.size(); }
    [[nodiscard]] bool HasJobCollect() const { return static_cast<bool>(m_jobCollect); }

private:
    void RecreateWaits();

    std::vector<std::shared_ptr<RuvadiAnimationJob>> m_animationJobs; // in the order connected
    Engine::AnimationNode m_clipPlayable;
    float m_targetWeight = 0.0f;
    Engine::TweenHandle m_activeWeightTween;
    int m_indexInMixer = -1;
    float m_clipDuration = 0.0f;
    float m_activeFadeDuration = 0.0f;
    float m_frameRate = 30.0f;
    bool m_fadeFinished = false;
    std::shared_ptr<const AnimEventLabelCache::Labels> m_animEvLabels;
    Engine::AnimationNode m_owningMixer;
    JobCollectFunc m_jobCollect;
    std::shared_ptr<const Engine::AnimationClip> m_clip;
    Engine::TweenLibrary* m_tweens = nullptr;               // the runtime's; null once released
    std::shared_ptr<int> m_life = std::make_shared<int>(0); // the fade's target life
};

} // namespace Ruvadi::Animation::Playback
