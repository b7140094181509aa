/*
 * Plays clips on one mixer and shares the weight out between them. A play request is checked as a
 * whole, gets a silent or new instance for each clip, and then sets a new fade on every instance
 * of the layer, so a play also changes clips that were already running. Update runs the instances'
 * checks, whose listeners may call back into the layer. The layer's own weight is separate: it
 * lives on the port of the owning layer mixer and is moved by SetWeight or FadeLayer.
 * OnPreGraphDestroyed ends the use of tweens.
 */
#include "animation/playback/AnimationLayerData.h"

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
    static const Core::LogGroup& s_log = Core::LogGroup::Create("animation.layer_data", Core::LogLevel::Error);
    return s_log;
}

} // namespace

AnimationLayerData::AnimationLayerData(Engine::Runtime& runtime, Engine::AnimationGraph graph,
                                       Engine::AnimationNode layerMixer, float weight)
    : m_runtime(&runtime), m_graph(graph), m_owningLayerMixer(layerMixer),
      m_tweens(&runtime.Extension<Engine::RuntimeTweens>().Library())
{
    m_mixerPlayable = m_graph.CreateMixer();
    // The returned port number identifies this layer in each later call on the layer mixer:
    // weight, mask and additive flag.
    m_indexInLayerMixer = m_owningLayerMixer.AddInput(m_mixerPlayable, weight);
}

AnimationLayerData::~AnimationLayerData()
{
    OnPreGraphDestroyed();
}

bool AnimationLayerData::Additive() const
{
    return m_owningLayerMixer.IsLayerAdditive(m_indexInLayerMixer);
}

void AnimationLayerData::SetAdditive(bool additive)
{
    m_owningLayerMixer.SetLayerAdditive(m_indexInLayerMixer, additive);
}

float AnimationLayerData::Weight() const
{
    return m_owningLayerMixer.GetInputWeight(m_indexInLayerMixer);
}

bool AnimationLayerData::SetWeight(float weight)
{
    if (!std::isfinite(weight))
    {
        Log().Error("layer {0}: weight {1} refused, it stays {2}", m_indexInLayerMixer, weight, Weight());
        return false;
    }
    m_owningLayerMixer.SetInputWeight(m_indexInLayerMixer, weight);
    return true;
}

// The pointer goes into m_clipMap and is good only until the next push_back there, which may move
// the entries.
AnimationLayerData::ClipEntry* AnimationLayerData::Find(const ClipPtr& clip)
{
    const auto found = std::find_if(m_clipMap.begin(), m_clipMap.end(),
                                    [&clip](const ClipEntry& entry) { return entry.Clip == clip; });
    return found != m_clipMap.end() ? &*found : nullptr;
}

const std::vector<ClipDataPtr>* AnimationLayerData::GetClipData(const ClipPtr& clip) const
{
    const auto found = std::find_if(m_clipMap.begin(), m_clipMap.end(),
                                    [&clip](const ClipEntry& entry) { return entry.Clip == clip; });
    return found != m_clipMap.end() ? &found->Instances : nullptr;
}

void AnimationLayerData::Update()
{
    // Most frames cross no instance's moments: a look that calls nothing comes first, and the walk (with its
    // snapshot) runs only when some instance may have something to report.
    bool due = false;
    for (const auto& entry : m_clipMap)
    {
        for (const auto& instance : entry.Instances)
            if (instance->MayReport())
            {
                due = true;
                break;
            }
        if (due)
            break;
    }
    if (!due)
        return;
    // Listeners may play clips on this layer: the walk goes over a snapshot, which keeps every instance alive
    // until it has been checked. A nested walk takes a snapshot of its own.
    std::vector<ClipDataPtr> nested;
    // A listener may bring Update in again while the outer walk is still iterating m_snapshot.
    // Clearing and refilling that vector would break the outer loop, so the inner call fills its
    // local one.
    std::vector<ClipDataPtr>& snapshot = m_updating ? nested : m_snapshot;
    const bool outer = !m_updating;
    m_updating = true;
    snapshot.clear();
    // Clips go in the order they were first played, each one's instances from the newest back: A
    // with a1, a2 and B with b1 gives a2, a1, b1.
    for (const auto& entry : m_clipMap)
        for (auto instance = entry.Instances.rbegin(); instance != entry.Instances.rend(); ++instance)
            snapshot.push_back(*instance);
    for (const auto& instance : snapshot)
        instance->Update();
    // Clearing drops the shared pointers but keeps the capacity, so reclaimed instances are not
    // held until the next walk.
    snapshot.clear();
    if (outer)
    {
        m_updating = false;
        KeepSnapshotRoom();
    }
}

