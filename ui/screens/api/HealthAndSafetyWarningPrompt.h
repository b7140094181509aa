#pragma once
// The health-and-safety prompt the map shows once a run before anything else: the alert picture, the Errors table's
// "health_safety_warning" title with its error code as the number token and its body, and one button from
// "health_safety_warning_button" that only closes it; no cancel button. Here beside the prompt record, so that the map
// screen, built before the screens, opens it as the screens' own prompts do. Send it with EvtOpenPrompt.

#include "ui/framework/LocaleWrapper.h"
#include "ui/framework/api/TextReference.h"
#include "ui/screens/api/GenericPromptData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{

class HealthAndSafetyWarningPrompt final : public GenericPromptData
{
public:
    static constexpr std::int32_t ERROR_CODE = 2400;
    static constexpr std::string_view kImage = "ui_alert_icon_header";

    HealthAndSafetyWarningPrompt()
    {
        Header = Framework::LocaleWrapper{
            "Errors.health_safety_warning.Name",
            {Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(ERROR_CODE))}};
        Description = Framework::LocaleWrapper{"Errors.health_safety_warning.Description", {}};
        DisplayImageAssetName = std::string(kImage);
        FirstButton =
            ButtonData{.DisplayNameLiteral = std::string(),
                       .DisplayName = Framework::LocaleWrapper{"Errors.health_safety_warning_button.Name", {}},
                       .OnClickButton = &HealthAndSafetyWarningPrompt::OnButtonPressed};
        ShowClosePromptButton = false;
    }

    static void OnButtonPressed() {}
};

} // namespace Ruvadi::UI::Screens
