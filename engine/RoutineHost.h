#pragma once
// Per-frame routines on a component, the engine's coroutines. A routine is a step function that the host calls
// once at its start and again each time the wait it returned is over: the next frame (never the frame it waited
// in), the end of the current frame (after every Update, in the host's LateUpdate), or some seconds on the
// runtime's clock. Routines stop when they finish, when stopped by id, or all at once when the host's component is
// destroyed, which also runs each routine's abandon callback. Main thread only.
//
//     auto& host = object.AddComponent<RoutineHost>();
//     host.StartRoutine([n = 0]() mutable { return ++n < 3 ? RoutineWait::NextFrame() : RoutineWait::Finish(); });

#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Ruvadi::Engine
{

struct RoutineWait
{
    enum class Kind
    {
        NextFrame,
        EndOfFrame,
        Seconds,
        Done,
    };

    [[nodiscard]] static RoutineWait NextFrame() { return {Kind::NextFrame, 0}; }
    [[nodiscard]] static RoutineWait EndOfFrame() { return {Kind::EndOfFrame, 0}; }
    [[nodiscard]] static RoutineWait ForSeconds(double seconds) { return {Kind::Seconds, seconds}; }
    [[nodiscard]] static RoutineWait Finish() { return {Kind::Done, 0}; }

    Kind Wait = Kind::Done;
    double Seconds = 0;
};

using RoutineStep = std::function<RoutineWait()>;
using RoutineId = std::int64_t;

class RoutineHost : public Component
{
public:
    // Runs the first step at once. onAbandoned runs when the host's destruction stops the routine (not when it
    // finishes or is stopped by id). The id stays unique for the host's life; a finished routine's id is unknown.
    RoutineId StartRoutine(RoutineStep step, std::function<void()> onAbandoned = {});
    // An unknown or finished id is ignored.
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    [[nodiscard]] bool IsRunning(RoutineId id) const { return m_routines.contains(id); }
    [[nodiscard]] std::size_t RunningCount() const { return m_routines.size(); }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Running
    {
        // Shared so that a step that stops its own routine keeps running to its end.
        std::shared_ptr<RoutineStep> Step;
        std::function<void()> OnAbandoned;
        RoutineWait Wait;
        std::int64_t WaitFrame = 0; // the frame in which the wait began
        double ResumeAtSeconds = 0; // for a wait of seconds, on the runtime's clock
    };

    // Runs one step of the routine and files its next wait; removes it when it is done.
    void Advance(RoutineId id);
    void ResumeWhere(const std::function<bool(const Running&)>& due);

    std::map<RoutineId, Running> m_routines;
    RoutineId m_nextId = 1;
};

} // namespace Ruvadi::Engine
