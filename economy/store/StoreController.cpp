/*
 * Runs the store screen, from opening it to showing its tabs, popups and header currencies.
 * Opening asks the shop manager for fresh slots, and the callback then fills the screen from the
 * inventory's record; later slot updates fill the tabs again from the same record. While
 * _initializing is set, the update listener leaves the tabs to that callback. Event listeners
 * capture this and are dropped first in the destructor, whereas callbacks handed to the tabs and
 * the shop manager go through the weak m_self. The loading image is shown when a purchase or
 * refresh is requested and hidden when its end is announced.
 */
#include "economy/store/StoreController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/constants/UIScreenConst.h"
#include "economy/store/StoreHelper.h"
#include "protocol/inventory/StoreSlots.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/EvtSlotPurchaseRequested.h"
#include "state/api/EvtSlotPurchased.h"
#include "state/api/EvtStoreSlotsUpdated.h"
#include "state/api/EvtUpdateStoreSlotsRequested.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IShopManager.h"
#include "state/api/NavigationConstants.h"
#include "ui/framework/api/EvtScreenOpened.h"
#include "ui/framework/api/EvtVaultExpansionPopup.h"
#include "ui/framework/api/EvtVaultExpansionPopupClosed.h"
#include "ui/framework/api/IPopupManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"

#include <charconv>
#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace F = UI::Framework;
using Core::Constants::UIScreenConst;
using Protos::Inventory::PlayerSlotLocation;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.store", Core::LogLevel::Error);
    return s_log;
}

F::IUIManager* Ui()
{
    return Core::Singleton<F::IUIManager>::Get(); // Get: a run without screens
}

bool StoreIsCurrent()
{
    const auto* ui = Ui();
    const auto current = ui != nullptr ? ui->CurrScreen() : nullptr;
    return current != nullptr && current->ScreenId() == UIScreenConst::StoreId;
}

std::int64_t NowMs()
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: without a clock every ask goes out
    return clock != nullptr ? static_cast<std::int64_t>(clock->GetNowUtcInMilliseconds()) : 0;
}

} // namespace

// m_self holds a cell with this pointer; callbacks that may outlive the controller lock a weak
// pointer to it instead of capturing this.
StoreController::StoreController() : BaseController(kId), m_self(std::make_shared<StoreController*>(this))
{
    const std::string id(kId);
    _storeLoadingParent = F::MakeElement<F::ImageElement>(std::string("store_loading_parent"), id, std::string(), 1.0F);
    _backButton = F::MakeElement<F::ButtonElement>(
        std::string("store_back_button"), id, std::string(), std::string(), [this] { OnBackButton(); },
        F::TextReferenceList());
    _headerCurrencies = F::MakeElement<F::ListElement>(std::string(kHeaderCurrencyList), id);
    _confirmationPopUp = std::make_unique<StoreSlotPurchaseConfirmationPopUpSubController>(
        StoreSlotPurchaseConfirmationPopUpSubController::kId, id);
    _infoPopUp = std::make_unique<StoreGenericTextPopup>(StoreGenericTextPopup::kId, id);
    _coreTabSubController = std::make_unique<StoreTabSubController>("core_tab", id, kCoreTabTitleKey);
    _oldTabSubController = std::make_unique<StoreTabSubController>("old_tab", id, kOldTabTitleKey);
    _storeLoadingParent->SetActive(false);

    // The event comes for other screens too, hence the check of the current one. This first
    // subscription starts the group and the following ones are moved into it, so a single Dispose
    // ends them all.
    _subscriptions = Core::StaticCh<F::EvtScreenOpened>::Subscribe(
        [this](const F::EvtScreenOpened&)
        {
            if (StoreIsCurrent())
                OnScreenOpened();
        });
    // Opens the store from a deep link whether or not it is already current. With the id
    // "OldShop", that text travels in the screen data under StoreTab and is parsed only in
    // OnScreenOpened, so an unknown id still opens the store, on the core tab.
    _subscriptions.Move(Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [](const State::EvtNavigationRequested& event)
        {
            const auto& parameters = event.DeepLinkParameters;
            const auto action = parameters.find(std::string(State::NavigationConstants::NAVIGATION_PARAM_ACTION));
            if (action == parameters.end() || action->second != State::NavigationConstants::NAVIGATION_ACTION_OPEN_SHOP)
                return;
            F::UIScreenData::ContextMap data;
            const auto tab = parameters.find(std::string(State::NavigationConstants::NAVIGATION_PARAM_ID));
            if (tab != parameters.end())
                data.emplace(std::string(UIScreenConst::StoreTab),
                             F::UIScreenHelper::GetStringScreenUIContextualData(tab->second));
            if (auto* ui = Ui())
                ui->Push(std::make_shared<F::UIScreenData>(std::string(UIScreenConst::StoreId), std::move(data), true,
                                                           std::nullopt, false, std::string()));
        }));
    // The image stays up until OnSlotPurchased hides it, on success and failure alike.
    _subscriptions.Move(Core::StaticCh<State::EvtSlotPurchaseRequested>::Subscribe(
        [this](const State::EvtSlotPurchaseRequested&) { _storeLoadingParent->SetActive(true); }));
    _subscriptions.Move(Core::StaticCh<State::EvtSlotPurchased>::Subscribe([this](const State::EvtSlotPurchased& event)
                                                                           { OnSlotPurchased(event); }));
    _subscriptions.Move(Core::StaticCh<State::EvtUpdateStoreSlotsRequested>::Subscribe(
        [this](const State::EvtUpdateStoreSlotsRequested&) { _storeLoadingParent->SetActive(true); }));
    // During an opening the shop manager runs InitialPopulation straight after this event, so
    // filling the tabs here as well would do the work twice. The event's error is not looked at:
    // after a failed refresh the tabs show the record as held.
    _subscriptions.Move(Core::StaticCh<State::EvtStoreSlotsUpdated>::Subscribe(
        [this](const State::EvtStoreSlotsUpdated&)
        {
            _storeLoadingParent->SetActive(false);
            if (!_initializing)
                PopulateTabs();
        }));
    _subscriptions.Move(Core::StaticCh<F::EvtVaultExpansionPopupClosed>::Subscribe(
        [this](const F::EvtVaultExpansionPopupClosed&)
        {
            // The popup can also be closed over another screen; the store then keeps its state,
            // since opening it fills it anew.
            if (!StoreIsCurrent())
                return;
            _storeLoadingParent->SetActive(false);
            PopulateTabs();
        }));
    _subscriptions.Move(Core::StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&)
        {
            if (StoreIsCurrent())
                OnBackButton();
        }));
}

