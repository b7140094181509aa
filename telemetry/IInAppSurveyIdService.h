#pragma once
// The in-app survey id that the telemetry settings carry: answered only for a connected adult account. Any thread.

#include "telemetry/TelemetryIdEvent.h"

#include <optional>
#include <string>

namespace Corvane::Platform::Analytics::Telemetry::Survey
{

class IInAppSurveyIdService
{
public:
    using SurveyIdChangedEvent = TelemetryIdEvent<std::optional<std::string>>;

    virtual ~IInAppSurveyIdService() = default;
    [[nodiscard]] virtual std::optional<std::string> PlayerExternalInAppSurveyId() const = 0;
    [[nodiscard]] virtual SurveyIdChangedEvent& OnPlayerExternalInAppSurveyIdChanged() = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry::Survey
