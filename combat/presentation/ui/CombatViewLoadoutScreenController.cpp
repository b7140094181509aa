/*
 * Keeps the widgets of two ally slots in step with the player's character loadout and turns taps
 * and deep links into events for other screens. The constructor builds the widgets and subscribes
 * to the static channels, which then drive nearly everything else. A loadout change runs from
 * OnLoadoutSlotChanged through DrawAllySlotFromLoadout to either the hero or the empty drawing,
 * and ends with a data-updated event. The remembered owner ids in _allyAbilityOwners are shared
 * state: Refresh and slot changes write them, while clearing ability widgets and rebuilding the
 * character data read them.
 */
#include "combat/presentation/ui/CombatViewLoadoutScreenController.h"

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/EvtEncounterResolved.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatOverviewLoadoutHelper.h"
#include "combat/presentation/ui/EvtConfigureCombatLoadoutSlotScreen.h"
#include "combat/presentation/ui/EvtRecommendationToggled.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "core/FilterRule.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/world/Encounter.msg.h"
#include "state/api/EncounterSourceWrapper.h"
#include "state/api/EvtNavigationRequested.h"
#include "state/api/IAbilityLoadoutManager.h"
#include "state/api/IGmtManager.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtScreenClosed.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;
using Self = CombatViewLoadoutScreenController;

// The owner key for every loadout lookup here, for the current-character event and for the slot
// picker's Owner. These must agree, or the picker would edit another owner's loadout than the one
// drawn.
constexpr const char* kPlayerAvatar = "PlayerAvatar";

std::shared_ptr<LoadoutItemSubController> Item(const std::string& id)
{
    return std::make_shared<LoadoutItemSubController>(id, Self::CONTROLLER_ID, false);
}

// Tests for a shared bit, so a value that combines several kinds matches each of them. A kind of
// value 0 would never match.
bool Has(UISlotType kinds, UISlotType kind)
{
    return (static_cast<int>(kinds) & static_cast<int>(kind)) != 0;
}

// The event carries no payload. Send it after the UpdateCharacterData calls, so that listeners who
// read the data in response find the new state.
void DataUpdated()
{
    StaticCh<EvtCharacterDataUpdated>::Send({});
}

} // namespace

// Returns a non-owning pointer, and null for any index other than 0 and 1. Callers rely on that
// null to skip abilities that have no widget here.
LoadoutItemSubController* Self::AbilitySubControllers::operator[](std::int32_t abilitySlot) const
{
    switch (abilitySlot)
    {
    case 0:
        return PlayerAbilitySubController.get();
    case 1:
        return AllyAbilitySubController.get();
    default:
        return nullptr;
    }
}

const Ruvadi::Core::LogGroup& Self::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.combat_view_loadout_screen_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// Widgets and elements are made before the subscriptions, so no handler can run against a null
// member.
Self::CombatViewLoadoutScreenController() : BaseController(CONTROLLER_ID)
{
    auto* badges = Singleton<UI::Screens::IBadgeDisplayManager>::Get(); // none: a UI without badges
    // Ids count from 1 while slots count from 0: k = 0 gives "ally1", "player_ability1" and
    // "ally1_ability".
    for (int k = 0; k < ALLY_COUNT; ++k)
    {
        const std::string number = std::to_string(k + 1);
        _allySubControllers[k] = Item("ally" + number);
        if (badges != nullptr)
            badges->AddFeatureBadgeDisplay(CharacterSlotHelper::BADGE_FEATURE, _allySubControllers[k]->Id(),
                                           _allySubControllers[k], std::nullopt);
        _allyAbilitySubControllers[k] = {Item("player_ability" + number), Item("ally" + number + "_ability")};
    }
    _goToCombatStatsBtn = F::MakeElement<F::ButtonElement>(
        "btn_combat_stats_press", CONTROLLER_ID, std::string(), std::string(), [this] { ShowCombatStats(); },
        F::TextReferenceList{});
    _goToCombatStatsBtn->SetActive(false);
    // The back button only hides the parent rectangle; it leaves the header text and the widgets'
    // visibility as ShowCombatStats set them.
    _fullLoadoutBtn = F::MakeElement<F::ButtonElement>(
        "loadout_back", CONTROLLER_ID, std::string(), std::string(),
        [this] { _fullLoadoutParent->SetActive(false, false); }, F::TextReferenceList{});
    _headerTxt = F::MakeElement<F::TextElement>("header_txt", CONTROLLER_ID, "Choose your team");
    _fullLoadoutParent = F::MakeElement<F::RectElement>("rect_parent", CONTROLLER_ID, false);
    _goButtonRect = F::MakeElement<F::RectElement>("start_combat_rect", CONTROLLER_ID, true);

    // The first subscription starts the list and the later ones are moved into it, so the single
    // Dispose in the destructor ends them all.
    _chList =
        StaticCh<EvtStartCombatCharacterSelect>::Subscribe([this](const EvtStartCombatCharacterSelect&) { Refresh(); });
    _chList.Move(StaticCh<EvtUpdateLoadoutSlot>::Subscribe([this](const EvtUpdateLoadoutSlot& evt)
                                                           { OnLoadoutSlotChanged(evt); }));
    _chList.Move(StaticCh<State::EvtNavigationRequested>::Subscribe([this](const State::EvtNavigationRequested& evt)
                                                                    { OnNavigation(evt.DeepLinkParameters); }));
    _chList.Move(StaticCh<EvtUpdateSlot>::Subscribe(
        [this](const EvtUpdateSlot& evt)
        {
            // An exact comparison, unlike the bit test in OnLoadoutSlotChanged: an event whose
            // type combines Character with another kind is ignored here. The data is checked for
            // null before it is dereferenced.
            if (evt.Type == UISlotType::Character && evt.Data != nullptr)
                DrawHeroSlot(*evt.Data);
        }));
    _chList.Move(StaticCh<EvtUpdateSlotToUnassigned>::Subscribe(
        [this](const EvtUpdateSlotToUnassigned& evt)
        {
            if (evt.Type == UISlotType::Character)
                DrawEmptyAllySlot(evt.Slot);
        }));
    _chList.Move(StaticCh<EvtRecommendationToggled>::Subscribe([this](const EvtRecommendationToggled& evt)
                                                               { OnRecommendationToggled(evt); }));
    _chList.Move(StaticCh<F::EvtScreenClosed>::Subscribe(
        [](const F::EvtScreenClosed& evt)
        {
            // Every screen's closing arrives on this channel, so the others are filtered out
            // before the preferences are written.
            if (evt.ScreenId != kScreenId)
                return;
            auto* runtime = Singleton<Engine::Runtime>::Get(); // none: a test without an engine
            if (runtime != nullptr && !runtime->Prefs().Save())
                Log().Error("the player preferences could not be written");
        }));
}

