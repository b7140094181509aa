/*
 * Runs one store tab, with its button, colors and list of locations, and the small header item
 * that shows how much of a currency the player holds. GenerateTabLocations filters the records
 * down to those with a readable template and matches the location views to them by position.
 * GetUniqueCurrencies gathers the currencies of those views, so it reflects the last generated
 * list. The header item works independently: it redraws when its vault item is set and on each
 * inventory event.
 */
#include "economy/store/StoreTabSubController.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "economy/store/StoreRows.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupUtils.h"

#include <set>
#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace F = UI::Framework;

} // namespace

StoreTabSubController::StoreTabSubController(std::string id, const std::string& controllerId, std::string titleKey)
    : BaseSubController(std::move(id)), _controllerId(controllerId)
{
    m_locationList = F::MakeElement<F::ListElement>(ElementId(kLocationListElement), controllerId);
    m_rectParent = F::MakeElement<F::RectElement>(ElementId("rect_parent"), controllerId, false);
    // The handler looks up _onTabSelected when pressed, so the button can be made here although
    // the callback arrives only with GenerateTabLocations. Until then a press does nothing.
    m_tabButton = F::MakeElement<F::ButtonElement>(
        ElementId("tab_button"), controllerId, std::string(), std::string(), [this] { OnTabButton(); },
        F::TextReferenceList());
    m_tabImage = F::MakeElement<F::ImageElement>(ElementId("tab_image"), controllerId, std::string(), 1.0F);
    m_tabLiner = F::MakeElement<F::ImageElement>(ElementId("tab_liner"), controllerId, std::string(), 1.0F);
    m_tabText = F::MakeElement<F::TextElement>(ElementId("tab_text"), controllerId, std::move(titleKey));
}

StoreTabSubController::~StoreTabSubController() = default;

void StoreTabSubController::GenerateTabLocations(
    std::vector<Protos::Inventory::PlayerSlotLocation> locationsToDisplay, StoreContext storeContext,
    bool /*includeVaultExpansionSpecialLocation*/, TabSelected onTabSelected,
    StoreSlotSubController::PurchasePressed onSlotSelected,
    StoreSlotLocationSubController::LocationCallback onInfoPopUpClicked, VaultTypeCallback /*onVaultExpansion*/,
    StoreSlotLocationSubController::LocationCallback onLocationTimerExpired)
{
    // Stored before filtering because shown holds pointers into this vector. They stay valid only
    // while the vector is neither reassigned nor resized.
    _locationsToDisplay = std::move(locationsToDisplay);
    _storeContext = storeContext;
    _onTabSelected = std::move(onTabSelected);

    // A location whose template cannot be read is left out quietly (the screen warned when it listed it).
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    // Rows are numbered by position among the shown locations, not in the full list: if B of A, B,
    // C has no template, shown is A, C and C takes row 1.
    std::vector<const Protos::Inventory::PlayerSlotLocation*> shown;
    // The null test comes before TryGet in the condition. While there are no templates no location
    // passes, and SyncRows is asked for 0 rows.
    for (const auto& location : _locationsToDisplay)
        if (!location.RefPslpLocation.empty() && templates != nullptr &&
            templates->TryGet<Protos::Gmt::RuvadiStoreLocationProto>(location.RefPslpLocation) != nullptr)
            shown.push_back(&location);
    // Each view receives its own copy of the record, so it does not depend on _locationsToDisplay
    // afterwards.
    SyncRows(
        _locationSubControllers, shown.size(),
        [&](StoreSlotLocationSubController& view, std::size_t n)
        { view.UpdateLocation(shown[n]->RefPslpLocation, *shown[n]); },
        [&](std::size_t n)
        {
            // The three callbacks are copied into newly made views only. A reused view gets just
            // the new id and record through UpdateLocation and keeps the callbacks it was built
            // with.
            return std::make_shared<StoreSlotLocationSubController>(
                Core::Format("{0}.{1}.{2}{3}", Id(), kLocationListElement, kLocationPrefix, n), _controllerId,
                shown[n]->RefPslpLocation, *shown[n], onSlotSelected, onInfoPopUpClicked, onLocationTimerExpired);
        },
        *m_locationList);
}

