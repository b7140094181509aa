/*
 * Builds one mission row and shows it as finished, running or not started. Create looks up the
 * template and makes the row only if there is one; the constructor then makes the elements, fills
 * the hero slots and sets the state. The state is not stored but worked out from the status record
 * and the current time, so the visible parts match the moment of the last SetAwayMissionSlotState
 * call. Presses leave the row through the owner's action or the consumables popup event.
 */
#include "progression/missions/AwayMissionSlotSubController.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/missions/AwayMissionReading.h"
#include "progression/missions/RowElements.h"
#include "protocol/inventory/AwayMissionIds.h"
#include "state/api/IClockManager.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;
using Protos::Inventory::AwayMissionState;

// The clock's unsigned value is capped before the cast, so a value beyond the signed range cannot
// turn into a negative time.
std::int64_t NowMs()
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: no clock reads as the epoch
    const auto now = clock != nullptr ? clock->GetNowUtcInMilliseconds() : 0;
    return static_cast<std::int64_t>(std::min<std::uint64_t>(now, std::numeric_limits<std::int64_t>::max()));
}

std::string DurationString(std::int32_t seconds)
{
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: no clock, no text
    return clock != nullptr ? clock->GetTimeLeftStr(seconds) : std::string();
}

// Caps the expiry in the same way as NowMs: the largest unsigned 64-bit value becomes
// 9223372036854775807, where a plain cast would give -1 and an end time in the past.
std::int64_t EndTime(std::uint64_t expireTime)
{
    return static_cast<std::int64_t>(
        std::min<std::uint64_t>(expireTime, static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())));
}

} // namespace

// Returns null when the mission has no template, so the caller has to check before it adds the
// row. The constructor dereferences the mission without a test and relies on this lookup. The row
// gets its own shared copy of the template, which its hero slots use as well.
std::shared_ptr<AwayMissionSlotSubController>
AwayMissionSlotSubController::Create(std::string id, const std::string& parentControllerId,
                                     const std::string& awayMissionId, Protos::Inventory::AwayMissionStatusProto status,
                                     MissionAction missionButtonAction, UpdateAction checkForUpdateAction)
{
    const auto* mission = FindAwayMission(awayMissionId, "the away mission row");
    if (mission == nullptr)
        return nullptr;
    return std::make_shared<AwayMissionSlotSubController>(
        std::move(id), parentControllerId, awayMissionId,
        std::make_shared<const Protos::Gmt::AwayMissionProto>(*mission), std::move(status),
        std::move(missionButtonAction), std::move(checkForUpdateAction));
}

// The mission and status parameters have been moved from by the time the body runs, so everything
// below reads _missionGMT and _status instead.
AwayMissionSlotSubController::AwayMissionSlotSubController(std::string id, const std::string& parentControllerId,
                                                           const std::string& awayMissionId,
                                                           std::shared_ptr<const Protos::Gmt::AwayMissionProto> mission,
                                                           Protos::Inventory::AwayMissionStatusProto status,
                                                           MissionAction missionButtonAction,
                                                           UpdateAction checkForUpdateAction)
    : BaseSubController(std::move(id)), _awayMissionId(awayMissionId), _missionGMT(std::move(mission)),
      _status(std::move(status)), _missionButtonAction(std::move(missionButtonAction)),
      _parentControllerId(parentControllerId)
{
    const RowElements make(Id(), parentControllerId);
    const std::string textKey = "AwayMission." + awayMissionId;
    _nameText = make.Text("name_txt", textKey + ".Name");
    _descriptionText = make.Text("description_txt", textKey + ".Description");
    _statusText = make.Text("status_txt", std::string());
    m_locationText = make.Text("location_txt", _status.PoiLocation);
    m_locationText->SetActive(true);
    m_durationText = make.Text("duration_txt", DurationString(_missionGMT->Duration));
    m_locationImage = make.Image("location_img");
    // Goes through PictureAddress, so an address it refuses reaches the image as an empty string.
    m_locationImage->SetImageURL(PictureAddress(_status.PoiImagePath), {}, {});
    // The update action is handed over to the countdown element; the row keeps no copy and never
    // calls it itself.
    m_timer = make.CountDown("timer_cdt", std::move(checkForUpdateAction));
    m_backgroundImage = make.Image("background_img");
    m_brushstrokeImage = make.Image("brushstroke_img");
    m_statusPlateImage = make.Image("status_plate_img");
    _rewardImage = make.Image("reward_img");
    m_consumablesRect = make.Rect("consumables_rect", false);
    m_missionButton = make.Button("mission_btn", std::string(),
                                  m_self.Bind([](AwayMissionSlotSubController& row) { row.OnMissionPressed(); }));
    _consumablesButton =
        make.Button("consumables_btn", std::string(),
                    m_self.Bind([](AwayMissionSlotSubController& row) { row.OnConsumablesPressed(); }));
    // Has to be set before SetCharacterSlots, which builds the id of each hero slot from this
    // prefix.
    m_characterListId = ElementId("characters");
    _characters = F::MakeElement<F::ListElement>(m_characterListId, parentControllerId);

    SetCharacterSlots();
    SetAwayMissionSlotState();
}

