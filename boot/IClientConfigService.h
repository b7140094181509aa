#pragma once
// The client-configuration answer as the rest of the client reads it: the game server's host and the server's
// status. Filled by the system "ccs_manager" (ClientConfigManager) during start-up; installed under
// IClientConfigService. Main thread only.

#include <cstdint>
#include <string>

namespace Ruvadi::Boot
{

class IClientConfigService
{
public:
    enum class ServerStatus : std::int32_t
    {
        NOT_SET = 0,
        ACTIVE = 1,
        OFFLINE = 2,
        UPGRADE_CLIENT = 3,
    };

    virtual ~IClientConfigService() = default;
    // The game server's host with an optional port, no scheme and no path; empty until an answer was read.
    [[nodiscard]] virtual std::string GetServerUrl() const = 0;
    [[nodiscard]] virtual ServerStatus GetServerStatus() const = 0;
};

// "NOT_SET", "ACTIVE", ...; a value without a name as its number.
[[nodiscard]] std::string ToString(IClientConfigService::ServerStatus status);

} // namespace Ruvadi::Boot
