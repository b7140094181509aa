#pragma once
// The AR kit's external id that the telemetry settings carry: answered only for a connected adult account. Any
// thread.

#include "telemetry/TelemetryIdEvent.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{

class ISpatikIdService
{
public:
    using SpatikIdChangedEvent = TelemetryIdEvent<std::optional<std::string>>;

    virtual ~ISpatikIdService() = default;
    [[nodiscard]] virtual std::optional<std::string> PlayerExternalSpatikId() const = 0;
    [[nodiscard]] virtual SpatikIdChangedEvent& OnPlayerExternalSpatikIdChanged() = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