// Repeats the last two steps of the constructor. Both replace what they set before, so repeated
// calls are fine; the status is the same, but the time is read anew, so a row drawn as running can
// become finished here.
void AwayMissionSlotSubController::Init()
{
    SetCharacterSlots();
    SetAwayMissionSlotState();
}

// Fills the slots from the status record alone, since a row has no picks of its own. Slots without
// an entry get an empty hero and show the add sign; if several entries name one slot, the last one
// counts.
void AwayMissionSlotSubController::SetCharacterSlots()
{
    m_characterSlots.clear();
    auto ids = std::make_shared<std::vector<std::string>>();
    for (int slot = 0; slot < _missionGMT->NumberOfCharacters; ++slot)
    {
        std::string hero;
        for (const auto& assigned : _status.AssignedCharacters)
            if (assigned.Slot == slot)
                hero = assigned.RefCiCharacterId;
        // The empty press action makes the slots display-only in a row. The hero is copied into
        // the slot here and may be moved into the id list only afterwards.
        m_characterSlots.push_back(std::make_shared<AwayMissionCharacterSlotSubController>(
            m_characterListId + ".am_char_slot_" + std::to_string(slot), _parentControllerId, slot, hero, _missionGMT,
            AwayMissionCharacterSlotSubController::PressAction()));
        ids->push_back(std::move(hero));
    }
    _characters->SetListData(std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(m_characterSlots.begin(),
                                                                                               m_characterSlots.end()),
                             std::move(ids));
}

// Works the state out again on each call, so the answer can change from true to false while the
// row still looks as it was last drawn.
bool AwayMissionSlotSubController::IsRunning() const
{
    return Protos::Inventory::AwayMissionStateOf(_status, NowMs()) == AwayMissionState::Running;
}

// Each case sets the status text, the timer and the duration text, and exactly one of the three
// ends up visible. A new state must set all three as well, or an element from the previous state
// would stay on screen.
void AwayMissionSlotSubController::SetAwayMissionSlotState()
{
    // Hidden up front for all states; only the running case turns it on again.
    m_consumablesRect->SetActive(false, false);
    const auto reward = MissionRewardImage(*_missionGMT);
    _rewardImage->SetActive(reward.has_value());
    if (reward)
        _rewardImage->SetImagePath(*reward, {});
    switch (Protos::Inventory::AwayMissionStateOf(_status, NowMs()))
    {
    case AwayMissionState::Finished:
        _statusText->SetActive(true);
        _statusText->SetText(kReadyText, F::TextReferenceList());
        m_timer->SetActive(false);
        m_durationText->SetActive(false);
        SetAwayMissionSlotColors(true);
        break;
    case AwayMissionState::Running:
        _statusText->SetActive(false);
        m_durationText->SetActive(false);
        m_timer->SetActive(true);
        // The timer receives the moment the mission ends, not the time that is left.
        m_timer->SetEndTime(EndTime(_status.ExpireTime));
        m_consumablesRect->SetActive(true, false);
        SetAwayMissionSlotColors(false);
        break;
    // Shows the full duration from the template, set as text in the constructor, and shares the
    // in-progress colours with a running mission.
    case AwayMissionState::NotStarted:
        _statusText->SetActive(false);
        m_timer->SetActive(false);
        m_durationText->SetActive(true);
        SetAwayMissionSlotColors(false);
        break;
    }
}

// Chooses between two colour sets. Without a UI manager or a colour configuration it returns early
// and the elements keep the colours they have.
void AwayMissionSlotSubController::SetAwayMissionSlotColors(bool complete)
{
    const auto* ui = Core::Singleton<F::IUIManager>::Get(); // Get: without screens no colours
    const auto* colors = ui != nullptr ? ui->ColorConfig() : nullptr;
    if (colors == nullptr)
        return;
    m_backgroundImage->SetColor(complete ? colors->MissionComplete : colors->MissionInProgress);
    m_brushstrokeImage->SetColor(complete ? colors->MissionCompleteAccent1 : colors->MissionInProgressAccent1);
    m_statusPlateImage->SetColor(complete ? colors->MissionCompleteAccent2 : colors->MissionInProgressAccent2);
    _statusText->SetColor(complete ? colors->MissionCompleteAccent3 : colors->MissionInProgressAccent3);
    // Description and location are plain white while the mission is not complete; once complete
    // they take the same accent as the status plate.
    const Engine::Color white{1.0F, 1.0F, 1.0F, 1.0F};
    _descriptionText->SetColor(complete ? colors->MissionCompleteAccent2 : white);
    m_locationText->SetColor(complete ? colors->MissionCompleteAccent2 : white);
}

// Hands over the id of the status record, not the mission's template id, so the owner can tell
// which record was pressed.
void AwayMissionSlotSubController::OnMissionPressed()
{
    if (_missionButtonAction)
        _missionButtonAction(_status.Id);
}

void AwayMissionSlotSubController::OnConsumablesPressed()
{
    // The time may have run out since the row was last drawn, with the button still visible.
    // Checking again here keeps such a late press from opening a popup that shortens a mission
    // already over.
    if (!IsRunning())
        return;
    Core::StaticCh<F::EvtConsumablePopupOpen>::Send(F::EvtConsumablePopupOpen(
        F::EvtConsumablePopupOpen::ConsumablePopupMode::AWAY_MISSION_DECREASE_TIME, _status.Id));
}

} // namespace Ruvadi::Progression::Missions
