/*
 * Offers vault expansions as store slots, one per vault type with expansions left to buy. The
 * location works out the list from the templates and the player's vault records, then makes slots
 * or points existing ones at another vault type. A slot gathers its data in UpdateData and paints
 * it in UpdateUI, in that order, when it is built, when it is retargeted and on each inventory
 * update. A press passes from the slot's button through the location's callback to the owner,
 * carrying the vault type id; nothing is bought here.
 */
#include "economy/store/StoreVaultExpansionViews.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/store/StoreRows.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "economy/store/StoreSlotLocationSubController.h"
#include "economy/store/StoreSlotSubController.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/heroes/VaultCapIncrease.msg.h"
#include "protocol/heroes/VaultType.msg.h"
#include "protocol/inventory/PlayerVault.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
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
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store_vault_exp_slot", Core::LogLevel::Error);
    return s_log;
}

} // namespace

// Creates the elements before the first UpdateData and UpdateUI, because both write to them
// without null checks. The button and inventory lambdas hold a bare this, so the subscription must
// not outlive the slot.
StoreSlotVaultExpansionSubController::StoreSlotVaultExpansionSubController(std::string id,
                                                                           const std::string& controllerId,
                                                                           std::string vaultTypeId,
                                                                           const F::ColorConfig* colorConfig,
                                                                           PurchasePressed onPurchaseButtonPressed)
    : BaseSubController(std::move(id)), _vaultTypeId(std::move(vaultTypeId)), _colorConfig(colorConfig),
      _onPurchaseButtonPressed(std::move(onPurchaseButtonPressed))
{
    _rewardItemSubController = std::make_unique<UI::Screens::RewardItemSubController>(Id(), controllerId);
    _costSubcontroller = std::make_unique<StoreSimpleCostSubController>(Id(), controllerId, colorConfig);
    m_overrideText =
        F::MakeElement<F::TextElement>(ElementId("store_slot_cost_override_text"), controllerId, std::string());
    m_unavailableFilter =
        F::MakeElement<F::RectElement>(ElementId("store_slot_unavailable_filter"), controllerId, false);
    m_highlight1 = F::MakeElement<F::ImageElement>(ElementId("highlight_detail_1"), controllerId, std::string(), 1.0F);
    m_highlight2 = F::MakeElement<F::ImageElement>(ElementId("highlight_detail_2"), controllerId, std::string(), 1.0F);
    m_purchaseButton = MakeStoreButton(ElementId("slot_purchase_button"), controllerId, [this] { OnPurchaseButton(); });
    m_availabilityLabel =
        F::MakeElement<F::TextElement>(ElementId("store_slot_availability_label"), controllerId, std::string());
    _subscriptions = Core::StaticCh<State::EvtInventoryUpdated>::Subscribe(
        [this](const State::EvtInventoryUpdated&)
        {
            UpdateData();
            UpdateUI();
        });
    UpdateData();
    UpdateUI();
}

// Ends the subscription even if Dispose was not called, since its lambda would otherwise run on a
// destroyed slot. It is defined here because the two unique_ptr members need their complete types,
// which the header only forward-declares.
StoreSlotVaultExpansionSubController::~StoreSlotVaultExpansionSubController()
{
    _subscriptions.Dispose();
}

// Lets a slot be reused for another vault type: its element ids come from its position, not from
// the type, so only the data has to be read again.
void StoreSlotVaultExpansionSubController::UpdateVaultTypeId(std::string id)
{
    _vaultTypeId = std::move(id);
    UpdateData();
    UpdateUI();
}

