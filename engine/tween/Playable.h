#pragma once
// What tweens and sequences have in common: their options, their handlers and their playhead (delay, cycles,
// the time in the current cycle), and how the playhead moves forward and backward across cycles. The library
// owns every Playable in its pools; handles reach them through a slot and a generation. Main thread only.

#include "engine/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class Sequence;
class TweenLibrary;

// Times closer than this (seconds) count as equal, so that sums of frame times land on a cycle's end.
inline constexpr double kTweenTimeEpsilon = 1e-9;

// How a move of the playhead treats the handlers and the callbacks of a sequence.
struct PlayheadPass
{
    bool Callbacks = true; // false: a jump (rewind, a restarting cycle, complete without callbacks)
};

class Playable
{
public:
    enum class Kind
    {
        Tween,
        Sequence,
    };

    explicit Playable(Kind kind) : m_kind(kind) {}
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;
    virtual ~Playable() = default;

    [[nodiscard]] Kind GetKind() const { return m_kind; }
    [[nodiscard]] bool IsSequence() const { return m_kind == Kind::Sequence; }

    // The length of one cycle without the delay, in this playable's own time.
    [[nodiscard]] virtual double CycleDuration() const = 0;
    // -1 for ever; a playable inside a sequence plays one cycle of an endless loop.
    [[nodiscard]] std::int64_t EffectiveLoops() const { return m_loops < 0 && m_parent != nullptr ? 1 : m_loops; }
    [[nodiscard]] bool IsEndless() const { return EffectiveLoops() < 0; }
    // Delay plus every cycle (infinite when endless).
    [[nodiscard]] double FullDuration() const;
    // Time played in the cycles (the delay left out), over every cycle or in the current one.
    [[nodiscard]] double Elapsed(bool includeLoops) const;
    [[nodiscard]] double FullPosition() const { return m_delayElapsed + Elapsed(true); }
    [[nodiscard]] std::int64_t CompletedCycles() const { return m_completedLoops; }
    [[nodiscard]] bool IsComplete() const { return m_complete; }
    [[nodiscard]] bool IsKilled() const { return m_killed; }
    [[nodiscard]] bool TargetGone() const { return m_hasLife && m_life.expired(); }
    [[nodiscard]] const std::string& Id() const { return m_id; }
    // The id, or "#slot" when none was given: how log lines name this playable.
    [[nodiscard]] std::string LogName() const;

    // Moves the playhead by delta (this playable's time, 0 or more) toward the end or the start. True when it
    // stopped at the end (forward) or at the start of the first cycle (backward).
    bool Advance(double delta, bool forward, const PlayheadPass& pass);
    // Puts the playhead of a playable inside a sequence at a position (delay included); toEnd settles the
    // ambiguous position of zero-length parts.
    void MoveTo(double position, bool toEnd, const PlayheadPass& pass);
    // Back to the start state before the delay, targets restored, no handler run.
    void JumpToStart();

    // The progress f in [0, 1] shaped by this playable's ease, or by its curve when one is set; exactly 0 and 1 at
    // the ends, so a last step lands on the end value.
    [[nodiscard]] double Shape(double f) const;

    // Runs a handler behind the library's fault boundary: a throw is logged with this playable's name.
    void Fire(const TweenHandler& handler, std::string_view what) const;

protected:
    // Reads the start values (tweens) or prepares the timeline (sequences) when the playhead first leaves the delay.
    virtual void ReadStart() {}
    // Shows the content at content time c of a cycle; towardEnd tells the direction in content time, which also
    // settles zero-length content (the end when moving toward it).
    virtual void RenderContent(double c, bool towardEnd, const PlayheadPass& pass) = 0;
    // Back to a fresh playable for the pool.
    virtual void ClearContent() = 0;

private:
    friend class Sequence;
    friend class TweenLibrary;

    // Shows cycle time u of the cycle with the given index (a back-and-forth cycle runs its content backwards).
    void RenderCycle(double u, std::int64_t cycle, bool forward, const PlayheadPass& pass);

    // How the end of a cycle played forward leaves the playhead.
    enum class CycleEnd
    {
        Next,     // the next cycle follows
        Finished, // it was the last one: complete
        Killed,   // a handler killed this playable
    };

    // The steps of Advance, each true where Advance is. The cycle length and the loop count are read once per move
    // and passed down.
    bool AdvanceForward(double delta, double cycle, std::int64_t loops, const PlayheadPass& pass);
    bool AdvanceBackward(double delta, double cycle, const PlayheadPass& pass);
    // Spends delta on what is left of the delay: the time left over once the delay is over, none while it lasts.
    [[nodiscard]] std::optional<double> SpendDelay(double delta);
    // Leaves the delay: the start values are read once, the start handler runs once per play. False when that
    // handler killed this playable.
    [[nodiscard]] bool LeaveDelay(const PlayheadPass& pass);
    bool PlayZeroLengthCycles(std::int64_t loops, const PlayheadPass& pass);
    bool PlayCyclesForward(double delta, double cycle, std::int64_t loops, const PlayheadPass& pass);
    CycleEnd EndCycleForward(double cycle, std::int64_t loops, const PlayheadPass& pass);
    // Turns into the next cycle with delta still to play; gives what is left of delta after the skipped cycles.
    [[nodiscard]] double StartNextCycle(double delta, double cycle, std::int64_t loops);
    bool PlayCyclesBackward(double delta, double cycle, const PlayheadPass& pass);
    // Turns back into the previous cycle with delta still to play; gives what is left after the skipped cycles.
    [[nodiscard]] double StartPreviousCycle(double delta, double cycle);
    void RewindDelay(double delta);
    void ResetPlayhead();
    void Clear();

    const Kind m_kind;

public:
    // Options, set through the handles (the library checks them).
    double m_delay = 0;
    std::int64_t m_loops = 1;
    LoopType m_loopType = LoopType::Restart;
    Ease m_ease = Ease::Unset;
    EaseOptions m_easeOptions;
    std::shared_ptr<const AnimationCurve> m_curve; // the ease when set
    double m_timeScale = 1.0;
    TimeSource m_timeSource = TimeSource::Game;
    bool m_held = false;
    bool m_snapping = false;
    std::string m_id;
    const void* m_target = nullptr;
    std::weak_ptr<const void> m_life;
    bool m_hasLife = false;
    TweenHandler m_onStart;
    TweenHandler m_onUpdate;
    TweenHandler m_onStepComplete;
    TweenHandler m_onComplete;
    TweenHandler m_onKill;

    // Place in the library.
    std::uint32_t m_slot = 0;
    Sequence* m_parent = nullptr;
    std::int64_t m_madeFrame = 0; // first advances in a later frame
    bool m_playing = true;
    bool m_backwards = false;
    bool m_stepped = false;          // advanced at least once: no longer free to join a sequence
    bool m_finishAtCycleEnd = false; // complete asked of an endless loop

protected:
    // Playhead.
    double m_delayElapsed = 0;
    std::int64_t m_completedLoops = 0;
    double m_cycleTime = 0;
    bool m_started = false;      // left the delay in this play (OnStart ran)
    bool m_startRead = false;    // start values read (kept across rewinds)
    bool m_includeStart = false; // the next render fires callbacks at its starting point (a fresh cycle)
    bool m_complete = false;
    bool m_killed = false;
};

} // namespace Ruvadi::Engine
