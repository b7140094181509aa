#pragma once
// One combat input command: a template (held by the characters, the friendly side and the input manager) names a
// task with its combo flag and action-point cost; a queued copy of a template also carries the game time it was
// queued at, the character index of an ability or swap, and for a swipe the target switch it stands for. Plain
// value; main thread only.
//
//     const Command tap("Tap", CCOTaskType::CCO_TASK_ATTACK, true, 1);
//     const Command queued(tap, runtime.GameTime());                // no index
//     const Command swipe(swipeTemplate, now, Command::Sub(switchRightTemplate));

#include "protocol/combat/CombatcoreEnumandstats.msg.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Combat::Presentation
{

class Command
{
public:
    using TaskType = Protos::Gmt::Combat::CCOTaskType;

    std::string CommandName;
    TaskType CommandType = TaskType::CCO_TASK_UNDEFINED;
    float TimeStamp = 0.0f; // game seconds at which the copy was queued (0 on a template)
    bool CanCombo = false;
    std::int32_t ActionPointCost = 0;
    std::optional<std::int32_t> Index;
    bool CanCast = false; // on templates: whether the fight allows the command now
    // A swipe's target switch; immutable once queued, so copies of a command share it.
    std::shared_ptr<const Command> SubCommand;

    Command() = default;
    // A template.
    Command(std::string name, TaskType type, bool canCombo, std::int32_t actionPointCost);
    // A queued copy: the template's name, task, combo flag and cost (not CanCast), stamped with the time given.
    Command(const Command& commandTemplate, float timeStamp, std::optional<std::int32_t> index = std::nullopt);
    // A queued copy that stands for another command (a swipe and its target switch).
    Command(const Command& commandTemplate, float timeStamp, std::shared_ptr<const Command> subCommand);

    [[nodiscard]] static std::shared_ptr<const Command> Sub(const Command& command)
    {
        return std::make_shared<const Command>(command);
    }

    // The plain command is always valid and is carried out by the runner reading it; no kind of command adds
    // behaviour here.
    [[nodiscard]] bool Validate() const { return true; }
    [[nodiscard]] bool Execute() const { return true; }
    void ProcessCommand() const {}

    [[nodiscard]] const std::string& ToString() const { return CommandName; }
};

} // namespace Ruvadi::Combat::Presentation