void StoreSlotVaultExpansionSubController::UpdateData()
{
    const auto* vault = Core::Singleton<State::IVaultManager>::Get();   // Get: without the vault nothing is next
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    const auto* next = vault != nullptr ? vault->GetNextVaultExpansionProto(_vaultTypeId) : nullptr;
    // Set before the early return, so that UpdateUI learns of a sold-out type even though the
    // reward and cost below are left untouched.
    m_hasNext = next != nullptr;
    if (next == nullptr || templates == nullptr)
        return; // sold out: the last cost box stays
    // Only the first reward of the box is shown, and only if it is an item; with a missing or
    // empty box, or another reward type, the view keeps the item it had.
    if (const auto* box = templates->TryGet<Protos::Gmt::RewardBoxProto>(next->RefRbCapIncreaseBox);
        box != nullptr && !box->Items.empty() &&
        box->Items.front().RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item)
        _rewardItemSubController->UpdateItem(box->Items.front().Item());
    if (const auto* cost = templates->TryGet<Protos::Gmt::CostBoxProto>(next->RefCbpCost))
    {
        // The slot keeps its own copy, which UpdateUI later uses for the affordability check and
        // the price without looking up the template again. An unknown cost reference clears it
        // instead, which sends UpdateUI down its error path.
        _costBox = *cost;
        _costSubcontroller->SetCost(_costBox);
    }
    else
        _costBox.reset();
}

// Paints from m_hasNext and _costBox, so UpdateData has to run first. The price and the marker are
// hidden up front, and one of them is brought back at the end.
void StoreSlotVaultExpansionSubController::UpdateUI()
{
    m_overrideText->SetActive(false);
    _costSubcontroller->HideAll();
    // Everything after this check dereferences _costBox, so without a cost the method stops here
    // with price and marker hidden.
    if (!_costBox)
    {
        Log().Error("Error: trying to display a store slot without a valid cost");
        return;
    }
    m_availabilityLabel->SetActive(false);
    m_soldOut = !m_hasNext;
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: without the vault nothing is affordable
    // The order of the conditions matters: a sold-out slot still holds its last cost box, so
    // affordability alone could leave the button pressable.
    m_purchaseButton->SetInteractable(!m_soldOut && vault != nullptr && vault->CanPlayerAffordCost(&*_costBox));
    m_unavailableFilter->SetActive(m_soldOut, false);
    if (_colorConfig != nullptr)
    {
        const auto colour =
            m_soldOut ? _colorConfig->StoreColorDetailUnselected : _colorConfig->StoreColorDetailSelected;
        m_highlight1->SetColor(colour);
        m_highlight2->SetColor(colour);
    }
    const auto show = [this](const char* key)
    {
        _costSubcontroller->HideAll();
        m_overrideText->SetActive(true);
        m_overrideText->SetText(std::string(key), F::TextReferenceList());
    };
    // Sold out is tested first because the kept cost box may still list a price. A box with no
    // items means the expansion costs nothing and gets the free marker.
    if (m_soldOut)
        show(StoreSlotSubController::kSoldOutKey);
    else if (!_costBox->Items.empty())
        _costSubcontroller->SetCost(_costBox);
    else
        show(StoreSlotSubController::kFreeKey);
}

void StoreSlotVaultExpansionSubController::OnPurchaseButton()
{
    // This method is public and can be called without a real press, so it checks for itself that
    // the button is enabled.
    if (!m_purchaseButton->Data()._isInteractable)
        return;
    if (_onPurchaseButtonPressed)
        _onPurchaseButtonPressed(_vaultTypeId);
}

void StoreSlotVaultExpansionSubController::Dispose()
{
    _subscriptions.Dispose();
    _rewardItemSubController->Dispose();
    _onPurchaseButtonPressed = nullptr;
}

