/*
 * Turns calls on a handle into work on the pooled playable behind it. The slot and generation are
 * looked up through the library again on every call, and a handle that no longer resolves changes
 * nothing: queries answer false or zero, chainable calls return the handle. Playhead moves and
 * timeline changes are passed to the library, while plain options and handlers are written
 * straight into the playable. Building calls for children meet in one template that resolves both
 * sides before the library places the child.
 */
#include "engine/tween/PlayableHandle.h"

#include "engine/tween/Playable.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenLibrary.h"

#include <limits>

namespace Ruvadi::Engine
{

// The pointer is for use within one call and is never stored in the handle, since the slot may
// later hold another playable. A default-made handle has no library and resolves to null.
template <typename D> Playable* PlayableHandle<D>::Resolve(const char* operation) const
{
    return m_library != nullptr ? m_library->Resolve(m_slot, m_generation, operation) : nullptr;
}

template <typename D> bool PlayableHandle<D>::IsActive() const
{
    return Resolve(nullptr) != nullptr;
}

template <typename D> bool PlayableHandle<D>::IsPlaying() const
{
    const Playable* node = Resolve(nullptr);
    return node != nullptr && node->m_playing && !node->IsComplete();
}

// True only while the handle still resolves. A free playable gives up its slot when it completes,
// so this then answers false; a held one stays in place and keeps answering true.
template <typename D> bool PlayableHandle<D>::IsComplete() const
{
    const Playable* node = Resolve(nullptr);
    return node != nullptr && node->IsComplete();
}

// A stale handle gives 0, the same as a playable that has not moved yet; IsActive tells the two
// apart.
template <typename D> double PlayableHandle<D>::Elapsed(bool includeLoops) const
{
    const Playable* node = Resolve(nullptr);
    return node != nullptr ? node->Elapsed(includeLoops) : 0.0;
}

template <typename D> double PlayableHandle<D>::Duration(bool includeLoops) const
{
    const Playable* node = Resolve(nullptr);
    if (node == nullptr)
        return 0.0;
    if (!includeLoops)
        return node->CycleDuration();
    // Must come before the product: an endless loop counts as -1 and would give a negative length.
    // Inside a sequence an endless loop counts as one cycle, so a 2 second child reports 2 here,
    // not infinity.
    if (node->IsEndless())
        return std::numeric_limits<double>::infinity();
    return node->CycleDuration() * static_cast<double>(node->EffectiveLoops());
}

template <typename D> std::int64_t PlayableHandle<D>::CompletedLoops() const
{
    const Playable* node = Resolve(nullptr);
    return node != nullptr ? node->CompletedCycles() : 0;
}

// Play and PlayForward differ only in the first flag they pass, PlayForward and PlayBackwards only
// in the second.
template <typename D> D& PlayableHandle<D>::Play()
{
    if (Playable* node = Resolve("Play"))
        m_library->Play(*node, false, false);
    return Self();
}

template <typename D> D& PlayableHandle<D>::Pause()
{
    // The null test has to stand first, because RefuseNested takes a reference. A child's playhead
    // is moved by its sequence, so it has no pause of its own.
    if (Playable* node = Resolve("Pause"); node != nullptr && !m_library->RefuseNested(*node, "Pause"))
        node->m_playing = false;
    return Self();
}

template <typename D> D& PlayableHandle<D>::PlayForward()
{
    if (Playable* node = Resolve("PlayForward"))
        m_library->Play(*node, true, false);
    return Self();
}

template <typename D> D& PlayableHandle<D>::PlayBackwards()
{
    if (Playable* node = Resolve("PlayBackwards"))
        m_library->Play(*node, true, true);
    return Self();
}

template <typename D> D& PlayableHandle<D>::Rewind()
{
    if (Playable* node = Resolve("Rewind"))
        m_library->Rewind(*node);
    return Self();
}

template <typename D> D& PlayableHandle<D>::Restart()
{
    // Nesting is checked once, ahead of both steps, so a refused child is neither rewound nor
    // played. Rewind leaves the playable paused, which is why Play has to follow it.
    if (Playable* node = Resolve("Restart"); node != nullptr && !m_library->RefuseNested(*node, "Restart"))
    {
        m_library->Rewind(*node);
        m_library->Play(*node, true, false);
    }
    return Self();
}

// Like Kill, this returns nothing and so ends a chain: the playable may have left its slot by the
// time the call is over.
template <typename D> void PlayableHandle<D>::Complete(bool withCallbacks)
{
    if (Playable* node = Resolve("Complete"))
        m_library->Complete(*node, withCallbacks);
}

template <typename D> void PlayableHandle<D>::Kill(bool complete)
{
    if (Playable* node = Resolve("Kill"))
        m_library->Kill(*node, complete);
}

template <typename D> D& PlayableHandle<D>::SetDelay(double seconds)
{
    // Sequence::Insert reads a child's delay once, when it works out where the child ends. A delay
    // changed after that would no longer match the timeline, hence the refusal for children.
    if (Playable* node = Resolve("SetDelay"); node != nullptr && !m_library->RefuseNested(*node, "SetDelay"))
        node->m_delay = m_library->CheckedTime(seconds, "delay");
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetLoops(std::int64_t count, LoopType type)
{
    if (Playable* node = Resolve("SetLoops"))
        m_library->SetLoops(*node, count, type);
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetEase(Ease ease, EaseOptions options)
{
    if (Playable* node = Resolve("SetEase"))
        m_library->SetEase(*node, ease, options);
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetEase(AnimationCurve curve)
{
    // The curve is stored beside the named ease, which keeps its value; Shape prefers the curve
    // while one is set.
    if (Playable* node = Resolve("SetEase"); node != nullptr && !m_library->RefuseNested(*node, "SetEase"))
        node->m_curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetTimeScale(double scale)
{
    if (Playable* node = Resolve("SetTimeScale"))
        m_library->SetTimeScale(*node, scale);
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetUpdate(TimeSource source)
{
    // A child gets its time from its sequence through MoveTo, so a clock of its own would have no
    // meaning.
    if (Playable* node = Resolve("SetUpdate"); node != nullptr && !m_library->RefuseNested(*node, "SetUpdate"))
        node->m_timeSource = source;
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetHeld(bool held)
{
    if (Playable* node = Resolve("SetHeld"); node != nullptr && !m_library->RefuseNested(*node, "SetHeld"))
    {
        node->m_held = held;
        // Holding pauses, but releasing does not resume: after SetHeld(false) the playable stays
        // as it was until a play call.
        if (held)
            node->m_playing = false;
    }
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetId(std::string id)
{
    // Open to children as well, since an id has no part in the timing.
    if (Playable* node = Resolve("SetId"))
        node->m_id = std::move(id);
    return Self();
}

template <typename D> D& PlayableHandle<D>::SetTarget(const void* target, std::weak_ptr<const void> life)
{
    if (Playable* node = Resolve("SetTarget"))
    {
        node->m_target = target;
        // Has to be read before the move below, which empties life. With the default empty life
        // the flag is false, and TargetGone then never reports the target as lost.
        node->m_hasLife = !life.expired();
        node->m_life = std::move(life);
    }
    return Self();
}

// There is one handler per event, so a second call replaces the first. This and the four setters
// below skip the nesting check: handlers can still be set on a child, as they do not alter the
// timeline.
template <typename D> D& PlayableHandle<D>::OnStart(TweenHandler handler)
{
    if (Playable* node = Resolve("OnStart"))
        node->m_onStart = std::move(handler);
    return Self();
}

template <typename D> D& PlayableHandle<D>::OnUpdate(TweenHandler handler)
{
    if (Playable* node = Resolve("OnUpdate"))
        node->m_onUpdate = std::move(handler);
    return Self();
}

template <typename D> D& PlayableHandle<D>::OnStepComplete(TweenHandler handler)
{
    if (Playable* node = Resolve("OnStepComplete"))
        node->m_onStepComplete = std::move(handler);
    return Self();
}

template <typename D> D& PlayableHandle<D>::OnComplete(TweenHandler handler)
{
    if (Playable* node = Resolve("OnComplete"))
        node->m_onComplete = std::move(handler);
    return Self();
}

template <typename D> D& PlayableHandle<D>::OnKill(TweenHandler handler)
{
    if (Playable* node = Resolve("OnKill"))
        node->m_onKill = std::move(handler);
    return Self();
}

// The member bodies are visible only here, so each handle type needs its own instantiation or its
// callers fail to link. These lines must stay below the definitions, because only members already
// defined at this point are instantiated.
template class PlayableHandle<TweenHandle>;
template class PlayableHandle<SequenceHandle>;

TweenHandle& TweenHandle::SetSnapping(bool snapping)
{
    if (Playable* node = Resolve("SetSnapping"); node != nullptr && !m_library->RefuseNested(*node, "SetSnapping"))
        node->m_snapping = snapping;
    return *this;
}

// Used only by the overloads below, so it needs no explicit instantiation. The child is resolved
// through its own library, as its slot number means nothing in another one.
template <typename H>
SequenceHandle& SequenceHandle::Add(const H& child, Placement placement, double at, const char* operation)
{
    Playable* sequence = Resolve(operation);
    Playable* node =
        child.m_library != nullptr ? child.m_library->Resolve(child.m_slot, child.m_generation, operation) : nullptr;
    if (sequence == nullptr)
        return *this;
    // A child from another library is refused even when it is alive, because a sequence keeps
    // plain pointers to playables that its own library owns. A default-made child handle also ends
    // here, and the sequence stays unchanged.
    if (node == nullptr || child.m_library != m_library)
        TweenLibrary::LogError(std::string(operation) + " refused: the playable to add is not active");
    else
        m_library->AddToSequence(*sequence, *node, placement, at);
    return *this;
}

// Only Insert passes a real time; for the other placements the position follows from the timeline,
// and the 0 is a filler.
SequenceHandle& SequenceHandle::Append(const TweenHandle& tween)
{
    return Add(tween, Placement::Append, 0, "Append");
}
SequenceHandle& SequenceHandle::Append(const SequenceHandle& sequence)
{
    return Add(sequence, Placement::Append, 0, "Append");
}
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween)
{
    return Add(tween, Placement::Join, 0, "Join");
}
SequenceHandle& SequenceHandle::Join(const SequenceHandle& sequence)
{
    return Add(sequence, Placement::Join, 0, "Join");
}
SequenceHandle& SequenceHandle::Insert(double at, const TweenHandle& tween)
{
    return Add(tween, Placement::Insert, at, "Insert");
}
SequenceHandle& SequenceHandle::Insert(double at, const SequenceHandle& sequence)
{
    return Add(sequence, Placement::Insert, at, "Insert");
}
SequenceHandle& SequenceHandle::Prepend(const TweenHandle& tween)
{
    return Add(tween, Placement::Prepend, 0, "Prepend");
}
SequenceHandle& SequenceHandle::Prepend(const SequenceHandle& sequence)
{
    return Add(sequence, Placement::Prepend, 0, "Prepend");
}

// The last argument picks the end: false adds the gap after everything placed, true puts it in
// front.
SequenceHandle& SequenceHandle::AppendInterval(double seconds)
{
    if (Playable* node = Resolve("AppendInterval"))
        m_library->AddInterval(*node, seconds, false);
    return *this;
}
SequenceHandle& SequenceHandle::PrependInterval(double seconds)
{
    if (Playable* node = Resolve("PrependInterval"))
        m_library->AddInterval(*node, seconds, true);
    return *this;
}
// The callback is moved on only when the handle resolves; otherwise it is dropped with the
// parameter.
SequenceHandle& SequenceHandle::AppendCallback(TweenHandler callback)
{
    if (Playable* node = Resolve("AppendCallback"))
        m_library->AddCallback(*node, std::move(callback), Placement::Append, 0);
    return *this;
}
SequenceHandle& SequenceHandle::InsertCallback(double at, TweenHandler callback)
{
    if (Playable* node = Resolve("InsertCallback"))
        m_library->AddCallback(*node, std::move(callback), Placement::Insert, at);
    return *this;
}
SequenceHandle& SequenceHandle::PrependCallback(TweenHandler callback)
{
    if (Playable* node = Resolve("PrependCallback"))
        m_library->AddCallback(*node, std::move(callback), Placement::Prepend, 0);
    return *this;
}

} // namespace Ruvadi::Engine
