/*
 * Draws one store location and keeps it current as new records arrive. UpdateLocation stores the
 * record, looks up the location's template and hands over to Populate, which either reports an
 * expired location or brings slot views, countdown and header in line with the record. Slot
 * presses, the info button and the countdown's end travel the other way, through three callbacks
 * given at construction. Dispose clears those callbacks, so each use tests them first.
 */
#include "economy/store/StoreSlotLocationSubController.h"

#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "economy/store/StoreRows.h"
#include "state/api/IClockManager.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ElementBase.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/TextElement.h"

#include <exception>
#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

namespace F = UI::Framework;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.store_location_subcontroller", Core::LogLevel::Error);
    return s_log;
}

} // namespace

// The callbacks are set in the initializer list because UpdateLocation, called at the end of the
// body, can already find the location expired and call _onTimerExpired. That handler may therefore
// run before the caller holds the new view.
StoreSlotLocationSubController::StoreSlotLocationSubController(std::string id, std::string storeControllerId,
                                                               std::string locationId,
                                                               Protos::Inventory::PlayerSlotLocation playerSlotLocation,
                                                               StoreSlotSubController::PurchasePressed onSlotSelected,
                                                               LocationCallback onInfoPopUpClicked,
                                                               LocationCallback onLocationTimerExpired)
    : BaseSubController(std::move(id)), _storeControllerId(std::move(storeControllerId)), _colorConfig(StoreColors()),
      _onSlotSelected(std::move(onSlotSelected)), _onInfoPopUpSelected(std::move(onInfoPopUpClicked)),
      _onTimerExpired(std::move(onLocationTimerExpired))
{
    m_slotList = F::MakeElement<F::ListElement>(ElementId(kSlotListElement), _storeControllerId);
    m_header = F::MakeElement<F::TextElement>(ElementId("store_slots_location_header"), _storeControllerId);
    m_infoButton = F::MakeElement<F::ButtonElement>(
        ElementId("location_info_button"), _storeControllerId, std::string(), std::string(), [this] { OnInfoButton(); },
        F::TextReferenceList());
    m_timer = F::MakeElement<F::CountDownElement>(ElementId("location_timer_cdt"), _storeControllerId, 0,
                                                  [this] { OnTimerExpired(); });
    m_timerLabel = F::MakeElement<F::TextElement>(ElementId("location_reset_timer_label"), _storeControllerId);
    // Has to come last: Populate dereferences the list, header and timer elements made above.
    UpdateLocation(std::move(locationId), std::move(playerSlotLocation));
}

StoreSlotLocationSubController::~StoreSlotLocationSubController() = default;

void StoreSlotLocationSubController::UpdateLocation(std::string locationId,
                                                    Protos::Inventory::PlayerSlotLocation playerSlotLocation)
{
    _playerSlotLocation = std::move(playerSlotLocation);
    _locationId = std::move(locationId);
    // Cleared before the lookup, so that a failed one cannot leave the previous location's
    // template to decide whether this record resets.
    _locationProto.reset();
    if (const auto* templates = Core::Singleton<State::IGmtManager>::Get()) // Get: none before the templates
    {
        // A lookup that throws leaves _locationProto empty. Populate still runs then, just without
        // its expiry check.
        try
        {
            _locationProto = templates->Get<Protos::Gmt::RuvadiStoreLocationProto>(_locationId);
        }
        catch (const std::exception& e)
        {
            // The tab shows only locations whose template it found; one that went since keeps its slots' last state.
            Log().Error("[UpdateLocation] {0}", e.what());
        }
    }
    Populate();
}

