#pragma once
// The driving warning's prompt: the Errors table's "error_speed_warning" with its error code, and the button
// "error_speed_warning_button" that only closes it. Here beside the prompt record, so that the speed check of the
// map, built before the screens, opens it as the screens' own prompts do. Send it with EvtOpenPrompt.

#include "ui/screens/api/ErrorWarningPrompt.h"

#include <cstdint>

namespace Ruvadi::UI::Screens
{

class SpeedWarningPrompt final : public ErrorWarningPrompt
{
public:
    static constexpr std::int32_t ERROR_CODE = 2300;

    SpeedWarningPrompt() : ErrorWarningPrompt("error_speed_warning", ERROR_CODE, "error_speed_warning_button") {}
};

} // namespace Ruvadi::UI::Screens
