#pragma once
// The code-name panel of the player profile: the player's code name, following the player record, with an edit
// panel that submits a new one through the player manager. A refusal shows the manager's message and keeps the
// panel open; an acceptance shows the new code name and closes it. The server decides what a code name may be.
// Made once by the UI manager from the app's controller table; main thread only.

#include "core/ChList.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>
#include <string>

namespace Ruvadi::Protos
{
class ClientPlayerProto;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
class TextInputElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

class PlayerProfileCodenameController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* ControllerId = "PlayerProfileCodename";
    static constexpr const char* CodenameEditIcon = "ui_prfl_pencil_icon";
    static constexpr const char* DefaultCodenameText = "Codename";
    static constexpr const char* kPlaceholder = "Choose Codename";

    PlayerProfileCodenameController();
    ~PlayerProfileCodenameController() override;
    PlayerProfileCodenameController(const PlayerProfileCodenameController&) = delete;
    PlayerProfileCodenameController& operator=(const PlayerProfileCodenameController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    void OnCodenameEditClicked();
    void OnCodenameEditCancelled();
    void OnCodenameEditSubmitted();
    void OnCodenameSubmittedResponse(bool didSet, const std::string& responseMessage);
    void OnPlayerUpdated(const Protos::ClientPlayerProto& player);

    [[nodiscard]] UI::Framework::TextElement& CodenameText() const { return *_codenameText; }
    [[nodiscard]] UI::Framework::RectElement& EditRect() const { return *_codenameEditRect; }
    [[nodiscard]] UI::Framework::TextInputElement& Input() const { return *_codenameInput; }
    [[nodiscard]] UI::Framework::TextElement& EditMessage() const { return *_codenameEditTextMessage; }
    [[nodiscard]] UI::Framework::ButtonElement& EditButton() const { return *_editCodenameButton; }
    [[nodiscard]] UI::Framework::ButtonElement& ApproveButton() const { return *_editCodenameApproveButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CancelButton() const { return *_editCodenameCancelButton; }

private:
    std::shared_ptr<UI::Framework::RectElement> _codenameRect;
    std::shared_ptr<UI::Framework::ImageElement> _codenameBackground;
    std::shared_ptr<UI::Framework::TextElement> _codenameText;
    std::shared_ptr<UI::Framework::RectElement> _codenameEditRect;
    std::shared_ptr<UI::Framework::ImageElement> _codenameEditBackground;
    std::shared_ptr<UI::Framework::TextInputElement> _codenameInput;
    std::shared_ptr<UI::Framework::ImageElement> _codenameInputBackground;
    std::shared_ptr<UI::Framework::TextElement> _codenameEditTextMessage;
    std::shared_ptr<UI::Framework::ButtonElement> _editCodenameButton;
    std::shared_ptr<UI::Framework::ButtonElement> _editCodenameApproveButton;
    std::shared_ptr<UI::Framework::ButtonElement> _editCodenameCancelButton;
    Core::ChList _subscriptions;
    // A submit's answer after the controller is gone finds this expired.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

inline constexpr UI::Framework::ControllerRegistrar kPlayerProfileCodenameControllerRow =
    UI::Framework::ControllerRegistrar::Of<PlayerProfileCodenameController>(
        "Ruvadi.Scripts.UI.PlayerProfile.PlayerProfileCodenameController");

} // namespace Ruvadi::Social::Profile
