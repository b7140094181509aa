/*
 * Keeps an ordered vector of callbacks, each with an optional owner address that is compared but
 * never dereferenced, and runs a snapshot of it.
 */
#include "boot/CompletionActions.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/LogGroup.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Boot
{

CompletionActions::CompletionActions(Action first)
{
    Add(std::move(first));
}

void CompletionActions::Add(Action action, const void* owner)
{
    // An empty std::function would throw when called, so it is dropped here and does not count in
    // the numbering of RunAll.
    if (action)
        m_actions.push_back({std::move(action), owner});
}

bool CompletionActions::HasFrom(const void* owner) const
{
    return owner != nullptr && std::any_of(m_actions.begin(), m_actions.end(),
                                           [owner](const Entry& entry) { return entry.Owner == owner; });
}

void CompletionActions::RemoveFrom(const void* owner)
{
    // Untagged entries store a null owner, so without this test a null argument would remove all
    // of them.
    if (owner != nullptr)
        std::erase_if(m_actions, [owner](const Entry& entry) { return entry.Owner == owner; });
}

void CompletionActions::RunAll(const Core::LogGroup& log, std::string_view what) const
{
    // The run goes over its own copy: an action may add to or clear the list it was run from.
    const std::vector<Entry> actions = m_actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
        (void)Core::GuardCall(log, actions[i].Run,
                              [i, what] { return Core::Format("during completion action {0} of {1}", i + 1, what); });
}

} // namespace Ruvadi::Boot
