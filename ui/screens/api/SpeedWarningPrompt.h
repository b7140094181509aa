#pragma once
// The driving warning's prompt: the alert picture, the Errors table's "error_speed_warning" title with its error
// code as the number token and its body, and one button from "error_speed_warning_button" that only closes it; no
// cancel button, so pressing it is the only way out. Here beside the prompt record, so that the speed check of the
// map, built before the screens, opens it as the screens' own prompts do. Send it with EvtOpenPrompt.

#include "ui/framework/LocaleWrapper.h"
#include "ui/framework/api/TextReference.h"
#include "ui/screens/api/GenericPromptData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{

class SpeedWarningPrompt final : public GenericPromptData
{
public:
    static constexpr std::int32_t ERROR_CODE = 2300;
    static constexpr std::string_view kImage = "ui_alert_icon_header";

    SpeedWarningPrompt()
    {
        Header = Framework::LocaleWrapper{
            "Errors.error_speed_warning.Name",
            {Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(ERROR_CODE))}};
        Description = Framework::LocaleWrapper{"Errors.error_speed_warning.Description", {}};
        DisplayImageAssetName = std::string(kImage);
        FirstButton = ButtonData{.DisplayNameLiteral = std::string(),
                                 .DisplayName = Framework::LocaleWrapper{"Errors.error_speed_warning_button.Name", {}},
                                 .OnClickButton = &SpeedWarningPrompt::OnButtonPressed};
        ShowClosePromptButton = false;
    }

    static void OnButtonPressed() {}
};

} // namespace Ruvadi::UI::Screens
