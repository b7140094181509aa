/*
 * Plays one clip as an input of a mixer and reports its end, its blend-out time and its labels to
 * listeners. The constructor connects the clip node at weight 0; SetWeight or SetWeightFade makes
 * it count. Update compares the node's previous and current times with the moments to report, and
 * MayReport is the cheaper test for whether Update could have anything to say. SetTime swaps in a
 * new node, and the animation jobs are rebuilt with it. Release ends the fade and the jobs, and
 * the destructor calls it too.
 */
#include "animation/playback/AnimationClipData.h"

#include "core/LogGroup.h"
#include "engine/AnimationClip.h"
#include "engine/Runtime.h"
#include "engine/tween/RuntimeTweens.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Animation::Playback
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("animation.clip_data", Core::LogLevel::Error);
    return s_log;
}

// A moment counts once: when the latest evaluation went from before it to it or past it.
bool Crossed(double previous, double current, double moment)
{
    // The interval is open below and closed above, so neighbouring steps never share a moment: for
    // a moment of 2, the step from 1.98 to 2 counts and the step from 2 to 2.03 does not.
    return previous < moment && moment <= current;
}

} // namespace

AnimationClipData::AnimationClipData(Engine::Runtime& runtime, Engine::AnimationGraph graph,
                                     Engine::AnimationNode mixer, std::shared_ptr<const Engine::AnimationClip> clip,
                                     JobCollectFunc jobCollect)
    : m_owningMixer(mixer), m_jobCollect(std::move(jobCollect)), m_clip(std::move(clip)),
      m_tweens(&runtime.Extension<Engine::RuntimeTweens>().Library())
{
    m_clipPlayable = graph.CreateClipNode(m_clip);
    m_indexInMixer = m_owningMixer.AddInput(m_clipPlayable, 0.0f);
    if (m_clip != nullptr)
    {
        m_clipDuration = m_clip->Length();
        m_frameRate = m_clip->FrameRate;
    }
    // MayReport and Update dereference this list without a test, so they rely on getting an empty
    // list, not null, when there are no labels.
    m_animEvLabels = runtime.Extension<AnimEventLabelCache>().LabelsOf(m_clip);
    UpdateAnimationJobs();
}

AnimationClipData::~AnimationClipData()
{
    Release();
}

void AnimationClipData::Release()
{
    // Jobs hold handle arrays of their own: they are freed here, whatever the graph's state, so an instance that
    // goes leaves nothing behind.
    ClearAnimationJobs();
    if (m_tweens != nullptr && m_activeWeightTween.IsActive())
        m_activeWeightTween.Kill();
    m_activeWeightTween = {};
    // With the tweens and the job collector gone, a later SetWeightFade starts no tween and a
    // later SetTime connects no jobs. A second Release finds nothing left to do.
    m_tweens = nullptr;
    m_jobCollect = nullptr;
}

float AnimationClipData::Weight() const
{
    return m_owningMixer.GetInputWeight(m_indexInMixer);
}

bool AnimationClipData::SetWeight(float weight)
{
    if (!std::isfinite(weight))
    {
        Log().Error("clip {0}: weight {1} refused, it stays {2}", m_clip != nullptr ? m_clip->Name() : "", weight,
                    Weight());
        return false;
    }
    m_owningMixer.SetInputWeight(m_indexInMixer, weight);
    return true;
}

// Jumps by replacing the clip node at the same mixer input. Settings made on the old node, such as
// the inverse-kinematics flag, are lost and must be set again by the caller, and a copy of the old
// node must not be used afterwards.
void AnimationClipData::SetTime(float time)
{
    if (!std::isfinite(time))
    {
        Log().Error("clip {0}: time {1} refused", m_clip != nullptr ? m_clip->Name() : "", time);
        return;
    }
    // Read before the input is disconnected, so the new node can take over the same weight.
    const float weight = Weight();
    m_owningMixer.DisconnectInput(m_indexInMixer);
    Engine::AnimationNode fresh = m_owningMixer.Graph().CreateClipNode(m_clip);
    m_owningMixer.ConnectInput(m_indexInMixer, fresh, weight);
    fresh.SetTime(time);
    m_clipPlayable.Destroy();
    m_clipPlayable = fresh;
    // The jobs were connected to the node just destroyed, so they are collected again for the new
    // one.
    UpdateAnimationJobs();
}

void AnimationClipData::SetWeightFade(float inWeight, float fadeTime)
{
    if (!std::isfinite(inWeight) || !std::isfinite(fadeTime))
    {
        Log().Error("clip {0}: fade to {1} over {2} s refused", m_clip != nullptr ? m_clip->Name() : "", inWeight,
                    fadeTime);
        return;
    }
    // A fade never outlasts the clip, so its end comes before the clip's own; a clip shorter than the margin fades
    // at once.
    const float d = std::max(0.0f, std::min(fadeTime, m_clipDuration - 0.01f));
    m_activeFadeDuration = d;
    // The weight is set at once, but a tween of length 0 is still made below, because its
    // completion is what sets m_fadeFinished and calls OnBlendInFinish.
    if (d == 0.0f)
        SetWeight(inWeight);
    // Two running tweens would both write the weight, so the old one goes first.
    if (m_tweens != nullptr && m_activeWeightTween.IsActive())
        m_activeWeightTween.Kill();
    m_fadeFinished = false;
    if (m_tweens != nullptr)
    {
        m_activeWeightTween =
            m_tweens->To<float>([this] { return Weight(); }, [this](float weight) { SetWeight(weight); }, inWeight, d)
                .SetTarget(this, m_life)
                .OnComplete(
                    [this]
                    {
                        m_fadeFinished = true;
                        if (Events.OnBlendInFinish)
                            std::function<void()>(Events.OnBlendInFinish)();
                    });
    }
    m_targetWeight = inWeight;
    // The waits capture the blend-out time by value and would keep the old fade's time otherwise.
    RecreateWaits();
}

