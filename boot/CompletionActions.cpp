#include "boot/CompletionActions.h"

#include "core/Format.h"
#include "core/Guard.h"
#include "core/LogGroup.h"

#include <utility>

namespace Ruvadi::Boot
{

CompletionActions::CompletionActions(Action first)
{
    Add(std::move(first));
}

void CompletionActions::Add(Action action)
{
    if (action)
        m_actions.push_back(std::move(action));
}

void CompletionActions::RunAll(const Core::LogGroup& log, std::string_view what) const
{
    // The run goes over its own copy: an action may add to or clear the list it was run from.
    const std::vector<Action> actions = m_actions;
    for (std::size_t i = 0; i < actions.size(); ++i)
        (void)Core::GuardCall(log, actions[i],
                              [i, what] { return Core::Format("during completion action {0} of {1}", i + 1, what); });
}

} // namespace Ruvadi::Boot