void AnimationLayerData::KeepSnapshotRoom()
{
    // Never while the snapshot is walked (a listener that plays a clip here): the walk's outer end makes room.
    if (m_updating)
        return;
    std::size_t count = 0;
    for (const auto& entry : m_clipMap)
        count += entry.Instances.size();
    m_snapshot.reserve(count);
}

ClipDataPtr AnimationLayerData::PlayClip(const ClipPtr& clip, const PlayAnimationData& animationData, float fadeTime)
{
    // A single clip takes the batch path, so the same checks and fades apply. A refused request
    // comes back as an empty map and becomes null here.
    ClipsToPlay one;
    one.emplace(clip, animationData);
    PlayedClips played = PlayClips(one, fadeTime);
    const auto found = played.find(clip);
    return found != played.end() ? found->second : nullptr;
}

PlayedClips AnimationLayerData::PlayClips(const ClipsToPlay& clipsToPlay, float fadeTime)
{
    PlayedClips result;
    if (!std::isfinite(fadeTime))
    {
        Log().Error("layer {0}: fade time {1} refused, nothing played", m_indexInLayerMixer, fadeTime);
        return result;
    }
    // The whole request is checked before anything is touched, so one bad entry leaves the layer's
    // instances, weights and listeners as they were.
    for (const auto& [clip, data] : clipsToPlay)
        if (clip == nullptr)
        {
            Log().Error("layer {0}: a play request without a clip refused, nothing played", m_indexInLayerMixer);
            return result;
        }
        else if (!std::isfinite(data.endWeight) || !std::isfinite(data.playbackTime))
        {
            Log().Error("layer {0}: clip {1} asked for weight {2} at {3} s; refused, nothing played",
                        m_indexInLayerMixer, clip != nullptr ? clip->Name() : "", data.endWeight, data.playbackTime);
            return result;
        }
    // The count is taken before the loop adds entries, because afterwards an empty layer could no
    // longer be told from a used one.
    const std::size_t count = m_clipMap.size();
    float sum = 0.0f;
    for (const auto& [clip, data] : clipsToPlay)
    {
        sum += data.endWeight;
        ClipDataPtr instance;
        // A clip known to the layer moves to playbackTime only if the request overrides the active
        // time. A clip played here for the first time is always set to it.
        if (Find(clip) != nullptr)
        {
            instance = GetOrCreateWeightlessClipData(clip, data.GetAnimationJobs);
            if (data.overrideActivePlaybackTime)
                instance->SetTime(data.playbackTime);
        }
        else
        {
            m_clipMap.push_back(ClipEntry{clip, {}});
            instance =
                std::make_shared<AnimationClipData>(*m_runtime, m_graph, m_mixerPlayable, clip, data.GetAnimationJobs);
            instance->SetTime(data.playbackTime);
            m_clipMap.back().Instances.push_back(instance);
        }
        result[clip] = instance;
    }
    KeepSnapshotRoom();
    // The first clips on a layer snap in: there is nothing yet to fade from.
    const float duration = count != 0 ? fadeTime : 0.0f;
    // What the new clips leave of 1 scales the others' target weights. With new clips summing to
    // 0.7 the rest is 0.3, so an instance aimed at 1 goes to 0.3 and one aimed at 0.5 to 0.15. A
    // sum of 1.5 gives 0, not a negative weight.
    const float rest = std::max(0.0f, 1.0f - sum);
    for (const auto& entry : m_clipMap)
    {
        const auto started = result.find(entry.Clip);
        for (const auto& instance : entry.Instances)
        {
            // Each play clears these listeners on old and new instances alike, so callers must
            // subscribe after the call, and a listener set for an earlier clip does not hear it
            // end.
            instance->ResetEvents();
            // The instance is compared, not just the clip: an older copy of the same clip that is
            // still audible in the mix fades down with the others while the new copy fades in.
            if (started != result.end() && started->second == instance)
                instance->SetWeightFade(clipsToPlay.at(entry.Clip).endWeight, duration);
            else
                instance->SetWeightFade(rest * instance->TargetWeight(), duration);
        }
    }
    return result;
}

