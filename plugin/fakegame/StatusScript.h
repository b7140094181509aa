#pragma once
// The failing statuses scripted for the fake server's next calls, one per method code: a scripted status holds
// for one call. A value; its owner locks.

#include "protocol/core/Rpc.msg.h"

#include <cstdint>
#include <map>
#include <optional>

namespace Ruvadi::Plugin::FakeGame
{

class StatusScript
{
public:
    void Set(std::int32_t code, Protos::StatusCode status) { m_next[code] = status; }
    // The status scripted for this call of code, which it uses up, or nothing.
    [[nodiscard]] std::optional<Protos::StatusCode> Take(std::int32_t code)
    {
        const auto scripted = m_next.find(code);
        if (scripted == m_next.end())
            return std::nullopt;
        const auto status = scripted->second;
        m_next.erase(scripted);
        return status;
    }

private:
    std::map<std::int32_t, Protos::StatusCode> m_next;
};

} // namespace Ruvadi::Plugin::FakeGame
