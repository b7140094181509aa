/*
 * Keeps the code-name label in step with the player record and runs the edit panel beside it.
 * Record updates arrive through the channel and overwrite the label. Approving hands the typed
 * text to the player manager, whose answer comes through a callback that may run after the
 * controller is gone. That answer and the local case of no manager end in the same response
 * handler, so refusals are shown in one place.
 */
#include "social/profile/PlayerProfileCodenameController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/core/ClientEntity.msg.h"
#include "social/profile/IPlayerProfileRoadObserver.h"
#include "social/profile/ProfileElements.h"
#include "state/api/IPlayerManager.h"

#include <memory>

namespace Ruvadi::Social::Profile
{
namespace
{

namespace E = ProfileElements;
using Core::Singleton;
using Self = PlayerProfileCodenameController;

// Gives an empty string both without a manager and without a code name, so callers can pass the
// result straight to an element.
std::string CurrentCodename()
{
    const auto* player = Singleton<State::IPlayerManager>::Get(); // none: a boot without the player's record
    const auto codename = player != nullptr ? player->PlayerCodename() : std::nullopt;
    return codename.value_or(std::string());
}

} // namespace

PlayerProfileCodenameController::PlayerProfileCodenameController()
    : BaseController(ControllerId), _codenameRect(E::Rect(ControllerId, "codename_rect", true)),
      _codenameBackground(E::Image(ControllerId, "codename_background")),
      _codenameText(E::Text(ControllerId, "codename_text", DefaultCodenameText)),
      _codenameEditRect(E::Rect(ControllerId, "codename_edit_rect", false)),
      _codenameEditBackground(E::Image(ControllerId, "codename_edit_background")),
      _codenameInput(E::TextInput(ControllerId, "codename_edit_input", kPlaceholder)),
      _codenameInputBackground(E::Image(ControllerId, "_codename_edit_input_background")),
      _codenameEditTextMessage(E::Text(ControllerId, "codename_edit_text_message")),
      _editCodenameButton(E::Button(
          ControllerId, "codename_button", [this] { OnCodenameEditClicked(); }, CodenameEditIcon)),
      _editCodenameApproveButton(
          E::Button(ControllerId, "codename_edit_approve_button", [this] { OnCodenameEditSubmitted(); })),
      _editCodenameCancelButton(
          E::Button(ControllerId, "codename_edit_cancel_button", [this] { OnCodenameEditCancelled(); }))
{
    // A code name already known replaces the default text; with none, the default stays until a
    // record arrives. The elements must exist before the subscription below, because it can run
    // OnPlayerUpdated during Subscribe itself.
    if (const auto codename = Singleton<State::IPlayerManager>::Require().PlayerCodename())
        _codenameText->SetText(*codename, {});
    // The channel holds the player's record once it has come: the panel gets it at once.
    _subscriptions = Core::StaticCh<Protos::ClientPlayerProto>::Subscribe(
        [this](const Protos::ClientPlayerProto& player) { OnPlayerUpdated(player); });
}

PlayerProfileCodenameController::~PlayerProfileCodenameController() = default;

UI::Framework::FieldElementList PlayerProfileCodenameController::FieldElements() const
{
    return {_codenameRect,
            _codenameBackground,
            _codenameText,
            _codenameEditRect,
            _codenameEditBackground,
            _codenameInput,
            _codenameInputBackground,
            _codenameEditTextMessage,
            _editCodenameButton,
            _editCodenameApproveButton,
            _editCodenameCancelButton};
}

// Touches the label only, so a record that arrives during an edit leaves the typed text and the
// message alone.
void PlayerProfileCodenameController::OnPlayerUpdated(const Protos::ClientPlayerProto& player)
{
    _codenameText->SetText(player.Codename, {});
}

// Resets the panel before showing it: text left from a cancelled edit and the message of an
// earlier refusal would otherwise reappear.
void PlayerProfileCodenameController::OnCodenameEditClicked()
{
    _codenameInput->SetInputText(CurrentCodename(), {});
    _codenameEditTextMessage->SetText(std::string(), {});
    _codenameEditRect->SetActive(true, false);
}

// Only hides the panel. A submit already sent is not withdrawn, and its answer is still handled.
void PlayerProfileCodenameController::OnCodenameEditCancelled()
{
    _codenameEditRect->SetActive(false, false);
}

void PlayerProfileCodenameController::OnCodenameEditSubmitted()
{
    auto* player = Singleton<State::IPlayerManager>::Get(); // none: nothing can take the code name
    if (player == nullptr)
    {
        OnCodenameSubmittedResponse(false, "The code name cannot be sent now");
        return;
    }
    const std::string desired = _codenameInput->GetInputText();
    // The callback holds its own copy of the submitted text, since the input may have changed by
    // the time the answer comes.
    player->SetPlayerCodename(desired,
                              [this, desired, life = std::weak_ptr<int>(m_life)](bool didSet, const std::string& text)
                              {
                                  // This check must precede any use of the captured this; a late
                                  // answer then reaches neither the road nor the panel.
                                  if (life.expired())
                                      return;
                                  // The road hears of refusals as well as acceptances, before the
                                  // panel changes.
                                  if (auto* road = Singleton<IPlayerProfileRoadObserver>::Get()) // none: no road
                                      road->OnCodenameAnswer(desired, text);
                                  OnCodenameSubmittedResponse(didSet, text);
                              });
}

void PlayerProfileCodenameController::OnCodenameSubmittedResponse(bool didSet, const std::string& responseMessage)
{
    if (!didSet)
    {
        _codenameEditTextMessage->SetText(responseMessage, {});
        return;
    }
    // Rereads the manager's code name instead of trusting the typed text, so the label shows what
    // is actually held.
    _codenameText->SetText(CurrentCodename(), {});
    _codenameEditRect->SetActive(false, false);
}

} // namespace Ruvadi::Social::Profile
