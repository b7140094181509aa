/*
 * Keeps a small animation graph in step with the values its owner sets. The setters only store a
 * value and mark the graph or the evaluation dirty; Apply later turns those marks into a rebuild,
 * an evaluation or neither, and the delta getters then read the root motion from the animator.
 * Nodes, mixer and jobs belong to one graph, so they are made and dropped with it.
 * AnimatedAttributes maps attribute ids onto the setters and getters. AnimatedActorTick brackets a
 * tick: Start records clip and time, Done settles the blend, calls Apply and adds the motion.
 */
#include "cinematics/AnimationHelper.h"

#include "animation/api/CharacterParams.h"
#include "cinematics/api/IAttributeList.h"
#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Matrix4x4.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <cmath>
#include <string>
#include <utility>

namespace Ruvadi::Cinematics
{

namespace
{

using Animation::AnimationRigType;

// Accepts the whole range between the two bounds, so a rig type numbered outside Child to Tiny is
// refused until the bounds here change.
bool IsRigType(std::int32_t value)
{
    return value >= static_cast<std::int32_t>(AnimationRigType::Child) &&
           value <= static_cast<std::int32_t>(AnimationRigType::Tiny);
}

// Moves a clip node from the time it was last evaluated at to seconds within one evaluation of step dt: the
// node's speed is the distance over dt, so root motion and events cover exactly what the owner's time crossed.
void StepTo(Engine::AnimationNode& node, float seconds, float dt)
{
    if (!node.IsValid())
        return;
    // Going from 1.0 to 1.25 with a step of 0.5 gives the node speed 0.25 / 0.5 = 0.5, which
    // covers the distance in that step. A step of zero or less, as after a rebuild or with a
    // negative animator speed, jumps to the target instead, with speed 0 so that the evaluation
    // adds nothing.
    const double target = seconds;
    const double distance = target - node.GetTime();
    if (dt > 0.0f && std::isfinite(distance))
        node.SetSpeed(distance / dt);
    else
    {
        node.SetTime(target);
        node.SetSpeed(0.0);
    }
}

} // namespace

AnimationClipRef ClipFromAttribute(const std::any& value)
{
    if (const auto* clip = std::any_cast<AnimationClipRef>(&value))
        return *clip;
    // std::any_cast matches the exact stored type, so a pointer to a non-const clip misses the
    // cast above and needs its own.
    if (const auto* clip = std::any_cast<std::shared_ptr<Engine::AnimationClip>>(&value))
        return *clip;
    return nullptr;
}

AnimationHelper::AnimationHelper(Engine::Animator* anim)
{
    if (anim != nullptr)
    {
        // No dirty mark is needed here: there are no clips yet, and the first clip set marks the
        // graph.
        m_anim = anim->Owner().GetComponentShared<Engine::Animator>();
        m_animRaw = anim;
    }
}

AnimationHelper::~AnimationHelper()
{
    DisposeGraph();
}

void AnimationHelper::SetAnimator(Engine::Animator* anim)
{
    // Both comparisons are needed once the old animator is gone. The raw pointer alone would take
    // a new animator at the same address for the old one, and the weak reference alone would take
    // a null argument for no change; either way the graph would stay bound to the old animator.
    if (anim == m_anim.Get() && anim == m_animRaw)
        return;
    m_anim = anim != nullptr ? Engine::WeakRef<Engine::Animator>(anim->Owner().GetComponentShared<Engine::Animator>())
                             : Engine::WeakRef<Engine::Animator>();
    m_animRaw = anim;
    m_graphDirty = true;
}

void AnimationHelper::SetPreviousClip(AnimationClipRef clip)
{
    if (clip == m_cPrev)
        return;
    m_cPrev = std::move(clip);
    m_graphDirty = true;
}

void AnimationHelper::SetClip(AnimationClipRef clip)
{
    if (clip == m_cCur)
        return;
    m_cCur = std::move(clip);
    m_graphDirty = true;
}

void AnimationHelper::SetPreviousTime(float seconds)
{
    if (seconds == m_tPrev)
        return;
    m_tPrev = seconds;
    m_animDirty = true;
}

void AnimationHelper::SetTime(float seconds)
{
    if (seconds == m_tCur)
        return;
    m_tCur = seconds;
    m_animDirty = true;
}

void AnimationHelper::SetWeight(float weight)
{
    if (weight == m_animWeight)
        return;
    m_animWeight = weight;
    m_animDirty = true;
}

Core::Result<void> AnimationHelper::SetRig(AnimationRigType& stored, const std::any& value)
{
    std::int32_t raw = -1;
    if (const auto* rig = std::any_cast<AnimationRigType>(&value))
        raw = static_cast<std::int32_t>(*rig);
    else if (!value.has_value())
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput, "animation helper: a rig type must be set");
    else
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                        "animation helper: a rig property takes an animation rig type");
    // An enum can carry a number that matches none of its enumerators, so the right type is not
    // proof enough. Returning before the assignment is what keeps the stored rig.
    if (!IsRigType(raw))
        return Core::Result<void>::Fail(Core::ErrorCode::InvalidInput,
                                        "animation helper: rig type " + std::to_string(raw) + " is not known");
    stored = static_cast<AnimationRigType>(raw);
    return Core::Result<void>::Ok();
}