void AnimationClipData::RecreateWaits()
{
    // The waits may be copied out and outlive the instance; with a weak pointer they then answer
    // false. The instance must be owned by a shared pointer, or they answer false from the start.
    const std::weak_ptr<AnimationClipData> self = weak_from_this();
    const double duration = m_clipDuration;
    // A clip of 2 s with a fade of 0.5 s starts blending out at 1.5 s.
    const double blendOut = static_cast<double>(m_clipDuration) - static_cast<double>(m_activeFadeDuration);
    Events.WaitForAnimationToEnd = [self, duration]
    {
        const auto clip = self.lock();
        return clip != nullptr && clip->m_clipPlayable.GetTime() >= duration && clip->Weight() > 0.0f;
    };
    Events.WaitForBlendInToFinish = [self]
    {
        const auto clip = self.lock();
        return clip != nullptr && clip->m_fadeFinished;
    };
    Events.WaitForBlendOutTime = [self, blendOut]
    {
        const auto clip = self.lock();
        return clip != nullptr && clip->m_clipPlayable.GetTime() >= blendOut && clip->Weight() > 0.0f;
    };
}

// Ignores the weight, so it can answer true where Update reports nothing. A moment added to Update
// has to be added here too, or it may go unnoticed by a caller that asks first.
bool AnimationClipData::MayReport() const
{
    if (!Events.OnAnimationEnd)
        return false;
    const auto [previous, current] = m_clipPlayable.GetTimes();
    // Every moment Update reports lies in (previous, current].
    if (!(previous < current))
        return false;
    if (Crossed(previous, current, m_clipDuration) ||
        Crossed(previous, current, static_cast<double>(m_clipDuration) - static_cast<double>(m_activeFadeDuration)))
        return true;
    for (const auto& entry : *m_animEvLabels)
        if (Crossed(previous, current, static_cast<float>(entry.frame) / m_frameRate))
            return true;
    return false;
}

void AnimationClipData::Update()
{
    // Without an end listener nobody follows this instance: nothing is reported.
    if (!Events.OnAnimationEnd)
        return;
    // The times are read once, so a listener that restarts the clip does not change which moments
    // this call reports. The weight is read afresh before each report, so a listener that sets it
    // to 0 silences the rest.
    const auto [previous, current] = m_clipPlayable.GetTimes();
    // Handlers are called through copies: a listener may replace or clear its own slot.
    if (Crossed(previous, current, m_clipDuration) && Weight() > 0.0f && Events.OnAnimationEnd)
        std::function<void()>(Events.OnAnimationEnd)();
    // Without a fade this equals the clip's end, and both listeners are called in the same update,
    // the end first.
    const double blendOut = static_cast<double>(m_clipDuration) - static_cast<double>(m_activeFadeDuration);
    if (Crossed(previous, current, blendOut) && Weight() > 0.0f && Events.OnBlendOutTimeHit)
        std::function<void()>(Events.OnBlendOutTimeHit)();
    // The labels are held by the instance, so a listener that replays the clip cannot pull them from under the
    // walk.
    const std::shared_ptr<const AnimEventLabelCache::Labels> labels = m_animEvLabels;
    for (const auto& entry : *labels)
    {
        // Frame 45 at 30 frames per second lies at 1.5 s. Labels crossed in one step are reported
        // in stored order, not sorted by time.
        const float moment = static_cast<float>(entry.frame) / m_frameRate;
        if (!Crossed(previous, current, moment) || Weight() <= 0.0f)
            continue;
        for (const auto& label : entry.labelStrings)
            if (Events.OnAnimEventLabel)
                std::function<void(const std::string&)>(Events.OnAnimEventLabel)(label);
    }
}

void AnimationClipData::ResetEvents()
{
    Events.OnBlendInFinish = nullptr;
    Events.OnAnimationEnd = nullptr;
    Events.OnBlendOutTimeHit = nullptr;
    Events.WaitForAnimationToEnd = nullptr;
    Events.WaitForBlendInToFinish = nullptr;
    Events.WaitForBlendOutTime = nullptr;
}

void AnimationClipData::UpdateAnimationJobs()
{
    ClearAnimationJobs();
    if (!m_jobCollect || !m_clipPlayable.IsValid())
        return;
    for (auto& job : m_jobCollect(RuvadiAnimationJob::Placement::PostClip, m_clipPlayable.Graph()))
    {
        if (job == nullptr)
            continue;
        job->Connect(m_clipPlayable);
        m_animationJobs.push_back(std::move(job));
    }
}

void AnimationClipData::ClearAnimationJobs()
{
    // Dropping the pointers is not relied on to free what the jobs hold, so Destroy is called on
    // them first.
    for (auto& job : m_animationJobs)
        job->Destroy();
    m_animationJobs.clear();
}

bool AnimationClipData::IsPlaying() const
{
    return m_clipPlayable.GetTime() <= m_clipDuration && Weight() > 0.0f;
}

bool AnimationClipData::HasFinishedPlaying(float blendTime) const
{
    // A clip of 2 s with a blendTime of 0.3 counts as finished from 1.7 s on. The weight plays no
    // part, so this and IsPlaying can both be true.
    return m_clipPlayable.GetTime() >= static_cast<double>(m_clipDuration) - static_cast<double>(blendTime);
}

} // namespace Ruvadi::Animation::Playback
