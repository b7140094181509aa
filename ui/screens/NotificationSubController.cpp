#include "ui/screens/NotificationSubController.h"

#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

namespace Ruvadi::UI::Screens
{

NotificationSubController::NotificationSubController(std::string id, std::string controllerId, MessageType messageType,
                                                     int messageCount, std::function<void(MessageType)> pressedAction)
    : BaseSubController(std::move(id)), _controllerId(std::move(controllerId)), _messageType(messageType),
      _messageCount(messageCount), _pressedAction(std::move(pressedAction))
{
    const auto image = [this](std::string_view name)
    {
        return Framework::MakeElement<Framework::ImageElement>(ElementId(name), _controllerId, std::string(), 1.0F);
    };
    // The button holds no pointer to this tile: a press after the tile is gone only finds it missing.
    _button = Framework::MakeElement<Framework::ButtonElement>(ElementId("button"), _controllerId, std::string(),
                                                               std::string(), std::function<void()>{},
                                                               Framework::TextReferenceList());
    _levelUpImage = image("levelUp_img");
    _playerImage = image("player_img");
    _unlockImage = image("unlock_img");
    _counterContainer = image("counter_container");
    _counterText = Framework::MakeElement<Framework::TextElement>(ElementId("counter_text"), _controllerId);
    _mainRect = Framework::MakeElement<Framework::RectElement>(ElementId("main_rect"), _controllerId, true);
    _button->SetButtonEventOnClick(
        [action = _pressedAction, type = _messageType]
        {
            if (action)
                action(type);
        });
    SetMode();
}

void NotificationSubController::SetMode()
{
    _playerImage->SetActive(false);
    _levelUpImage->SetActive(false);
    _unlockImage->SetActive(false);
    if (_messageCount < 1)
        return;
    switch (_messageType)
    {
    case MessageType::PlayerLevelUp:
        _playerImage->SetActive(true);
        return; // the player's own level-up is one event: it has no counter
    case MessageType::CharacterLevelUp:
        _levelUpImage->SetActive(true);
        break;
    case MessageType::CharacterUnlock:
        _unlockImage->SetActive(true);
        break;
    default:
        break;
    }
    SetCount();
}

void NotificationSubController::SetCount()
{
    if (_messageCount < 1)
    {
        _mainRect->SetActive(false, false);
        return;
    }
    _counterText->SetText(std::to_string(_messageCount), Framework::TextReferenceList());
    const bool several = _messageCount != 1;
    _counterContainer->SetActive(several);
    _counterText->SetActive(several);
}

void NotificationSubController::PressedAction()
{
    if (_pressedAction)
        _pressedAction(_messageType);
}

} // namespace Ruvadi::UI::Screens
