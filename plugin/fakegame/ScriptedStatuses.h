#pragma once
// The statuses that tests and the app script for the fake game server's next calls: one per method code, taken by
// the next call of that code. The fake's handlers hold one each; they lock around it.

#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Ruvadi::FakeGame
{

class ScriptedStatuses
{
public:
    // The next call of code answers status.
    void Set(std::int32_t code, Protos::StatusCode status) { m_next[code] = status; }
    // The status scripted for this call of code, once; nothing when none is.
    [[nodiscard]] std::optional<Protos::StatusCode> Take(std::int32_t code)
    {
        const auto found = m_next.find(code);
        if (found == m_next.end())
            return std::nullopt;
        const auto status = found->second;
        m_next.erase(found);
        return status;
    }

private:
    std::map<std::int32_t, Protos::StatusCode> m_next;
};

} // namespace Ruvadi::FakeGame