void StoreSlotLocationSubController::Populate()
{
    // The has_value test guards the dereferences after it. Without a template, or with
    // INTERVAL_NONE, the location counts as one that does not reset, and its slots are filled
    // whatever the tracker's time says.
    const bool resets =
        _locationProto.has_value() &&
        _locationProto->Interval->ResetInterval != Protos::Common::ResetIntervalProto::Types::Interval::INTERVAL_NONE;
    if (resets && _playerSlotLocation.IntervalTracker.HasValue())
    {
        const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: without a clock nothing has passed
        const std::int64_t resetTime = _playerSlotLocation.IntervalTracker->ResetTime;
        // Both times are in milliseconds, and the exact reset moment already counts as passed:
        // with a ResetTime of 5000, a clock at 4999 goes on to fill the slots, while 5000 reports
        // the expiry and returns before any row, label or timer is touched.
        if (clock != nullptr && resetTime <= static_cast<std::int64_t>(clock->GetNowUtcInMilliseconds()))
        {
            if (_onTimerExpired)
                _onTimerExpired(_locationId);
            return;
        }
    }

    const auto& slots = _playerSlotLocation.Slots;
    // Both row functions capture locals by reference, so SyncRows has to finish with them before
    // Populate returns. The press handler given to a new slot outlives this call and therefore
    // captures only this.
    SyncRows(
        _slotControllers, slots.size(),
        [&](StoreSlotSubController& slot, std::size_t i) { slot.UpdatePlayerSlot(_locationId, slots[i]); },
        [&](std::size_t i)
        {
            // The id is built from the position, not from the slot's content: under a location
            // with id "loc", index 2 gives "loc.store_slots_list.store_slot_subcontroller_2". A
            // view can thus take another record at the same position and keep its id.
            return std::make_shared<StoreSlotSubController>(
                Core::Format("{0}.{1}.{2}{3}", Id(), kSlotListElement, kSlotPrefix, i), _storeControllerId, _locationId,
                slots[i], _colorConfig,
                [this](const std::string& location, const Protos::Inventory::PlayerStoreSlot& slot)
                {
                    // Reads the member at press time instead of holding a copy of the callback, so
                    // clearing it in Dispose also silences the slots.
                    if (_onSlotSelected)
                        _onSlotSelected(location, slot);
                });
        },
        *m_slotList);

    // The record's tracker alone decides whether the countdown and its label show; no template is
    // needed for that.
    const bool hasTimer = _playerSlotLocation.IntervalTracker.HasValue();
    m_timer->SetActive(hasTimer);
    m_timerLabel->SetActive(hasTimer);
    if (hasTimer)
    {
        m_timer->SetEndTime(_playerSlotLocation.IntervalTracker->ResetTime);
        m_timer->SetEndTimeAction([this] { OnTimerExpired(); });
    }
    m_header->SetText(Core::Format(kHeaderKeyFormat, _locationId), F::TextReferenceList());
    m_timerLabel->SetText(std::string(kTimerLabelKey), F::TextReferenceList());
}

std::vector<std::string> StoreSlotLocationSubController::GetCurrencies() const
{
    std::vector<std::string> currencies;
    // GetCurrencies returns a fresh vector that lives until the inner loop ends, so its strings
    // can be moved out without touching the slot.
    for (const auto& slot : _slotControllers)
        for (auto& id : slot->GetCurrencies())
            currencies.push_back(std::move(id));
    return currencies;
}

void StoreSlotLocationSubController::OnInfoButton()
{
    if (_onInfoPopUpSelected)
        _onInfoPopUpSelected(_locationId);
}

void StoreSlotLocationSubController::OnTimerExpired()
{
    if (_onTimerExpired)
        _onTimerExpired(_locationId);
}

// Slots are disposed while the vector still holds them, then released. With the callbacks emptied,
// a later button press or countdown end does nothing.
void StoreSlotLocationSubController::Dispose()
{
    for (auto& slot : _slotControllers)
        slot->Dispose();
    _slotControllers.clear();
    _onSlotSelected = nullptr;
    _onInfoPopUpSelected = nullptr;
    _onTimerExpired = nullptr;
}

} // namespace Ruvadi::Economy::Store
