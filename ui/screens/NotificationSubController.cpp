/*
 * Builds the elements of one tile and decides from its message kind and count which of them are
 * active. The constructor makes the elements, binds the button and ends with SetMode, which picks
 * the image and, for kinds with a counter, goes on to SetCount. Kind and count are set at
 * construction and not changed afterwards, so a different count needs a new tile.
 */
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
    m_levelUpImage = image("levelUp_img");
    m_playerImage = image("player_img");
    m_unlockImage = image("unlock_img");
    m_counterContainer = image("counter_container");
    m_counterText = Framework::MakeElement<Framework::TextElement>(ElementId("counter_text"), _controllerId);
    _mainRect = Framework::MakeElement<Framework::RectElement>(ElementId("main_rect"), _controllerId, true);
    // The handler owns copies of the callback and the kind, so a tap does not go through
    // PressedAction: a change made there alone does not alter what the button does.
    _button->SetButtonEventOnClick(
        [action = _pressedAction, type = _messageType]
        {
            if (action)
                action(type);
        });
    // Has to come last, since SetMode and SetCount dereference the elements made above.
    SetMode();
}

void NotificationSubController::SetMode()
{
    // All three images go off first, so a repeated call leaves at most one of them on.
    m_playerImage->SetActive(false);
    m_levelUpImage->SetActive(false);
    m_unlockImage->SetActive(false);
    if (_messageCount < 1)
        return;
    switch (_messageType)
    {
    case MessageType::PlayerLevelUp:
        m_playerImage->SetActive(true);
        return; // the player's own level-up is one event: it has no counter
    case MessageType::CharacterLevelUp:
        m_levelUpImage->SetActive(true);
        break;
    case MessageType::CharacterUnlock:
        m_unlockImage->SetActive(true);
        break;
    // A kind without an image of its own still reaches the counter: three waiting badges show a 3
    // and no image.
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
    m_counterText->SetText(std::to_string(_messageCount), Framework::TextReferenceList());
    // Counts below 1 have returned already, so this means two or more. With 1 the text is still
    // written but stays hidden along with its container.
    const bool several = _messageCount != 1;
    m_counterContainer->SetActive(several);
    m_counterText->SetActive(several);
}

void NotificationSubController::PressedAction()
{
    // Calling an empty std::function throws, so a tile made without a callback ignores the press.
    if (_pressedAction)
        _pressedAction(_messageType);
}

} // namespace Ruvadi::UI::Screens
