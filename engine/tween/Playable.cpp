/*
 * Moves a tween's playhead through its delay and cycles in either direction, rendering content and
 * firing handlers on the way. Advance picks the direction; each side works cycle by cycle and
 * carries the unused part of the step onward. MoveTo and JumpToStart turn a position into such a
 * step. The position is shared state: m_delayElapsed, m_completedLoops and m_cycleTime, with
 * m_complete marking the end. Rendering or a handler may kill the tween midway, so m_killed is
 * tested between stages.
 */
#include "engine/tween/Playable.h"

#include "engine/EngineLog.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace Ruvadi::Engine
{
namespace
{

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Whole cycles that a move of delta skips after the current one ends: all but the last one crossed, which runs with
// its callbacks. Bounded by the cycles left, so a huge step (or an endless loop's complete) does bounded work.
std::int64_t CyclesToSkip(double delta, double cycle, std::int64_t cyclesLeft)
{
    // Negated so that a NaN also skips nothing. With delta 5 and cycle 2, one cycle is skipped;
    // the remaining 3 run one full cycle and 1 second of the next.
    if (!(delta >= 2.0 * cycle))
        return 0;
    const double whole = std::floor(delta / cycle) - 1.0;
    // Without a cycle limit the cap lies just under the 64-bit maximum, which keeps the cast valid
    // even for an infinite delta.
    const double limit = cyclesLeft < 0 ? 9.0e18 : static_cast<double>(cyclesLeft);
    return static_cast<std::int64_t>(std::min(whole, limit));
}

} // namespace

double Playable::FullDuration() const
{
    const std::int64_t loops = EffectiveLoops();
    if (loops < 0)
        return kInfinity;
    // The delay counts once, not per cycle: delay 1 and three cycles of 2 make 7.
    return m_delay + CycleDuration() * static_cast<double>(loops);
}

double Playable::Elapsed(bool includeLoops) const
{
    const double cycle = CycleDuration();
    // On completion the last cycle is already in m_completedLoops while m_cycleTime may still
    // stand at its end. Adding both would turn three cycles of 2 into 8 instead of 6.
    if (m_complete)
        return includeLoops ? cycle * static_cast<double>(m_completedLoops) : cycle;
    return includeLoops ? cycle * static_cast<double>(m_completedLoops) + m_cycleTime : m_cycleTime;
}

std::string Playable::LogName() const
{
    if (!m_id.empty())
        return m_id;
    std::string name = "#";
    name += std::to_string(m_slot);
    return name;
}

// Both ends are exact whatever the curve returns there, so a tween lands on its end values. A
// custom curve takes precedence over the ease.
double Playable::Shape(double f) const
{
    if (f <= 0)
        return 0;
    if (f >= 1)
        return 1;
    if (m_curve)
        return m_curve->Evaluate(static_cast<float>(f));
    return EvaluateEase(m_ease, f, m_easeOptions);
}

// A throwing handler is logged and goes no further, so the playhead's bookkeeping after the call
// still runs.
void Playable::Fire(const TweenHandler& handler, std::string_view what) const
{
    if (!handler)
        return;
    try
    {
        handler();
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogType::Error, "tween " + LogName() + ": " + std::string(what) + " failed: " + e.what());
    }
    catch (...)
    {
        EngineLog::Write(LogType::Error,
                         "tween " + LogName() + ": " + std::string(what) + " failed: unknown exception");
    }
}

void Playable::RenderCycle(double u, std::int64_t cycle, bool forward, const PlayheadPass& pass)
{
    // Odd cycles of a yoyo run mirrored: with a cycle of 2, time 0.5 of cycle 1 shows the content
    // at 1.5, and the direction flips with it.
    const bool mirrored = m_loopType == LoopType::Yoyo && cycle % 2 == 1;
    const double c = mirrored ? CycleDuration() - u : u;
    RenderContent(c, forward != mirrored, pass);
    // Holds for one render only; whoever needs the start included sets it again.
    m_includeStart = false;
}

bool Playable::Advance(double delta, bool forward, const PlayheadPass& pass)
{
    const double cycle = CycleDuration();
    if (forward)
        return AdvanceForward(delta, cycle, EffectiveLoops(), pass);
    return AdvanceBackward(delta, cycle, pass);
}

bool Playable::AdvanceForward(double delta, double cycle, std::int64_t loops, const PlayheadPass& pass)
{
    if (m_complete)
        return true;
    const std::optional<double> afterDelay = SpendDelay(delta);
    if (!afterDelay)
        return false;
    if (!LeaveDelay(pass))
        return false;
    if (cycle <= 0)
        return PlayZeroLengthCycles(loops, pass);
    return PlayCyclesForward(*afterDelay, cycle, loops, pass);
}

