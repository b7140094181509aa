#pragma once
// Drives one animator from outside: at most two clips (a previous and a current one), each at a time the owner
// writes, blended by a weight, on a private animation graph in manual time so that the only clock is the one the
// owner sets. The setters compare before they mark anything: a changed clip or animator rebuilds the graph (and its
// rig jobs) at the next Apply, a changed time or weight only evaluates it, and unchanged values cost nothing.
// Every animated cutscene actor owns one and follows the tick protocol of AnimatedActorTick. Main thread only.
//
//     AnimationHelper helper;
//     helper.SetAnimator(animator);
//     helper.SetClip(wave);
//     helper.SetTime(0.5f);
//     helper.Apply();                      // builds the graph and evaluates it once
//     position += helper.GetDeltaPosition();

#include "animation/api/AnimationRigType.h"
#include "animation/playback/RuvadiAnimationJob.h"
#include "cinematics/api/CutsceneAttribute.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"
#include "engine/WeakRef.h"
#include "engine/anim/AnimationGraph.h"
#include "engine/tween/Animator.h"

#include <any>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class AnimationClip;
}

namespace Ruvadi::Cinematics
{

class IAttributeList;

// How the cutscene attributes carry a clip (Animation, PreviousAnimation): an empty std::any or an empty pointer
// is no clip.
using AnimationClipRef = std::shared_ptr<const Engine::AnimationClip>;

// The clip a std::any holds, or null for anything else.
[[nodiscard]] AnimationClipRef ClipFromAttribute(const std::any& value);

class AnimationHelper
{
public:
    using Placement = Animation::Playback::RuvadiAnimationJob::Placement;
    using Job = Animation::Playback::RuvadiAnimationJob;
    // Given a placement, the graph, a rig type and whether the author set that rig type: new jobs (possibly none),
    // which the helper connects and owns.
    using CollectJobs = std::function<std::vector<std::shared_ptr<Job>>(Placement, Engine::AnimationGraph,
                                                                        Animation::AnimationRigType, bool)>;

    AnimationHelper() = default;
    explicit AnimationHelper(Engine::Animator* anim);
    ~AnimationHelper();
    AnimationHelper(const AnimationHelper&) = delete;
    AnimationHelper& operator=(const AnimationHelper&) = delete;

    // Jobs placed just before the graph's output, and after each clip node.
    CollectJobs CollectPreOutputAnimationJobs;
    CollectJobs CollectPostClipAnimationJobs;
    // The rig types of the previous and current clip were set by the author (handed to the job collector).
    bool PrevRigTypeDefined = false;
    bool CurRigTypeDefined = false;

    static inline Core::LogGroup& s_log =
        Core::LogGroup::Create("cinematics.animation_helper", Core::LogLevel::Warning);

    // Whether jobs are made at all: false in tools that build graphs outside a running game.
    static inline bool s_collectJobs = true;

    void SetAnimator(Engine::Animator* anim);
    [[nodiscard]] Engine::Animator* GetAnimator() const { return m_anim.Get(); }

    [[nodiscard]] const AnimationClipRef& PreviousClip() const { return m_cPrev; }
    void SetPreviousClip(AnimationClipRef clip);
    [[nodiscard]] const AnimationClipRef& Clip() const { return m_cCur; }
    void SetClip(AnimationClipRef clip);
    [[nodiscard]] float PreviousTime() const { return m_tPrev; }
    void SetPreviousTime(float seconds);
    [[nodiscard]] float Time() const { return m_tCur; }
    void SetTime(float seconds);
    [[nodiscard]] float Weight() const { return m_animWeight; }
    void SetWeight(float weight);
    [[nodiscard]] bool RootMotionActive() const { return m_rootMotionActive; }
    void SetRootMotionActive(bool active) { m_rootMotionActive = active; }

    // The rig types, carried as a std::any holding an Animation::AnimationRigType. A value that holds no rig type
    // (or one outside the enumeration) is refused with an error and the stored one stays. None marks anything
    // dirty: they take effect at the next rebuild and the next GetDeltaPosition.
    [[nodiscard]] std::any PreviousRigSource() const { return m_prevAnimationSourceRig; }
    Core::Result<void> SetPreviousRigSource(const std::any& value);
    [[nodiscard]] std::any PreviousRigTarget() const { return m_prevAnimationTargetRig; }
    Core::Result<void> SetPreviousRigTarget(const std::any& value);
    [[nodiscard]] std::any CurrentRigSource() const { return m_curAnimationSourceRig; }
    Core::Result<void> SetCurrentRigSource(const std::any& value);
    [[nodiscard]] std::any CurrentRigTarget() const { return m_curAnimationTargetRig; }
    Core::Result<void> SetCurrentRigTarget(const std::any& value);

    // Rebuilds the graph when a clip or the animator changed, evaluates it when a time or the weight changed.
    void Apply();
    // The root motion of the last evaluation in the parent's space, scaled between the current clip's rigs; zero
    // without an animator or with root motion off.
    [[nodiscard]] Engine::Vector3 GetDeltaPosition() const;
    // Identity without an animator or with root motion off; rigs do not scale it.
    [[nodiscard]] Engine::Quaternion GetDeltaRotation() const;

