#pragma once
// The store screen's two popups. The purchase confirmation shows the chosen slot's item, its cost for the chosen
// quantity and, for beacon items only, a quantity stepper; its confirm button sends the purchase and stays disabled
// from the press until the purchase's outcome (EvtSlotPurchased) arrives, so repeated taps send one call. The text
// popup explains a store location. Elements named by the popup's id under the store controller; main thread only.
// Log group "ui.store".

#include "core/ChList.h"
#include "economy/store/StoreHelper.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/world/RuvadiStoreItemPoolItem.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework
namespace Ruvadi::UI::Screens
{
class RewardItemSubController;
}

namespace Ruvadi::Economy::Store
{

class StoreSimpleCostSubController;

class StoreSlotPurchaseConfirmationPopUpSubController final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kId = "confirm_popup";
    static constexpr const char* kHeaderKey = "Store.LOCS_ID_STORE_CONFIRMATION_HEADER";
    static constexpr const char* kBodyKey = "Store.LOCS_ID_STORE_CONFIRMATION_BODY";
    static constexpr const char* kButtonLabelKey = "Store.LOCS_ID_STORE_CONFIRMATION_BUTTON_LABEL";

    StoreSlotPurchaseConfirmationPopUpSubController(std::string id, const std::string& parentControllerId);
    ~StoreSlotPurchaseConfirmationPopUpSubController() override;
    StoreSlotPurchaseConfirmationPopUpSubController(const StoreSlotPurchaseConfirmationPopUpSubController&) = delete;
    StoreSlotPurchaseConfirmationPopUpSubController&
    operator=(const StoreSlotPurchaseConfirmationPopUpSubController&) = delete;

    // False (logged, the popup stays hidden) when the store item, its cost box or its reward box is not there.
    bool DisplayPopUp(const std::string& locationId, const Protos::Inventory::PlayerStoreSlot& playerSlot);
    void Hide();
    void Dispose() override {}

    // The confirm button's press.
    void OnConfirm();

    [[nodiscard]] bool IsBeacon() const { return m_isBeacon; }
    [[nodiscard]] bool AwaitingOutcome() const { return m_awaitingOutcome; }
    [[nodiscard]] UI::Framework::RectElement& PopUpRect() const { return *_popUpRect; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *_headerElement; }
    [[nodiscard]] UI::Framework::TextElement& BodyText() const { return *_bodyElement; }
    [[nodiscard]] UI::Framework::ButtonElement& ConfirmButton() const { return *_confirmButton; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *_closeButton; }
    [[nodiscard]] StoreSimpleCostSubController& CostView() const { return *_costController; }
    [[nodiscard]] UI::Screens::RewardItemSubController& ItemView() const { return *_rewardItemController; }

private:
    void SetConfirmEnabled(bool enabled);

    std::shared_ptr<UI::Framework::RectElement> _popUpRect;
    std::shared_ptr<UI::Framework::TextElement> _headerElement;
    std::shared_ptr<UI::Framework::TextElement> _bodyElement;
    std::shared_ptr<UI::Framework::TextElement> _confirmButtonElement;
    std::shared_ptr<UI::Framework::ButtonElement> _confirmButton;
    std::shared_ptr<UI::Framework::ButtonElement> _closeButton;
    std::unique_ptr<UI::Screens::RewardItemSubController> _rewardItemController;
    std::unique_ptr<StoreSimpleCostSubController> _costController;
    std::string _locationId;
    std::optional<Protos::Inventory::PlayerStoreSlot> _slot;
    std::optional<Protos::Gmt::RuvadiStoreItemPoolItemProto> _storeItem;
    std::optional<Protos::Gmt::CostBoxProto> _costbox;
    bool m_isBeacon = false;
    bool m_awaitingOutcome = false; // from the confirm press until EvtSlotPurchased
    Core::ChList m_subscriptions;
};

class StoreGenericTextPopup final : public UI::Framework::BaseSubController
{
public:
    static constexpr const char* kId = "info_popup";
    static constexpr const char* kHeaderKeyFormat = "Store.LOCS_ID_STORE_LOCATION_HEADER_{0}";
    static constexpr const char* kBodyKeyFormat = "Store.LOCS_ID_STORE_LOCATION_BODY_{0}";

    StoreGenericTextPopup(std::string id, const std::string& parentControllerId);
    ~StoreGenericTextPopup() override;
    StoreGenericTextPopup(const StoreGenericTextPopup&) = delete;
    StoreGenericTextPopup& operator=(const StoreGenericTextPopup&) = delete;

    void DisplayPopUp(const std::string& locationId);
    void Hide();
    void Dispose() override {}

    [[nodiscard]] UI::Framework::RectElement& PopUpRect() const { return *_popUpRect; }
    [[nodiscard]] UI::Framework::TextElement& HeaderText() const { return *_headerElement; }
    [[nodiscard]] UI::Framework::TextElement& BodyText() const { return *_bodyElement; }
    [[nodiscard]] UI::Framework::ButtonElement& CloseButton() const { return *_closeButton; }

private:
    std::shared_ptr<UI::Framework::RectElement> _popUpRect;
    std::shared_ptr<UI::Framework::ButtonElement> _closeButton;
    std::shared_ptr<UI::Framework::TextElement> _headerElement;
    std::shared_ptr<UI::Framework::TextElement> _bodyElement;
    std::string _locationId;
};

} // namespace Ruvadi::Economy::Store