Self::~CombatViewLoadoutScreenController()
{
    // Most handlers capture this, so the subscriptions have to end before the members they use are
    // destroyed.
    _chList.Dispose();
}

F::FieldElementList Self::FieldElements() const
{
    return {_goToCombatStatsBtn, _fullLoadoutBtn, _headerTxt, _fullLoadoutParent, _goButtonRect};
}

LoadoutItemSubController& Self::Ally(std::int32_t slot) const
{
    // A slot outside the array throws std::out_of_range. A negative one does too, since -1 becomes
    // a huge value in the cast. The drawing methods therefore check the range before they call
    // this.
    return *_allySubControllers.at(static_cast<std::size_t>(slot));
}

const Self::AbilitySubControllers& Self::AllyAbilities(std::int32_t slot) const
{
    return _allyAbilitySubControllers.at(static_cast<std::size_t>(slot));
}

const std::optional<std::string>& Self::AllyAbilityOwner(std::int32_t slot) const
{
    return _allyAbilityOwners.at(static_cast<std::size_t>(slot));
}

void Self::SetCurrentCharacter() const
{
    StaticCh<F::EvtCurrentCharacter>::Set(F::EvtCurrentCharacter(kPlayerAvatar));
}

// Brings the remembered owners in line with the loadout when character select starts. It draws no
// slot itself; an empty slot leaves its owner without a value.
void Self::Refresh()
{
    for (int k = 0; k < ALLY_COUNT; ++k)
    {
        const auto current = _charSlotHelper->GetCurrentSlotData(k, kPlayerAvatar);
        _allyAbilityOwners[k] = current != nullptr ? std::optional<std::string>(current->Id) : std::nullopt;
    }
    // Get: none in a UI without badges, as at construction: nothing to update
    if (auto* badges = Singleton<UI::Screens::IBadgeDisplayManager>::Get())
        badges->UpdateBadges({CharacterSlotHelper::BADGE_FEATURE, "EQUIPABLE"});
    SetCurrentCharacter();
}

void Self::OnLoadoutSlotChanged(const EvtUpdateLoadoutSlot& evt)
{
    // Set before the character data is touched, so the updates below run with the player's avatar
    // as the current character.
    SetCurrentCharacter();
    if (Has(evt.Type, UISlotType::Equipment))
        CharacterDataHelper::UpdateCharacterData(UISlotType::Equipment, evt.Id, evt.Slot);
    // Both this branch and the one above can run for one event, as the type may combine kinds. A
    // character slot outside 0 and 1 changes nothing here, yet the update event below is still
    // sent.
    if (Has(evt.Type, UISlotType::Character) && evt.Slot >= 0 && evt.Slot < ALLY_COUNT)
    {
        // The owner is stored before drawing because DrawEmptyAllySlot looks up the ability
        // widgets by it.
        _allyAbilityOwners[static_cast<std::size_t>(evt.Slot)] = evt.Id;
        DrawAllySlotFromLoadout(evt.Slot);
        CharacterDataHelper::UpdateCharacterData(UISlotType::Character, evt.Id, evt.Slot);
    }
    DataUpdated();
}