// Weights 0, 0.4, 0 show the walk: the first instance is kept for reuse, the second is left alone,
// the third is removed, and the first is returned. The jobCollect argument is used only when a new
// instance has to be made.
ClipDataPtr AnimationLayerData::GetOrCreateWeightlessClipData(const ClipPtr& clipKey, const JobCollectFunc& jobCollect)
{
    ClipEntry* entry = Find(clipKey);
    if (entry == nullptr)
    {
        m_clipMap.push_back(ClipEntry{clipKey, {}});
        entry = &m_clipMap.back();
    }
    ClipDataPtr reused;
    auto& instances = entry->Instances;
    for (auto it = instances.begin(); it != instances.end();)
    {
        if ((*it)->Weight() > 0.0f)
        {
            ++it;
            continue;
        }
        if (reused == nullptr)
        {
            reused = *it;
            ++it;
            continue;
        }
        // Surplus silent instances go with their node and their jobs.
        (*it)->ClipPlayable().Destroy();
        (*it)->Release();
        // Callers may still hold a handle to the erased instance, which is why it was released
        // first. The iterator that erase returns is already the next element, so the loop does not
        // advance it.
        it = instances.erase(it);
    }
    if (reused != nullptr)
        return reused;
    auto created = std::make_shared<AnimationClipData>(*m_runtime, m_graph, m_mixerPlayable, clipKey, jobCollect);
    instances.push_back(created);
    KeepSnapshotRoom();
    return created;
}

void AnimationLayerData::SetAvatarMask(Engine::AvatarMask avatarMask)
{
    m_owningLayerMixer.SetLayerMask(m_indexInLayerMixer, std::move(avatarMask));
}

void AnimationLayerData::FadeLayer(float endWeight, float fadeTime)
{
    if (m_indexInLayerMixer == 0)
        return;
    // This check comes before the running fade is touched, so a refused request leaves that fade
    // going.
    if (!std::isfinite(endWeight) || !std::isfinite(fadeTime))
    {
        Log().Error("layer {0}: fade to {1} over {2} s refused", m_indexInLayerMixer, endWeight, fadeTime);
        return;
    }
    if (m_tweens == nullptr)
        return;
    // The earlier fade is completed before a new one starts or the weight is set directly, so two
    // fades do not write the same port.
    if (m_activeWeightTween.IsActive())
        m_activeWeightTween.Complete();
    m_activeWeightTween = {};
    if (fadeTime <= 0.0f)
    {
        SetWeight(endWeight);
        return;
    }
    // Both callbacks capture this layer by raw pointer, so the tween must not outlive it; the
    // destructor kills it through OnPreGraphDestroyed.
    m_activeWeightTween = m_tweens->To<float>([this] { return Weight(); }, [this](float weight) { SetWeight(weight); },
                                              endWeight, fadeTime);
}

void AnimationLayerData::OnPreGraphDestroyed()
{
    if (m_tweens != nullptr && m_activeWeightTween.IsActive())
        m_activeWeightTween.Kill();
    m_activeWeightTween = {};
    // From here on FadeLayer returns without starting a tween. The null also keeps a second pass,
    // from the destructor, away from the tween library.
    m_tweens = nullptr;
    for (const auto& entry : m_clipMap)
        for (const auto& instance : entry.Instances)
            instance->Release();
}

} // namespace Ruvadi::Animation::Playback