Core::Result<void> AnimationHelper::SetPreviousRigSource(const std::any& value)
{
    return SetRig(m_prevAnimationSourceRig, value);
}

Core::Result<void> AnimationHelper::SetPreviousRigTarget(const std::any& value)
{
    return SetRig(m_prevAnimationTargetRig, value);
}

Core::Result<void> AnimationHelper::SetCurrentRigSource(const std::any& value)
{
    return SetRig(m_curAnimationSourceRig, value);
}

Core::Result<void> AnimationHelper::SetCurrentRigTarget(const std::any& value)
{
    return SetRig(m_curAnimationTargetRig, value);
}

void AnimationHelper::Apply()
{
    // Nothing changed: no animator lookup, no evaluation.
    if (!m_graphDirty && !m_animDirty)
        return;
    // Without a live animator the dirty flags stay set, so the pending changes are carried out by
    // the first Apply that finds one.
    Engine::Animator* anim = m_anim.Get();
    if (anim == nullptr)
        return;
    bool rebuilt = false;
    if (m_graphDirty)
    {
        m_graphDirty = false;
        // A rebuild has to be followed by an evaluation even when no time or weight changed, since
        // the new graph has not been evaluated yet.
        m_animDirty = true;
        DisposeGraph();
        if (m_cPrev != nullptr || m_cCur != nullptr)
        {
            m_graph = Engine::AnimationGraph::Create(anim->Owner().GetRuntime(), anim->Owner().Name(),
                                                     Engine::GraphUpdateMode::Manual);
            Engine::AnimationOutput output = m_graph.CreateOutput("Animation", anim);
            if (m_cPrev != nullptr)
                m_prev = m_graph.CreateClipNode(m_cPrev);
            if (m_cCur != nullptr)
                m_cur = m_graph.CreateClipNode(m_cCur);
            // Only two clips need a mixer; a single one feeds the output directly and the weight
            // does not touch it. The previous clip must be added first, because the weights are
            // later set by input index.
            if (m_prev.IsValid() && m_cur.IsValid())
            {
                m_mixer = m_graph.CreateMixer(0);
                output.SetSource(m_mixer);
                m_mixer.AddInput(m_prev, 0.0f);
                m_mixer.AddInput(m_cur, 0.0f);
            }
            else
                output.SetSource(m_prev.IsValid() ? m_prev : m_cur);
            ++m_rebuilds;
            rebuilt = true;
        }
        // Must follow the node creation, since post-clip jobs are collected only for valid clip
        // nodes.
        UpdateAnimationJobs();
    }
    if (!m_animDirty)
        return;
    m_animDirty = false;
    if (!m_graph.IsValid())
        return;
    // A fresh graph starts where the owner's times are (nothing counts as crossed); later evaluations cross from
    // the times of the last one to the new ones.
    const float dt = rebuilt ? 0.0f : 1.0f / (anim->Speed != 0.0f && std::isfinite(anim->Speed) ? anim->Speed : 1.0f);
    StepTo(m_prev, m_tPrev, rebuilt ? 0.0f : dt);
    StepTo(m_cur, m_tCur, rebuilt ? 0.0f : dt);
    if (m_mixer.IsValid())
    {
        // A weight of 0.25 mixes 0.75 of the previous clip with 0.25 of the current one.
        m_mixer.SetInputWeight(0, 1.0f - m_animWeight);
        m_mixer.SetInputWeight(1, m_animWeight);
    }
    m_graph.Evaluate(rebuilt ? 0.0f : dt);
    ++m_evaluations;
}

Engine::Vector3 AnimationHelper::GetDeltaPosition() const
{
    Engine::Animator* anim = m_anim.Get();
    if (anim == nullptr || !m_rootMotionActive)
        return Engine::Vector3::Zero();
    Engine::Vector3 delta = anim->DeltaPosition();
    // The delta is a displacement, so it goes through MultiplyVector rather than being treated as
    // a point. Without a parent it is used as it comes from the animator.
    if (Engine::Transform* parent = anim->Owner().GetTransform().Parent())
        delta = parent->WorldToLocalMatrix().MultiplyVector(delta);
    float scale = 1.0f;
    // Without the CharacterParams extension the scale stays 1.
    if (const auto* params = anim->Owner().GetRuntime().FindExtension<Animation::CharacterParams>())
        scale = params->GetHumanScale(m_curAnimationSourceRig, m_curAnimationTargetRig);
    return delta * scale;
}