// Returns the part of the step left after the delay, or nothing while the delay lasts. With delay
// 1, 0.8 elapsed and a step of 0.5, 0.2 is spent and 0.3 returned.
std::optional<double> Playable::SpendDelay(double delta)
{
    if (!(m_delayElapsed < m_delay))
        return delta;
    const double take = std::min(delta, m_delay - m_delayElapsed);
    m_delayElapsed += take;
    if (m_delay - m_delayElapsed > kTweenTimeEpsilon)
        return std::nullopt;
    // A remainder within the epsilon counts as done, so rounding does not cost an extra step.
    m_delayElapsed = m_delay;
    return delta - take;
}

bool Playable::LeaveDelay(const PlayheadPass& pass)
{
    // Start values are read when the delay ends, and once: ResetPlayhead leaves this flag set, so
    // a replay uses the same values.
    if (!m_startRead)
    {
        m_startRead = true;
        ReadStart();
    }
    if (m_started)
        return true;
    // Set before the handler runs, so a handler that moves the playhead does not fire the start
    // again.
    m_started = true;
    m_includeStart = true;
    if (pass.Callbacks)
        Fire(m_onStart, "start handler");
    return !m_killed;
}

bool Playable::PlayZeroLengthCycles(std::int64_t loops, const PlayheadPass& pass)
{
    // Every cycle at once, or one per step when endless, so it never spins.
    const std::int64_t cycles = loops < 0 ? 1 : loops - m_completedLoops;
    if (cycles > 0)
    {
        // Renders the last of these cycles, whose index decides the yoyo side. The step handler
        // fires once for all of them.
        RenderCycle(0, m_completedLoops + cycles - 1, true, pass);
        m_completedLoops += cycles;
        if (pass.Callbacks)
            Fire(m_onStepComplete, "step complete handler");
    }
    if (loops >= 0 || m_finishAtCycleEnd)
    {
        m_complete = true;
        return true;
    }
    return false;
}

bool Playable::PlayCyclesForward(double delta, double cycle, std::int64_t loops, const PlayheadPass& pass)
{
    for (;;)
    {
        const double target = m_cycleTime + delta;
        if (cycle - target > kTweenTimeEpsilon)
        {
            RenderCycle(target, m_completedLoops, true, pass);
            m_cycleTime = target;
            return false;
        }
        // What passes the cycle's end carries over: at 1.5 of 2, a step of 1 leaves 0.5 for the
        // next cycle.
        delta = std::max(0.0, delta - (cycle - m_cycleTime));
        switch (EndCycleForward(cycle, loops, pass))
        {
        case CycleEnd::Finished:
            return true;
        case CycleEnd::Killed:
            return false;
        case CycleEnd::Next:
            break;
        }
        delta = StartNextCycle(delta, cycle, loops);
    }
}

Playable::CycleEnd Playable::EndCycleForward(double cycle, std::int64_t loops, const PlayheadPass& pass)
{
    // Rendered at exactly the cycle's end and before the count rises, so the content reaches its
    // end under this cycle's index and before the step handler runs.
    RenderCycle(cycle, m_completedLoops, true, pass);
    m_cycleTime = cycle;
    if (m_killed)
        return CycleEnd::Killed;
    ++m_completedLoops;
    if (pass.Callbacks)
        Fire(m_onStepComplete, "step complete handler");
    if ((loops >= 0 && m_completedLoops >= loops) || m_finishAtCycleEnd)
    {
        m_complete = true;
        // Finishing early still counts every cycle: 5 loops ended after 2 report 5. An endless
        // tween has negative loops and keeps its real count.
        m_completedLoops = std::max<std::int64_t>(loops, m_completedLoops);
        return CycleEnd::Finished;
    }
    return m_killed ? CycleEnd::Killed : CycleEnd::Next;
}

double Playable::StartNextCycle(double delta, double cycle, std::int64_t loops)
{
    // The extra 1 keeps the final cycle from being skipped, so it always runs in full.
    const std::int64_t skip = CyclesToSkip(delta, cycle, loops < 0 ? -1 : loops - m_completedLoops - 1);
    m_completedLoops += skip;
    m_cycleTime = 0;
    // A restarting cycle begins from the start values; after skipped cycles the content jumps to where the new
    // cycle begins. A back-and-forth cycle simply turns round.
    if (m_loopType == LoopType::Restart || skip > 0)
    {
        RenderCycle(0, m_completedLoops, false, PlayheadPass{false});
        // Must follow the render, because RenderCycle clears the flag.
        m_includeStart = m_loopType == LoopType::Restart;
    }
    return delta - static_cast<double>(skip) * cycle;
}

