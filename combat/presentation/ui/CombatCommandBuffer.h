#pragma once
// The combat input's command buffer, oldest first: the runner takes only the newest command and the rest go with
// it; combo commands older than the combo window can be pruned. Owned by the input manager; main thread only.
//
//     buffer.Append(Command(tapTemplate, now));
//     buffer.PruneStaleCombos(now, 1.0f);
//     std::optional<Command> next = buffer.TakeNewest();

#include "combat/presentation/runner/Command.h"

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{

class CombatCommandBuffer
{
public:
    void Append(Command command) { m_commands.push_back(std::move(command)); }

    // The newest command, and the buffer emptied; none when empty.
    [[nodiscard]] std::optional<Command> TakeNewest()
    {
        if (m_commands.empty())
            return std::nullopt;
        std::optional<Command> newest(std::move(m_commands.back()));
        m_commands.clear();
        return newest;
    }

    // Drops every combo command whose age (|now − its time stamp|, game seconds) is strictly above the window;
    // commands that cannot combo stay however old they are.
    void PruneStaleCombos(float now, float comboTimeWindow)
    {
        std::erase_if(m_commands, [now, comboTimeWindow](const Command& command)
                      { return command.CanCombo && std::fabs(now - command.TimeStamp) > comboTimeWindow; });
    }

    void Clear() { m_commands.clear(); }
    [[nodiscard]] bool Empty() const { return m_commands.empty(); }
    [[nodiscard]] const std::vector<Command>& Commands() const { return m_commands; }

private:
    std::vector<Command> m_commands;
};

} // namespace Ruvadi::Combat::Presentation
