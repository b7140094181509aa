#pragma once
// The store screen's tab: its button and look, and the location views of the locations it was given, refreshed in
// place by position (reused, appended, disposed from the end; the list gets new rows only when one was made or
// dropped). And the header's currency item: the icon and the player's amount of one currency, kept current on every
// inventory update. Elements named by the sub-controller's id under the store controller; main thread only.

#include "core/ChList.h"
#include "economy/store/StoreSlotLocationSubController.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "ui/framework/controllers/BaseSubController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ColorConfig;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Store
{

// The store screen's tab selector; only CoreShop and OldShop have tabs.
enum class StoreContext : std::int32_t
{
    Unset = 0,
    CoreShop = 1,
    OldShop = 2,
    HardCurrency = 3,
};

class StoreTabSubController final : public UI::Framework::BaseSubController
{
public:
    using TabSelected = std::function<void(StoreContext)>;
    using VaultTypeCallback = std::function<void(const std::string& vaultTypeId)>;

    static constexpr const char* kLocationListElement = "store_slots_location_content_list";
    static constexpr const char* kLocationPrefix = "slot_location_subcontroller_";

    StoreTabSubController(std::string id, const std::string& controllerId, std::string titleKey);
    ~StoreTabSubController() override;
    StoreTabSubController(const StoreTabSubController&) = delete;
    StoreTabSubController& operator=(const StoreTabSubController&) = delete;

    // includeVaultExpansionSpecialLocation and onVaultExpansionSlotSelected are accepted and not used: the store
    // screen places no vault-expansion location.
    void GenerateTabLocations(std::vector<Protos::Inventory::PlayerSlotLocation> locationsToDisplay,
                              StoreContext storeContext, bool includeVaultExpansionSpecialLocation,
                              TabSelected onTabSelected, StoreSlotSubController::PurchasePressed onSlotSelected,
                              StoreSlotLocationSubController::LocationCallback onInfoPopUpClicked,
                              VaultTypeCallback onVaultExpansionSlotSelected,
                              StoreSlotLocationSubController::LocationCallback onLocationTimerExpired);
    void SetTabSelected(bool selected);
    // The cost currencies of its slots, each once, in order of first use.
    [[nodiscard]] std::vector<std::string> GetUniqueCurrencies() const;
    void Dispose() override;

    // The tab button's press.
    void OnTabButton();

    [[nodiscard]] StoreContext Context() const { return _storeContext; }
    [[nodiscard]] const std::vector<std::shared_ptr<StoreSlotLocationSubController>>& Locations() const
    {
        return _locationSubControllers;
    }
    [[nodiscard]] UI::Framework::ListElement& LocationList() const { return *m_locationList; }
    [[nodiscard]] UI::Framework::RectElement& Content() const { return *m_rectParent; }
    [[nodiscard]] UI::Framework::ButtonElement& TabButton() const { return *m_tabButton; }
    [[nodiscard]] UI::Framework::ImageElement& TabImage() const { return *m_tabImage; }
    [[nodiscard]] UI::Framework::ImageElement& TabLiner() const { return *m_tabLiner; }
    [[nodiscard]] UI::Framework::TextElement& TabText() const { return *m_tabText; }

private:
    std::vector<std::shared_ptr<StoreSlotLocationSubController>> _locationSubControllers;
    std::vector<Protos::Inventory::PlayerSlotLocation> _locationsToDisplay;
    StoreContext _storeContext = StoreContext::Unset;
    TabSelected _onTabSelected;
    std::string _controllerId;

    std::shared_ptr<UI::Framework::ListElement> m_locationList;
    std::shared_ptr<UI::Framework::RectElement> m_rectParent;
    std::shared_ptr<UI::Framework::ButtonElement> m_tabButton;
    std::shared_ptr<UI::Framework::ImageElement> m_tabImage;
    std::shared_ptr<UI::Framework::ImageElement> m_tabLiner;
    std::shared_ptr<UI::Framework::TextElement> m_tabText;
};

class StoreCurrencyHeaderItemSubController final : public UI::Framework::BaseSubController
{
public:
    StoreCurrencyHeaderItemSubController(std::string id, const std::string& controllerId, std::string vaultItemId);
    ~StoreCurrencyHeaderItemSubController() override;
    StoreCurrencyHeaderItemSubController(const StoreCurrencyHeaderItemSubController&) = delete;
    StoreCurrencyHeaderItemSubController& operator=(const StoreCurrencyHeaderItemSubController&) = delete;

    void SetVaultItem(std::string id);
    void SetActive(bool active);
    void Dispose() override;

    [[nodiscard]] const std::string& VaultItemId() const { return _vaultItemRef; }
    [[nodiscard]] UI::Framework::ImageElement& Image() const { return *m_image; }
    [[nodiscard]] UI::Framework::TextElement& Label() const { return *m_label; }

private:
    void Refresh();

    std::string _vaultItemRef;
    Core::ChList _subscriptions;
    std::shared_ptr<UI::Framework::ImageElement> m_image;
    std::shared_ptr<UI::Framework::TextElement> m_label;
};

} // namespace Ruvadi::Economy::Store
