#pragma once
// A notification tile for one kind of client message and how many of them wait: the kind's image, a counter
// when more than one waits, and a button that hands the kind to the owner. Main thread only.

#include "protocol/inventory/ClientMessage.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class NotificationSubController final : public Framework::BaseSubController
{
public:
    using MessageType = Protos::Inventory::ClientMessageProto::TypeOneofCase;

    NotificationSubController(std::string id, std::string controllerId, MessageType messageType, int messageCount,
                              std::function<void(MessageType)> pressedAction);

    // Picks the kind's image; a count below 1 shows none and writes no counter.
    void SetMode();
    // A count below 1 hides the tile; the counter shows only for counts other than 1.
    void SetCount();
    void PressedAction();
    void Dispose() override {}

    [[nodiscard]] MessageType Type() const { return _messageType; }
    [[nodiscard]] int Count() const { return _messageCount; }
    [[nodiscard]] Framework::ButtonElement& Button() const { return *_button; }
    [[nodiscard]] Framework::ImageElement& LevelUpImage() const { return *m_levelUpImage; }
    [[nodiscard]] Framework::ImageElement& PlayerImage() const { return *m_playerImage; }
    [[nodiscard]] Framework::ImageElement& UnlockImage() const { return *m_unlockImage; }
    [[nodiscard]] Framework::ImageElement& CounterContainer() const { return *m_counterContainer; }
    [[nodiscard]] Framework::TextElement& CounterText() const { return *m_counterText; }
    [[nodiscard]] Framework::RectElement& MainRect() const { return *_mainRect; }

private:
    std::string _controllerId;
    MessageType _messageType;
    int _messageCount;
    std::function<void(MessageType)> _pressedAction;
    std::shared_ptr<Framework::ButtonElement> _button;
    std::shared_ptr<Framework::ImageElement> m_levelUpImage;
    std::shared_ptr<Framework::ImageElement> m_playerImage;
    std::shared_ptr<Framework::ImageElement> m_unlockImage;
    std::shared_ptr<Framework::ImageElement> m_counterContainer;
    std::shared_ptr<Framework::TextElement> m_counterText;
    std::shared_ptr<Framework::RectElement> _mainRect;
};

} // namespace Ruvadi::UI::Screens
