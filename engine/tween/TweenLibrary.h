#pragma once
// The tween library: makes tweens and sequences from its pools, steps them once per frame in the engine's tween slot
// (after every Update, before LateUpdate and the UI rebuild) on the game and the unscaled frame times, and kills or
// completes them by target or id. Handles carry a generation, so a call through a stale one does nothing. Timing
// rules: docs/Tweens.md. Owned by whoever drives the frames (the app, a test); main thread only.
//
//     TweenLibrary tweens;
//     tweens.Init();
//     tweens.AttachTo(runtime);
//     tweens.To<float>([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.5).SetEase(Ease::Linear);

#include "engine/FrameStage.h"
#include "engine/RandomSource.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/ValueTween.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;

class Sequence;

class TweenLibrary
{
public:
    TweenLibrary() = default;
    TweenLibrary(const TweenLibrary&) = delete;
    TweenLibrary& operator=(const TweenLibrary&) = delete;
    // Leaves the runtime's tween slot empty.
    ~TweenLibrary();

    // Applies the settings and fills the pools; idempotent: later calls change nothing and return false. Making a
    // tween first initialises with the defaults.
    bool Init(const TweenSettings& settings = {});
    [[nodiscard]] bool IsInitialised() const { return m_initialised; }
    [[nodiscard]] const TweenSettings& Settings() const { return m_settings; }

    // Steps in the runtime's tween slot from now on; the runtime must outlive the library.
    void AttachTo(Runtime& runtime);
    // One frame's step: scaled playables advance by gameSeconds, unscaled ones by unscaledSeconds, each times its
    // own time scale. Without a runtime every call also ends a frame (what was made before it first moves at the
    // next call).
    void Step(double gameSeconds, double unscaledSeconds);

    // A tween of a value through a getter and a setter. A non-finite end value makes no tween (an inactive handle,
    // an error); a negative or non-finite duration is an error and 0 is used.
    template <typename T>
    TweenHandle To(std::function<T()> getter, std::function<void(T)> setter, T end, double duration,
                   typename ValueTween<T>::EndRule rule = nullptr);
    // A value from one number to another, each value handed to onValue.
    TweenHandle ValueTo(float from, float to, double duration, std::function<void(float)> onValue);
    // A shake of a 3-vector around its start value (Linear unless an ease is set).
    TweenHandle Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, double duration,
                      const ShakeOptions& options);
    SequenceHandle CreateSequence();
    // A callback after a time (a sequence of one interval and the callback).
    SequenceHandle DelayedCall(double seconds, TweenHandler callback, TimeSource source = TimeSource::Game);

    // Over the playables not inside a sequence; each returns how many it reached.
    int KillTarget(const void* target, bool complete = false);
    int KillId(std::string_view id, bool complete = false);
    int CompleteTarget(const void* target, bool withCallbacks = false);
    int CompleteId(std::string_view id, bool withCallbacks = false);
    // Live tweens and sequences, inside sequences too: what leak tests watch.
    [[nodiscard]] int ActiveTweens() const { return CountLive(false); }
    [[nodiscard]] int ActiveSequences() const { return CountLive(true); }

    // The seedable random source that shakes draw from (seeded from the settings when the library initialises).
    [[nodiscard]] RandomSource& Random()
    {
        if (!m_initialised)
            Init();
        return m_random;
    }

