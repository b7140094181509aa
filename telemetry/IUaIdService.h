#pragma once
// The user-acquisition id that the telemetry settings carry, for the attribution: answered only for a connected
// adult account, with the opt-out flag of the last settings. Any thread.

#include "telemetry/TelemetryIdEvent.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

class IUaIdService
{
public:
    // (optedOut, the gated id or empty)
    using UaIdChangedEvent = TelemetryIdEvent<bool, std::optional<std::string>>;

    virtual ~IUaIdService() = default;
    [[nodiscard]] virtual std::optional<std::string> PlayerExternalUaId() const = 0;
    [[nodiscard]] virtual bool PlayerOptedOut() const = 0;
    [[nodiscard]] virtual UaIdChangedEvent& OnPlayerExternalUaIdChanged() = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
