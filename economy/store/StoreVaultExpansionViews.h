#pragma once
// The vault expansions shown as buyable store slots in a "Special" location: StoreSlotVaultExpansionSubController
// (one vault type's next expansion: its reward's item, its price or a sold-out/free marker, the purchase button,
// kept current on every inventory update) and StoreSpecialLocationSubController (one such slot per vault type that
// still has expansions to buy). The store screen places no special location; a purchase press reports the vault
// type, which a screen answers with EvtVaultExpansionPopup. Elements named by the view's id under the store
// controller; main thread only.

#include "core/ChList.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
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
class CountDownElement;
class ImageElement;
class ListElement;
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

class StoreSlotVaultExpansionSubController final : public UI::Framework::BaseSubController
{
public:
    using PurchasePressed = std::function<void(const std::string& vaultTypeId)>;

    StoreSlotVaultExpansionSubController(std::string id, const std::string& controllerId, std::string vaultTypeId,
                                         const UI::Framework::ColorConfig* colorConfig,
                                         PurchasePressed onPurchaseButtonPressed);
    ~StoreSlotVaultExpansionSubController() override;
    StoreSlotVaultExpansionSubController(const StoreSlotVaultExpansionSubController&) = delete;
    StoreSlotVaultExpansionSubController& operator=(const StoreSlotVaultExpansionSubController&) = delete;

    void UpdateVaultTypeId(std::string id);
    void UpdateUI();
    void Dispose() override;
    void OnPurchaseButton();

    [[nodiscard]] const std::string& VaultTypeId() const { return _vaultTypeId; }
    [[nodiscard]] bool SoldOut() const { return m_soldOut; }
    [[nodiscard]] UI::Framework::ButtonElement& PurchaseButton() const { return *m_purchaseButton; }
    [[nodiscard]] UI::Framework::TextElement& OverrideText() const { return *m_overrideText; }
    [[nodiscard]] UI::Framework::RectElement& UnavailableFilter() const { return *m_unavailableFilter; }
    [[nodiscard]] UI::Framework::ImageElement& HighlightDetail(int n) const
    {
        return n == 1 ? *m_highlight1 : *m_highlight2;
    }

private:
    void UpdateData();

    std::string _vaultTypeId;
    bool m_hasNext = false;
    bool m_soldOut = false;
    std::optional<Protos::Gmt::CostBoxProto> _costBox;
    std::unique_ptr<UI::Screens::RewardItemSubController> _rewardItemSubController;
    std::unique_ptr<StoreSimpleCostSubController> _costSubcontroller;
    const UI::Framework::ColorConfig* _colorConfig = nullptr; // the UI manager's, which outlives the views
    PurchasePressed _onPurchaseButtonPressed;
    Core::ChList _subscriptions;

    std::shared_ptr<UI::Framework::TextElement> m_overrideText;
    std::shared_ptr<UI::Framework::RectElement> m_unavailableFilter;
    std::shared_ptr<UI::Framework::ImageElement> m_highlight1;
    std::shared_ptr<UI::Framework::ImageElement> m_highlight2;
    std::shared_ptr<UI::Framework::ButtonElement> m_purchaseButton;
    std::shared_ptr<UI::Framework::TextElement> m_availabilityLabel;
};

class StoreSpecialLocationSubController final : public UI::Framework::BaseSubController
{
public:
    using LocationCallback = std::function<void(const std::string& locationId)>;
    static constexpr const char* VAULT_TYPE_KEY_PREFIX = "VT_";
    static constexpr const char* kHeaderKey = "Store.LOCS_ID_STORE_LOCATION_HEADER_Special";

    StoreSpecialLocationSubController(std::string id, std::string storeControllerId, std::string locationId,
                                      LocationCallback onInfoPopUpClicked,
                                      StoreSlotVaultExpansionSubController::PurchasePressed onSlotSelected);
    ~StoreSpecialLocationSubController() override;
    StoreSpecialLocationSubController(const StoreSpecialLocationSubController&) = delete;
    StoreSpecialLocationSubController& operator=(const StoreSpecialLocationSubController&) = delete;

    // One slot per vault type whose expansions the player has not all bought, in template order.
    void PopulateSlots();
    void Dispose() override;
    void OnInfoButton();

    [[nodiscard]] const std::vector<std::shared_ptr<StoreSlotVaultExpansionSubController>>& Slots() const
    {
        return _slotControllers;
    }

private:
    std::string _locationId;
    std::string _storeControllerId;
    std::vector<std::shared_ptr<StoreSlotVaultExpansionSubController>> _slotControllers;
    const UI::Framework::ColorConfig* _colorConfig = nullptr;
    LocationCallback _onInfoPopUpClicked;
    StoreSlotVaultExpansionSubController::PurchasePressed _onSlotSelected;

    std::shared_ptr<UI::Framework::ListElement> m_slotList;
    std::shared_ptr<UI::Framework::TextElement> m_header;
    std::shared_ptr<UI::Framework::ButtonElement> m_infoButton;
    std::shared_ptr<UI::Framework::CountDownElement> m_timer;
    std::shared_ptr<UI::Framework::TextElement> m_timerLabel;
};

} // namespace Ruvadi::Economy::Store
