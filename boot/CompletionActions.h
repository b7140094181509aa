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
//
// A party that must not add its action twice to one list tags it with an owner (any address of its own) and asks
// HasFrom before adding:
//
//     if (!request.OnLoaded.HasFrom(this)) request.OnLoaded.Add([this] { SendOpened(); }, this);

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

    // Appends the action, tagged with its owner when one is given; an empty action adds nothing.
    void Add(Action action, const void* owner = nullptr);
    [[nodiscard]] bool HasAny() const { return !m_actions.empty(); }
    // Whether an action tagged with this owner is in the list (never for a null owner).
    [[nodiscard]] bool HasFrom(const void* owner) const;
    [[nodiscard]] std::size_t Count() const { return m_actions.size(); }
    // Removes every action.
    void Clear() { m_actions.clear(); }
    // Removes the actions tagged with this owner (none for a null owner).
    void RemoveFrom(const void* owner);

    // Calls every action in order. A failure is logged to log as "during completion action N of WHAT" (N from 1).
    void RunAll(const Core::LogGroup& log, std::string_view what) const;

private:
    struct Entry
    {
        Action Run;
        const void* Owner = nullptr;
    };
    std::vector<Entry> m_actions;
};

} // namespace Ruvadi::Boot
