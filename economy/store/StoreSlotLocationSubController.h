#pragma once
// One store location of the store screen: its header, info button, reset countdown and the list of its slot views in
// the record's order. Refreshed in place by position: slot views are reused, appended for new slots and disposed from
// the end, and the list gets new rows only when one was made or dropped. A location whose reset time has passed asks
// its screen for a refresh and keeps what it showed until the refreshed record arrives. Main thread only. Log group
// "ui.store_location_subcontroller".

#include "economy/store/StoreSlotSubController.h"
#include "protocol/core/ResetInterval.msg.h"
#include "protocol/inventory/PlayerStoreSlots.msg.h"
#include "protocol/world/RuvadiStoreLocation.msg.h"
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
class ListElement;
class TextElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Economy::Store
{

class StoreSlotLocationSubController final : public UI::Framework::BaseSubController
{
public:
    using LocationCallback = std::function<void(const std::string& locationId)>;

    static constexpr const char* kSlotListElement = "store_slots_list";
    static constexpr const char* kSlotPrefix = "store_slot_subcontroller_";
    static constexpr const char* kHeaderKeyFormat = "Store.LOCS_ID_STORE_LOCATION_HEADER_{0}";
    static constexpr const char* kTimerLabelKey = "Store.LOCS_ID_STORE_RESETS_TIMER_LABEL";

    StoreSlotLocationSubController(std::string id, std::string storeControllerId, std::string locationId,
                                   Protos::Inventory::PlayerSlotLocation playerSlotLocation,
                                   StoreSlotSubController::PurchasePressed onSlotSelected,
                                   LocationCallback onInfoPopUpClicked, LocationCallback onLocationTimerExpired);
    ~StoreSlotLocationSubController() override;
    StoreSlotLocationSubController(const StoreSlotLocationSubController&) = delete;
    StoreSlotLocationSubController& operator=(const StoreSlotLocationSubController&) = delete;

    void UpdateLocation(std::string locationId, Protos::Inventory::PlayerSlotLocation playerSlotLocation);
    // The currencies of its slot views, in order, repeats kept.
    [[nodiscard]] std::vector<std::string> GetCurrencies() const;
    void Dispose() override;

    // The info button's press and the countdown's end.
    void OnInfoButton();
    void OnTimerExpired();

    [[nodiscard]] const std::string& LocationId() const { return _locationId; }
    [[nodiscard]] const Protos::Inventory::PlayerSlotLocation& Record() const { return _playerSlotLocation; }
    [[nodiscard]] const std::vector<std::shared_ptr<StoreSlotSubController>>& Slots() const { return _slotControllers; }
    [[nodiscard]] UI::Framework::ListElement& SlotList() const { return *m_slotList; }
    [[nodiscard]] UI::Framework::TextElement& Header() const { return *m_header; }
    [[nodiscard]] UI::Framework::ButtonElement& InfoButton() const { return *m_infoButton; }
    [[nodiscard]] UI::Framework::CountDownElement& Countdown() const { return *m_timer; }
    [[nodiscard]] UI::Framework::TextElement& TimerLabel() const { return *m_timerLabel; }

private:
    void Populate();

    Protos::Inventory::PlayerSlotLocation _playerSlotLocation;
    std::optional<Protos::Gmt::RuvadiStoreLocationProto> _locationProto;
    std::string _locationId;
    std::string _storeControllerId;
    std::vector<std::shared_ptr<StoreSlotSubController>> _slotControllers;
    const UI::Framework::ColorConfig* _colorConfig = nullptr; // the UI manager's, which outlives the screen
    StoreSlotSubController::PurchasePressed _onSlotSelected;
    LocationCallback _onInfoPopUpSelected;
    LocationCallback _onTimerExpired;

    std::shared_ptr<UI::Framework::ListElement> m_slotList;
    std::shared_ptr<UI::Framework::TextElement> m_header;
    std::shared_ptr<UI::Framework::ButtonElement> m_infoButton;
    std::shared_ptr<UI::Framework::CountDownElement> m_timer;
    std::shared_ptr<UI::Framework::TextElement> m_timerLabel;
};

} // namespace Ruvadi::Economy::Store
