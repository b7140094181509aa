/*
 * Switches the character-select overview between a recommended pair of heroes and the player's
 * saved pair. Configure, run when the scene-loaded event arrives, fills both line-ups and sets the
 * switch; after that Toggle flips it, from the button or from a loadout change that arrives while
 * it is on. Both go through SetUseRecommended, then announce the result with
 * EvtRecommendationToggled and ReportLineUp. Requests from RunOptimiser are counted in
 * _loadoutChangeCalls, and Toggle does nothing until that count is back at zero.
 */
#include "combat/presentation/ui/CombatLoadoutRecommendationsScreenController.h"

#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CombatOverviewLoadoutHelper.h"
#include "combat/presentation/ui/EvtRecommendationToggled.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "state/api/IRosterManager.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/screens/api/IBadgeDisplayManager.h"

#include <algorithm>
#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;

using Self = CombatLoadoutRecommendationsScreenController;

// The preferences live in the engine's runtime.
Engine::PlayerPrefs* Prefs()
{
    auto* runtime = Singleton<Engine::Runtime>::Get(); // Get: none in a tool: the switch is not remembered
    return runtime != nullptr ? &runtime->Prefs() : nullptr;
}

void ClearCharacterBadge(const std::string& hero)
{
    // Without a badge manager there is no badge to clear.
    if (auto* badges = Singleton<UI::Screens::IBadgeDisplayManager>::Get())
        badges->ClearBadgeAndRemoveBadgeDisplay(CharacterSlotHelper::BADGE_FEATURE, hero);
}

} // namespace

// m_self wraps this controller's address in a shared_ptr kept by the controller itself, so a
// weak_ptr taken from it expires with the controller. The elements are made before the
// subscriptions because Configure needs the animator.
Self::CombatLoadoutRecommendationsScreenController() : BaseController(kId), m_self(std::make_shared<Self*>(this))
{
    _recommendedButton = F::MakeElement<F::ButtonElement>(
        "recommended_btn", std::string(kId), std::string(), std::string(), [this] { Toggle(); }, nullptr);
    recommendedAnimator = F::MakeElement<F::AnimatorElement>("recommended_animator", std::string(kId));
    recommendedOnHash = Engine::Animator::StringToHash(recommendedOnParam);
    _subscriptions.Move(StaticCh<EvtUpdateLoadoutSlot>::Subscribe([this](const EvtUpdateLoadoutSlot& update)
                                                                  { OnLoadoutSlotUpdated(update); }));
    _subscriptions.Move(StaticCh<EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [this](const EvtCombatCharacterSelectSceneLoaded&) { Configure(); }));
}

Self::~CombatLoadoutRecommendationsScreenController() = default;

F::FieldElementList Self::FieldElements() const
{
    return {_recommendedButton, recommendedAnimator};
}

std::vector<std::string> Self::GetSortedCharactersByLevel()
{
    return CombatOverviewLoadoutHelper::GetSortedCharactersByLevel();
}

void Self::SetUseRecommended(bool value)
{
    _useRecommended = value;
    if (auto* prefs = Prefs())
        prefs->SetInt(RECOMMENDED_KEY, value ? 1 : 0);
    recommendedAnimator->SetBool(recommendedOnHash, value);
    // Switching off sends no slot events from here; the EvtRecommendationToggled that Toggle and
    // Configure send next carries that news.
    if (value)
        ShowRecommendation();
}

void Self::ShowRecommendation() const
{
    // Every ally slot gets an event, even when the list is short: with one recommended hero, slot
    // 0 receives that hero and slot 1 is sent as unassigned.
    for (int slot = 0; slot < ALLY_COUNT; ++slot)
    {
        if (slot < static_cast<int>(_recommendedCharacters.size()))
        {
            const auto& hero = _recommendedCharacters[slot];
            StaticCh<EvtUpdateSlot>::Send(
                EvtUpdateSlot{.Type = UISlotType::Character,
                              .Data = std::make_shared<const LoadoutSlotData>(
                                  CharacterSlotHelper::CreateCharacterLoadoutSlotData(hero, slot))});
            ClearCharacterBadge(hero);
        }
        else
            StaticCh<EvtUpdateSlotToUnassigned>::Send(EvtUpdateSlotToUnassigned{
                .Type = UISlotType::Character, .Slot = slot, .Owner = LoadoutSlotHelper::PLAYER_OWNER_ID});
    }
    for (std::size_t i = 0; i < _recommendedCharacters.size(); ++i)
        CharacterDataHelper::UpdateCharacterData(UISlotType::Character, _recommendedCharacters[i], static_cast<int>(i));
    // Sent once, after the loop, so listeners find the data of the whole line-up updated.
    StaticCh<EvtCharacterDataUpdated>::Send({});
}