Engine::Quaternion AnimationHelper::GetDeltaRotation() const
{
    Engine::Animator* anim = m_anim.Get();
    if (anim == nullptr || !m_rootMotionActive)
        return Engine::Quaternion::Identity();
    return anim->DeltaRotation();
}

// Rig types and the root motion switch are not copied, and the graph does not change until Apply.
void AnimationHelper::CopyAttributesFromList(const IAttributeList& list)
{
    SetPreviousClip(ClipFromAttribute(list.GetObject(Attribute::PreviousAnimation)));
    SetClip(ClipFromAttribute(list.GetObject(Attribute::Animation)));
    SetPreviousTime(list.GetFloat(Attribute::PreviousAnimationTime));
    SetTime(list.GetFloat(Attribute::AnimationTime));
    SetWeight(list.GetFloat(Attribute::AnimationWeight));
}

// The graph outlives this call; the next Apply with a live animator finds no clips and disposes
// it. Rig types and the root motion switch are kept.
void AnimationHelper::Reset()
{
    SetPreviousClip(nullptr);
    SetClip(nullptr);
    SetPreviousTime(0.0f);
    SetTime(0.0f);
    SetWeight(1.0f);
}

void AnimationHelper::DisposeGraph()
{
    if (!m_graph.IsValid())
        return;
    // Jobs go first because they were collected for this graph. The handles are cleared afterwards
    // because Apply tests the nodes for validity to choose between mixer and single clip, and a
    // leftover one would stand in for a removed clip.
    DestroyAllJobs();
    m_graph.Destroy();
    m_graph = {};
    m_mixer = {};
    m_prev = {};
    m_cur = {};
}

void AnimationHelper::UpdateAnimationJobs()
{
    if (!s_collectJobs)
        return;
    // Clears the queues so that calling this again on the same graph does not double the jobs.
    DestroyAllJobs();
    UpdateJobs(Placement::PreOutput, CollectPreOutputAnimationJobs, m_preOutputJobs, AnimationRigType::Medium, {},
               false);
    if (m_cur.IsValid())
        UpdateJobs(Placement::PostClip, CollectPostClipAnimationJobs, m_postClipJobsCurrent, m_curAnimationSourceRig,
                   m_cur, CurRigTypeDefined);
    if (m_prev.IsValid())
        UpdateJobs(Placement::PostClip, CollectPostClipAnimationJobs, m_postClipJobsPrev, m_prevAnimationSourceRig,
                   m_prev, PrevRigTypeDefined);
}

void AnimationHelper::UpdateJobs(Placement placement, const CollectJobs& collectFn,
                                 std::deque<std::shared_ptr<Job>>& jobQueue, AnimationRigType rigType,
                                 Engine::AnimationNode clipPlayable, bool rigTypeDefined)
{
    // Calling an empty std::function throws, so a collector that was not set simply means no jobs.
    if (!collectFn || !m_graph.IsValid())
        return;
    std::vector<std::shared_ptr<Job>> jobs = collectFn(placement, m_graph, rigType, rigTypeDefined);
    for (std::shared_ptr<Job>& job : jobs)
    {
        if (job == nullptr)
            continue;
        job->Connect(clipPlayable);
        jobQueue.push_back(std::move(job));
    }
}

void AnimationHelper::DestroyJobs(Placement placement, bool current)
{
    std::deque<std::shared_ptr<Job>>& queue =
        placement == Placement::PostClip ? (current ? m_postClipJobsCurrent : m_postClipJobsPrev) : m_preOutputJobs;
    // The count is fixed up front, so a job queued while another is being destroyed is not swept
    // up in this pass. Each job leaves the queue before its Destroy runs, while the local pointer
    // keeps it alive.
    const std::size_t count = queue.size();
    for (std::size_t i = 0; i < count && !queue.empty(); ++i)
    {
        std::shared_ptr<Job> job = std::move(queue.front());
        queue.pop_front();
        job->Destroy();
    }
}

void AnimationHelper::DestroyAllJobs()
{
    DestroyJobs(Placement::PostClip, true);
    DestroyJobs(Placement::PostClip, false);
    // The second argument is ignored for this placement, which has a single queue.
    DestroyJobs(Placement::PreOutput, false);
}