StoreController::~StoreController()
{
    // The listeners hold a plain this pointer, so they go before anything they use. m_self
    // follows, which turns the tabs' callbacks into no-ops while the sub-controllers are disposed
    // below.
    _subscriptions.Dispose();
    m_self.reset();
    for (auto& item : _headerCurrencyControllers)
        item->Dispose();
    _coreTabSubController->Dispose();
    _oldTabSubController->Dispose();
}

// Accepts an exact, case-sensitive name or a whole decimal number. "OldShop" gives OldShop, while
// "oldshop", an empty text and "3x" give no value, the last because parsing stops at the x before
// the end.
std::optional<StoreContext> StoreController::ParseStoreContext(std::string_view text)
{
    static constexpr std::pair<std::string_view, StoreContext> kNames[] = {
        {"Unset", StoreContext::Unset},
        {"CoreShop", StoreContext::CoreShop},
        {"OldShop", StoreContext::OldShop},
        {"HardCurrency", StoreContext::HardCurrency},
    };
    for (const auto& [name, context] : kNames)
        if (text == name)
            return context;
    std::int32_t number = 0;
    const auto* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, number);
    if (text.empty() || error != std::errc() || last != end)
        return std::nullopt;
    // The number is not checked against the named values: "99" is returned as a context without a
    // tab, and DisplayContext then falls back to the core tab.
    return static_cast<StoreContext>(number);
}

void StoreController::OnScreenOpened()
{
    // Stays in force when there is no current screen, no tab entry or a tab text that cannot be
    // parsed.
    StoreContext context = StoreContext::CoreShop;
    if (const auto* ui = Ui())
        if (const auto current = ui->CurrScreen())
        {
            using Case = Protos::Gmt::ScreenUIContextualData::ContextualDataTypeOneofCase;
            const auto& data = current->ContextualData();
            if (const auto tab = data.find(UIScreenConst::StoreTab); tab != data.end())
                if (const auto parsed = ParseStoreContext(tab->second.StringData()))
                    context = *parsed;
            // The stored feature changes only when the key is present: a value of another type
            // clears it, and an absent key leaves the member as it was.
            if (const auto feature = data.find(UIScreenConst::StoreLocationFeature); feature != data.end())
                _storeLocationFeature = feature->second.ContextualDataTypeCase() == Case::StoreLocationFeatureProtoData
                                            ? std::optional(feature->second.StoreLocationFeatureProtoData())
                                            : std::nullopt;
        }

    // Must be set before the refresh is asked for, because a call that cannot be sent ends at once
    // and its event arrives before UpdatePlayerStoreSlots returns.
    _initializing = true;
    auto* shop = Core::Singleton<State::IShopManager>::Get(); // Get: without the store the screen shows the record
    if (shop == nullptr)
    {
        Log().Error("[OnScreenOpened] no shop manager: the store shows the slots as the inventory holds them");
        InitialPopulation(context);
        return;
    }
    // The screen may be gone when the refresh ends; the context is captured by value and so stays
    // the one this opening asked for.
    const std::weak_ptr<StoreController*> self = m_self;
    shop->UpdatePlayerStoreSlots(
        [self, context]
        {
            if (const auto alive = self.lock())
                (*alive)->InitialPopulation(context);
        });
}

