#pragma once
// The prompt the map shows once per player to offer StrideLink, the device's step tracking: a title and a body from
// the StrideLink prompt texts, a first button that asks the StrideLink manager to switch tracking on and a second
// ("later") that only closes the prompt; the close button shown and no picture. Send it with EvtOpenPrompt.

#include "core/Singleton.h"
#include "device/api/IStrideLinkManager.h"
#include "ui/framework/LocaleWrapper.h"
#include "ui/screens/api/GenericPromptData.h"

#include <string>

namespace Ruvadi::Map::Screens
{

class MapStrideLinkEnablePrompt final : public UI::Screens::GenericPromptData
{
public:
    static constexpr const char* kHeaderKey = "UI.Prompt.StrideLink.Header";
    static constexpr const char* kDescriptionKey = "UI.Prompt.StrideLink.Description";
    static constexpr const char* kFirstButtonKey = "UI.Prompt.StrideLink.FirstButton";
    static constexpr const char* kSecondButtonKey = "UI.Prompt.StrideLink.Later";

    MapStrideLinkEnablePrompt()
    {
        Header = UI::Framework::LocaleWrapper{kHeaderKey, {}};
        Description = UI::Framework::LocaleWrapper{kDescriptionKey, {}};
        FirstButton = UI::Screens::ButtonData{.DisplayNameLiteral = std::string(),
                                              .DisplayName = UI::Framework::LocaleWrapper{kFirstButtonKey, {}},
                                              .OnClickButton = &MapStrideLinkEnablePrompt::OnEnablePressed};
        SecondButton = UI::Screens::ButtonData{.DisplayNameLiteral = std::string(),
                                               .DisplayName = UI::Framework::LocaleWrapper{kSecondButtonKey, {}},
                                               .OnClickButton = nullptr};
    }

    // The map screen shows the prompt only over the StrideLink manager it asked.
    static void OnEnablePressed() { Core::Singleton<Device::IStrideLinkManager>::Require().TryEnable(); }
};

} // namespace Ruvadi::Map::Screens