bool AnimatedAttributes::SetFloat(AnimationHelper& helper, Attribute attribute, float value)
{
    switch (attribute)
    {
    case Attribute::AnimationTime:
        helper.SetTime(value);
        return true;
    case Attribute::PreviousAnimationTime:
        helper.SetPreviousTime(value);
        return true;
    case Attribute::AnimationWeight:
        helper.SetWeight(value);
        return true;
    default:
        return false;
    }
}

// Other attributes read as 0, which cannot be told from a real 0.
float AnimatedAttributes::GetFloat(const AnimationHelper& helper, Attribute attribute)
{
    switch (attribute)
    {
    case Attribute::AnimationTime:
        return helper.Time();
    case Attribute::PreviousAnimationTime:
        return helper.PreviousTime();
    case Attribute::AnimationWeight:
        return helper.Weight();
    default:
        return 0.0f;
    }
}

// The result says whether the attribute belongs to the helper, not whether the write took effect:
// an ignored or refused rig still gives true. A value that holds no clip clears the clip, whereas
// a value that holds no rig leaves the rig alone.
bool AnimatedAttributes::SetObject(AnimationHelper& helper, Attribute attribute, const std::any& value, bool writeRigs)
{
    Core::Result<void> (AnimationHelper::*rigSetter)(const std::any&) = nullptr;
    switch (attribute)
    {
    case Attribute::Animation:
        helper.SetClip(ClipFromAttribute(value));
        return true;
    case Attribute::PreviousAnimation:
        helper.SetPreviousClip(ClipFromAttribute(value));
        return true;
    case Attribute::PreviousAnimationSourceRig:
        rigSetter = &AnimationHelper::SetPreviousRigSource;
        break;
    case Attribute::PreviousAnimationTargetRig:
        rigSetter = &AnimationHelper::SetPreviousRigTarget;
        break;
    case Attribute::AnimationSourceRig:
        rigSetter = &AnimationHelper::SetCurrentRigSource;
        break;
    case Attribute::AnimationTargetRig:
        rigSetter = &AnimationHelper::SetCurrentRigTarget;
        break;
    default:
        return false;
    }
    if (!writeRigs)
        return true;
    if (Core::Result<void> set = (helper.*rigSetter)(value); !set)
        AnimationHelper::s_log.Error("{0}", set.Error().Message);
    return true;
}

std::any AnimatedAttributes::Get(const AnimationHelper& helper, Attribute attribute)
{
    switch (attribute)
    {
    case Attribute::Animation:
        // A missing clip becomes an empty std::any rather than one holding a null pointer, so
        // has_value answers whether there is a clip.
        return helper.Clip() != nullptr ? std::any(helper.Clip()) : std::any{};
    case Attribute::PreviousAnimation:
        return helper.PreviousClip() != nullptr ? std::any(helper.PreviousClip()) : std::any{};
    case Attribute::PreviousAnimationSourceRig:
        return helper.PreviousRigSource();
    case Attribute::PreviousAnimationTargetRig:
        return helper.PreviousRigTarget();
    case Attribute::AnimationSourceRig:
        return helper.CurrentRigSource();
    case Attribute::AnimationTargetRig:
        return helper.CurrentRigTarget();
    default:
        return {};
    }
}

void AnimatedActorTick::Start(const AnimationHelper& helper)
{
    m_cCurAtStart = helper.Clip();
    m_tCurAtStart = helper.Time();
}

bool AnimatedActorTick::Done(AnimationHelper& helper, Engine::Vector3& position, Engine::Quaternion& rotation) const
{
    // At full weight the previous clip would contribute nothing, so it is dropped.
    if (helper.Weight() >= 1.0f)
        helper.SetPreviousClip(nullptr);
    else if (helper.Clip() != m_cCurAtStart && helper.PreviousClip() == nullptr)
    {
        // The clip was swapped during the tick without naming a previous one, so the clip from the
        // start becomes the one to blend from. If walk stood at 1.5 when wave was set at weight
        // 0.25, walk is held at 1.5 with weight 0.75.
        helper.SetPreviousClip(m_cCurAtStart);
        helper.SetPreviousTime(m_tCurAtStart);
    }
    helper.Apply();
    // Motion counts only if the same clip moved forward or stood still. Going from 2.0 back to
    // 0.1, as in a loop or rewind, returns false and leaves position and rotation untouched,
    // though Apply has already run.
    if (!helper.RootMotionActive() || helper.Clip() == nullptr || helper.Clip() != m_cCurAtStart ||
        m_tCurAtStart > helper.Time())
        return false;
    position += helper.GetDeltaPosition();
    rotation = rotation * helper.GetDeltaRotation();
    return true;
}

} // namespace Ruvadi::Cinematics
