#pragma once
// Per-frame routines on a component, the engine's coroutines. A routine is a step function that the host calls
// once at its start and again each time the wait it returned is over. The runtime's routine scheduler resumes them
// at three places of the frame, in the order they were started (across every host): the routine stage after Update
// (waits for the next frame, never the frame the wait began in; for seconds of game time or of real time; until or
// while a condition holds; for an asynchronous operation; for another routine), the end of the frame (after
// rendering), and each step of the fixed-step pass after its physics simulation (waits for the next fixed step,
// never the step the wait began in; engine/FixedStepPass.h). Routines stop when they finish, when stopped by id, and
// all at once when the host's object becomes inactive or the host is destroyed, which also runs each routine's abandon
// callback; disabling the host component alone leaves them running. A host whose object is inactive refuses new
// routines. Main thread only.
//
//     auto& host = object.AddComponent<RoutineHost>();
//     host.StartRoutine([n = 0]() mutable { return ++n < 3 ? RoutineWait::NextFrame() : RoutineWait::Finish(); });
//     host.StartRoutine([load]() { return RoutineWait::ForOperation(load); });

#include "engine/AsyncOperationHandle.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{

class RoutineHost;
using RoutineId = std::int64_t;

struct RoutineWait
{
    enum class Kind
    {
        NextFrame,
        EndOfFrame,
        Seconds,     // of game time (scaled)
        RealSeconds, // on the runtime's clock, whatever the time scale
        Until,       // resumes once the condition is true
        While,       // resumes once the condition is false
        Operation,   // resumes once the operation is done (succeeded or failed)
        Routine,     // resumes once the other routine has ended
        FixedStep,   // resumes at the next step of the fixed-step pass
        Done,
    };

    [[nodiscard]] static RoutineWait NextFrame() { return Of(Kind::NextFrame); }
    [[nodiscard]] static RoutineWait EndOfFrame() { return Of(Kind::EndOfFrame); }
    // The next fixed step that begins after the wait began: a step later when asked inside a step, the first step
    // of a later frame's pass when asked outside one. Asking makes the runtime's fixed-step pass.
    [[nodiscard]] static RoutineWait NextFixedStep() { return Of(Kind::FixedStep); }
    [[nodiscard]] static RoutineWait ForSeconds(double seconds) { return Of(Kind::Seconds, seconds); }
    [[nodiscard]] static RoutineWait ForRealSeconds(double seconds) { return Of(Kind::RealSeconds, seconds); }
    // The condition is first asked in the next frame's routine stage, then once per frame.
    [[nodiscard]] static RoutineWait Until(std::function<bool()> condition)
    {
        RoutineWait wait = Of(Kind::Until);
        wait.Condition = std::move(condition);
        return wait;
    }
    [[nodiscard]] static RoutineWait While(std::function<bool()> condition)
    {
        RoutineWait wait = Of(Kind::While);
        wait.Condition = std::move(condition);
        return wait;
    }
    [[nodiscard]] static RoutineWait ForOperation(AsyncOperation operation)
    {
        RoutineWait wait = Of(Kind::Operation);
        wait.Operation = std::move(operation);
        return wait;
    }
    // A routine of any host; an unknown or finished one (or a destroyed host) is over at once.
    [[nodiscard]] static RoutineWait ForRoutine(const RoutineHost& host, RoutineId id);
    [[nodiscard]] static RoutineWait Finish() { return Of(Kind::Done); }
    [[nodiscard]] static RoutineWait Of(Kind kind, double seconds = 0)
    {
        RoutineWait wait;
        wait.Wait = kind;
        wait.Seconds = seconds;
        return wait;
    }

    Kind Wait = Kind::Done;
    double Seconds = 0;
    std::function<bool()> Condition;
    // Set for a wait for an operation only: a handle made by default would allocate a state for every wait.
    std::optional<AsyncOperation> Operation;
    std::weak_ptr<const RoutineHost> OtherHost;
    RoutineId OtherId = 0;
};

using RoutineStep = std::function<RoutineWait()>;

class RoutineHost : public Component
{
public:
    // What StartRoutine gives when it refuses (an inactive or destroyed host).
    static constexpr RoutineId kRefused = 0;

    // Runs the first step at once. onAbandoned runs when the engine stops the routine (the host is destroyed or
    // its object deactivated), not when it finishes or is stopped by id. A routine whose own step deactivates or
    // destroys the host and returns Finish has finished; had it asked to go on, onAbandoned runs once that step
    // has returned. The id stays unique for the host's life; a
    // finished routine's id is unknown. On a host whose object is inactive nothing runs: one error, kRefused.
    RoutineId StartRoutine(RoutineStep step, std::function<void()> onAbandoned = {});
    // An unknown or finished id is ignored.
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    [[nodiscard]] bool IsRunning(RoutineId id) const { return m_routines.contains(id); }
    [[nodiscard]] std::size_t RunningCount() const { return m_routines.size(); }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RoutineScheduler;

    struct Running
    {
        // Shared so that a step that stops its own routine keeps running to its end.
        std::shared_ptr<RoutineStep> Step;
        std::function<void()> OnAbandoned;
        RoutineWait Wait;
        std::int64_t WaitFrame = 0; // the frame in which the wait began
        std::uint64_t WaitStep = 0; // the fixed steps run when the wait began
        double ResumeAt = 0;        // for waits of seconds, on the wait's clock
    };
    enum class Place
    {
        Routines,
        EndOfFrame,
        FixedStep,
    };

    // Runs one step of the routine and files its next wait; removes it when it is done. A step that throws is
    // logged and its routine ends.
    void Advance(RoutineId id);
    // Resumes the routine when its wait is over at this place of the frame; false when it is no longer running.
    bool ResumeIfDue(RoutineId id, Place place);
    // Stops every routine and runs the abandon callbacks.
    void Abandon();

    std::map<RoutineId, Running> m_routines;
    RoutineId m_nextId = 1;
    // The routines whose step runs now, innermost last (a step may start a routine, whose first step runs inside).
    std::vector<RoutineId> m_stepping;
    // Abandon callbacks of stepping routines that the engine stopped; Advance decides once the step has returned.
    std::map<RoutineId, std::function<void()>> m_abandonedInStep;
};

} // namespace Ruvadi::Engine