// A press only reports this tab's context; showing the tab as selected is left to SetTabSelected.
void StoreTabSubController::OnTabButton()
{
    if (_onTabSelected)
        _onTabSelected(_storeContext);
}

void StoreTabSubController::SetTabSelected(bool selected)
{
    // Done before the color lookup, so the tab's content still switches when no color config is
    // available; only the recoloring is skipped then.
    m_rectParent->SetActive(selected, false);
    const auto* colors = StoreColors();
    if (colors == nullptr)
        return;
    m_tabImage->SetColor(selected ? colors->StoreColorTabSelected : colors->StoreColorTabUnselected);
    m_tabLiner->SetColor(selected ? colors->StoreColorTabLinerSelected : colors->StoreColorTabLinerUnselected);
    m_tabText->SetColor(selected ? colors->StoreColorTabTextSelected : colors->StoreColorTabTextUnselected);
}

// The set answers whether an id was seen, while the vector keeps the order of first appearance.
// Locations with Credits, Gems and Gems, Gold give Credits, Gems, Gold. The insert copies the id,
// so it can still be moved into the result afterwards.
std::vector<std::string> StoreTabSubController::GetUniqueCurrencies() const
{
    std::vector<std::string> unique;
    std::set<std::string, std::less<>> seen;
    for (const auto& location : _locationSubControllers)
        for (auto& id : location->GetCurrencies())
            if (seen.insert(id).second)
                unique.push_back(std::move(id));
    return unique;
}

// Each location is disposed before its pointer is released, and passes the call on to its slots.
// The emptied callback turns later tab presses into no-ops.
void StoreTabSubController::Dispose()
{
    for (auto& location : _locationSubControllers)
        location->Dispose();
    _locationSubControllers.clear();
    _onTabSelected = nullptr;
}

StoreCurrencyHeaderItemSubController::StoreCurrencyHeaderItemSubController(std::string id,
                                                                           const std::string& controllerId,
                                                                           std::string vaultItemId)
    : BaseSubController(std::move(id))
{
    m_image = F::MakeElement<F::ImageElement>(ElementId("store_header_item_currency_image"), controllerId,
                                              std::string(), 1.0F);
    m_label = F::MakeElement<F::TextElement>(ElementId("store_header_item_currency_label"), controllerId);
    // Subscribed only after the image and label exist, because Refresh dereferences both and an
    // event may call it from here on.
    _subscriptions =
        Core::StaticCh<State::EvtInventoryUpdated>::Subscribe([this](const State::EvtInventoryUpdated&) { Refresh(); });
    SetVaultItem(std::move(vaultItemId));
}

StoreCurrencyHeaderItemSubController::~StoreCurrencyHeaderItemSubController()
{
    // The subscribed handler captures a raw this, so the subscription must not outlive the object,
    // even if the owner never called Dispose.
    _subscriptions.Dispose();
}

void StoreCurrencyHeaderItemSubController::SetVaultItem(std::string id)
{
    _vaultItemRef = std::move(id);
    Refresh();
}

void StoreCurrencyHeaderItemSubController::Refresh()
{
    // With an empty id nothing is redrawn, and the image and quantity already shown stay as they
    // are.
    if (_vaultItemRef.empty())
        return;
    m_image->SetImagePath(UI::Screens::PopupUtils::GetRewardImagePath(_vaultItemRef), {});
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    // No inventory yet and an item the player does not hold both end as a null held and show "0";
    // a held quantity of 250 shows "250".
    const auto* held =
        inventory != nullptr ? inventory->Get<Protos::Inventory::PlayerVaultItem>(_vaultItemRef) : nullptr;
    m_label->SetText(held != nullptr ? std::to_string(held->Quantity) : std::string("0"), F::TextReferenceList());
}

// Changes visibility only. A hidden item stays subscribed and keeps refreshing, so its quantity is
// current when it is shown again.
void StoreCurrencyHeaderItemSubController::SetActive(bool active)
{
    m_image->SetActive(active);
    m_label->SetActive(active);
}

// Ends the updates from inventory events; the elements keep their last content.
void StoreCurrencyHeaderItemSubController::Dispose()
{
    _subscriptions.Dispose();
}

} // namespace Ruvadi::Economy::Store