void Self::DrawAllySlotFromLoadout(std::int32_t slot)
{
    // The loadout helper decides which drawing is used: null means that the slot holds no hero.
    auto current = _charSlotHelper->GetCurrentSlotData(slot, kPlayerAvatar);
    if (current != nullptr)
        DrawHeroSlot(std::move(*current));
    else
        DrawEmptyAllySlot(slot);
}

void Self::DrawHeroSlot(LoadoutSlotData data)
{
    if (data.Slot < 0 || data.Slot >= ALLY_COUNT)
        return; // the two-slot loadout's events only
    const std::int32_t slot = data.Slot;
    const std::string hero = data.Id;
    // Replaces whatever press handler the data came with, so a hero drawn from a recommendation
    // event opens the same picker as one from the loadout. The slot is captured by value because
    // data ends with this call.
    data.OnPress = [this, slot]
    {
        EditAllySlot(slot);
    };
    Ally(slot).SetDisplay(data);
    const auto* loadouts = Singleton<State::IAbilityLoadoutManager>::Get(); // none: the abilities stay as drawn
    if (loadouts == nullptr)
        return;
    const auto abilities = loadouts->GetAbilityLoadoutForCharacter(hero);
    for (std::size_t index = 0; index < abilities.size(); ++index)
    {
        // A missing or empty ability is skipped, not cleared, so its widget keeps what it showed
        // before.
        if (!abilities[index] || abilities[index]->empty())
            continue;
        const auto abilitySlot = static_cast<std::int32_t>(index);
        // The index in the hero's ability list is also the widget index. With three abilities, 0
        // and 1 find a widget and 2 gives null and is passed over.
        auto* widget = AllyAbilities(slot)[abilitySlot];
        if (widget == nullptr)
            continue;
        const int level = loadouts->GetLevelForAllyAbility(hero, *abilities[index]);
        widget->SetDisplay(
            AbilitySlotHelper::CreateAbilityLoadoutSlotData(hero, *abilities[index], abilitySlot, level));
    }
}

void Self::DrawEmptyAllySlot(std::int32_t slot)
{
    if (slot < 0 || slot >= ALLY_COUNT)
        return;
    (void)Ally(slot).SetUnassigned([this, slot] { EditAllySlot(slot); }, UISlotType::Character);
    // The ability widgets of the first ally slot whose remembered owner is this slot's.
    const auto& owner = AllyAbilityOwner(slot);
    for (int k = 0; k < ALLY_COUNT; ++k)
    {
        // With owners "A" and "B", emptying slot 1 compares "B" with "A", moves on, and clears the
        // widgets at k = 1.
        if (AllyAbilityOwner(k) != owner)
            continue;
        // Cleared ability widgets get a null press handler, whereas the empty hero slot above
        // still opens the picker.
        for (const std::int32_t abilitySlot : {0, 1})
            if (auto* widget = AllyAbilities(k)[abilitySlot])
                (void)widget->SetUnassigned(nullptr, UISlotType::Ability);
        break;
    }
}

void Self::OnRecommendationToggled(const EvtRecommendationToggled& evt)
{
    // Switching on only records the mode; the recommended heroes reach the slots through the slot
    // update events. Switching off redraws from the loadout only when the event asks for it.
    if (evt.Status)
    {
        _useRecommended = true;
        return;
    }
    if (evt.UseLoadout)
        RedrawWholeLoadout();
    _useRecommended = false;
}

void Self::RedrawWholeLoadout()
{
    for (int k = 0; k < ALLY_COUNT; ++k)
        DrawAllySlotFromLoadout(k);
    // The ids come from the remembered owners, not from a new loadout lookup, and a slot without
    // an owner passes an empty id. One event after the loop covers both slots.
    for (int k = 0; k < ALLY_COUNT; ++k)
        CharacterDataHelper::UpdateCharacterData(UISlotType::Character, AllyAbilityOwner(k).value_or(std::string()), k);
    DataUpdated();
}

