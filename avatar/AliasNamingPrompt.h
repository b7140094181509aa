#pragma once
// The alias prompt's data: a generic prompt with a text input (starting at the player's alias, limited to the
// avatar UI configuration's alias length), an enter button that asks the avatar system for the alias in the field,
// typed or as it was shown (its
// answer comes back as EvtAliasNameSubmitted), and a button that fills the input with a random alias
// (EvtAliasNameGenerated). The alias is player text: it travels as a literal, never as a text key or markup. Made
// by whoever opens the prompt and kept by the prompt screen while it shows; main thread only.
//
//     Core::StaticCh<EvtOpenPrompt>::Send({std::make_shared<AliasNamingPrompt>(), {}});

#include "ui/screens/api/GenericPromptData.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar
{

class AliasNamingPrompt final : public UI::Screens::GenericPromptData
{
public:
    static constexpr const char* TitleKey = "UI.PlayerProfile.PlayerProfileAlias.alias_prompt_title";
    static constexpr const char* RngButtonKey = "UI.PlayerProfile.PlayerProfileAlias.alias_name_rng_btn";
    static constexpr const char* kEnterKey = "UI.Common.enter_txt";
    static constexpr const char* kLimitKey = "UI.Common.character_limit_reached";

    AliasNamingPrompt();

    void OnAliasEditInput(const std::string& alias);
    void OnAliasEditSubmitted();
    void OnGenerateRandomAliasName();

    [[nodiscard]] const std::string& AliasInput() const { return *_aliasInput; }

private:
    // Shared with the buttons' actions, which copies of the prompt's data carry.
    std::shared_ptr<std::string> _aliasInput = std::make_shared<std::string>();
};

} // namespace Ruvadi::Avatar
