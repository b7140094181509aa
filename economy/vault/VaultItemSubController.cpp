/*
 * Builds the tile's elements once and afterwards only rewrites their contents, so the same
 * elements serve one item after another. What the tile shows of its item is derived from m_itemId:
 * the texts through table keys, the quantity from the inventory, the icon from an asset id and the
 * discard button from the item's template. The constructor and UpdateItemId share the icon and
 * discard steps, while an inventory event touches the quantity alone. Dispose cuts the
 * subscription and both callbacks, and the destructor runs it too.
 */
#include "economy/vault/VaultItemSubController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/vault/VaultText.h"
#include "protocol/heroes/VaultItem.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <utility>

namespace Ruvadi::Economy::Vault
{
namespace
{

namespace Framework = UI::Framework;

// Null when there is no inventory yet, the id is empty (as after Dispose) or the lookup finds
// nothing. Callers read the record at once and do not keep the pointer.
const Protos::Inventory::PlayerVaultItem* HeldRecord(const std::string& itemId)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    return inventory != nullptr && !itemId.empty() ? inventory->Get<Protos::Inventory::PlayerVaultItem>(itemId)
                                                   : nullptr;
}

} // namespace

VaultItemSubController::VaultItemSubController(std::string id, const std::string& parentControllerId,
                                               std::string itemId, ItemAction onSelect, ItemAction onDiscard)
    : BaseSubController(std::move(id)), m_itemId(std::move(itemId)), _onSelect(std::move(onSelect)),
      _onDiscard(std::move(onDiscard))
{
    _parentRect =
        Framework::MakeElement<Framework::RectElement>(ElementId("vault_item_sub_parent"), parentControllerId, true);
    // The itemId parameter has been moved from by now, so the body has to read m_itemId.
    _itemNameText =
        Framework::MakeElement<Framework::TextElement>(ElementId("vault_item_sub_name"), parentControllerId,
                                                       VaultTableKey(Framework::GeneralFieldEnum::Name, m_itemId));
    _shortDescriptionText = Framework::MakeElement<Framework::TextElement>(
        ElementId("vault_item_sub_desc"), parentControllerId,
        VaultTableKey(Framework::GeneralFieldEnum::ShortDescription, m_itemId));
    // A missing record starts the tile at 0 here, whereas RefreshQuantity leaves the text alone in
    // that case.
    const auto* held = HeldRecord(m_itemId);
    _itemQuantity = Framework::MakeElement<Framework::TextElement>(
        ElementId("vault_item_sub_quantity"), parentControllerId, std::string(ITEM_QUANTITY_LOCS_KEY),
        NumberTokens({held != nullptr ? held->Quantity : 0}));
    // The lambda reads _onSelect and m_itemId at the time of the click, so a tile moved to another
    // item reports the new id without a new button. The handler gets a reference to the member,
    // not a copy.
    _selectButton = Framework::MakeElement<Framework::ButtonElement>(
        ElementId("vault_item_sub_select_button"), parentControllerId, std::string(), std::string(),
        [this]
        {
            if (_onSelect)
                _onSelect(m_itemId);
        },
        Framework::TextReferenceList());
    _discardButton = Framework::MakeElement<Framework::ButtonElement>(
        ElementId("vault_item_sub_discard_button"), parentControllerId, std::string(), std::string(),
        [this]
        {
            if (_onDiscard)
                _onDiscard(m_itemId);
        },
        Framework::TextReferenceList());
    _badgeRect =
        Framework::MakeElement<Framework::RectElement>(ElementId("vault_item_badge_rect"), parentControllerId, false);
    _badgeText = Framework::MakeElement<Framework::TextElement>(ElementId("vault_item_badge_text"), parentControllerId,
                                                                std::string(BADGE_NEW_LOCS_KEY));
    _itemIcon = Framework::MakeElement<Framework::ImageElement>(ElementId("vault_item_sub_icon"), parentControllerId,
                                                                std::string(), 1.0f);
    // Both calls write to elements made above, so they cannot move further up.
    RefreshIcon();
    ApplyDiscardRule();
    // Subscribed last, so the handler cannot meet a quantity element that has not been made yet.
    _subscriptions = Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&)
                                                                           { OnInventoryUpdated(); });
}

VaultItemSubController::~VaultItemSubController()
{
    Dispose();
}

void VaultItemSubController::UpdateItemId(std::string itemId)
{
    m_itemId = std::move(itemId);
    RefreshTexts();
    RefreshQuantity();
    RefreshIcon();
    ApplyDiscardRule();
}

void VaultItemSubController::SetBadgeStatus(bool status)
{
    // Only the rect is switched; the badge text keeps the key it got in the constructor.
    _badgeRect->SetActive(status, false);
}

void VaultItemSubController::Dispose()
{
    _subscriptions.Dispose();
    m_itemId.clear();
    // The button lambdas test these before calling, which is what turns a later click into a
    // no-op.
    _onSelect = nullptr;
    _onDiscard = nullptr;
}

void VaultItemSubController::OnInventoryUpdated()
{
    RefreshQuantity();
}

void VaultItemSubController::RefreshTexts()
{
    _itemNameText->SetText(VaultTableKey(Framework::GeneralFieldEnum::Name, m_itemId), {});
    _shortDescriptionText->SetText(VaultTableKey(Framework::GeneralFieldEnum::ShortDescription, m_itemId), {});
}

void VaultItemSubController::RefreshQuantity()
{
    if (const auto* held = HeldRecord(m_itemId))
        _itemQuantity->SetText(std::string(ITEM_QUANTITY_LOCS_KEY), NumberTokens({held->Quantity}));
}

void VaultItemSubController::RefreshIcon()
{
    _itemIcon->SetImagePath(Framework::UIAssetLoadHelper::GetVaultItemIconId(m_itemId), {});
}

void VaultItemSubController::ApplyDiscardRule()
{
    // Evaluated only at construction and on a change of item, not on inventory updates. A tile
    // built before the templates arrive therefore hides its button until the next UpdateItemId.
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    const auto* item =
        templates != nullptr && !m_itemId.empty() ? templates->TryGet<Protos::Gmt::VaultItemProto>(m_itemId) : nullptr;
    _discardButton->SetActive(item != nullptr && !item->CannotBeDiscarded);
}

} // namespace Ruvadi::Economy::Vault