    // PreviousAnimation, Animation, PreviousAnimationTime, AnimationTime, AnimationWeight, through the setters.
    void CopyAttributesFromList(const IAttributeList& list);
    // No clips, times 0, weight 1 (through the setters).
    void Reset();
    // Destroys the jobs and the graph; clips, times, weight, rigs and dirty flags stay as they are.
    void DisposeGraph();
    void Dispose() { DisposeGraph(); }

    // The job bookkeeping Apply and DisposeGraph use.
    void UpdateAnimationJobs();
    void UpdateJobs(Placement placement, const CollectJobs& collectFn, std::deque<std::shared_ptr<Job>>& jobQueue,
                    Animation::AnimationRigType rigType, Engine::AnimationNode clipPlayable, bool rigTypeDefined);
    void DestroyAllJobs();
    void DestroyJobs(Placement placement, bool current);

    // What the graph looks like (tests and benchmarks).
    [[nodiscard]] const Engine::AnimationGraph& Graph() const { return m_graph; }
    [[nodiscard]] Engine::AnimationNode Mixer() const { return m_mixer; }
    [[nodiscard]] Engine::AnimationNode PreviousNode() const { return m_prev; }
    [[nodiscard]] Engine::AnimationNode CurrentNode() const { return m_cur; }
    [[nodiscard]] bool GraphDirty() const { return m_graphDirty; }
    [[nodiscard]] bool AnimDirty() const { return m_animDirty; }
    [[nodiscard]] int Evaluations() const { return m_evaluations; }
    [[nodiscard]] int Rebuilds() const { return m_rebuilds; }
    [[nodiscard]] std::size_t JobCount() const
    {
        return m_preOutputJobs.size() + m_postClipJobsCurrent.size() + m_postClipJobsPrev.size();
    }

private:
    Core::Result<void> SetRig(Animation::AnimationRigType& stored, const std::any& value);

    std::deque<std::shared_ptr<Job>> m_preOutputJobs;
    std::deque<std::shared_ptr<Job>> m_postClipJobsCurrent;
    std::deque<std::shared_ptr<Job>> m_postClipJobsPrev;
    Engine::WeakRef<Engine::Animator> m_anim;
    Engine::Animator* m_animRaw = nullptr; // identity only, never read through
    Engine::AnimationGraph m_graph;
    Engine::AnimationNode m_mixer;
    Engine::AnimationNode m_prev;
    Engine::AnimationNode m_cur;
    bool m_graphDirty = false;
    bool m_animDirty = false;
    AnimationClipRef m_cPrev;
    AnimationClipRef m_cCur;
    Animation::AnimationRigType m_prevAnimationSourceRig = Animation::AnimationRigType::Child;
    Animation::AnimationRigType m_prevAnimationTargetRig = Animation::AnimationRigType::Child;
    Animation::AnimationRigType m_curAnimationSourceRig = Animation::AnimationRigType::Child;
    Animation::AnimationRigType m_curAnimationTargetRig = Animation::AnimationRigType::Child;
    float m_tPrev = 0.0f;
    float m_tCur = 0.0f;
    float m_animWeight = 1.0f;
    bool m_rootMotionActive = false;
    int m_evaluations = 0;
    int m_rebuilds = 0;
};

// The animation attributes an animated actor hands to its helper: AnimationTime, PreviousAnimationTime and
// AnimationWeight as floats; Animation and PreviousAnimation as clips; the four rig roles as rig types (a value
// that holds none is refused with an error in the log and the old one stays). Other attributes are not theirs.
class AnimatedAttributes
{
public:
    AnimatedAttributes() = delete;
    // False for an attribute that is not an animation float.
    static bool SetFloat(AnimationHelper& helper, Attribute attribute, float value);
    [[nodiscard]] static float GetFloat(const AnimationHelper& helper, Attribute attribute);
    // writeRigs false: the rig roles are read only (their writes are ignored).
    static bool SetObject(AnimationHelper& helper, Attribute attribute, const std::any& value, bool writeRigs);
    [[nodiscard]] static std::any Get(const AnimationHelper& helper, Attribute attribute);
};

// The tick protocol every animated actor shares: Start at the tick's start, Done at its end (blend bookkeeping,
// Apply, root motion). Done answers whether root motion moved position and rotation (the actor then writes them
// through its own setters).
class AnimatedActorTick
{
public:
    void Start(const AnimationHelper& helper);
    [[nodiscard]] bool Done(AnimationHelper& helper, Engine::Vector3& position, Engine::Quaternion& rotation) const;

    [[nodiscard]] const AnimationClipRef& ClipAtStart() const { return m_cCurAtStart; }
    [[nodiscard]] float TimeAtStart() const { return m_tCurAtStart; }

private:
    AnimationClipRef m_cCurAtStart;
    float m_tCurAtStart = 0.0f;
};

} // namespace Ruvadi::Cinematics
