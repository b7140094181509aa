/*
 * Runs the store's two popups: the purchase confirmation and a plain text popup for a location.
 * DisplayPopUp of the confirmation looks up the slot's item, cost and rewards, fills the views and
 * only then shows the panel; OnConfirm later sends the purchase for the slot remembered there. One
 * flag, m_awaitingOutcome, spans the time from sending to the purchased event and keeps the
 * confirm button off, even if the popup is closed and opened again meanwhile. The text popup
 * builds its text keys from the location id and needs no templates.
 */
#include "economy/store/StorePopups.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/api/BeaconHelper.h"
#include "economy/store/StoreRows.h"
#include "economy/store/StoreSimpleCostSubController.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "state/api/EvtSlotPurchaseRequested.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/IGmtManager.h"
#include "state/api/IShopManager.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/RewardItemSubController.h"

#include <exception>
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

} // namespace

StoreSlotPurchaseConfirmationPopUpSubController::StoreSlotPurchaseConfirmationPopUpSubController(
    std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    _popUpRect = F::MakeElement<F::RectElement>(ElementId("store_confirmation_parent"), parentControllerId, false);
    _headerElement = F::MakeElement<F::TextElement>(ElementId("store_confirmation_header"), parentControllerId,
                                                    std::string(kHeaderKey));
    _bodyElement =
        F::MakeElement<F::TextElement>(ElementId("store_confirmation_body"), parentControllerId, std::string(kBodyKey));
    _confirmButtonElement = F::MakeElement<F::TextElement>(ElementId("store_confirmation_btn_txt"), parentControllerId,
                                                           std::string(kButtonLabelKey));
    _confirmButton = MakeStoreButton(ElementId("store_confirmation_btn"), parentControllerId, [this] { OnConfirm(); });
    _closeButton = MakeStoreButton(ElementId("store_confirmation_exit"), parentControllerId, [this] { Hide(); });
    _rewardItemController =
        std::make_unique<UI::Screens::RewardItemSubController>(ElementId("reward_item"), parentControllerId);
    _costController =
        std::make_unique<StoreSimpleCostSubController>(ElementId("simple_cost"), parentControllerId, StoreColors());
    // Whatever the outcome, the purchase in flight is over: the button may send again.
    m_subscriptions = Core::StaticCh<State::EvtSlotPurchased>::Subscribe(
        [this](const State::EvtSlotPurchased&)
        {
            // The event's content is not looked at: any purchased event ends the wait, also while
            // the popup is hidden.
            m_awaitingOutcome = false;
            SetConfirmEnabled(true);
        });
}

StoreSlotPurchaseConfirmationPopUpSubController::~StoreSlotPurchaseConfirmationPopUpSubController()
{
    // The subscribed handler captures this, so the subscription has to end with the object.
    m_subscriptions.Dispose();
}

bool StoreSlotPurchaseConfirmationPopUpSubController::DisplayPopUp(const std::string& locationId,
                                                                   const Protos::Inventory::PlayerStoreSlot& playerSlot)
{
    // Remembered for OnConfirm, which takes the location and slot from here and not from the
    // views.
    _locationId = locationId;
    _slot = playerSlot;
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    if (templates == nullptr)
    {
        Log().Error("[DisplayPopUp] no templates: the confirmation for {0}/{1} does not open", locationId,
                    playerSlot.RefPsspSlot);
        return false;
    }
    // The lookups and the item display share one exit: an exception from any of them is logged and
    // answered with false, before the panel is activated or the cost is set.
    try
    {
        _storeItem = templates->Get<Protos::Gmt::RuvadiStoreItemPoolItemProto>(playerSlot.RefPsipipItem);
        _costbox = templates->Get<Protos::Gmt::CostBoxProto>(_storeItem->RefCbpCost);
        const auto& rewardBox = templates->Get<Protos::Gmt::RewardBoxProto>(_storeItem->RefRbItems);
        const ShownStoreItem shown = StoreHelper::ShowStoreItem(*_rewardItemController, *_storeItem, rewardBox,
                                                                locationId, playerSlot.RefPsspSlot);
        // The order of the two tests matters: InventoryItem is returned only when the reward box
        // has a first entry of the item kind, which is what makes front().Item() valid here.
        m_isBeacon = shown == ShownStoreItem::InventoryItem &&
                     BeaconHelper::IsInventoryItemBeaconType(rewardBox.Items.front().Item());
    }
    catch (const std::exception& e)
    {
        Log().Error("[DisplayPopUp] {0}", e.what());
        return false;
    }
    _costController->SetCost(_costbox);
    // Name and description are read back from the item view, so they have to follow ShowStoreItem,
    // which decides what that view holds.
    _headerElement->SetText(_rewardItemController->GetItemName(), F::TextReferenceList());
    _bodyElement->SetText(_rewardItemController->GetItemDesc(), F::TextReferenceList());
    _popUpRect->SetActive(true, false);
    // The quantity part is shown for beacons only; OnConfirm reads the quantity from the cost
    // controller for every kind of item.
    _costController->ShowQuantityRect(m_isBeacon);
    // A slot without a pool entry passes the limit 0, which stands for no limit.
    _costController->SetPurchaseCountAndLimit(playerSlot.PurchaseCount, StoreHelper::PurchaseLimitOf(playerSlot));
    // Opening the popup, even for another slot, while a purchase is in flight keeps the button off
    // until the outcome arrives.
    SetConfirmEnabled(!m_awaitingOutcome);
    return true;
}

