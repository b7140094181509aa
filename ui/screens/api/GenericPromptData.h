#pragma once
// What a prompt shows: a title, a body text or a text input, an optional picture and up to three buttons. Any
// feature fills one (or one of the ready-made prompts of ui/screens/Prompts.h) and sends it with EvtOpenPrompt; the
// prompt screen shows it. Plain records, so that folders built before the screens can open prompts.
//
// Each text is a literal (shown as it stands) or a text key with its tokens; the literal wins when it is not empty.
//
//     auto prompt = std::make_shared<GenericPromptData>();
//     prompt->HeaderLiteral = codeName;
//     prompt->Description = Framework::LocaleWrapper{"UI.Prompt.remove_friend_description_txt", {}};
//     prompt->FirstButton = ButtonData{.DisplayName = {"UI.Common.confirm_txt", {}}, .OnClickButton = remove};
//     Core::StaticCh<EvtOpenPrompt>::Send(EvtOpenPrompt{.Data = prompt, .OnPromptOpened = nullptr});

#include "ui/framework/LocaleWrapper.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace Ruvadi::UI::Screens
{

struct ButtonData
{
    std::string DisplayNameLiteral;       // the label, when not empty
    Framework::LocaleWrapper DisplayName; // the label's key and tokens otherwise
    std::function<void()> OnClickButton;  // what the button does before the prompt closes; may be empty
};

struct InputData
{
    std::string DisplayNameLiteral;                      // the field's first text, when not empty
    Framework::LocaleWrapper DisplayName;                // its key and tokens otherwise
    std::function<void(const std::string&)> OnInputText; // the whole text after every change; may be empty
    // The longest text allowed, in UTF-16 code units (what the server counts); longer texts grey the first button.
    std::int32_t CharacterLimit = std::numeric_limits<std::int32_t>::max();
    std::string CharacterLimitReachedMessage; // shown while the text is too long (a literal or a text key)
};

struct GenericPromptData
{
    GenericPromptData() = default;
    GenericPromptData(const GenericPromptData&) = default;
    GenericPromptData& operator=(const GenericPromptData&) = default;
    GenericPromptData(GenericPromptData&&) = default;
    GenericPromptData& operator=(GenericPromptData&&) = default;
    virtual ~GenericPromptData() = default;

    std::string HeaderLiteral;
    std::string DescriptionLiteral;
    std::optional<Framework::LocaleWrapper> Header;      // the title's key when the literal is empty
    std::optional<Framework::LocaleWrapper> Description; // the body's key when the literal is empty
    bool ShowClosePromptButton = true;                   // a cancel button when there is no second button
    std::string DisplayImageAssetName;                   // the picture above the title; none when empty
    std::optional<ButtonData> FirstButton;
    std::optional<ButtonData> SecondButton;
    std::optional<ButtonData> OptionalButton; // an extra button that leaves the prompt open
    std::optional<InputData> Input;           // a text input in place of the body text
};

} // namespace Ruvadi::UI::Screens
