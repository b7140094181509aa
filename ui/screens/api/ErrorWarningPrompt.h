#pragma once
// The warnings the game raises itself as prompts: the alert picture, a title from the Errors text table's entry with
// the warning's error code as its number token, that entry's body, and one button from another Errors entry that
// only closes the prompt; no cancel button, so the button is the only way out. The map's warnings (driving, health
// and safety) are of this kind; send one with EvtOpenPrompt.

#include "ui/framework/LocaleWrapper.h"
#include "ui/framework/api/TextReference.h"
#include "ui/screens/api/GenericPromptData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Ruvadi::UI::Screens
{

class ErrorWarningPrompt : public GenericPromptData
{
public:
    static constexpr std::string_view kImage = "ui_alert_icon_header";

    static void OnButtonPressed() {}

protected:
    // entry: the Errors entry of the title and body ("error_speed_warning"); button: the button's entry.
    ErrorWarningPrompt(std::string_view entry, std::int32_t errorCode, std::string_view button)
    {
        Header = Framework::LocaleWrapper{
            ErrorsKey(entry, "Name"),
            {Framework::TextReference(Framework::TokenTypeEnum::Number, std::to_string(errorCode))}};
        Description = Framework::LocaleWrapper{ErrorsKey(entry, "Description"), {}};
        DisplayImageAssetName = std::string(kImage);
        FirstButton = ButtonData{.DisplayNameLiteral = std::string(),
                                 .DisplayName = Framework::LocaleWrapper{ErrorsKey(button, "Name"), {}},
                                 .OnClickButton = &ErrorWarningPrompt::OnButtonPressed};
        ShowClosePromptButton = false;
    }

private:
    static std::string ErrorsKey(std::string_view entry, std::string_view field)
    {
        std::string key = "Errors.";
        key.append(entry).append(".").append(field);
        return key;
    }
};

} // namespace Ruvadi::UI::Screens