bool Playable::AdvanceBackward(double delta, double cycle, const PlayheadPass& pass)
{
    // The content has not begun, so there is nothing to render and only the delay is wound back.
    if (!m_startRead)
    {
        RewindDelay(delta);
        return true;
    }
    if (m_complete)
    {
        // Back into the last cycle, at its end.
        m_complete = false;
        // The count becomes the index of the last cycle: 3 completed gives cycle 2. The lower
        // bound keeps it from going negative.
        m_completedLoops = std::max<std::int64_t>(m_completedLoops, 1) - 1;
        m_cycleTime = cycle;
    }
    if (cycle <= 0)
    {
        RenderCycle(0, 0, false, pass);
        m_completedLoops = 0;
        m_cycleTime = 0;
        RewindDelay(delta);
        return true;
    }
    return PlayCyclesBackward(delta, cycle, pass);
}

bool Playable::PlayCyclesBackward(double delta, double cycle, const PlayheadPass& pass)
{
    for (;;)
    {
        const double target = m_cycleTime - delta;
        if (target > kTweenTimeEpsilon)
        {
            RenderCycle(target, m_completedLoops, false, pass);
            m_cycleTime = target;
            return false;
        }
        delta = std::max(0.0, delta - m_cycleTime);
        RenderCycle(0, m_completedLoops, false, pass);
        m_cycleTime = 0;
        if (m_killed)
            return false;
        // At the start of the first cycle, the rest of the step goes into the delay.
        if (m_completedLoops == 0)
        {
            RewindDelay(delta);
            return true;
        }
        delta = StartPreviousCycle(delta, cycle);
    }
}

double Playable::StartPreviousCycle(double delta, double cycle)
{
    // Cycle 0 is never skipped: from the start of cycle 3 at most 2 are, and 3 - (2 + 1) lands on
    // 0.
    const std::int64_t skip = CyclesToSkip(delta, cycle, m_completedLoops - 1);
    m_completedLoops -= skip + 1;
    m_cycleTime = cycle;
    // Restart content must jump to its end to play backwards. A yoyo is already there, unless
    // cycles were skipped.
    if (m_loopType == LoopType::Restart || skip > 0)
        RenderCycle(cycle, m_completedLoops, true, PlayheadPass{false});
    return delta - static_cast<double>(skip) * cycle;
}

void Playable::RewindDelay(double delta)
{
    m_delayElapsed = std::max(0.0, m_delayElapsed - delta);
}

// toEnd says which end a position counts for. This matters when the whole duration is 0, as
// position 0 is then both start and end.
void Playable::MoveTo(double position, bool toEnd, const PlayheadPass& pass)
{
    const double full = FullDuration();
    if (toEnd && position >= full - kTweenTimeEpsilon)
    {
        // An infinite step cannot fall short through rounding. The m_complete test keeps the
        // complete handler from firing again.
        if (!m_complete && Advance(kInfinity, true, pass) && pass.Callbacks)
            Fire(m_onComplete, "complete handler");
        return;
    }
    if (!toEnd && position <= kTweenTimeEpsilon)
    {
        if (m_startRead && (m_complete || FullPosition() > 0 || m_started))
            Advance(kInfinity, false, pass);
        m_delayElapsed = 0;
        // Lets the start handler fire again on the next forward move.
        m_started = false;
        return;
    }
    const double current = FullPosition();
    // An unstarted tween moving towards the end advances even by 0, so without a delay it reads
    // its start values and starts.
    if (position > current || (!m_started && toEnd))
    {
        if (Advance(position - current, true, pass) && pass.Callbacks)
            Fire(m_onComplete, "complete handler");
    }
    else if (position < current)
        Advance(current - position, false, pass);
}

void Playable::JumpToStart()
{
    // The rewind must come first, as it works from the counters that ResetPlayhead zeroes; the
    // reset alone would leave the content where it was.
    if (m_startRead)
        Advance(kInfinity, false, PlayheadPass{false});
    ResetPlayhead();
}

void Playable::ResetPlayhead()
{
    m_delayElapsed = 0;
    m_completedLoops = 0;
    m_cycleTime = 0;
    m_complete = false;
    m_started = false;
    m_finishAtCycleEnd = false;
    m_includeStart = false;
}

void Playable::Clear()
{
    ClearContent();
    m_delay = 0;
    m_loops = 1;
    m_loopType = LoopType::Restart;
    m_ease = Ease::Unset;
    m_easeOptions = EaseOptions{};
    m_curve.reset();
    m_timeScale = 1.0;
    m_timeSource = TimeSource::Game;
    m_held = false;
    m_snapping = false;
    m_id.clear();
    m_target = nullptr;
    m_life.reset();
    m_hasLife = false;
    m_onStart = nullptr;
    m_onUpdate = nullptr;
    m_onStepComplete = nullptr;
    m_onComplete = nullptr;
    m_onKill = nullptr;
    m_parent = nullptr;
    m_madeFrame = 0;
    m_playing = true;
    m_backwards = false;
    m_stepped = false;
    ResetPlayhead();
    // ResetPlayhead keeps this flag, so it is cleared here for the next use to read new start
    // values. m_slot is left untouched.
    m_startRead = false;
    m_killed = false;
}

} // namespace Ruvadi::Engine
