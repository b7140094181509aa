/*
 * Binds one shot's data to a set of framework elements that share the entry's id. The texts are
 * set once in the constructor, while the blocker is worked out again from the player's charges at
 * each EvtInventoryUpdated. A press goes from the button element through OnItemPressed to the
 * callback given by the owner, carrying the shot's config id.
 */
#include "activities/riftrescue/ui/RiftRescueShotSubController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/api/TextReference.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/text/TextEnums.h"

#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::UI
{
namespace
{

namespace Elements = Ruvadi::UI::Framework;

// "RiftRescue.{shot}.Name".
std::string NameKey(std::string_view shotConfigId)
{
    return Core::Singleton<Elements::ITextManager>::Require().GetGeneralTableTextValueKey(
        Elements::TableEnum::RiftRescue, Elements::GeneralFieldEnum::Name, shotConfigId);
}

} // namespace

// Members are initialised in the order of their declaration, so the button element exists before
// _onItemPressed and _shotItem are set. Its lambda stores just this and reads them when pressed.
RiftRescueShotSubController::RiftRescueShotSubController(std::string id, const std::string& parentControllerId,
                                                         Protos::Inventory::RiftRescueShotItemProto shotItem,
                                                         ShotTier shotTier, ItemPressed onItemPressed)
    : BaseSubController(std::move(id)),
      _icon(Elements::MakeElement<Elements::ImageElement>(ElementId("icon"), parentControllerId, std::string(), 1.0F)),
      _nameText(Elements::MakeElement<Elements::TextElement>(ElementId("name_text"), parentControllerId)),
      _itemButton(Elements::MakeElement<Elements::ButtonElement>(
          ElementId("item_button"), parentControllerId, std::string(), std::string(), [this] { OnItemPressed(); },
          Elements::TextReferenceList())),
      _buttonBlocker(Elements::MakeElement<Elements::ImageElement>(ElementId("button_blocker"), parentControllerId,
                                                                   std::string(), 1.0F)),
      _chargeCostText(Elements::MakeElement<Elements::TextElement>(ElementId("charge_text"), parentControllerId)),
      _activeRect(Elements::MakeElement<Elements::RectElement>(ElementId("rect_active"), parentControllerId, true)),
      _onItemPressed(std::move(onItemPressed)), _shotTier(std::move(shotTier)), _shotItem(std::move(shotItem))
{
    // Hidden until there is a text to show; SetData turns it on again once the cost is set.
    _chargeCostText->SetActive(false);
    SetActive(false);
    SetData();
    // Run once by hand, so the blocker is right before the first inventory event arrives.
    SetAvailability();
    _chList = Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                    { SetAvailability(); });
}

RiftRescueShotSubController::~RiftRescueShotSubController()
{
    // The inventory callback captures this, so it must be gone before the elements it touches are
    // destroyed.
    Dispose();
}

void RiftRescueShotSubController::SetActive(bool active)
{
    _activeRect->SetActive(active, false);
}

void RiftRescueShotSubController::SetData()
{
    auto tokens = std::make_shared<std::vector<Elements::TextReference>>();
    // A ChargeCost of 3 becomes a Number token holding "3", which is what the cost text shows.
    tokens->emplace_back(Elements::TokenTypeEnum::Number, std::to_string(_shotTier.ChargeCost));
    _chargeCostText->SetText(_chargeCostLocsKey, std::move(tokens));
    _chargeCostText->SetActive(true);
    _nameText->SetText(NameKey(_shotItem.RefRrscShotConfig), Elements::TextReferenceList());
}

std::int64_t RiftRescueShotSubController::HeldCharges()
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // none before the first login
    const auto* charges =
        inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(kChargeItemId) : nullptr;
    return charges != nullptr ? charges->Quantity : 0;
}

// With 2 charges held and a cost of 3, 2 >= 3 is false and the blocker shows; with exactly 3 it
// hides. Before the first login HeldCharges gives 0, so a shot that costs 1 is blocked while one
// that costs 0 is not.
void RiftRescueShotSubController::SetAvailability()
{
    // The blocker only marks the shot: it can still be selected, and the gameplay logic holds back a shot whose
    // charges are not held when it is fired.
    m_affordable = HeldCharges() >= _shotTier.ChargeCost;
    _buttonBlocker->SetActive(!m_affordable);
}

void RiftRescueShotSubController::OnItemPressed()
{
    // Calling an empty std::function throws std::bad_function_call, so an entry made without a
    // callback ignores presses instead.
    if (!_onItemPressed)
        return;
    _onItemPressed(_shotItem.RefRrscShotConfig);
}

void RiftRescueShotSubController::Dispose()
{
    _chList.Dispose();
}

} // namespace Ruvadi::Activities::RiftRescue::UI
