/*
 * Drives the incident screen from a selection message to either a departure or a cancel.
 * OnIncidentSelect looks up the template, and SetIncidentInfo stores the skill, rebuilds the hero
 * cards, top slots, consumables and rewards, and wires the buttons. A press in the hero grid puts
 * that hero into the leading top slot; a press on a top slot picks the hero to send and shows the
 * go button. Consumable presses gather in _usedConsumables, which OnGo hands over with the hero.
 * Both exits hide the parent rect, dispose the cards and end with a screen-closed message.
 */
#include "activities/incident/ui/IncidentOverviewController.h"

#include "activities/ActivityElements.h"
#include "activities/events/IncidentEvents.h"
#include "activities/incident/IncidentRoad.h"
#include "activities/incident/ui/IncidentCharacterSubController.h"
#include "activities/incident/ui/IncidentConsumableSubController.h"
#include "activities/incident/ui/IncidentOverviewRewardSubController.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EncounterTransitionEvents.h"
#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/gmt/RewardTable.msg.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Incident.msg.h"
#include "state/api/EvtPlayerCharacterUpdate.h"
#include "state/api/IGmtManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/IVaultManager.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/EvtSelectIndex.h"
#include "ui/framework/api/EvtSelectNext.h"
#include "ui/framework/api/EvtSelectPrevious.h"
#include "ui/framework/api/EvtUICharacterSelect.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/TopCharacterSubcontroller.h"

#include <algorithm>
#include <map>

