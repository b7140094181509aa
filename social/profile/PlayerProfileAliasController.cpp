/*
 * Shows the avatar's alias and keeps the text in step with the avatar manager. The constructor and
 * each profile opening fetch the alias through GetDefaultAlias, which may itself submit a newly
 * drawn name; between openings the text changes only when an EvtAliasNameSubmitted reports
 * success. The edit button just sends the prompt event, so a typed name comes back through that
 * answer and not through a direct call. The failure message is shared by both paths: answers show
 * or hide it, and pressing edit hides it.
 */
#include "social/profile/PlayerProfileAliasController.h"

#include "avatar/AliasNamingPrompt.h"
#include "avatar/IAliasNameGenerator.h"
#include "avatar/api/AvatarEvents.h"
#include "avatar/api/IAvatarManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "social/profile/ProfileElements.h"
#include "ui/screens/api/PromptEvents.h"

namespace Ruvadi::Social::Profile
{
namespace
{

namespace E = ProfileElements;
using Core::Singleton;
using Self = PlayerProfileAliasController;

} // namespace

const Core::LogGroup& PlayerProfileAliasController::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

PlayerProfileAliasController::PlayerProfileAliasController()
    : PlayerProfileStateController(ControllerId), _aliasRect(E::Rect(ControllerId, "alias_rect", true)),
      _aliasBackground(E::Image(ControllerId, "alias_background")),
      _aliasText(E::Text(ControllerId, "alias_text", DefaultAliasText)),
      _aliasFailedNameTextMessage(E::Text(ControllerId, "alias_edit_text_message", NameSubmitFailureKey)),
      _editAliasButton(E::Button(
          ControllerId, "alias_button", [this] { OnAliasEditClicked(); }, AliasEditIcon))
{
    // Replaces the placeholder given in the initializer list. For a held record without an alias,
    // this call already submits a drawn name.
    _aliasText->SetText(GetDefaultAlias(), {});
    _aliasFailedNameTextMessage->SetActive(false);
    const auto* avatars = Singleton<Avatar::IAvatarManager>::Get(); // none: a boot without avatars, no limit
    const auto* config = avatars != nullptr ? avatars->UIConfig() : nullptr;
    _characterLimit = config != nullptr ? config->AliasNameCharacterLimit : 0;
    // The handler captures this without a guard, so the subscription is held by the panel and must
    // not outlive it.
    _subscriptions = Core::StaticCh<Avatar::EvtAliasNameSubmitted>::Subscribe(
        [this](const Avatar::EvtAliasNameSubmitted& evt) { OnAliasNameSubmitted(evt); });
}

PlayerProfileAliasController::~PlayerProfileAliasController() = default;

UI::Framework::FieldElementList PlayerProfileAliasController::FieldElements() const
{
    return {_aliasRect, _aliasBackground, _aliasText, _aliasFailedNameTextMessage, _editAliasButton};
}

// Const for the panel only: the last branch changes the manager's alias.
std::string PlayerProfileAliasController::GetDefaultAlias() const
{
    auto* avatars = Singleton<Avatar::IAvatarManager>::Get(); // none: a boot without avatars shows the default
    if (avatars == nullptr)
        return DefaultAliasText;
    const std::optional<std::string> alias = avatars->PlayerAlias();
    // Before the player's record arrives the alias is unknown, not empty: drawing one now would replace the
    // alias the server holds.
    if (!alias.has_value())
        return DefaultAliasText;
    if (!alias->empty())
        return *alias;
    const auto* names = Singleton<Avatar::IAliasNameGenerator>::Get(); // none: a boot without the word lists
    const std::string drawn = names != nullptr ? names->GenerateRandomName() : std::string();
    // An empty draw covers both a missing generator and one that gave nothing. It is not
    // submitted, so the next opening tries again.
    if (drawn.empty())
    {
        Log().Error("No random alias could be drawn");
        return DefaultAliasText;
    }
    // The drawn name is returned without waiting for any answer.
    avatars->SetAliasName(drawn);
    return drawn;
}

void PlayerProfileAliasController::OnPlayerProfileOpen()
{
    // Read again because the player's record may have arrived since the panel was made.
    _aliasText->SetText(GetDefaultAlias(), {});
}

void PlayerProfileAliasController::OnAliasEditClicked()
{
    _aliasFailedNameTextMessage->SetActive(false);
    Core::StaticCh<UI::Screens::EvtOpenPrompt>::Send(
        UI::Screens::EvtOpenPrompt{.Data = std::make_shared<Avatar::AliasNamingPrompt>(), .OnPromptOpened = {}});
}

void PlayerProfileAliasController::OnAliasNameSubmitted(const Avatar::EvtAliasNameSubmitted& evt)
{
    // A failure leaves the shown alias alone, and any other status leaves the failure message as
    // it was.
    switch (evt.StatusCode)
    {
    case Protos::StatusCode::SUCCESS:
        _aliasText->SetText(evt.Alias, {});
        _aliasFailedNameTextMessage->SetActive(false);
        return;
    case Protos::StatusCode::FAILED_NO_ERR:
    case Protos::StatusCode::ERR: // the server's own failure: the alias did not change either
        _aliasFailedNameTextMessage->SetActive(true);
        return;
    default:
        return;
    }
}

} // namespace Ruvadi::Social::Profile
