/*
 * Runs step functions that each return the wait before their next run. StartRoutine files the
 * routine, hands its id to the RoutineScheduler and runs the first step. After that ResumeIfDue
 * tests the wait and calls Advance for the next step. An id missing from m_routines means that the
 * routine has ended. A step may start, stop or abandon routines while it runs, so m_stepping and
 * m_abandonedInStep carry an abandonment back to the Advance call that is running the step.
 */
#include "engine/RoutineHost.h"

#include "engine/EngineLog.h"
#include "engine/FixedStepPass.h"
#include "engine/GameObject.h"
#include "engine/RoutineScheduler.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

namespace
{
// The host as a shared pointer of its object's (null when it is on none).
std::shared_ptr<RoutineHost> SharedHost(const RoutineHost& host)
{
    if (host.IsDestroyed())
        return nullptr;
    // The result shares the reference count of the pointer the object holds, so it is one more
    // owner of the component, not a second independent one that would delete it twice.
    for (const auto& owned : host.Owner().Components())
        if (owned.get() == &host)
            return std::shared_ptr<RoutineHost>(owned, const_cast<RoutineHost*>(&host));
    return nullptr;
}
} // namespace

RoutineWait RoutineWait::ForRoutine(const RoutineHost& host, RoutineId id)
{
    RoutineWait wait = Of(Kind::Routine);
    // Kept as a weak pointer, so waiting does not keep the other host alive. A null host locks to
    // null later, which ResumeIfDue takes as a wait that is over.
    wait.OtherHost = SharedHost(host);
    wait.OtherId = id;
    return wait;
}

RoutineId RoutineHost::StartRoutine(RoutineStep step, std::function<void()> onAbandoned)
{
    if (IsDestroyed() || !Owner().ActiveInHierarchy())
    {
        EngineLog::Write(LogType::Error, "routine refused: its host on '" +
                                             (IsDestroyed() ? std::string("(destroyed)") : Owner().Name()) +
                                             "' is not active");
        return kRefused;
    }
    // Ids start at 1 and only go up, so none equals kRefused and a late StopRoutine cannot hit a
    // newer routine.
    const RoutineId id = m_nextId++;
    m_routines.emplace(id, Running{std::make_shared<RoutineStep>(std::move(step)), std::move(onAbandoned),
                                   RoutineWait::NextFrame(), 0, 0});
    // Filed before the first step runs, so routines started inside that step come after this one
    // in the scheduler's order.
    GetRuntime().Extension<RoutineScheduler>().Add(SharedHost(*this), id);
    Advance(id);
    return id;
}

void RoutineHost::StopRoutine(RoutineId id)
{
    // Drops the abandon callback without running it.
    m_routines.erase(id);
}

void RoutineHost::StopAllRoutines()
{
    m_routines.clear();
}

void RoutineHost::Advance(RoutineId id)
{
    auto found = m_routines.find(id);
    if (found == m_routines.end())
        return;
    // The step may start or stop routines (itself included), so the entry is looked up again afterwards.
    const std::shared_ptr<RoutineStep> step = found->second.Step;
    RoutineWait wait;
    m_stepping.push_back(id);
    try
    {
        wait = (*step)();
    }
    catch (const std::exception& e)
    {
        EngineLog::Write(LogType::Error,
                         "routine " + std::to_string(id) + " on '" + Owner().Name() + "' failed and ends: " + e.what());
        // A throw is treated as a finish, so a routine abandoned during the failing step does not
        // run its abandon callback either.
        wait = RoutineWait::Finish();
    }
    catch (...)
    {
        EngineLog::Write(LogType::Error,
                         "routine " + std::to_string(id) + " on '" + Owner().Name() + "' failed and ends");
        wait = RoutineWait::Finish();
    }
    m_stepping.pop_back();
    // Stopped by the engine while its own step ran: a step that ended the routine finished it; one that asked to
    // go on was cut off, and hears so now that it has returned.
    if (auto cut = m_abandonedInStep.extract(id))
    {
        if (wait.Wait != RoutineWait::Kind::Done && cut.mapped())
            cut.mapped()();
        return;
    }
    // No entry here means that the step stopped its own routine, and the wait it returned is
    // discarded.
    found = m_routines.find(id);
    if (found == m_routines.end())
        return;
    if (wait.Wait == RoutineWait::Kind::Done)
    {
        m_routines.erase(found);
        return;
    }
    Runtime& runtime = GetRuntime();
    // Each kind stores its own starting mark: a wait of 0.5 seconds begun at game time 10 resumes
    // at 10.5, while real seconds count on the monotonic clock.
    found->second.WaitFrame = runtime.FrameCount();
    if (wait.Wait == RoutineWait::Kind::FixedStep)
        found->second.WaitStep = FixedStepPass::Of(runtime).Steps();
    else if (wait.Wait == RoutineWait::Kind::Seconds)
        found->second.ResumeAt = runtime.GameTime() + wait.Seconds;
    else if (wait.Wait == RoutineWait::Kind::RealSeconds)
        found->second.ResumeAt = runtime.Clock().MonotonicSeconds() + wait.Seconds;
    found->second.Wait = std::move(wait);
}