void StoreController::InitialPopulation(StoreContext context)
{
    HidePopups();
    // Passing false keeps the observer quiet here, so it is told once, below, when the header and
    // the selected tab are ready too.
    PopulateTabs(false);
    DisplayContext(context);
    _storeLoadingParent->SetActive(false);
    // Has to follow PopulateTabs, since the currencies are gathered from the core tab's locations.
    PopulateHeaderCurrencies();
    // From here on a slot update fills the tabs by itself again.
    _initializing = false;
    if (m_populationObserver)
        m_populationObserver();
    if (auto* popups = Core::Singleton<UI::Framework::IPopupManager>::Get()) // Get: a run without popups
        popups->StartPopupSequence();
}

void StoreController::PopulateTabs(bool notify)
{
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the first login
    const auto* record =
        inventory != nullptr
            ? inventory->Get<Protos::Inventory::PlayerStoreSlots>(Protos::Inventory::kPlayerStoreSlotsId)
            : nullptr;
    // Without a record the tabs keep what they showed before, and the observer is not told by this
    // method.
    if (record == nullptr)
    {
        Log().Error("[PopulateTabs] Player Store slots are null.");
        return;
    }
    const auto* templates = Core::Singleton<State::IGmtManager>::Get(); // Get: none before the templates arrive
    // Holds copies, so the tabs do not depend on a record that a later inventory update may
    // change.
    std::vector<PlayerSlotLocation> shown;
    // The record's order is kept and repeated locations are not merged. Of three locations, one
    // without a template and one filtered for another feature, only the third is shown.
    for (const auto& location : record->SlotLocations)
    {
        const auto* proto = templates != nullptr
                                ? templates->TryGet<Protos::Gmt::RuvadiStoreLocationProto>(location.RefPslpLocation)
                                : nullptr;
        // One unknown location, or templates that have not arrived, must not stop the loop, so the
        // entry is skipped with a warning.
        if (proto == nullptr)
        {
            Log().Warning("[StoreController - PopulateTabs] Warning: Trying to access invalid RuvadiStoreLocationProto "
                          "with ID : {0}",
                          location.RefPslpLocation);
            continue;
        }
        // A missing filter or a screen opened without a feature never matches.
        if (proto->LocationFeatureFilter.HasValue() && _storeLocationFeature &&
            *proto->LocationFeatureFilter == *_storeLocationFeature)
            shown.push_back(location);
    }

    // The tabs keep these callbacks and may call them long after this method has returned, so each
    // one locks the weak pointer first.
    const std::weak_ptr<StoreController*> self = m_self;
    const auto onTab = [self](StoreContext context)
    {
        if (const auto alive = self.lock())
            (*alive)->DisplayContext(context);
    };
    const auto onSlot = [self](const std::string& locationId, const Protos::Inventory::PlayerStoreSlot& slot)
    {
        if (const auto alive = self.lock())
            (*alive)->SetPurchaseConfirmationPopUpData(locationId, slot);
    };
    const auto onInfo = [self](const std::string& locationId)
    {
        if (const auto alive = self.lock())
            (*alive)->SetInfoPopUpData(locationId);
    };
    // Needs no controller: the request goes out as an event, and the matching closed event later
    // fills the tabs again.
    const auto onExpansion = [](const std::string& vaultTypeId)
    {
        Core::StaticCh<F::EvtVaultExpansionPopup>::Send(F::EvtVaultExpansionPopup{vaultTypeId});
    };
    const auto onTimer = [self](const std::string& locationId)
    {
        if (const auto alive = self.lock())
            (*alive)->OnLocationTimerExpired(locationId);
    };
    _coreTabSubController->GenerateTabLocations(std::move(shown), StoreContext::CoreShop, false, onTab, onSlot, onInfo,
                                                onExpansion, onTimer);
    // The old tab gets no locations but the same callbacks, so it can still report that it was
    // chosen.
    _oldTabSubController->GenerateTabLocations({}, StoreContext::OldShop, false, onTab, onSlot, onInfo, onExpansion,
                                               onTimer);
    if (notify && m_populationObserver)
        m_populationObserver();
}

