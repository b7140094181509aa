#pragma once
// The alias panel of the avatar-editor state: the avatar's alias with an edit button that opens the alias naming
// prompt (the avatar manager submits the typed alias and announces the server's answer). A player whose held avatar
// record has no alias gets a random one, submitted at once, when the panel is made and on every opening of the
// profile until the server has stored one. Made once by the UI manager from the app's controller table; main
// thread only.

#include "core/ChList.h"
#include "social/profile/PlayerProfileStateController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::Avatar
{
struct EvtAliasNameSubmitted;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

class PlayerProfileAliasController final : public PlayerProfileStateController
{
public:
    static constexpr const char* ControllerId = "PlayerProfileAlias";
    static constexpr const char* AliasEditIcon = "ui_prfl_pencil_icon";
    static constexpr const char* DefaultAliasText = "Alias";
    static constexpr const char* NameSubmitFailureKey = "UI.PlayerProfile.PlayerProfileAlias.alias_name_submit_failure";
    static constexpr const char* kLogGroup = "ui.player_profile_alias";

    PlayerProfileAliasController();
    ~PlayerProfileAliasController() override;
    PlayerProfileAliasController(const PlayerProfileAliasController&) = delete;
    PlayerProfileAliasController& operator=(const PlayerProfileAliasController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The held alias; for a held record without one, a new random alias, submitted at once; "Alias" while no
    // record is held (nothing is submitted for a player whose alias is not known yet).
    [[nodiscard]] std::string GetDefaultAlias() const;
    void OnAliasEditClicked();
    void OnAliasNameSubmitted(const Avatar::EvtAliasNameSubmitted& evt);

    void OnEnterState() override {}
    void OnExitState() override {}
    void OnPlayerProfileOpen() override;
    void OnPlayerProfileClose() override {}

    [[nodiscard]] int CharacterLimit() const { return _characterLimit; }
    [[nodiscard]] UI::Framework::TextElement& AliasText() const { return *_aliasText; }
    [[nodiscard]] UI::Framework::TextElement& FailureMessage() const { return *_aliasFailedNameTextMessage; }
    [[nodiscard]] UI::Framework::ButtonElement& EditButton() const { return *_editAliasButton; }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::shared_ptr<UI::Framework::RectElement> _aliasRect;
    std::shared_ptr<UI::Framework::ImageElement> _aliasBackground;
    std::shared_ptr<UI::Framework::TextElement> _aliasText;
    std::shared_ptr<UI::Framework::TextElement> _aliasFailedNameTextMessage;
    std::shared_ptr<UI::Framework::ButtonElement> _editAliasButton;
    Core::ChList _subscriptions;
    int _characterLimit = 0;
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerProfileAliasControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerProfileAliasController>(
        "Ruvadi.Scripts.UI.PlayerProfile.PlayerProfileAliasController");

} // namespace Ruvadi::Social::Profile