bool RoutineHost::ResumeIfDue(RoutineId id, Place place)
{
    const auto found = m_routines.find(id);
    if (found == m_routines.end())
        return false;
    const Running& running = found->second;
    const Runtime& runtime = GetRuntime();
    // A wait begun in frame 7 is over in frame 8 at the earliest, even one of 0 seconds.
    const bool later = running.WaitFrame < runtime.FrameCount();
    bool due = false;
    // No frame test is needed: the scheduler visits an entry once per pass, so a step that asks
    // for the end of the frame again waits for the next frame's pass.
    if (place == Place::EndOfFrame)
        due = running.Wait.Wait == RoutineWait::Kind::EndOfFrame;
    else if (place == Place::FixedStep)
    {
        const auto* pass = runtime.FindExtension<FixedStepPass>();
        // A wait filed at a count of 4 steps is due once the count reaches 5. The pass is only
        // looked up here, as Advance made it when it filed the wait.
        due = running.Wait.Wait == RoutineWait::Kind::FixedStep && pass != nullptr && pass->Steps() > running.WaitStep;
    }
    else
    {
        // A condition that throws ends the wait, so the routine's own step can see the failure.
        const auto ask = [&](bool wanted)
        {
            try
            {
                // An empty condition ends either kind of wait at once.
                return !running.Wait.Condition || running.Wait.Condition() == wanted;
            }
            catch (...)
            {
                EngineLog::Write(LogType::Error, "routine " + std::to_string(id) + " on '" + Owner().Name() +
                                                     "': its wait's condition failed");
                return true;
            }
        };
        switch (running.Wait.Wait)
        {
        case RoutineWait::Kind::NextFrame:
            due = later;
            break;
        case RoutineWait::Kind::Seconds:
            due = later && runtime.GameTime() >= running.ResumeAt;
            break;
        case RoutineWait::Kind::RealSeconds:
            due = later && runtime.Clock().MonotonicSeconds() >= running.ResumeAt;
            break;
        case RoutineWait::Kind::Until:
            // The frame test comes first, so the condition is not called in the frame in which the
            // wait began.
            due = later && ask(true);
            break;
        case RoutineWait::Kind::While:
            due = later && ask(false);
            break;
        case RoutineWait::Kind::Operation:
            due = later && (!running.Wait.Operation || running.Wait.Operation->IsDone());
            break;
        case RoutineWait::Kind::Routine:
        {
            const auto other = running.Wait.OtherHost.lock();
            // If the other routine was started earlier and ends in this same pass, the waiting one
            // goes on in this frame; started later, it holds the waiting one until the next frame.
            due = later && (other == nullptr || other->IsDestroyed() || !other->IsRunning(running.Wait.OtherId));
            break;
        }
        default:
            break;
        }
    }
    if (due)
        Advance(id);
    // Asked again because Advance may have ended the routine; false makes the scheduler drop its
    // entry.
    return IsRunning(id);
}

void RoutineHost::Abandon()
{
    // Moved out first, so callbacks that start or stop routines, or abandon again, do not disturb
    // this loop.
    auto abandoned = std::move(m_routines);
    m_routines.clear();
    for (auto& [id, running] : abandoned)
    {
        if (std::find(m_stepping.begin(), m_stepping.end(), id) != m_stepping.end())
        {
            // The step is still running, so its callback is kept for Advance, which runs it only
            // if the step asks to go on.
            m_abandonedInStep.insert_or_assign(id, std::move(running.OnAbandoned));
            continue;
        }
        if (running.OnAbandoned)
            running.OnAbandoned();
    }
}

void RoutineHost::OnDisable()
{
    // Disabling the component alone leaves its routines running; its object going inactive (or away) stops them.
    if (IsDestroyed() || !Owner().ActiveInHierarchy())
        Abandon();
}

void RoutineHost::OnDestroy()
{
    // If OnDisable has already abandoned the routines, the map is empty and no callback runs
    // twice.
    Abandon();
}

} // namespace Ruvadi::Engine
