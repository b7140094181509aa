/*
 * Fills a command's fields, either from given values or from a template; the two queued forms do
 * not copy CanCast, which stays false on them.
 */
#include "combat/presentation/runner/Command.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{

Command::Command(std::string name, TaskType type, bool canCombo, std::int32_t actionPointCost)
    : CommandName(std::move(name)), CommandType(type), CanCombo(canCombo), ActionPointCost(actionPointCost)
{
}

Command::Command(const Command& commandTemplate, float timeStamp, std::optional<std::int32_t> index)
    : CommandName(commandTemplate.CommandName), CommandType(commandTemplate.CommandType), TimeStamp(timeStamp),
      CanCombo(commandTemplate.CanCombo), ActionPointCost(commandTemplate.ActionPointCost), Index(index)
{
}

// Delegates to the index form with no index; a delegating constructor takes no further
// initialisers, so SubCommand is set in the body.
Command::Command(const Command& commandTemplate, float timeStamp, std::shared_ptr<const Command> subCommand)
    : Command(commandTemplate, timeStamp)
{
    SubCommand = std::move(subCommand);
}

} // namespace Ruvadi::Combat::Presentation
