/*
 * Shows one store slot and passes its purchase press on. UpdateData resolves the record's ids
 * through the templates and keeps copies of what it finds; UpdateUI then derives m_state from
 * those copies and sets the elements, so a new record needs both, in that order. The cost box copy
 * also feeds GetCurrencies and Describe, which therefore need no template lookup of their own. A
 * press hands the location id and the cached record to the callback.
 */
#include "economy/store/StoreSlotSubController.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "economy/vault/VaultText.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RewardItemSubController.h"

#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace F = UI::Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store", Core::LogLevel::Error);
    return s_log;
}

const State::IGmtManager* Templates()
{
    return Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive (nothing resolves)
}

} // namespace

StoreSlotSubController::StoreSlotSubController(std::string id, const std::string& controllerId, std::string locationId,
                                               Protos::Inventory::PlayerStoreSlot slot,
                                               const F::ColorConfig* colorConfig,
                                               PurchasePressed onPurchaseButtonPressed)
    : BaseSubController(std::move(id)), _cachedSlot(std::move(slot)), _locationId(std::move(locationId)),
      _onPurchaseButtonPressed(std::move(onPurchaseButtonPressed))
{
    // The item and cost views receive this slot's own id, not a child id, so they work under the
    // same name as the elements made below.
    _item = std::make_unique<UI::Screens::RewardItemSubController>(Id(), controllerId);
    _costSubcontroller = std::make_unique<StoreSimpleCostSubController>(Id(), controllerId, colorConfig);
    m_overrideText =
        F::MakeElement<F::TextElement>(ElementId("store_slot_cost_override_text"), controllerId, std::string());
    m_unavailableFilter =
        F::MakeElement<F::RectElement>(ElementId("store_slot_unavailable_filter"), controllerId, false);
    m_purchaseButton = F::MakeElement<F::ButtonElement>(
        ElementId("slot_purchase_button"), controllerId, std::string(), std::string(), [this] { OnPurchaseButton(); },
        F::TextReferenceList());
    m_blueprintFrame = F::MakeElement<F::RectElement>(ElementId("blueprint_frame"), controllerId, false);
    m_itemFrame = F::MakeElement<F::RectElement>(ElementId("item_frame"), controllerId, true);
    m_availabilityLabel = F::MakeElement<F::TextElement>(ElementId("store_slot_availability_label"), controllerId,
                                                         std::string(kAvailableLabelKey));
    // Both calls dereference the views and elements created above, so they must stay at the end of
    // the constructor.
    UpdateData();
    UpdateUI();
}

StoreSlotSubController::~StoreSlotSubController() = default;

void StoreSlotSubController::UpdatePlayerSlot(std::string locationId, Protos::Inventory::PlayerStoreSlot slot)
{
    _locationId = std::move(locationId);
    _cachedSlot = std::move(slot);
    UpdateData();
    UpdateUI();
}

void StoreSlotSubController::UpdateData()
{
    const auto* templates = Templates();
    // The ids form a chain: the record's RefPsipipItem names the store item, whose RefRbItems and
    // RefCbpCost name the reward box and the cost box. A non-null storeItem also proves that
    // templates is non-null, which the later lookups rely on.
    const auto* storeItem =
        templates != nullptr ? templates->TryGet<Protos::Gmt::RuvadiStoreItemPoolItemProto>(_cachedSlot.RefPsipipItem)
                             : nullptr;
    if (storeItem == nullptr)
    {
        Log().Warning("[StoreSlotSubController - Update Data] Warning: Trying to access invalid "
                      "RuvadiStoreItemPoolItemProto with ID : {0}",
                      _cachedSlot.RefPsipipItem);
        return;
    }
    const auto* rewardBox = templates->TryGet<Protos::Gmt::RewardBoxProto>(storeItem->RefRbItems);
    if (rewardBox == nullptr)
    {
        Log().Warning(
            "[StoreSlotSubController - Update Data] Warning: Trying to access invalid RewardBoxProto with ID : {0}",
            storeItem->RefRbItems);
        return;
    }
    _poolItemEntry = StoreHelper::GetPoolItemEntryFromPlayerStoreSlot(_cachedSlot);
    _storeItem = *storeItem;
    StoreHelper::ShowStoreItem(*_item, *storeItem, *rewardBox, _locationId, _cachedSlot.RefPsspSlot);
    if (const auto* cost = templates->TryGet<Protos::Gmt::CostBoxProto>(storeItem->RefCbpCost))
    {
        // Copied, so the cost stays usable after this lookup without holding a pointer into the
        // templates.
        _costbox = *cost;
        _costSubcontroller->SetCost(_costbox);
    }
    else
    {
        // A missing cost box does not end the update, since the item itself can still be shown.
        // Clearing the old copy keeps the previous record's price from being used for this one;
        // unless the slot is sold out, UpdateUI then marks it OUT.
        _costbox.reset();
        Log().Warning(
            "[StoreSlotSubController - Update Data] Warning: Trying to access invalid CostBoxProto with ID : {0}",
            storeItem->RefCbpCost);
    }
}

