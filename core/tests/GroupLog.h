#pragma once
// Collects the messages one log group publishes, in order, for the lifetime of the object. Test-only.

#include "core/ChList.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Core::Testing
{

class GroupLog
{
public:
    // With openAt, the group is created at that level first (a group keeps the level of its first creation), so the
    // lines below its usual minimum are published too; the test must run before anything else opens the group.
    explicit GroupLog(std::string_view group, std::optional<LogLevel> openAt = std::nullopt) : m_group(group)
    {
        if (openAt)
            LogGroup::Create(m_group, *openAt);
    }

    // The lines that contain the text.
    [[nodiscard]] std::vector<std::string> Containing(std::string_view text) const
    {
        std::vector<std::string> found;
        for (const auto& line : Lines)
            if (line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> Lines;

private:
    std::string m_group;
    ChList m_subscription{StaticCh<LogGroup::EvtLog>::Subscribe(
        [this](const LogGroup::EvtLog& line)
        {
            if (line.Group == m_group)
                Lines.push_back(line.Message);
        })};
};

} // namespace Ruvadi::Core::Testing
