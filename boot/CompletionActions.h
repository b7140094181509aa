#pragma once
// The actions a scene request runs once its scenes are up (SceneLoadData::OnLoaded): an ordered list to which each
// party adds its own entry, run in the order added. Copied with the request; main thread only.
//
//     SceneLoadData request("Map", true);
//     request.OnLoaded.Add([] { HideLoadingScreen(); });
//     request.OnLoaded.Add([this] { SendOpened(); });   // runs second
//
// A run calls the actions present when it starts, each once: an action added during a run waits for the next run,
// and a Clear during a run takes effect from the next one. An action that throws is logged to the runner's group and
// the rest of the run goes on. The list is kept after a run, so a later run of the same list calls them again.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Boot
{

class CompletionActions
{
public:
    using Action = std::function<void()>;

    CompletionActions() = default;
    // A list of this one action; an empty one gives an empty list.
    explicit CompletionActions(Action first);

    // Appends the action; an empty one adds nothing.
    void Add(Action action);
    [[nodiscard]] bool HasAny() const { return !m_actions.empty(); }
    [[nodiscard]] std::size_t Count() const { return m_actions.size(); }
    // Removes every action.
    void Clear() { m_actions.clear(); }

    // Calls every action in order. A failure is logged to log as "during completion action N of WHAT" (N from 1).
    void RunAll(const Core::LogGroup& log, std::string_view what) const;

private:
    std::vector<Action> m_actions;
};

} // namespace Ruvadi::Boot