// Reads the vault anew on each call, so calling it alone is enough to bring the button in line
// with a changed balance when the record is the same.
void StoreSlotSubController::UpdateUI()
{
    // Starts from a blank price area, because a reused view may still show the marker or cost of
    // its previous record. The switch below then brings back one of the two.
    m_overrideText->SetActive(false);
    _costSubcontroller->HideAll();
    if (!_costbox)
        Log().Error("Error: trying to display a store slot without a valid cost. Item will be marked _OUT_");

    // Points into _costbox and is meant for this call only. Null stands for "no cost box", which
    // StoreSlotState::Of tells apart from an empty, free one.
    const Protos::Gmt::CostBoxProto* cost = _costbox ? &*_costbox : nullptr;
    m_state = StoreSlotState::Of(_cachedSlot.PurchaseCount, _poolItemEntry, cost);
    m_availabilityLabel->SetText(std::string(kAvailableLabelKey),
                                 Vault::NumberTokens({static_cast<std::int64_t>(m_state.Remaining)}));
    m_availabilityLabel->SetActive(m_state.ShowAvailability);
    m_unavailableFilter->SetActive(m_state.SoldOut, false);

    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: without the vault nothing is affordable
    const bool affordable = vault != nullptr && vault->CanPlayerAffordCost(cost);
    // Sold out and unaffordable both disable the button, but only sold out turns on the
    // unavailable filter. A slot the player cannot pay for still shows its price.
    m_purchaseButton->SetInteractable(!m_state.SoldOut && affordable);

    const auto overrideWith = [this](const char* key)
    {
        _costSubcontroller->HideAll();
        m_overrideText->SetActive(true);
        m_overrideText->SetText(std::string(key), F::TextReferenceList());
    };
    switch (m_state.Marker)
    {
    case StoreSlotState::Price::SoldOut:
        overrideWith(kSoldOutKey);
        break;
    case StoreSlotState::Price::Cost:
        // Set a second time on purpose: the HideAll at the top of this method came after the
        // SetCost in UpdateData.
        _costSubcontroller->SetCost(_costbox);
        break;
    case StoreSlotState::Price::Free:
        overrideWith(kFreeKey);
        break;
    case StoreSlotState::Price::Out:
        overrideWith(kOutText);
        break;
    }

    // The answer depends on the item UpdateData last handed to _item, so this must follow it. One
    // of the two frames is active, never both.
    const bool blueprint = _item->IsBlueprint();
    m_blueprintFrame->SetActive(blueprint, false);
    m_itemFrame->SetActive(!blueprint, false);
}

// An id that occurs twice in the box is returned twice; repeats are dropped only when the tab
// collects its currencies.
std::vector<std::string> StoreSlotSubController::GetCurrencies() const
{
    std::vector<std::string> currencies;
    if (_costbox)
        for (const auto& item : _costbox->Items)
            currencies.push_back(item.RefViItem);
    return currencies;
}

// m_state was worked out from this same _costbox in the last UpdateUI, which is what lets
// DescribeStoreSlot read the items for a Cost marker without a null check.
std::string StoreSlotSubController::Describe() const
{
    return DescribeStoreSlot(_cachedSlot, m_state, _costbox ? &*_costbox : nullptr);
}

void StoreSlotSubController::OnPurchaseButton()
{
    // The control ignores presses while not interactable; a press that arrives anyway (a script) buys nothing.
    if (!m_purchaseButton->Data()._isInteractable)
        return;
    // The handler gets references to this view's own fields, which the next UpdatePlayerSlot
    // overwrites. One that needs the record later, say after a confirmation, has to copy it.
    if (_onPurchaseButtonPressed)
        _onPurchaseButtonPressed(_locationId, _cachedSlot);
}

// Dropping the callback also drops the pointer to the location view captured in it, so a press
// after this cannot reach that view.
void StoreSlotSubController::Dispose()
{
    _item->Dispose();
    _costSubcontroller->Dispose();
    _onPurchaseButtonPressed = nullptr;
}

} // namespace Ruvadi::Economy::Store
