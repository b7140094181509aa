/*
 * Fills the details panel from EvtSetAwayMissionDetails and keeps it in step with the player's
 * picks. The event handler clears the old state, stores the mission, the status and the owner's
 * actions, and then draws the panel. A press on a slot opens the picker for that slot, a pick is
 * stored in _pendingCharacterAssignments, and UpdateAssignedCharacters then rebuilds the slots,
 * the cost and the send state from the mission, the status record and the picks. That method is
 * the one place where sending can become enabled. Send and back only run the actions that came
 * with the event.
 */
#include "progression/missions/AwayMissionDetailsController.h"

#include "avatar/ui/CharacterSelectSubController.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "progression/missions/AwayMissionReading.h"
#include "protocol/gmt/Conditional.msg.h"
#include "state/api/IClockManager.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Progression::Missions
{
namespace
{

namespace F = UI::Framework;

// Wraps one number in the token list that the kQuantityTextKey text takes; 12 becomes a single
// Number token "12".
F::TextReferenceList Quantity(int value)
{
    return std::make_shared<const std::vector<F::TextReference>>(
        std::vector<F::TextReference>{F::TextReference(F::TokenTypeEnum::Number, std::to_string(value))});
}

// Makes a new vector of interface pointers from the concrete rows. Both vectors share ownership of
// the rows, so clearing the controller's own vector does not destroy a row that a list still
// holds.
template <typename Row> F::SubControllerList Rows(const std::vector<std::shared_ptr<Row>>& rows)
{
    return std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>(rows.begin(), rows.end());
}

} // namespace

// Makes the elements first and subscribes last, since the handler writes to nearly all of them and
// must not meet a null pointer.
AwayMissionDetailsController::AwayMissionDetailsController() : BaseController(CONTROLLER_ID)
{
    const std::string id(CONTROLLER_ID);
    const auto text = [&](const char* name)
    {
        return F::MakeElement<F::TextElement>(std::string(name), id, std::string(), F::TextReferenceList());
    };
    const auto button = [&](const char* name, std::string label, std::function<void()> onClick)
    {
        return F::MakeElement<F::ButtonElement>(std::string(name), id, std::move(label), std::string(),
                                                std::move(onClick), F::TextReferenceList());
    };
    const auto image = [&](const char* name)
    {
        return F::MakeElement<F::ImageElement>(std::string(name), id, std::string(), 1.0F);
    };

    m_sceneNameText = text("scenename_txt");
    m_backButton =
        button("back_btn", std::string(), m_self.Bind([](AwayMissionDetailsController& c) { c.OnBackClicked(); }));
    m_nameText = text("name_txt");
    m_descriptionText = text("description_txt");
    m_timerText = text("timer_txt");
    m_totalChargeCostText = text("total_charge_cost_txt");
    m_totalChargesText = text("total_charges_txt");
    m_characters = F::MakeElement<F::ListElement>(std::string("characters"), id);
    m_rewardImage = image("reward_img");
    m_sendButton = button("away_mission_send_btn", kSendText,
                          m_self.Bind([](AwayMissionDetailsController& c) { c.OnSendButton(); }));
    m_locationText = text("location_txt");
    m_poiLocationImage = image("poi_location_img");
    m_characterSelectRect = F::MakeElement<F::RectElement>(std::string("character_select_rect"), id, false);
    m_characterSelectList = F::MakeElement<F::ListElement>(std::string("character_select_list"), id);
    m_closeCharacterSelectButton =
        button("select_character_close_button", std::string(),
               m_self.Bind([](AwayMissionDetailsController& c) { c.CloseCharacterSelect(); }));
    // Matches the initial m_sendEnabled of false: nothing can be sent before an event has filled
    // the panel.
    m_sendButton->SetInteractable(false);

    _ch.Move(Core::StaticCh<EvtSetAwayMissionDetails>::Subscribe(m_self.Bind(
        [](AwayMissionDetailsController& c, const EvtSetAwayMissionDetails& evt) { c.OnAwayMissionDetailsSet(evt); })));
}

AwayMissionDetailsController::~AwayMissionDetailsController() = default;

// Lists the fixed elements only. Hero slots and picker rows change at run time and reach the
// screen through SetListData on the two list elements.
F::FieldElementList AwayMissionDetailsController::FieldElements() const
{
    return {m_sceneNameText,       m_backButton,          m_nameText,
            m_descriptionText,     m_timerText,           m_totalChargeCostText,
            m_totalChargesText,    m_characters,          m_rewardImage,
            m_sendButton,          m_locationText,        m_poiLocationImage,
            m_characterSelectRect, m_characterSelectList, m_closeCharacterSelectButton};
}

// Replaces the whole state of the panel. The clearing comes first because picks are keyed by slot
// number alone: a hero picked for slot 0 of the previous mission would otherwise turn up in slot 0
// of this one.
void AwayMissionDetailsController::OnAwayMissionDetailsSet(const EvtSetAwayMissionDetails& evt)
{
    CleanUp();
    _mission.reset();
    _status.reset();
    m_missionId = evt.AwayMissionGmtId();
    // The actions are stored before the template lookup, so the back button works even when the
    // mission has no template and the handler returns early.
    m_sendAction = evt.SendButtonAction();
    m_backAction = evt.BackButtonAction();
    m_sceneNameText->SetText(evt.SceneName(), F::TextReferenceList());
    const auto* mission = FindAwayMission(evt.AwayMissionGmtId(), "the away mission details");
    if (mission == nullptr)
    {
        // Nothing to pick for: the panel stays empty and cannot send.
        m_sendEnabled = false;
        m_sendButton->SetInteractable(false);
        return;
    }
    // The panel works on its own copies of the mission and the status, so later updates here do
    // not depend on pointers into the managers.
    _mission = *mission;
    const auto* inventory = Core::Singleton<State::IInventoryManager>::Get(); // Get: none before the login
    // Without an inventory, a status id or a record under that id the status stays empty, and the
    // slots are then filled from the player's picks alone.
    const auto* status = inventory != nullptr && !evt.AwayMissionStatusId().empty()
                             ? inventory->Get<Protos::Inventory::AwayMissionStatusProto>(evt.AwayMissionStatusId())
                             : nullptr;
    if (status != nullptr)
        _status = *status;
    ShowDetails(_status ? &*_status : nullptr, evt.AwayMissionGmtId(), *_mission);
}

// Drops the rows, the picks and the picker's content, but keeps the mission, the status and the
// stored actions; the event handler resets those itself. It does not touch the send state either,
// which stays as it was until UpdateAssignedCharacters or the handler's early return sets it.
void AwayMissionDetailsController::CleanUp()
{
    _assignedCharacterData.clear();
    m_assignedCharacterIds.clear();
    m_characters->SetListData(nullptr);
    m_characterSelectList->SetListData(nullptr);
    _pendingCharacterAssignments.clear();
    _characterSelectData.clear();
    m_characterSelectRect->SetActive(false, false);
}

// Draws the texts and pictures from the parameters, but the closing UpdateAssignedCharacters reads
// the _mission and _status members. Both must be set before this call, or the slots will not
// belong to the mission whose name is shown.
void AwayMissionDetailsController::ShowDetails(const Protos::Inventory::AwayMissionStatusProto* status,
                                               const std::string& templateId,
                                               const Protos::Gmt::AwayMissionProto& mission)
{
    m_characterSelectRect->SetActive(false, false);
    // Name and description are text keys built from the template id: the id "M1" gives
    // "AwayMission.M1.Name".
    m_nameText->SetText("AwayMission." + templateId + ".Name", F::TextReferenceList());
    m_descriptionText->SetText("AwayMission." + templateId + ".Description", F::TextReferenceList());
    const auto* clock = Core::Singleton<State::IClockManager>::Get(); // Get: no clock, no duration text
    m_timerText->SetText(clock != nullptr ? clock->GetTimeLeftStr(mission.Duration) : std::string(),
                         F::TextReferenceList());
    if (status != nullptr)
    {
        m_locationText->SetText(status->PoiLocation, F::TextReferenceList());
        m_locationText->SetActive(true);
        m_poiLocationImage->SetActive(true);
        // PictureAddress returns an empty string for an address it refuses, so the text still
        // appears while no picture address is passed on.
        m_poiLocationImage->SetImageURL(PictureAddress(status->PoiImagePath), {}, {});
    }
    else
    {
        m_locationText->SetActive(false);
        m_poiLocationImage->SetImagePath(std::string(), {});
    }
    const auto reward = MissionRewardImage(mission);
    // Without a reward picture the element is only hidden. It keeps its earlier path, which is
    // replaced before it is shown again.
    m_rewardImage->SetActive(reward.has_value());
    if (reward)
        m_rewardImage->SetImagePath(*reward, {});
    UpdateAssignedCharacters();
}

// Rebuilds every slot from scratch. A hero in the status record takes precedence over a pick for
// the same slot. With three slots, a record of hero A in slot 0 and a pick of B for slot 1, the
// ids become A, B and empty; two of three are filled, so sending stays off.
void AwayMissionDetailsController::UpdateAssignedCharacters()
{
    if (!_mission)
        return;
    // One shared copy serves all the slots made below, so each of them can outlive a change of
    // _mission.
    const auto mission = std::make_shared<const Protos::Gmt::AwayMissionProto>(*_mission);
    _assignedCharacterData.clear();
    m_assignedCharacterIds.clear();
    for (int slot = 0; slot < _mission->NumberOfCharacters; ++slot)
    {
        std::string hero;
        bool fromRecord = false;
        // The loop does not stop at a match, so if two entries name the same slot the later one
        // counts.
        if (_status)
            for (const auto& assigned : _status->AssignedCharacters)
                if (assigned.Slot == slot)
                {
                    hero = assigned.RefCiCharacterId;
                    // A flag of its own, not a test for an empty hero: an entry with an empty hero
                    // id still claims the slot and keeps a pick from being used there.
                    fromRecord = true;
                }
        if (!fromRecord)
        {
            const auto picked = _pendingCharacterAssignments.find(slot);
            if (picked != _pendingCharacterAssignments.end())
                hero = picked->second;
        }
        // The slot takes a copy of hero, which is why the move into m_assignedCharacterIds has to
        // come after this call.
        _assignedCharacterData.push_back(std::make_shared<AwayMissionCharacterSlotSubController>(
            "characters.am_char_slot_" + std::to_string(slot), CONTROLLER_ID, slot, hero, mission,
            m_self.Bind([](AwayMissionDetailsController& c, int index) { c.OpenCharacterSelect(index); })));
        m_assignedCharacterIds.push_back(std::move(hero));
    }
    // Rows and ids run in parallel: entry n of both belongs to slot n, and an unfilled slot keeps
    // its place with an empty id.
    m_characters->SetListData(Rows(_assignedCharacterData),
                              std::make_shared<std::vector<std::string>>(m_assignedCharacterIds));

    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no cost
    m_chargeCost = roster != nullptr ? roster->GetCostForCharacters(m_assignedCharacterIds) : 0;
    m_ownedCharges = OwnedCharges();
    m_totalChargeCostText->SetText(kQuantityTextKey, Quantity(m_chargeCost));
    m_totalChargesText->SetText(kQuantityTextKey, Quantity(m_ownedCharges));
    const auto filled = std::count_if(m_assignedCharacterIds.begin(), m_assignedCharacterIds.end(),
                                      [](const std::string& hero) { return !hero.empty(); });
    // Both conditions must hold. With two slots filled and a cost of 6, holding 5 charges keeps
    // sending off and holding exactly 6 turns it on.
    m_sendEnabled = filled == _mission->NumberOfCharacters && m_ownedCharges >= m_chargeCost;
    m_sendButton->SetInteractable(m_sendEnabled);
}

// Builds the candidates afresh on each opening, so the list reflects the roster at that moment.
// The slot is remembered in _characterSlot because the picker rows report only a hero id.
void AwayMissionDetailsController::OpenCharacterSelect(int slot)
{
    if (!_mission)
        return;
    _characterSlot = slot;
    const auto requirement = SlotRequirement(*_mission, slot);
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no candidates
    std::vector<std::string> candidates =
        roster != nullptr ? roster->GetUnlockedCharacterKeysSet(true) : std::vector<std::string>();
    if (!requirement.empty())
    {
        const auto* condition =
            Core::Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::ConditionalProto>(requirement);
        // A requirement that cannot be read lets no hero through.
        candidates = condition != nullptr
                         ? Core::Singleton<State::IConditionalManager>::Require().FilterCharacterSetByCondition(
                               candidates, *condition)
                         : std::vector<std::string>();
    }
    // Heroes already picked for another slot are not filtered out; choosing one of them moves it,
    // as OnCharacterSelected does.
    _characterSelectData.clear();
    for (std::size_t n = 0; n < candidates.size(); ++n)
        _characterSelectData.push_back(std::make_shared<Avatar::UI::CharacterSelectSubController>(
            "character_select_list.character_" + std::to_string(n), CONTROLLER_ID, candidates[n],
            m_self.Bind([](AwayMissionDetailsController& c, const std::string& hero)
                        { c.OnCharacterSelected(hero); })));
    m_characterSelectList->SetListData(Rows(_characterSelectData),
                                       std::make_shared<std::vector<std::string>>(candidates));
    m_characterSelectRect->SetActive(true, false);
}

// Stores the pick for the slot that OpenCharacterSelect remembered. Before the first opening that
// slot is -1 and the call does nothing.
void AwayMissionDetailsController::OnCharacterSelected(const std::string& heroId)
{
    if (_characterSlot < 0 || heroId.empty())
        return;
    // One slot a hero: a pick moves the hero from the slot it held before.
    std::erase_if(_pendingCharacterAssignments,
                  [&](const auto& entry) { return entry.second == heroId && entry.first != _characterSlot; });
    // Overwrites an earlier pick for this slot. With A in slot 0 and B in slot 1, picking A for
    // slot 1 first removes the entry of slot 0 and then replaces B, which leaves only A in slot 1;
    // slot 0 is open again and sending is off.
    _pendingCharacterAssignments[_characterSlot] = heroId;
    CloseCharacterSelect();
    UpdateAssignedCharacters();
}

// Only hides the picker. The rows stay in _characterSelectData, so the row whose press led here is
// not destroyed while its callback is still running.
void AwayMissionDetailsController::CloseCharacterSelect()
{
    m_characterSelectRect->SetActive(false, false);
}

// Reads the rows of the last opening, so the ids remain available after the picker closes, until
// CleanUp or another opening replaces them.
std::vector<std::string> AwayMissionDetailsController::PickerCharacterIds() const
{
    std::vector<std::string> ids;
    for (const auto& row : _characterSelectData)
        ids.push_back(row->CharacterId());
    return ids;
}

void AwayMissionDetailsController::OnSendButton()
{
    // The button is not interactable then; a press that reaches here anyway sends nothing.
    if (!m_sendEnabled || !m_sendAction)
        return;
    const auto action = m_sendAction; // a copy: the action may refill the panel
    // Passes the picks only, keyed by slot; heroes that came from the status record are not added
    // to the map.
    action(_pendingCharacterAssignments);
}

void AwayMissionDetailsController::OnBackClicked()
{
    // A copy for the same reason as in OnSendButton: the action may send a new details event,
    // which assigns m_backAction while the old one is still running.
    if (const auto action = m_backAction)
        action();
}

} // namespace Ruvadi::Progression::Missions
