/*
 * Uses the quantity text itself as the counter of uses left: a press parses the number out of the
 * text, writes it back one lower and only then reports the item's id through the action. The vault
 * item's own Quantity is left alone, so ResetQuantity can bring the text back to it. A press that
 * cannot lower the text reports nothing.
 */
#include "activities/incident/ui/IncidentConsumableSubController.h"

#include "core/Format.h"
#include "ui/framework/UILocsHelpers.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <charconv>

namespace Ruvadi::Activities::Incident
{

namespace Elements = UI::Framework;

// _vaultItem is declared before the text elements, so the name key and the first quantity are read
// from the stored item, after the parameter has been moved into it.
IncidentConsumableSubController::IncidentConsumableSubController(std::string id, const std::string& parentControllerId,
                                                                 Protos::Inventory::PlayerVaultItem vaultItem,
                                                                 PressAction onPressAction)
    : BaseSubController(std::move(id)), _vaultItem(std::move(vaultItem)), _onPressAction(std::move(onPressAction)),
      _background(Elements::MakeElement<Elements::ImageElement>(ElementId("background_image"), parentControllerId,
                                                                std::string(), 1.0F)),
      _icon(Elements::MakeElement<Elements::ImageElement>(ElementId("icon_image"), parentControllerId, std::string(),
                                                          1.0F)),
      _nameText(Elements::MakeElement<Elements::TextElement>(
          ElementId("name_text"), parentControllerId, UI::Framework::UILocsHelpers::GetNameLocsKey(&_vaultItem))),
      _quantityText(Elements::MakeElement<Elements::TextElement>(ElementId("quantity_text"), parentControllerId,
                                                                 Core::Format("X{0}", _vaultItem.Quantity))),
      m_actionButton(Elements::MakeElement<Elements::ButtonElement>(
          ElementId("action_button"), parentControllerId, std::string(), std::string(), [this] { Press(); },
          Elements::TextReferenceList()))
{
}

void IncidentConsumableSubController::Press()
{
    if (!DecreaseQuantityText())
        return;
    if (_onPressAction)
        _onPressAction(_vaultItem.RefViId);
}

bool IncidentConsumableSubController::DecreaseQuantityText()
{
    const std::string text = _quantityText->Data()._text;
    if (text.size() < 2)
        return false;
    int quantity = 0;
    const char* first = text.data() + 1;
    const char* last = text.data() + text.size();
    // from_chars stops at the first character that is not part of the number, so end must equal
    // last. X12 gives 12 and becomes X11; X3a, X0, X-1 and a number too large for int return false
    // and leave the text as it was.
    const auto [end, error] = std::from_chars(first, last, quantity);
    if (error != std::errc() || end != last || quantity <= 0)
        return false;
    _quantityText->SetText(Core::Format("X{0}", quantity - 1), {});
    return true;
}

void IncidentConsumableSubController::ResetQuantity()
{
    _quantityText->SetText(Core::Format("X{0}", _vaultItem.Quantity), {});
}

} // namespace Ruvadi::Activities::Incident
