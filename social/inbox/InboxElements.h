#pragma once
// What the inbox's controller and rows share to make their elements under the controller's id, the clock's and the
// message store's readings, and the number token of a quantity. Main thread.

#include "protocol/inventory/ClientMessage.msg.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Social::Inbox
{

struct InboxElements
{
    std::string ControllerId;

    [[nodiscard]] std::shared_ptr<UI::Framework::RectElement> Rect(std::string id, bool active) const
    {
        return UI::Framework::MakeElement<UI::Framework::RectElement>(std::move(id), ControllerId, active);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::TextElement> Text(std::string id) const
    {
        return UI::Framework::MakeElement<UI::Framework::TextElement>(std::move(id), ControllerId);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ImageElement> Image(std::string id) const
    {
        return UI::Framework::MakeElement<UI::Framework::ImageElement>(std::move(id), ControllerId, std::string(),
                                                                       1.0f);
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::ButtonElement> Button(std::string id,
                                                                       std::function<void()> onClick) const
    {
        return UI::Framework::MakeElement<UI::Framework::ButtonElement>(std::move(id), ControllerId, std::string(),
                                                                        std::string(), std::move(onClick),
                                                                        UI::Framework::TextReferenceList());
    }
};

// The client message record of the id in the inventory; null when there is none (or no inventory).
[[nodiscard]] const Protos::Inventory::ClientMessageProto* FindMessage(const std::string& id);
// The clock's UTC milliseconds (0 without a clock).
[[nodiscard]] std::int64_t NowMs();
// One number token.
[[nodiscard]] UI::Framework::TextReferenceList NumberToken(std::int64_t number);

} // namespace Ruvadi::Social::Inbox
