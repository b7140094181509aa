#pragma once
// The controls and options that tween and sequence handles share. A handle names a pooled playable by slot and
// generation: once the playable is killed or completes as a free one, its slot's generation moves on and every
// call through the old handle does nothing (the library says so once). Copyable; main thread only.

#include "engine/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class Playable;
class TweenLibrary;

template <typename Derived> class PlayableHandle
{
public:
    PlayableHandle() = default;

    // Live: made, not killed, not discarded.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool IsPlaying() const;
    [[nodiscard]] bool IsComplete() const;
    // Time played in the cycles (the delay left out), over every cycle or in the current one.
    [[nodiscard]] double Elapsed(bool includeLoops = true) const;
    // One cycle, or every cycle (infinite for an endless loop); the delay left out.
    [[nodiscard]] double Duration(bool includeLoops = true) const;
    [[nodiscard]] std::int64_t CompletedLoops() const;

    Derived& Play();
    Derived& Pause();
    Derived& PlayForward();
    Derived& PlayBackwards();
    // Back to the start state (before the delay, every target restored, no handler run) and paused.
    Derived& Rewind();
    Derived& Restart();
    // Jumps to the end (an endless loop ends at the end of its current cycle) and runs the on-complete handler;
    // with callbacks it first runs the callbacks not yet reached, in order.
    void Complete(bool withCallbacks = false);
    // Discards it; with completion it completes first. The on-kill handler runs either way.
    void Kill(bool complete = false);

    // Options. Refused with an error on a playable inside a sequence (the sequence's timeline is fixed).
    Derived& SetDelay(double seconds);
    // count -1 for ever.
    Derived& SetLoops(std::int64_t count, LoopType type = LoopType::Restart);
    Derived& SetEase(Ease ease, EaseOptions options = {});
    Derived& SetEase(AnimationCurve curve);
    // May change while it plays; refused when negative or NaN.
    Derived& SetTimeScale(double scale);
    Derived& SetUpdate(TimeSource source);
    // Held: paused now and kept when it completes, to be played, rewound and played again.
    Derived& SetHeld(bool held = true);
    Derived& SetId(std::string id);
    // The target that kills and completes by target find it by; life, when given, expires when the target goes,
    // and the playable is then killed at its next step without touching the target.
    Derived& SetTarget(const void* target, std::weak_ptr<const void> life = {});

    Derived& OnStart(TweenHandler handler);
    Derived& OnUpdate(TweenHandler handler);
    Derived& OnStepComplete(TweenHandler handler);
    Derived& OnComplete(TweenHandler handler);
    Derived& OnKill(TweenHandler handler);

    [[nodiscard]] std::uint32_t Slot() const { return m_slot; }
    [[nodiscard]] std::uint32_t Generation() const { return m_generation; }
    friend bool operator==(const PlayableHandle& a, const PlayableHandle& b) = default;

protected:
    friend class TweenLibrary;
    friend class SequenceHandle;
    PlayableHandle(TweenLibrary* library, std::uint32_t slot, std::uint32_t generation)
        : m_library(library), m_slot(slot), m_generation(generation)
    {
    }
    [[nodiscard]] Playable* Resolve(const char* operation) const;
    Derived& Self() { return static_cast<Derived&>(*this); }

    TweenLibrary* m_library = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

} // namespace Ruvadi::Engine