void StoreSlotPurchaseConfirmationPopUpSubController::OnConfirm()
{
    // Stops a second press during a purchase, and a press before any slot was given.
    if (m_awaitingOutcome || !_slot)
        return;
    auto* shop = Core::Singleton<State::IShopManager>::Get(); // Get: a run without the store sends nothing
    // Checked before the flag is set: with nothing sent, no outcome would come to clear it and the
    // button would stay off.
    if (shop == nullptr)
    {
        Log().Error("[OnConfirm] no shop manager: the purchase of {0}/{1} is not sent", _locationId,
                    _slot->RefPsspSlot);
        return;
    }
    // Set before the sends. If the outcome arrives while PurchaseStoreSlot is still running, the
    // handler clears the flag last; setting it afterwards would leave the popup locked.
    m_awaitingOutcome = true;
    SetConfirmEnabled(false);
    State::EvtSlotPurchaseRequested requested;
    requested.SlotId = _slot->RefPsspSlot;
    // Announces the request before the shop manager gets it, so listeners hear of the request
    // ahead of its outcome. The event is given only the slot id here, not the location or
    // quantity.
    Core::StaticCh<State::EvtSlotPurchaseRequested>::Send(requested);
    shop->PurchaseStoreSlot(_locationId, _slot->RefPsspSlot, _costController->GetCurrentQuantity());
}

void StoreSlotPurchaseConfirmationPopUpSubController::SetConfirmEnabled(bool enabled)
{
    _confirmButton->SetInteractable(enabled);
    _confirmButton->SetEnabled(enabled);
}

void StoreSlotPurchaseConfirmationPopUpSubController::Hide()
{
    // Hides the panel only: a purchase in flight goes on, and the remembered slot and the awaiting
    // flag stay as they are.
    _popUpRect->SetActive(false, false);
}

StoreGenericTextPopup::StoreGenericTextPopup(std::string id, const std::string& parentControllerId)
    : BaseSubController(std::move(id))
{
    _popUpRect = F::MakeElement<F::RectElement>(ElementId("popup_parent"), parentControllerId, false);
    _closeButton = MakeStoreButton(ElementId("popup_exit"), parentControllerId, [this] { Hide(); });
    _headerElement = F::MakeElement<F::TextElement>(ElementId("popup_header"), parentControllerId);
    _bodyElement = F::MakeElement<F::TextElement>(ElementId("popup_body"), parentControllerId);
}

StoreGenericTextPopup::~StoreGenericTextPopup() = default;

void StoreGenericTextPopup::DisplayPopUp(const std::string& locationId)
{
    _locationId = locationId;
    // Header and body keys differ only by format, both filled with the location id. Whether texts
    // exist for them is not checked here, so the popup opens for any id.
    _headerElement->SetText(Core::Format(kHeaderKeyFormat, locationId), F::TextReferenceList());
    _bodyElement->SetText(Core::Format(kBodyKeyFormat, locationId), F::TextReferenceList());
    _popUpRect->SetActive(true, false);
}

void StoreGenericTextPopup::Hide()
{
    _popUpRect->SetActive(false, false);
}

} // namespace Ruvadi::Economy::Store