void Self::EditAllySlot(std::int32_t slot)
{
    // The same filter object is used for each opening, so the old rules must go first; otherwise
    // heroes rejected earlier would stay hidden.
    _filterCharacters->RemoveAllRules();
    const auto reject = [this](const std::string& id)
    {
        _filterCharacters->AddRule(std::make_shared<Ruvadi::Core::FilterRuleDoesNotEqualString>(id));
    };
    // Covers the tapped slot and the other one: slot 0 gives 0 and 1, slot 1 gives 1 and 0. An
    // empty slot adds no rule.
    for (const std::int32_t placed : {slot, slot == 0 ? 1 : 0})
        if (const auto current = _charSlotHelper->GetCurrentSlotData(placed, kPlayerAvatar))
            reject(current->Id);
    if (_useRecommended)
    {
        const auto sorted = CombatOverviewLoadoutHelper::GetSortedCharactersByLevel();
        // The recommended heroes are taken as the first two of the sorted list; the size check
        // covers a shorter or empty list.
        for (std::size_t i = 0; i < sorted.size() && i < 2; ++i)
            reject(sorted[i]);
    }
    // The filter is handed over as a shared pointer, so the receiver holds the very object that
    // the next call clears and refills.
    StaticCh<EvtConfigureCombatLoadoutSlotScreen>::Send(
        {.Type = _charSlotHelper, .FilterRules = _filterCharacters, .Slot = slot, .Owner = kPlayerAvatar});
}

void Self::ShowCombatStats()
{
    _headerTxt->SetText(kCombatStatsHeader, {});
    // Character is left out of this mask, so the loop hides the hero widgets and shows the ability
    // widgets expanded.
    const UISlotType shown =
        static_cast<UISlotType>(static_cast<int>(UISlotType::Ability) | static_cast<int>(UISlotType::Equipment));
    for (int k = 0; k < ALLY_COUNT; ++k)
    {
        _allySubControllers[k]->SetVisible(Has(shown, UISlotType::Character));
        for (const std::int32_t abilitySlot : {0, 1})
            if (auto* widget = AllyAbilities(k)[abilitySlot])
            {
                widget->SetVisible(Has(shown, UISlotType::Ability));
                widget->SetExpandedStatus(true);
            }
    }
    _fullLoadoutParent->SetActive(true, false);
}

void Self::OnNavigation(const std::map<std::string, std::string>& parameters)
{
    const auto action = parameters.find("action");
    const auto id = parameters.find("id");
    // The end checks stand before or beside each use: the action is read only once it is known to
    // exist, and the id only after this return.
    if (parameters.empty() || action == parameters.end() || action->second != kDeepLinkAction || id == parameters.end())
        return;
    const std::string& encounterId = id->second;
    // The length is checked before the id is used for a lookup: 256 characters pass, 257 are
    // refused. The log gets the length, not the id.
    if (encounterId.size() > kMaxDeepLinkIdLength)
    {
        Log().Warning("{0}: an encounter id of {1} characters is refused", kDeepLinkAction, encounterId.size());
        return;
    }
    // Only a combat encounter opens a character select where the player still presses go; another kind (an
    // instant combat would start at once) is not this link's.
    const auto* gmt = Singleton<State::IGmtManager>::Get();
    // A missing manager and an unknown id both give null, which skips the kind check and leaves
    // the decision to the encounter manager.
    const auto* encounter = gmt != nullptr ? gmt->TryGet<Protos::Gmt::EncounterProto>(encounterId) : nullptr;
    if (encounter != nullptr && encounter->TypeCase() != Protos::Gmt::EncounterProto::TypeOneofCase::RefEncoCombat)
    {
        Log().Warning("{0}: encounter {1} is no combat encounter and is refused", kDeepLinkAction, encounterId);
        return;
    }
    Protos::Common::EncounterSource source;
    source.MutableLandingScreen().LandingScreenGmtId.clear();
    // The source is moved into the wrapper and must not be read afterwards. The callback captures
    // this, so the controller has to be alive when the encounter resolves.
    Singleton<IEncounterManager>::Require().HandleEncounter(
        encounterId, State::EncounterSourceWrapper(std::move(source), 0),
        [this](const EvtEncounterResolved& resolved) { OnEncounterResolved(resolved); }, false, nullptr);
}

void Self::OnEncounterResolved(const EvtEncounterResolved& resolved)
{
    using Case = Protos::Common::EncounterSource::SourceTypeOneofCase;
    // The source may be absent, so it is tested before its case is read; without one the encounter
    // does not count as a spawn.
    const bool spawn = resolved.EncounterSource && resolved.EncounterSource->SourceTypeCase() == Case::Spawn;
    // The server and the flow decide the kind: one of none is logged and the player goes back to the map.
    if (resolved.EncounterType == Protos::Gmt::EncounterProto::TypeOneofCase::None)
        Log().Error("Encounter of type none was resolved.");
    const bool toMap = spawn || resolved.EncounterType == Protos::Gmt::EncounterProto::TypeOneofCase::None;
    Singleton<F::IUIManager>::Require().Push(std::make_shared<F::UIScreenData>(
        toMap ? "map" : "homescreen", F::UIScreenData::ContextMap{}, true, std::nullopt, false, std::string()));
}

} // namespace Ruvadi::Combat::Presentation