// PopulateSlots comes last because it needs the slot list, the store controller id and the
// colours. The countdown starts at 0 and is hidden with its label, as this location has no reset
// time to show.
StoreSpecialLocationSubController::StoreSpecialLocationSubController(
    std::string id, std::string storeControllerId, std::string locationId, LocationCallback onInfoPopUpClicked,
    StoreSlotVaultExpansionSubController::PurchasePressed onSlotSelected)
    : BaseSubController(std::move(id)), _locationId(std::move(locationId)),
      _storeControllerId(std::move(storeControllerId)), _colorConfig(StoreColors()),
      _onInfoPopUpClicked(std::move(onInfoPopUpClicked)), _onSlotSelected(std::move(onSlotSelected))
{
    m_slotList =
        F::MakeElement<F::ListElement>(ElementId(StoreSlotLocationSubController::kSlotListElement), _storeControllerId);
    m_header = F::MakeElement<F::TextElement>(ElementId("store_slots_location_header"), _storeControllerId,
                                              std::string(kHeaderKey));
    m_infoButton = MakeStoreButton(ElementId("location_info_button"), _storeControllerId, [this] { OnInfoButton(); });
    m_timer = F::MakeElement<F::CountDownElement>(ElementId("location_timer_cdt"), _storeControllerId, 0, nullptr);
    m_timerLabel = F::MakeElement<F::TextElement>(ElementId("location_reset_timer_label"), _storeControllerId);
    m_timer->SetActive(false);
    m_timerLabel->SetActive(false);
    PopulateSlots();
}

StoreSpecialLocationSubController::~StoreSpecialLocationSubController() = default;

// Compares how often each vault type can be expanded with how often the player has done it. The
// location does not listen to inventory updates, so a slot whose last expansion is bought stays
// and shows as sold out until this runs again. Without templates the list is empty.
void StoreSpecialLocationSubController::PopulateSlots()
{
    const auto* templates = Core::Singleton<State::IGmtManager>::Get();       // Get: none before the templates arrive
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    std::vector<std::string> listed;
    if (templates != nullptr)
        for (const auto& [key, type] : templates->GetAll<Protos::Gmt::VaultTypeProto>())
        {
            // The length check protects substr(3), which throws if the key has fewer than three
            // characters. "VT_Heroes" becomes "Heroes", the form used to look up the vault record.
            if (type.RefVcipVaultIncreases.empty() || key.size() < 3)
                continue;
            std::string typeId(key.substr(3)); // without "VT_"
            std::int64_t purchases = 0;
            // Adds up the purchases of all steps; a step with no template counts as 0. With steps
            // of 3 and 2 the total is 5, so a player at 4 expansions still gets a slot and one at
            // 5 does not. No record counts as 0 expansions.
            for (const auto& increase : type.RefVcipVaultIncreases)
                if (const auto* step = templates->TryGet<Protos::Gmt::VaultCapIncreaseProto>(increase))
                    purchases += step->NumPurchases;
            const auto* record =
                inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVault>(typeId) : nullptr;
            const std::int64_t expanded = record != nullptr ? record->TimesExpanded : 0;
            if (expanded < purchases)
                listed.push_back(std::move(typeId));
        }
    // The first lambda retargets an existing slot, the second makes a new one whose id ends in its
    // row index. The press callback tests _onSlotSelected at press time, so it does nothing once
    // Dispose has cleared it.
    SyncRows(
        _slotControllers, listed.size(),
        [&](StoreSlotVaultExpansionSubController& slot, std::size_t i) { slot.UpdateVaultTypeId(listed[i]); },
        [&](std::size_t i)
        {
            return std::make_shared<StoreSlotVaultExpansionSubController>(
                Core::Format("{0}.{1}.{2}{3}", Id(), StoreSlotLocationSubController::kSlotListElement,
                             StoreSlotLocationSubController::kSlotPrefix, i),
                _storeControllerId, listed[i], _colorConfig,
                [this](const std::string& vaultTypeId)
                {
                    if (_onSlotSelected)
                        _onSlotSelected(vaultTypeId);
                });
        },
        *m_slotList);
}

void StoreSpecialLocationSubController::OnInfoButton()
{
    if (_onInfoPopUpClicked)
        _onInfoPopUpClicked(_locationId);
}

// Each slot is disposed before the list lets go of it, which ends its subscription even if someone
// else still holds the shared pointer.
void StoreSpecialLocationSubController::Dispose()
{
    for (auto& slot : _slotControllers)
        slot->Dispose();
    _slotControllers.clear();
    _onInfoPopUpClicked = nullptr;
    _onSlotSelected = nullptr;
}

} // namespace Ruvadi::Economy::Store
