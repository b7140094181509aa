#pragma once
// One store slot of a location: the slot's item (or the picture that stands for it), its cost or a sold-out, free or
// broken marker, how many purchases remain and the purchase button, interactable only when the slot is not sold out
// and the player can pay it. Refreshed in place by its location view from the player's record and the store
// templates; its elements are named by its id under the store controller. Main thread only. Log group "ui.store".
//
//     StoreSlotSubController slot(id, "store_controller", "Main", record, colors,
//                                 [](const std::string& location, const PlayerStoreSlot& s) { OpenConfirmation(); });

#include "economy/store/StoreHelper.h"
#include "economy/store/StoreSlotState.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/world/RuvadiStoreItemPoolItem.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ColorConfig;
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

class StoreSlotSubController final : public UI::Framework::BaseSubController
{
public:
    using PurchasePressed =
        std::function<void(const std::string& locationId, const Protos::Inventory::PlayerStoreSlot&)>;

    static constexpr const char* kAvailableLabelKey = "Store.LOCS_ID_STORE_AVAILABLE_LABEL";
    static constexpr const char* kSoldOutKey = "Store.LOCS_ID_SOLD_OUT";
    static constexpr const char* kFreeKey = "Store.LOCS_ID_FREE";
    static constexpr const char* kOutText = "OUT";

    StoreSlotSubController(std::string id, const std::string& controllerId, std::string locationId,
                           Protos::Inventory::PlayerStoreSlot slot, const UI::Framework::ColorConfig* colorConfig,
                           PurchasePressed onPurchaseButtonPressed);
    ~StoreSlotSubController() override;
    StoreSlotSubController(const StoreSlotSubController&) = delete;
    StoreSlotSubController& operator=(const StoreSlotSubController&) = delete;

    // A new record for this position: the data, then the display.
    void UpdatePlayerSlot(std::string locationId, Protos::Inventory::PlayerStoreSlot slot);
    void UpdateUI();
    // The vault item ids of the cost box's items in order; none without a cost box.
    [[nodiscard]] std::vector<std::string> GetCurrencies() const;
    void Dispose() override;

    // The purchase button's press.
    void OnPurchaseButton();

    [[nodiscard]] const Protos::Inventory::PlayerStoreSlot& Slot() const { return _cachedSlot; }
    [[nodiscard]] const std::string& LocationId() const { return _locationId; }
    [[nodiscard]] const StoreSlotState& State() const { return m_state; }
    // The road's and the tests' one-line form (DescribeStoreSlot).
    [[nodiscard]] std::string Describe() const;
    [[nodiscard]] UI::Framework::ButtonElement& PurchaseButton() const { return *m_purchaseButton; }
    [[nodiscard]] UI::Framework::TextElement& OverrideText() const { return *m_overrideText; }
    [[nodiscard]] UI::Framework::TextElement& AvailabilityLabel() const { return *m_availabilityLabel; }
    [[nodiscard]] UI::Framework::RectElement& UnavailableFilter() const { return *m_unavailableFilter; }
    [[nodiscard]] UI::Framework::RectElement& BlueprintFrame() const { return *m_blueprintFrame; }
    [[nodiscard]] UI::Framework::RectElement& ItemFrame() const { return *m_itemFrame; }
    [[nodiscard]] UI::Screens::RewardItemSubController& ItemView() const { return *_item; }
    [[nodiscard]] StoreSimpleCostSubController& CostView() const { return *_costSubcontroller; }

private:
    void UpdateData();

    Protos::Inventory::PlayerStoreSlot _cachedSlot;
    std::string _locationId;
    std::optional<Protos::Gmt::RuvadiStoreItemPoolItemProto> _storeItem;
    std::optional<PoolItemEntry> _poolItemEntry;
    std::optional<Protos::Gmt::CostBoxProto> _costbox;
    StoreSlotState m_state;
    std::unique_ptr<UI::Screens::RewardItemSubController> _item;
    std::unique_ptr<StoreSimpleCostSubController> _costSubcontroller;
    PurchasePressed _onPurchaseButtonPressed;

    std::shared_ptr<UI::Framework::TextElement> m_overrideText;
    std::shared_ptr<UI::Framework::RectElement> m_unavailableFilter;
    std::shared_ptr<UI::Framework::ButtonElement> m_purchaseButton;
    std::shared_ptr<UI::Framework::RectElement> m_blueprintFrame;
    std::shared_ptr<UI::Framework::RectElement> m_itemFrame;
    std::shared_ptr<UI::Framework::TextElement> m_availabilityLabel;
};

} // namespace Ruvadi::Economy::Store