private:
    template <typename D> friend class PlayableHandle;
    friend class TweenHandle;
    friend class SequenceHandle;

    struct Slot
    {
        std::unique_ptr<Playable> Node;
        std::uint32_t Generation = 1;
        std::uint32_t WarnedGeneration = 0;
    };
    struct Pool
    {
        std::type_index Type;
        std::vector<std::unique_ptr<Playable>> Free;
    };
    // Handlers run inside library calls may kill anything: what they kill is released when the outermost call ends.
    class BusyScope;

    template <typename N> N& Acquire();
    Pool& PoolFor(std::type_index type);
    std::unique_ptr<Playable> TakeFromPool(std::type_index type);
    Playable& Register(std::unique_ptr<Playable> node);
    TweenHandle HandleOf(Playable& node);
    SequenceHandle SequenceHandleOf(Playable& node);
    [[nodiscard]] Playable* Resolve(std::uint32_t slot, std::uint32_t generation, const char* operation);
    [[nodiscard]] std::int64_t CurrentFrame() const;
    [[nodiscard]] int CountLive(bool sequences) const;
    [[nodiscard]] double CheckedTime(double seconds, const char* what) const;
    static void LogError(const std::string& message);
    // Runs act on every live top-level playable that matches; returns how many.
    template <typename Match, typename Act> int ForEachRoot(Match match, Act act);

    // What the handles ask for.
    [[nodiscard]] bool RefuseNested(const Playable& node, const char* operation) const;
    void Play(Playable& node, bool setDirection, bool backwards);
    void Rewind(Playable& node);
    void Complete(Playable& node, bool withCallbacks);
    void Kill(Playable& node, bool complete);
    void SetEase(Playable& node, Ease ease, const EaseOptions& options);
    void SetLoops(Playable& node, std::int64_t count, LoopType type);
    void SetTimeScale(Playable& node, double scale);
    void AddToSequence(Playable& sequence, Playable& child, Placement placement, double at);
    void AddInterval(Playable& sequence, double seconds, bool prepend);
    void AddCallback(Playable& sequence, TweenHandler callback, Placement placement, double at);
    template <typename T> void SetFrom(Playable& node, T value);
    [[nodiscard]] bool RefuseBuilding(const Playable& sequence, const char* operation) const;

    // Completion at the top level: the on-complete handler, then a free playable is discarded and a held one
    // pauses at its end.
    void FinishRoot(Playable& node);
    void MarkKilled(Playable& node);
    void ReleaseDead();
    void Release(Playable& node);

    TweenSettings m_settings;
    bool m_initialised = false;
    Runtime* m_runtime = nullptr;
    FrameStageId m_stage = 0;
    std::int64_t m_frame = 1; // without a runtime: the frame that the next Step ends
    int m_busy = 0;
    RandomSource m_random;
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<Pool> m_pools;
    std::vector<Playable*> m_roots; // top-level playables, in the order they first advanced
    std::vector<Playable*> m_added; // made since the last step: first advance at the next one
    std::vector<Playable*> m_dead;  // killed, released when no library call is running
};

template <typename N> N& TweenLibrary::Acquire()
{
    if (!m_initialised)
        Init();
    std::unique_ptr<Playable> node = TakeFromPool(typeid(N));
    if (!node)
        node = std::make_unique<N>();
    return static_cast<N&>(Register(std::move(node)));
}

template <typename T>
TweenHandle TweenLibrary::To(std::function<T()> getter, std::function<void(T)> setter, T end, double duration,
                             typename ValueTween<T>::EndRule rule)
{
    if (!TweenValue<T>::IsFinite(end))
    {
        LogError("tween not made: its end value is not finite");
        return {};
    }
    auto& node = Acquire<ValueTween<T>>();
    node.Setup(std::move(getter), std::move(setter), end, CheckedTime(duration, "duration"));
    node.SetEndRule(rule);
    return HandleOf(node);
}

template <typename T> void TweenLibrary::SetFrom(Playable& node, T value)
{
    auto* tween = dynamic_cast<ValueTween<T>*>(&node);
    if (tween == nullptr)
    {
        LogError("tween " + node.LogName() + ": a from value of another type is refused");
        return;
    }
    if (!TweenValue<T>::IsFinite(value))
    {
        // The tween is not made: a from value that cannot be shown ends it before it starts.
        LogError("tween " + node.LogName() + ": its from value is not finite; the tween is discarded");
        node.m_onKill = nullptr;
        MarkKilled(node);
        ReleaseDead();
        return;
    }
    tween->SetFrom(value);
}

template <typename T> TweenHandle& TweenHandle::From(T value)
{
    if (Playable* node = Resolve("From"); node != nullptr && !m_library->RefuseNested(*node, "From"))
        m_library->SetFrom(*node, value);
    return *this;
}

} // namespace Ruvadi::Engine
