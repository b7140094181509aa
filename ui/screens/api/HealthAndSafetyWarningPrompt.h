#pragma once
// The health-and-safety prompt the map shows once a run before anything else: the Errors table's
// "health_safety_warning" with its error code, and the button "health_safety_warning_button" that only closes it.
// Here beside the prompt record, so that the map screen, built before the screens, opens it as the screens' own
// prompts do. Send it with EvtOpenPrompt.

#include "ui/screens/api/ErrorWarningPrompt.h"

#include <cstdint>

namespace Ruvadi::UI::Screens
{

class HealthAndSafetyWarningPrompt final : public ErrorWarningPrompt
{
public:
    static constexpr std::int32_t ERROR_CODE = 2400;

    HealthAndSafetyWarningPrompt()
        : ErrorWarningPrompt("health_safety_warning", ERROR_CODE, "health_safety_warning_button")
    {
    }
};

} // namespace Ruvadi::UI::Screens