void Self::Configure()
{
    for (int slot = 0; slot < ALLY_COUNT; ++slot)
    {
        const auto current = _charSlotHelper.GetCurrentSlotData(slot, LoadoutSlotHelper::PLAYER_OWNER_ID);
        _currentCharacters[slot] = current != nullptr ? current->Id : std::string();
    }
    _recommendedCharacters = GetSortedCharactersByLevel();
    if (_recommendedCharacters.size() > static_cast<std::size_t>(ALLY_COUNT))
        _recommendedCharacters.resize(ALLY_COUNT);
    const auto* prefs = Prefs();
    // Read before SetUseRecommended, which writes the key. Missing preferences or a missing key
    // mean on, a stored 1 means on, and any other number, such as 0, means off.
    const bool state = prefs == nullptr || !prefs->HasKey(RECOMMENDED_KEY) || prefs->GetInt(RECOMMENDED_KEY) == 1;
    SetUseRecommended(state);
    StaticCh<EvtRecommendationToggled>::Send(EvtRecommendationToggled{.Status = state, .UseLoadout = true});
    ReportLineUp();
}

void Self::Toggle()
{
    if (_loadoutChangeCalls != 0)
        return;
    // Flipped before RunOptimiser, so a loadout update arriving while its requests are pending
    // finds the switch off and just refreshes the saved copy.
    SetUseRecommended(!_useRecommended);
    bool useLoadout = true;
    if (!_useRecommended)
    {
        // One saved hero is enough to leave the saved loadout alone. With both slots empty and two
        // heroes recommended, RunOptimiser sends two requests and returns true, so UseLoadout goes
        // out false; with nothing to recommend it sends none and UseLoadout stays true.
        const bool anySaved = std::any_of(_currentCharacters.begin(), _currentCharacters.end(),
                                          [](const std::string& hero) { return !hero.empty(); });
        if (!anySaved)
            useLoadout = !RunOptimiser();
    }
    StaticCh<EvtRecommendationToggled>::Send(
        EvtRecommendationToggled{.Status = _useRecommended, .UseLoadout = useLoadout});
    ReportLineUp();
}

bool Self::RunOptimiser()
{
    bool sent = false;
    for (std::size_t i = 0; i < _recommendedCharacters.size() && i < static_cast<std::size_t>(ALLY_COUNT); ++i)
    {
        const auto& hero = _recommendedCharacters[i];
        if (hero.empty() || _currentCharacters[i] == hero)
            continue;
        // Counted before the call, so an answer delivered inside ConfirmSetLoadoutOption still
        // finds its own increment to take back. For the same reason the result comes from sent and
        // not from the counter, which may be zero again by then.
        ++_loadoutChangeCalls;
        sent = true;
        // Success, refusal and transport failure alike release one pending request; a controller gone by then
        // hears nothing.
        const auto answered = [weak = std::weak_ptr<Self*>(m_self)]
        {
            if (const auto self = weak.lock())
                --(*self)->_loadoutChangeCalls;
        };
        _charSlotHelper.ConfirmSetLoadoutOption(LoadoutSlotHelper::PLAYER_OWNER_ID, hero, static_cast<int>(i), answered,
                                                [answered](const std::string&) { answered(); });
        ClearCharacterBadge(hero);
    }
    return sent;
}

void Self::OnLoadoutSlotUpdated(const EvtUpdateLoadoutSlot& update)
{
    // The saved loadout the switch returns to is the one the server holds now.
    if (update.Type == UISlotType::Character && update.OwnerId == LoadoutSlotHelper::PLAYER_OWNER_ID &&
        update.Slot >= 0 && update.Slot < ALLY_COUNT)
        _currentCharacters[update.Slot] = update.Id;
    // A newly placed hero is already stored at this point, so Toggle counts it as saved and does
    // not write the recommendation over it.
    if (_useRecommended)
        Toggle();
}

void Self::ReportLineUp() const
{
    auto* road = LoadoutRoad::Observer();
    if (road == nullptr)
        return;
    // The recommended list may hold fewer than two heroes, while the saved one has exactly
    // ALLY_COUNT entries, an empty string standing for an empty slot.
    std::vector<std::string> heroes;
    if (_useRecommended)
        heroes = _recommendedCharacters;
    else
        heroes.assign(_currentCharacters.begin(), _currentCharacters.end());
    road->OnLoadoutShown(heroes, _useRecommended);
}

} // namespace Ruvadi::Combat::Presentation