void StoreController::DisplayContext(StoreContext context)
{
    // Unset, HardCurrency and unnamed numbers have no tab. Replacing them first means m_displayed
    // names a context with a tab and exactly one of the two tabs ends up selected.
    if (TabOf(context) == nullptr)
        context = StoreContext::CoreShop;
    m_displayed = context;
    _coreTabSubController->SetTabSelected(context == StoreContext::CoreShop);
    _oldTabSubController->SetTabSelected(context == StoreContext::OldShop);
}

StoreTabSubController* StoreController::TabOf(StoreContext context) const
{
    switch (context)
    {
    case StoreContext::CoreShop:
        return _coreTabSubController.get();
    case StoreContext::OldShop:
        return _oldTabSubController.get();
    default:
        return nullptr;
    }
}

void StoreController::PopulateHeaderCurrencies()
{
    // The list element still shares ownership of the old items until SetListData below, so
    // clearing the vector alone would not end them; they are disposed explicitly.
    for (auto& item : _headerCurrencyControllers)
        item->Dispose();
    _headerCurrencyControllers.clear();
    const auto currencies = _coreTabSubController->GetUniqueCurrencies();
    // The index makes each id unique within the list: two currencies get ids ending in 0 and 1. A
    // rebuild reuses the same ids, another reason to dispose the old items first.
    for (std::size_t i = 0; i < currencies.size(); ++i)
        _headerCurrencyControllers.push_back(std::make_shared<StoreCurrencyHeaderItemSubController>(
            Core::Format("{0}.{1}{2}", kHeaderCurrencyList, kHeaderCurrencyPrefix, i), kId, currencies[i]));
    _headerCurrencies->SetListData(std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(
        _headerCurrencyControllers.begin(), _headerCurrencyControllers.end()));
}

void StoreController::OnLocationTimerExpired(const std::string& locationId)
{
    // A reset time that stays in the past after a refresh would otherwise ask again at every population.
    const std::int64_t now = NowMs();
    // The guard counts per location, from the last ask that went through; a refused one does not
    // extend it. If the guard were 5000 ms, an ask at 10000 would block one at 14999 and let one
    // at 15000 pass.
    if (const auto last = m_lastRefreshAskMs.find(locationId);
        last != m_lastRefreshAskMs.end() && now - last->second < m_refreshGuardMs)
    {
        Log().Trace("[OnLocationTimerExpired] {0} asked for a refresh {1} ms ago: not again yet", locationId,
                    now - last->second);
        return;
    }
    // Noted before the call, because a refresh that fails at once fills the tabs again within it,
    // and an expired timer could then come straight back here.
    m_lastRefreshAskMs[locationId] = now;
    // No callback is needed: the EvtStoreSlotsUpdated listener fills the tabs when the refresh
    // ends.
    if (auto* shop = Core::Singleton<State::IShopManager>::Get()) // Get: a run without the store refreshes nothing
        shop->UpdatePlayerStoreSlots(nullptr);
}

void StoreController::SetPurchaseConfirmationPopUpData(const std::string& locationId,
                                                       const Protos::Inventory::PlayerStoreSlot& slot)
{
    (void)_confirmationPopUp->DisplayPopUp(locationId, slot);
}

void StoreController::SetInfoPopUpData(const std::string& locationId)
{
    _infoPopUp->DisplayPopUp(locationId);
}

void StoreController::OnSlotPurchased(const State::EvtSlotPurchased& event)
{
    // Comes before the error check, so a failed purchase does not leave the screen covered.
    _storeLoadingParent->SetActive(false);
    // An error that is present but empty counts as success and goes on to the rewards.
    if (event.Error.has_value() && !event.Error->empty())
    {
        Log().Error("Error trying to trigger pack opening: {0}", *event.Error);
        return;
    }
    // The pointer leads into the event, which belongs to the sender and is only sure to exist
    // during this call.
    StoreHelper::DisplayRewardPopup(&event.Rewards);
}

void StoreController::HidePopups()
{
    _confirmationPopUp->Hide();
    _infoPopUp->Hide();
}

void StoreController::OnBackButton()
{
    // Popups are closed first, so they go away even when there is no UI manager to pop the screen.
    HidePopups();
    auto* ui = Ui();
    if (ui == nullptr)
    {
        Log().Error("Could not pop window. No UI Manager!");
        return;
    }
    ui->Pop(false);
}

} // namespace Ruvadi::Economy::Store
