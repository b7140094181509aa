/*
 * Keeps the run's list of steps, the failures recorded against names, and the count and time of
 * landings. A step's state is not stored but asked from its own test at each query, until Freeze
 * fixes the answers. Results brings steps and failures together by name for the report.
 */
#include "roads/base/RoadSteps.h"

#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::App
{

void RoadSteps::Add(std::string name, std::function<bool()> pending)
{
    // Names are not checked for duplicates: two steps of one name are both waited for, and Results
    // merges them.
    m_steps.push_back({std::move(name), std::move(pending), std::nullopt});
}

void RoadSteps::Fail(std::string_view name, std::string reason)
{
    m_failures.push_back({std::string(name), std::move(reason)});
}

bool RoadSteps::HasFailed(std::string_view name) const
{
    return std::any_of(m_failures.begin(), m_failures.end(),
                       [name](const Failure& failure) { return failure.Name == name; });
}

void RoadSteps::Freeze()
{
    // A second Freeze changes nothing, as IsPending then returns the kept answer. A step added
    // afterwards is still asked live.
    for (auto& step : m_steps)
        step.Frozen = step.IsPending();
}

void RoadSteps::MarkLanded()
{
    ++m_landings;
    m_landedAtFrame = m_runtime.FrameCount();
    m_landedAtSeconds = m_runtime.GameTime();
}

bool RoadSteps::AnyPending() const
{
    return std::any_of(m_steps.begin(), m_steps.end(), [](const Step& step) { return step.IsPending(); });
}

std::vector<std::string> RoadSteps::PendingNames() const
{
    std::vector<std::string> names;
    for (const auto& step : m_steps)
        if (step.IsPending())
            names.push_back(step.Name);
    return names;
}

bool RoadSteps::IsPending(std::string_view name) const
{
    return std::any_of(m_steps.begin(), m_steps.end(),
                       [name](const Step& step) { return step.Name == name && step.IsPending(); });
}

std::vector<RoadSteps::Result> RoadSteps::Results() const
{
    std::vector<Result> results;
    const auto find = [&results](std::string_view name)
    {
        return std::find_if(results.begin(), results.end(), [name](const Result& r) { return r.Name == name; });
    };
    for (const auto& step : m_steps)
    {
        auto found = find(step.Name);
        // Steps sharing a name get one result, which is Pending if at least one of them is. The
        // iterator is looked up anew for each entry because an insert can invalidate older ones.
        if (found == results.end())
            found = results.insert(results.end(), Result{step.Name, Outcome::Done, {}});
        if (step.IsPending())
            found->State = Outcome::Pending;
    }
    for (const auto& failure : m_failures)
    {
        auto found = find(failure.Name);
        if (found == results.end())
            found = results.insert(results.end(), Result{failure.Name, Outcome::Failed, {}});
        // A failure outweighs both Done and Pending. Reasons join in the order recorded: "add
        // failed" and then "timed out" give "add failed; timed out".
        found->State = Outcome::Failed;
        found->Reason += (found->Reason.empty() ? "" : "; ") + failure.Reason;
    }
    return results;
}

bool SystemIsUp(std::string_view name)
{
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get(); // none after a failed boot
    if (systems == nullptr)
        return false;
    for (const auto& info : systems->AllSystemStatusesInfo())
        if (info.SystemName == name)
            return info.Status == Core::SystemStatus::Up;
    return false;
}

} // namespace Ruvadi::App
