#pragma once
// The controller of the screen "store": two tabs of store locations (the core tab lists the player's locations whose
// template names the feature the screen was opened with; the second tab is empty), each location a grid of slot
// views, the header row of the player's amount of every currency the shown slots cost, and the two popups. It asks
// IShopManager for a slot refresh on each opening and populates once the refresh has ended, failed or not, from the
// record as the inventory holds it; later refreshes re-populate in place. A location whose reset time has passed
// asks for a refresh at most once per RefreshGuardMs. Made once by the UI framework; subscribes at construction.
// Log group "ui.store". Main thread only.
//
//     auto& store = dynamic_cast<StoreController&>(*ui.GetController(StoreController::kId));
//     store.CoreTab().Locations()[0]->Slots()[0]->PurchaseButton().OnInteraction();

#include "core/ChList.h"
#include "economy/store/StorePopups.h"
#include "economy/store/StoreTabSubController.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::State
{
struct EvtSlotPurchased;
}
namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Store
{

class StoreController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "store_controller";
    static constexpr const char* kCoreTabTitleKey = "Store.LOCS_ID_CORE_SHOP_TAB_HEADER";
    static constexpr const char* kOldTabTitleKey = "Store.LOCS_ID_OLD_SHOP_TAB_HEADER";
    static constexpr const char* kHeaderCurrencyList = "store_header_currency_list";
    static constexpr const char* kHeaderCurrencyPrefix = "shop_currency_subcontroller_";
    // A location whose reset time stays in the past asks for a refresh at most this often.
    static constexpr std::int64_t kDefaultRefreshGuardMs = 30'000;

    StoreController();
    ~StoreController() override;
    StoreController(const StoreController&) = delete;
    StoreController& operator=(const StoreController&) = delete;

    // "storetab": a StoreContext name or number; none for a text that is neither.
    [[nodiscard]] static std::optional<StoreContext> ParseStoreContext(std::string_view text);

    // Opens the two popups directly.
    void SetPurchaseConfirmationPopUpData(const std::string& locationId,
                                          const Protos::Inventory::PlayerStoreSlot& slot);
    void SetInfoPopUpData(const std::string& locationId);
    // Runs after each population of the tabs, the opening's once its tab is shown (the road prints from it).
    void SetPopulationObserver(std::function<void()> observer) { m_populationObserver = std::move(observer); }
    void SetRefreshGuardMs(std::int64_t guardMs) { m_refreshGuardMs = guardMs; }

    // What the screen's events and controls do.
    void OnScreenOpened();
    void OnBackButton();
    void OnLocationTimerExpired(const std::string& locationId);
    void DisplayContext(StoreContext context);

    [[nodiscard]] bool Initializing() const { return _initializing; }
    [[nodiscard]] const std::optional<Protos::Gmt::StoreLocationFeatureProto>& LocationFeature() const
    {
        return _storeLocationFeature;
    }
    [[nodiscard]] StoreTabSubController& CoreTab() const { return *_coreTabSubController; }
    [[nodiscard]] StoreTabSubController& OldTab() const { return *_oldTabSubController; }
    [[nodiscard]] StoreContext DisplayedContext() const { return m_displayed; }
    [[nodiscard]] const std::vector<std::shared_ptr<StoreCurrencyHeaderItemSubController>>& HeaderCurrencies() const
    {
        return _headerCurrencyControllers;
    }
    [[nodiscard]] StoreSlotPurchaseConfirmationPopUpSubController& ConfirmationPopUp() const
    {
        return *_confirmationPopUp;
    }
    [[nodiscard]] StoreGenericTextPopup& InfoPopUp() const { return *_infoPopUp; }
    [[nodiscard]] UI::Framework::ImageElement& LoadingIndicator() const { return *_storeLoadingParent; }
    [[nodiscard]] UI::Framework::ButtonElement& BackButton() const { return *_backButton; }
    [[nodiscard]] UI::Framework::ListElement& HeaderCurrencyList() const { return *_headerCurrencies; }

private:
    void InitialPopulation(StoreContext context);
    // notify: the population observer hears of it (the initial population tells it once the tab is chosen).
    void PopulateTabs(bool notify = true);
    void PopulateHeaderCurrencies();
    void HidePopups();
    void OnSlotPurchased(const State::EvtSlotPurchased& event);
    [[nodiscard]] StoreTabSubController* TabOf(StoreContext context) const;

    std::optional<Protos::Gmt::StoreLocationFeatureProto> _storeLocationFeature;
    bool _initializing = false;
    StoreContext m_displayed = StoreContext::Unset;
    std::shared_ptr<UI::Framework::ImageElement> _storeLoadingParent;
    std::shared_ptr<UI::Framework::ButtonElement> _backButton;
    std::shared_ptr<UI::Framework::ListElement> _headerCurrencies;
    std::vector<std::shared_ptr<StoreCurrencyHeaderItemSubController>> _headerCurrencyControllers;
    std::unique_ptr<StoreSlotPurchaseConfirmationPopUpSubController> _confirmationPopUp;
    std::unique_ptr<StoreGenericTextPopup> _infoPopUp;
    std::unique_ptr<StoreTabSubController> _coreTabSubController;
    std::unique_ptr<StoreTabSubController> _oldTabSubController;
    std::map<std::string, std::int64_t, std::less<>> m_lastRefreshAskMs; // by location id
    std::int64_t m_refreshGuardMs = kDefaultRefreshGuardMs;
    std::function<void()> m_populationObserver;
    Core::ChList _subscriptions;
    std::shared_ptr<StoreController*> m_self; // the shop manager's callbacks' weak way back
};

inline constexpr UI::Framework::ControllerRegistrar kStoreControllerRow =
    UI::Framework::ControllerRegistrar::Of<StoreController>("Ruvadi.Store.UI.StoreController");

} // namespace Ruvadi::Economy::Store