namespace Ruvadi::Activities::Incident
{
namespace
{

namespace Elements = UI::Framework;
namespace Make = Activities::ActivityElements;
using Controller = IncidentOverviewController;

std::shared_ptr<Elements::ButtonElement> Button(const char* id, std::string text = {})
{
    return Make::Button(id, Controller::kId, std::move(text), {});
}

// Copies the shared pointers into a new list of base pointers, so the result is a snapshot: rows
// added to the vector later are not in it, and clearing the vector does not destroy rows the list
// still holds.
template <class T> Elements::SubControllerList ListOf(const std::vector<std::shared_ptr<T>>& rows)
{
    return std::make_shared<const std::vector<std::shared_ptr<Elements::ISubController>>>(rows.begin(), rows.end());
}

} // namespace

const Core::LogGroup& IncidentOverviewController::Log()
{
    static const Core::LogGroup& s_log =
        Core::LogGroup::Create("ui.incident_overview_controller", Core::LogLevel::Error);
    return s_log;
}

IncidentOverviewController::IncidentOverviewController()
    : BaseController(kId), _parentRect(Make::Rect("incident_rect_parent", kId, false)),
      m_infoRect(Make::Rect("incident_rect_info", kId, false)),
      m_charactersRect(Make::Rect("incident_rect_characters", kId, false)),
      m_consumablesRect(Make::Rect("incident_rect_consumables", kId, false)),
      _buttonsRect(Make::Rect("incident_rect_buttons", kId, true)),
      m_interactRect(Make::Rect("incident_rect_interact", kId, false)),
      _titleText(Make::Text("incident_txt_title", kId, "Title")),
      _descriptionText(Make::Text("incident_txt_description", kId, kDefaultDescription)),
      m_skillTypeText(Make::Text("incident_txt_skilltype", kId, "Type")),
      m_skillPowerText(Make::Text("incident_txt_skillpower", kId, "Power")),
      m_rewardCharacterText(Make::Text("incident_txt_reward_character", kId, "Character Name!")),
      m_goTween(Elements::MakeElement<Elements::TweenElement>(std::string("incident_tween_go"), std::string(kId),
                                                              std::function<void()>{}, nullptr)),
      m_skillIcon(Make::Image("incident_img_skill_icon", kId)),
      m_rewardCharacterPortrait(Make::Image("incident_reward_character_portrait", kId)),
      m_consumableGo(Make::Image("incident_consumable_go", kId)),
      m_charactersGrid(Make::List(IncidentGridCharacterListId, kId)),
      m_consumablesGrid(Make::List(IncidentGridConsumablesListId, kId)),
      m_rewardsList(Make::List(IncidentHorizRewardsId, kId)), m_topList(Make::List(TopCharacterListId, kId)),
      m_cancelButton(Button("incident_btn_cancel")), _goButton(Button("incident_btn_go")),
      m_rewardsButton(Button("incident_btn_rewards")), _consumablesButton(Button("incident_btn_consumables")),
      m_consumablesExitButton(Button("incident_btn_consumables_exit")),
      m_characterButton(Button("incident_btn_character")),
      m_charactersExitButton(Button("incident_btn_characters_exit")),
      m_topFarLeftButton(Button("incident_btn_top_far_left")), m_topMidLeftButton(Button("incident_btn_top_mid_left")),
      m_topNearLeftButton(Button("incident_btn_top_near_left")),
      m_cycleForwardButton(Button("incident_btn_cycleForward", "->")),
      m_cycleBackButton(Button("incident_btn_cycleBack", "<-"))
{
    _chIncidentSelected = Core::StaticCh<Events::EvtIncidentSelected>::Subscribe(
        [this](const Events::EvtIncidentSelected& msg) { OnIncidentSelect(msg); });
    // Move gathers this subscription and the next into the same list, so the one Dispose in the
    // destructor ends all three. Each lambda captures this, so none may outlive the controller.
    _chIncidentSelected.Move(Core::StaticCh<Elements::EvtSelectNext>::Subscribe(
        [this](const Elements::EvtSelectNext& msg) { OnCycleForward(msg); }));
    _chIncidentSelected.Move(Core::StaticCh<Elements::EvtSelectPrevious>::Subscribe(
        [this](const Elements::EvtSelectPrevious& msg) { OnCycleBack(msg); }));
    _characterUpdateSub =
        Core::StaticCh<State::EvtPlayerCharacterUpdate>::Subscribe([](const State::EvtPlayerCharacterUpdate&) {});
    m_consumableGo->SetActive(false);
}

IncidentOverviewController::~IncidentOverviewController()
{
    _chIncidentSelected.Dispose();
    DisposeSubControllers();
}

UI::Framework::FieldElementList IncidentOverviewController::FieldElements() const
{
    return {_parentRect,
            m_infoRect,
            m_charactersRect,
            m_consumablesRect,
            _buttonsRect,
            m_interactRect,
            _titleText,
            _descriptionText,
            m_skillTypeText,
            m_skillPowerText,
            m_rewardCharacterText,
            m_goTween,
            m_skillIcon,
            m_rewardCharacterPortrait,
            m_consumableGo,
            m_charactersGrid,
            m_consumablesGrid,
            m_rewardsList,
            m_topList,
            m_cancelButton,
            _goButton,
            m_rewardsButton,
            _consumablesButton,
            m_consumablesExitButton,
            m_characterButton,
            m_charactersExitButton,
            m_topFarLeftButton,
            m_topMidLeftButton,
            m_topNearLeftButton,
            m_cycleForwardButton,
            m_cycleBackButton};
}

bool IncidentOverviewController::IsShown() const
{
    return _parentRect->Visible();
}

void IncidentOverviewController::OnIncidentSelect(const Events::EvtIncidentSelected& msg)
{
    // A quick collect does not open the overview; whatever the screen shows stays untouched.
    if (msg.IsQuickCollect)
        return;
    const auto& spawn = msg.IncidentSpawnProto;
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no incident to show
    const auto* data =
        gmt != nullptr ? gmt->TryGet<Protos::Gmt::IncidentDataProto>(spawn.RefIncIncidentDataProto) : nullptr;
    // Returns before any field is written, so a failed lookup leaves the earlier incident and its
    // cards as they were.
    if (data == nullptr)
    {
        Log().Error("Could not load incident, incident data is null: {0}", spawn.RefIncIncidentDataProto);
        return;
    }
    m_incidentSpawnId = spawn.Id;
    _location = spawn.Location ? std::optional(*spawn.Location) : std::nullopt;
    // Marks belong to one incident: a new one starts without the previous incident's.
    _usedConsumables.clear();
    // An empty id makes OnGo return early, so the new incident cannot start with a hero pressed
    // for the last one.
    _incidentCharID.clear();
    SetIncidentInfo(*data);
    m_rewardCharacterPortrait->SetImagePath(Elements::UIAssetLoadHelper::GetPortraitId(spawn.RefCiRewardCharacter), {});
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no name
    m_rewardCharacterText->SetText(
        roster != nullptr ? roster->GetCharacterName(spawn.RefCiRewardCharacter).value_or(spawn.RefCiRewardCharacter)
                          : spawn.RefCiRewardCharacter,
        {});
    m_consumablesRect->SetActive(false, false);
    _parentRect->SetActive(true, false);
    // Comes after SetIncidentInfo, which fills the skill, the goal power and the ordered heroes
    // passed here. Observer may return null, and then nothing is reported.
    if (auto* road = IncidentRoad::Observer())
        road->OnIncidentSelected(m_incidentSpawnId, Protocol::EnumNameOrNumber(_skillType), _goalSkillPower,
                                 _orderedCharacterList);
}

// The skill set and type are stored first because the type name, the icon and the hero order read
// them, and the goal power is stored before PopulateCharacters hands it to each card. The method
// runs for each new incident, so it also puts the go button and the panels back to their starting
// state.
void IncidentOverviewController::SetIncidentInfo(const Protos::Gmt::IncidentDataProto& data)
{
    _skillSetType = Protos::Common::SkillSetType::INCIDENT;
    _skillType = data.SkillType;
    _titleText->SetText(data.DisplayName, {});
    if (!data.DisplayDescription.empty())
        _descriptionText->SetText(data.DisplayDescription, {});
    m_skillTypeText->SetText(GetSkillTypeName(), {});
    m_skillPowerText->SetText(std::to_string(data.GoalSkillPower), {});
    m_skillIcon->SetImagePath(IncidentCharacterSubController::SkillIconPath(_skillType), {});
    _goalSkillPower = data.GoalSkillPower;
    _goButton->SetActive(false);
    m_charactersRect->SetActive(false, false);
    m_infoRect->SetActive(true, false);
    _interactable = true;

    // The populate methods clear their vectors without calling Dispose, so the old cards must be
    // disposed while the vectors still hold them. PopulateCharacters has to run before
    // PopulateTopCharacters, which fills the slots it makes.
    DisposeSubControllers();
    PopulateCharacters();
    PopulateTopCharacters();
    PopulateConsumables();
    PopulateRewards(data.RefRtRewardTable);

    // The actions are set anew for each incident, because OnIncidentDeselect takes those of the
    // rewards and consumables buttons away.
    m_cancelButton->SetButtonEventOnClick([this] { OnIncidentDeselect(); });
    _goButton->SetButtonEventOnClick([this] { OnGo(); });
    m_characterButton->SetButtonEventOnClick([this] { ShowCharacterPanel(true); });
    m_charactersExitButton->SetButtonEventOnClick([this] { ShowCharacterPanel(false); });
    m_rewardsButton->SetButtonEventOnClick([this] { ToggleRewardPanel(); });
    _consumablesButton->SetButtonEventOnClick([this] { ShowConsumables(true); });
    m_consumablesExitButton->SetButtonEventOnClick([this] { ShowConsumables(false); });
    m_interactRect->SetActive(!_interactable, false);
}

std::string IncidentOverviewController::GetSkillTypeName() const
{
    std::string name(Protocol::EnumNameOrNumber(_skillType));
    // Drops a four-character prefix, and the next step turns underscores into spaces: a name like
    // ABC_DEEP_SEA becomes DEEP SEA. A name of four characters or fewer gives an empty text;
    // without the size check, substr would throw for one shorter than four.
    name = name.size() > 4 ? name.substr(4) : std::string();
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}

// From PopulateCharacters until DisposeSubControllers this equals the number of slots, which is
// why other methods use it to index _topCharacterSlots. After disposal the slots are gone, while
// the ordered heroes, and so this number, remain. With no heroes it is 0, and the leading slot's
// index becomes -1.
int IncidentOverviewController::GetMaxTopCharacters() const
{
    return std::min(static_cast<int>(_orderedCharacterList.size()), _numOfTopCharacters);
}

// The index is a cursor owned by the caller: a hit moves it on by one, while past the end it stays
// put and the result is empty.
std::string IncidentOverviewController::GetNextValidCharacter(int& index) const
{
    if (index < 0 || index >= static_cast<int>(_orderedCharacterList.size()))
        return {};
    return _orderedCharacterList[static_cast<std::size_t>(index++)];
}

std::vector<std::string> IncidentOverviewController::GetCharactersByDescendingPowerLevel() const
{
    const auto* roster = Core::Singleton<State::IRosterManager>::Get(); // Get: no roster, no heroes
    if (roster == nullptr)
        return {};
    // The map keeps powers in rising order, and the whole list is reversed at the end. A at 10, B
    // at 30 and C at 10 are gathered as A, C, B and come out as B, C, A, so heroes of equal power
    // end up in reverse roster order.
    std::map<int, std::vector<std::string>> byPower;
    for (const auto& hero : roster->GetUnlockedCharactersWithSkill(_skillSetType, _skillType))
        if (const auto* record = roster->GetPlayerCharacter(hero))
            byPower[roster->GetSkillPowerForCharacter(hero, _skillSetType, _skillType)].push_back(
                record->RefCiCharacterInfo);
    std::vector<std::string> ordered;
    for (const auto& [power, heroes] : byPower)
        ordered.insert(ordered.end(), heroes.begin(), heroes.end());
    std::reverse(ordered.begin(), ordered.end());
    return ordered;
}

// Builds the grid cards and the top slots together, since both depend on the fresh hero order. The
// slots start with an empty key and get their heroes in PopulateRightLeading. Ids are a list
// prefix plus the index, so they repeat from one incident to the next.
void IncidentOverviewController::PopulateCharacters()
{
    _characterSubControllers.clear();
    _topCharacterSlots.clear();
    _orderedCharacterList = GetCharactersByDescendingPowerLevel();
    const std::string gridPrefix = std::string(IncidentGridCharacterListId) + IncidentGridCharactersSubId;
    for (std::size_t i = 0; i < _orderedCharacterList.size(); ++i)
        _characterSubControllers.push_back(std::make_shared<IncidentCharacterSubController>(
            gridPrefix + std::to_string(i), kId, _orderedCharacterList[i], _skillType,
            [this](const std::string& id, const std::string& charKey) { OnCharacterSelect(id, charKey); },
            _goalSkillPower));
    m_charactersGrid->SetListData(ListOf(_characterSubControllers));
    const std::string slotPrefix = std::string(TopCharacterListId) + TopCharacterListSubcontrollerId;
    for (int i = 0; i < GetMaxTopCharacters(); ++i)
        _topCharacterSlots.push_back(std::make_shared<UI::Screens::TopCharacterSubcontroller>(
            slotPrefix + std::to_string(i), kId, _skillType, std::string(),
            [this](const std::string& charKey) { OnTopCharacterPressed(charKey); }));
}

void IncidentOverviewController::PopulateTopCharacters()
{
    m_topList->SetListData(ListOf(_topCharacterSlots));
    // The card row only ever leads on the right.
    PopulateRightLeading(0);
}

// Walks the slots from right to left while the cursor walks the heroes from the strongest down.
// With three slots and heroes A, B, C, D by falling power, offset 0 gives C, B, A from left to
// right; offset 1 fills just the two left slots, with B, A, and leaves the rightmost to the
// caller. With no slots the loop does not run and the selected index is -1.
void IncidentOverviewController::PopulateRightLeading(int offset)
{
    int index = 0;
    for (int slot = GetMaxTopCharacters() - 1 - offset; slot >= 0; --slot)
        _topCharacterSlots[static_cast<std::size_t>(slot)]->SetCharacterInformation(GetNextValidCharacter(index));
    _selectedCharacterIndex = GetMaxTopCharacters() - 1;
}

std::vector<std::string> IncidentOverviewController::CardHeroes() const
{
    std::vector<std::string> heroes;
    for (const auto& slot : _topCharacterSlots)
        heroes.push_back(slot->CharKey());
    return heroes;
}

IncidentCharacterSubController& IncidentOverviewController::CharacterCard(std::size_t index) const
{
    // at throws std::out_of_range for a bad index. DisposeSubControllers empties the vector, so
    // the reference should not be kept beyond the current incident.
    return *_characterSubControllers.at(index);
}

IncidentConsumableSubController& IncidentOverviewController::Consumable(std::size_t index) const
{
    return *_consumableSubcontrollers.at(index);
}

void IncidentOverviewController::OnTopCharacterPressed(const std::string& charKey)
{
    _incidentCharID = charKey;
    for (std::size_t i = 0; i < _topCharacterSlots.size(); ++i)
    {
        // Each slot gets a message, true or false, so one selected earlier is told that it no
        // longer is. Slots are matched by hero and not by id: if two hold the same hero, both are
        // selected and the later index is kept.
        const bool selected = _topCharacterSlots[i]->CharKey() == _incidentCharID;
        if (selected)
            _selectedCharacterIndex = static_cast<int>(i);
        Core::StaticCh<Elements::EvtUICharacterSelect>::Send({selected, _topCharacterSlots[i]->Id(), kId});
    }
    // The index can be -1 when there are no slots, and the cast to size_t would turn that into a
    // huge number.
    if (_selectedCharacterIndex >= 0 && _selectedCharacterIndex < static_cast<int>(_topCharacterSlots.size()))
        _selectedSubId = _topCharacterSlots[static_cast<std::size_t>(_selectedCharacterIndex)]->Id();
    _goButton->SetActive(true);
}

void IncidentOverviewController::OnCharacterSelect(const std::string& /*id*/, const std::string& charKey)
{
    const int leading = GetMaxTopCharacters() - 1;
    if (leading < 0)
        return;
    auto& slot = *_topCharacterSlots[static_cast<std::size_t>(leading)];
    // When the leading slot still holds the strongest hero, the other slots are refilled from the
    // strongest down before the pick takes its place: C, B, A with a pick of D becomes B, A, D. A
    // further pick of E finds D there and not A, so just that slot changes, giving B, A, E.
    if (!_orderedCharacterList.empty() && slot.CharKey() == _orderedCharacterList.front())
        PopulateRightLeading(1);
    // A pick drops the marks made so far, so OnGo sends just those made after the last pick.
    _usedConsumables.clear();
    slot.SetCharacterInformation(charKey);
    Core::StaticCh<Elements::EvtSelectIndex>::Send({Core::Format("{0}.{1}", kId, TopCharacterListId), leading});
    m_charactersRect->SetActive(false, false);
}

void IncidentOverviewController::PopulateConsumables()
{
    _consumableSubcontrollers.clear();
    const auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: no vault, no consumables
    if (vault != nullptr)
    {
        std::vector<Protos::Inventory::PlayerVaultItem> items;
        try
        {
            items = vault->GetAllConsumablesWithEffectType(State::IVaultManager::EffectKind::CharacterCharge, true);
        }
        catch (const std::exception& error)
        {
            // An owned item without its template: the grid shows none rather than ending the set-up.
            Log().Error("The consumables could not be listed: {0}", error.what());
        }
        const std::string prefix = std::string(IncidentGridConsumablesListId) + IncidentGridConsumablesSubId;
        for (std::size_t i = 0; i < items.size(); ++i)
            _consumableSubcontrollers.push_back(std::make_shared<IncidentConsumableSubController>(
                prefix + std::to_string(i), kId, items[i],
                [this](const std::string& vaultItemId) { UseConsumable(vaultItemId); }));
    }
    // Set outside the vault check, so without a vault or after a failed listing the grid gets an
    // empty list and not the previous incident's rows.
    m_consumablesGrid->SetListData(ListOf(_consumableSubcontrollers));
}

void IncidentOverviewController::UseConsumable(const std::string& vaultItemId)
{
    m_consumablesRect->SetActive(false, false);
    // Keeps one entry per item id and counts in it: marks of a, b, a give a with 2 and b with 1.
    // The call comes from a press that has already lowered the shown quantity, so the limit on
    // uses is kept there and not here.
    const auto used =
        std::find_if(_usedConsumables.begin(), _usedConsumables.end(),
                     [&](const Activities::ConsumableUse& use) { return use.VaultItemId == vaultItemId; });
    if (used != _usedConsumables.end())
        ++used->Count;
    else
        _usedConsumables.push_back({vaultItemId, 1});
}

void IncidentOverviewController::PopulateRewards(const std::string& rewardTableId)
{
    _rewardSubControllers.clear();
    const auto* gmt = Core::Singleton<State::IGmtManager>::Get(); // Get: no templates, no rewards
    const auto* table = gmt != nullptr ? gmt->TryGet<Protos::Gmt::RewardTableProto>(rewardTableId) : nullptr;
    if (table == nullptr)
    {
        Log().Error("Could not load rewards, reward table is null: {0}", rewardTableId);
    }
    else
    {
        const std::string prefix = std::string(IncidentHorizRewardsId) + IncidentHorizRewardsSub;
        for (const auto& entry : table->Rewards)
        {
            const std::string boxId = entry.Reward ? entry.Reward->RefRbRewardBoxId : std::string();
            // gmt cannot be null here, because the table was found through it. The lookup can fail
            // in two ways, with an empty result or a null pointer, and both count as a missing
            // box.
            const auto box = gmt->Find<Protos::Gmt::RewardBoxProto>(boxId);
            if (!box || *box == nullptr)
            {
                // The list stays empty; the buttons below still get their actions.
                Log().Error("Could not load rewards, reward box is missing: {0}", boxId);
                // Drops the rows of earlier boxes too, so a table with a missing box never shows
                // part of its rewards.
                _rewardSubControllers.clear();
                break;
            }
            // Other kinds of reward get no row. Ids are numbered by the rows made so far and not
            // by the position in the box, so skipped items leave no gap: a vault item, another
            // kind and a vault item get 0 and 1.
            for (const auto& item : (*box)->Items)
                if (item.RewardTypeCase() == Protos::Gmt::RewardBoxItemProto::RewardTypeOneofCase::Item &&
                    item.Item().TypeCase() ==
                        Protos::Inventory::RuvadiInventoryItemProto::TypeOneofCase::PlayerVaultItem)
                    _rewardSubControllers.push_back(std::make_shared<IncidentOverviewRewardSubController>(
                        prefix + std::to_string(_rewardSubControllers.size()), kId, std::string(),
                        item.Item().PlayerVaultItem().RefViId));
        }
    }
    m_rewardsList->SetListData(ListOf(_rewardSubControllers));
    m_rewardsList->SetActive(false);
}

void IncidentOverviewController::ShowCharacterPanel(bool open)
{
    m_charactersRect->SetActive(open, false);
    m_consumablesRect->SetActive(false, false);
    m_rewardsList->SetActive(false);
}

void IncidentOverviewController::ShowConsumables(bool show)
{
    m_consumablesRect->SetActive(show, false);
}

void IncidentOverviewController::ToggleRewardPanel()
{
    _rewardListOpen = !_rewardListOpen;
    m_rewardsList->SetActive(_rewardListOpen);
    m_charactersRect->SetActive(false, false);
}

void IncidentOverviewController::OnGo()
{
    if (_incidentCharID.empty())
        return; // go shows only once a card is pressed
    // The exchange moves the marks into a local and leaves the member empty, so they go out with
    // this departure alone.
    const Activities::ConsumableUses used = std::exchange(_usedConsumables, {});
    DisposeSubControllers();
    _parentRect->SetActive(false, false);
    // The road gets the total and the transition gets the list per item: entries with counts 2 and
    // 1 are reported as 3 uses.
    std::int32_t uses = 0;
    for (const auto& use : used)
        uses += use.Count;
    if (auto* road = IncidentRoad::Observer())
        road->OnIncidentGo(m_incidentSpawnId, _incidentCharID, uses);
    Core::StaticCh<Map::EvtEncounterStartMapTransition>::Send({std::make_shared<Activities::IncidentTransitionData>(
        m_incidentSpawnId, _incidentCharID, m_incidentSpawnId, used)});
    Core::StaticCh<Elements::EvtScreenClosed>::Send({kId});
}

// Takes the screen down before sending the two messages, so their listeners find it hidden and its
// cards disposed. The marks are dropped, not sent.
void IncidentOverviewController::OnIncidentDeselect()
{
    _usedConsumables.clear();
    m_rewardsButton->SetButtonEventOnClick({});
    _consumablesButton->SetButtonEventOnClick({});
    _parentRect->SetActive(false, false);
    DisposeSubControllers();
    Core::StaticCh<Events::EvtIncidentDeselected>::Send({});
    Core::StaticCh<Elements::EvtScreenClosed>::Send({kId});
}

// Ignores messages for other lists, and an empty row, for which last would be -1. With three
// cards, index 1 goes to 0, 0 wraps to 2, and 2 stays where it is. The method changes just the
// index and sends no message.
void IncidentOverviewController::OnCycleForward(const UI::Framework::EvtSelectNext& msg)
{
    if (msg.Id != Core::Format("{0}.{1}", kId, TopCharacterListId) || _topCharacterSlots.empty())
        return;
    const int last = static_cast<int>(_topCharacterSlots.size()) - 1;
    if (_selectedCharacterIndex == last)
        return;
    _selectedCharacterIndex = _selectedCharacterIndex - 1 < 0 ? last : _selectedCharacterIndex - 1;
}

// Mirrors OnCycleForward: with three cards, index 1 goes to 2, 2 wraps to 0, and 0 stays.
void IncidentOverviewController::OnCycleBack(const UI::Framework::EvtSelectPrevious& msg)
{
    if (msg.Id != Core::Format("{0}.{1}", kId, TopCharacterListId) || _topCharacterSlots.empty())
        return;
    if (_selectedCharacterIndex == 0)
        return;
    const int next = _selectedCharacterIndex + 1;
    _selectedCharacterIndex = next < static_cast<int>(_topCharacterSlots.size()) ? next : 0;
}

// Disposal is explicit because the lists made by ListOf share ownership of the cards, so clearing
// the vectors alone could leave a card alive with its subscriptions running. It runs for a new
// incident, on go, on cancel and from the destructor; once the vectors are empty, a further call
// does nothing.
void IncidentOverviewController::DisposeSubControllers()
{
    for (const auto& card : _characterSubControllers)
        card->Dispose();
    for (const auto& slot : _topCharacterSlots)
        slot->Dispose();
    for (const auto& consumable : _consumableSubcontrollers)
        consumable->Dispose();
    _characterSubControllers.clear();
    _topCharacterSlots.clear();
    _consumableSubcontrollers.clear();
}

} // namespace Ruvadi::Activities::Incident
