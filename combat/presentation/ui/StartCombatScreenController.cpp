/*
 * Keeps one flag per precondition of the fight (ally use limits, cost, health) and derives the
 * state of the go button from all three. Opening the screen fills every flag; later events refresh
 * just the flag they can change, then update the button and report to the observer, in that order.
 * The cost is therefore judged once per opening. Leaving by go or back sets a latch that the next
 * opening clears. Everything after construction is driven by channel events and the two button
 * callbacks.
 */
#include "combat/presentation/ui/StartCombatScreenController.h"

#include "boot/ISceneManager.h"
#include "boot/services/EvtSystemBackPressed.h"
#include "combat/core/CombatHealthCheck.h"
#include "combat/presentation/api/EncounterEvents.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "combat/presentation/encounters/CharacterDataHelper.h"
#include "combat/presentation/ui/EvtUpdateLoadoutSlot.h"
#include "combat/presentation/ui/ILoadoutRoadObserver.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "map/api/EntityInteraction.h"
#include "platform/network/UseLimitsTrackerHelper.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "protocol/core/EncounterCommon.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/CharacterConfigValues.msg.h"
#include "protocol/inventory/PlayerCharacter.msg.h"
#include "state/api/IGmtManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/IRosterManager.h"
#include "state/api/IVaultManager.h"
#include "state/rules/CombatStatCalculator.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/api/EvtConsumableUsed.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <utility>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;

// The four helpers below bind an element id to this controller's id, so the constructor's list
// names just what differs.
std::shared_ptr<F::TextElement> Text(const char* id, const char* text)
{
    return F::MakeElement<F::TextElement>(id, StartCombatScreenController::_controllerId, text);
}
std::shared_ptr<F::ImageElement> Image(const char* id)
{
    return F::MakeElement<F::ImageElement>(id, StartCombatScreenController::_controllerId, std::string(), 1.0F);
}
std::shared_ptr<F::RectElement> Rect(const char* id, bool active)
{
    return F::MakeElement<F::RectElement>(id, StartCombatScreenController::_controllerId, active);
}
std::shared_ptr<F::ButtonElement> Button(const char* id, const char* text, std::function<void()> onClick)
{
    return F::MakeElement<F::ButtonElement>(id, StartCombatScreenController::_controllerId, text, std::string(),
                                            std::move(onClick), F::TextReferenceList{});
}

} // namespace

const Ruvadi::Core::LogGroup& StartCombatScreenController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("ui.start_combat_screen_controller", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

StartCombatScreenController::StartCombatScreenController()
    : BaseController(_controllerId), _costOverrideText(Text("cost_override_text", kFreeText)),
      _costTitleText(Text("cost_title_text", kCostTitle)), _costPlate(Image("img_cost_plate")),
      _goRect(Rect("start_combat_rect", true)),
      _goButton(Button("start_combat", "", [this] { OnStartCombatClicked(); })),
      _goButtonRect(Rect("start_combat_rect", true)), _goButtonDisabledRect(Rect("start_combat_disabled_rect", false)),
      _goButtonPlate(Image("img_go_plate")), _backButton(Button("back_button", "", [this] { OnBackButton(); })),
      m_flyIn(F::MakeElement<F::TweenElement>(kFlyInElement, _controllerId, std::function<void()>{}, nullptr))
{
    if (const auto* ui = Singleton<F::IUIManager>::Get()) // none: a test without a UI manager
        _colorConfig = ui->ColorConfig();
    // Comes after the colour lookup because the view is handed the colours, which are null without
    // a UI manager. Without a factory the view stays null, and each use of it checks for that.
    if (const auto* factory = Singleton<ICombatCostViewFactory>::Get()) // none: no cost items are shown
        _costSubController = factory->MakeCostView("combat", _controllerId, _colorConfig);
    // The subscriptions last as long as the controller, not just while its screen is open.
    // Handlers that must act only on the current screen have to test for it, as
    // OnSystemBackPressed does.
    _chList = StaticCh<EvtStartCombatCharacterSelect>::Subscribe([this](const EvtStartCombatCharacterSelect& evt)
                                                                 { CheckAllStartCombatPrerequisites(evt); });
    // The screen is the player's once its scene is up: the loading screen that covered the load goes.
    _chList.Move(StaticCh<EvtCombatCharacterSelectSceneLoaded>::Subscribe(
        [this](const EvtCombatCharacterSelectSceneLoaded&)
        {
            if (auto* scenes = Singleton<Boot::ISceneManager>::Get()) // none: a test without scenes
                scenes->HideLoadingScreen();
            PlayFlyIn();
        }));
    _chList.Move(StaticCh<EvtUpdateLoadoutSlot>::Subscribe([this](const EvtUpdateLoadoutSlot& evt)
                                                           { CheckEnterCombatFromLoadoutChange(evt); }));
    _chList.Move(StaticCh<F::EvtConsumableUsed>::Subscribe([this](const F::EvtConsumableUsed&)
                                                           { CheckEnterCombatFromConsumable(); }));
    _chList.Move(StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
}

StartCombatScreenController::~StartCombatScreenController()
{
    // The handlers capture this, so the subscriptions end before the members they use are
    // destroyed.
    _chList.Dispose();
}

F::FieldElementList StartCombatScreenController::FieldElements() const
{
    return {_costOverrideText, _costTitleText,        _costPlate,     _goRect,     _goButton,
            _goButtonRect,     _goButtonDisabledRect, _goButtonPlate, _backButton, m_flyIn};
}

// Starts a fresh visit: the latch is cleared and the back button enabled again, since a previous
// go disabled it. The go button is set only after all three flags are new; otherwise it would show
// a mix of this opening and the last.
void StartCombatScreenController::CheckAllStartCombatPrerequisites(const EvtStartCombatCharacterSelect& evt)
{
    _navigationSelected = false;
    _backButton->SetInteractable(true);
    _onCharactersSelected = evt.OnCharactersSelected;
    _allyUseLimits = CheckAlliesFromLoadout();
    _affordCost = CheckCombatCost();
    _playerHasEnoughHealth = CheckPlayerHealth();
    SetGoButtonStatus();
    // The popup is offered only here. A consumable that still leaves too little health does not
    // open it again.
    if (!_playerHasEnoughHealth)
        StaticCh<F::EvtConsumablePopupOpen>::Send(F::EvtConsumablePopupOpen(
            F::EvtConsumablePopupOpen::ConsumablePopupMode::PLAYER_HEALTH_INCREASE, kPlayerAvatar));
    // The fly-in brings in one panel per member of the line-up: the avatar and each filled ally slot.
    std::int32_t panels = 1;
    // An avatar with one filled ally slot gives 2 panels, and with no ally 1.
    for (std::int32_t slot = 0; slot < CharacterDataHelper::ALLY_COUNT; ++slot)
        if (_characterSlotHelper.GetCurrentSlotData(slot, kPlayerAvatar) != nullptr)
            ++panels;
    // Only hands over the count. The tween is built from it in PlayFlyIn, once the scene has
    // loaded.
    m_flyIn->SetContextualData(std::make_shared<const F::TweenElementData::ContextualData>(
        F::TweenElementData::ContextualData{{"num_panels", F::TweenContextualValue{panels}}}));
    ReportChecks();
}

void StartCombatScreenController::PlayFlyIn()
{
    // Played once the scene's views are up, from the template's places: back to them, built for the count the
    // opening handed over, then played.
    m_flyIn->ResetSequence();
    m_flyIn->Setup();
    m_flyIn->StartSequence({});
}

// An empty slot passes, so a line-up without allies is within its limits. The first hero over the
// limit decides the result.
bool StartCombatScreenController::CheckAlliesFromLoadout() const
{
    for (std::int32_t slot = 0; slot < CharacterDataHelper::ALLY_COUNT; ++slot)
    {
        const auto current = _characterSlotHelper.GetCurrentSlotData(slot, kPlayerAvatar);
        if (current != nullptr && !CheckCharacterUseLimit(current->Id))
            return false;
    }
    return true;
}

// Answers whether the hero has a use left. Missing data counts as no limit: no config, no limits
// in it, or no roster record each give true.
bool StartCombatScreenController::CheckCharacterUseLimit(const std::string& characterId)
{
    const auto* gmt = Singleton<State::IGmtManager>::Get(); // none: no limits are known
    const auto* config =
        gmt != nullptr ? gmt->TryGet<Protos::Gmt::CharacterConfigValuesProto>(CharacterSlotHelper::CONFIG_TEMPLATE_ID)
                       : nullptr;
    if (config == nullptr || !config->CombatUseLimits)
        return true;
    const auto* record = Singleton<State::IRosterManager>::Require().GetPlayerCharacter(characterId);
    if (record == nullptr)
        return true;
    // The limit depends on the hero's level. With a maximum of 3, a hero with 2 uses may still
    // fight and one with 3 may not.
    const std::int32_t max =
        Ruvadi::Platform::Network::UseLimitsTrackerHelper::GetMaxUsages(*config->CombatUseLimits, record->Level);
    // No entry for the level, or a hero whose uses the server has not started counting: no limit applies.
    if (max < 0 || !record->CombatUseLimitsTracker)
        return true;
    return record->CombatUseLimitsTracker->CurrentUses < max;
}

bool StartCombatScreenController::CheckCombatCost()
{
    // Cleared ahead of every path, so a free fight reports no items left over from an earlier
    // opening.
    m_costItems.clear();
    const auto* source = Singleton<IEncounterManager>::Require().EncounterSource();
    if (source == nullptr || source->SourceTypeCase() == Protos::Common::EncounterSource::SourceTypeOneofCase::Campaign)
    {
        MakeCombatFree();
        return true;
    }
    // The source holds a prefixed reference, and the prefix is trimmed to get the lookup id. An
    // empty reference and an id that is not found both give null, which makes the fight free
    // below.
    const auto* box = !source->RefCbpCostBoxEntry.empty()
                          ? Singleton<State::IGmtManager>::Require().TryGet<Protos::Gmt::CostBoxProto>(
                                State::IGmtManager::TrimPrefix<Protos::Gmt::CostBoxProto>(source->RefCbpCostBoxEntry))
                          : nullptr;
    bool affordable = true;
    if (box == nullptr || box->Items.empty())
        MakeCombatFree();
    else
    {
        // Undoes MakeCombatFree from an earlier opening: the "Free" text and the cost items are
        // alternatives.
        _costOverrideText->SetActive(false);
        if (_costSubController != nullptr)
            _costSubController->SetCost(*box);
        // Each item becomes its count, a space and its reference, so a count of 50 starts the
        // entry with "50 ". This is for the observer; the cost view gets the box itself.
        for (const auto& item : box->Items)
            m_costItems.push_back(std::to_string(item.Count) + " " + item.RefViItem);
        const auto* vault = Singleton<State::IVaultManager>::Get(); // none: nothing can be paid
        // Without a vault a fight with a cost counts as unaffordable, whereas a free one never
        // asks the vault.
        affordable = vault != nullptr && vault->CanPlayerAffordCost(box);
    }
    // The "Free" text and the title share one colour. A fight without a cost box gets the
    // affordable one, as the flag starts out true.
    if (_colorConfig != nullptr)
    {
        const auto colour =
            affordable ? _colorConfig->StoreCostColorAffordable : _colorConfig->StoreCostColorUnaffordable;
        _costOverrideText->SetColor(colour);
        _costTitleText->SetColor(colour);
    }
    return affordable;
}

// Compares the avatar's health with the damage recorded in the inventory. It reads the current
// state at each call, which is why running it again after a consumable is enough to notice the
// healing.
bool StartCombatScreenController::CheckPlayerHealth()
{
    const auto avatar = CharacterDataHelper::GeneratePlayerDataWrapper({});
    const int level = Singleton<State::IPlayerManager>::Require().PlayerLevel();
    const int damage =
        State::Rules::CombatStatCalculator::GetPlayerDamageHistory(Singleton<State::IInventoryManager>::Require())
            .health_damage;
    const auto enough =
        Core::CombatHealthCheck::CanBeginCombat(Singleton<State::IGmtManager>::Require(), level, avatar.get(), damage);
    // Two separate answers: whether the check could be made at all, and what it found. A failed
    // check is logged and counts as too little health, so go stays off.
    if (!enough.HasValue())
    {
        Log().Error("{0}", enough.Error().Message);
        return false;
    }
    return *enough;
}

// GoEnabled is computed from the flags, but the elements only change here. Any code that writes a
// flag has to call this afterwards, or the button keeps its old state.
void StartCombatScreenController::SetGoButtonStatus()
{
    const bool enabled = GoEnabled();
    _goButton->SetInteractable(enabled);
    _goButtonDisabledRect->SetActive(!enabled, false);
}

void StartCombatScreenController::CheckEnterCombatFromLoadoutChange(const EvtUpdateLoadoutSlot& evt)
{
    // Other kinds of slot do not affect the use limits, so the flag, the button and the observer
    // are left alone.
    if (evt.Type != UISlotType::Character)
        return;
    // Both slots: the hero just placed may be within its limit while the other is not. The event's hero stands
    // for its slot whether or not the roster's loadout shows it yet.
    bool within = CheckCharacterUseLimit(evt.Id);
    // For a hero placed in slot 0, that hero was checked above, slot 0 is skipped and the
    // remaining slot is read from the loadout. The loop ends as soon as one hero is over the
    // limit.
    for (std::int32_t slot = 0; within && slot < CharacterDataHelper::ALLY_COUNT; ++slot)
    {
        if (slot == evt.Slot)
            continue;
        const auto other = _characterSlotHelper.GetCurrentSlotData(slot, kPlayerAvatar);
        within = other == nullptr || CheckCharacterUseLimit(other->Id);
    }
    _allyUseLimits = within;
    SetGoButtonStatus();
    ReportChecks();
}

// Any consumable triggers this, since the event's content is not read. Only the health flag is
// renewed; the cost and ally flags keep their values.
void StartCombatScreenController::CheckEnterCombatFromConsumable()
{
    _playerHasEnoughHealth = CheckPlayerHealth();
    SetGoButtonStatus();
    ReportChecks();
}

void StartCombatScreenController::OnStartCombatClicked()
{
    if (_navigationSelected)
        return;
    // Set before the calls below, so a click or back press arriving during them is ignored. The
    // latch is what blocks a second go: a later re-check may make the button interactable again
    // through SetGoButtonStatus.
    _navigationSelected = true;
    _goButton->SetInteractable(false);
    _backButton->SetInteractable(false);
    // The line-up is handed over before the callback runs, so whatever the callback starts finds
    // it in place. Saving the preferences comes last, and a failure there is only logged: it does
    // not hold up the fight.
    Singleton<ICombatVisualsManager>::Require().SetSelectedCharacters(CharacterDataHelper::GetAllCharacterData(true));
    if (_onCharactersSelected)
        _onCharactersSelected();
    // Get: none in a tool: the preferences are not written
    if (auto* runtime = Singleton<Engine::Runtime>::Get(); runtime != nullptr && !runtime->Prefs().Save())
        Log().Error("the player preferences could not be written");
}

// Shares the latch with go, so whichever comes first wins and the other does nothing. The back
// button itself stays interactable; further presses end at the latch.
void StartCombatScreenController::OnBackButton()
{
    if (_navigationSelected)
        return;
    _navigationSelected = true;
    _goButton->SetInteractable(false);
    // The map interaction and character select are ended before the screen is popped.
    StaticCh<Map::EntityStopInteraction>::Send(Map::EntityStopInteraction{});
    Singleton<ICombatVisualsManager>::Require().ExitCharacterSelect();
    Singleton<F::IUIManager>::Require().Pop(false);
}

void StartCombatScreenController::OnSystemBackPressed()
{
    // The event reaches this controller whichever screen is showing, so without this test the back
    // key would pop a screen that is not this one.
    const auto screen = Singleton<F::IUIManager>::Require().CurrScreen();
    if (screen == nullptr || screen->ScreenId() != kScreenId)
        return;
    const auto* experiences = Singleton<Progression::IPlayerExperienceQueueManager>::Get(); // none: none runs
    if (experiences != nullptr && experiences->IsRunningExperience())
        return;
    // Goes through the button's own handler, so the key obeys the same latch and leaves by the
    // same steps.
    OnBackButton();
}

// Changes only what is shown. The affordable result comes from CheckCombatCost, which calls this
// for a campaign, a missing source and an absent or empty cost box.
void StartCombatScreenController::MakeCombatFree()
{
    _costOverrideText->SetActive(true);
    if (_costSubController != nullptr)
        _costSubController->HideAll();
}

// Sends the complete state each time, even when just one check was run again. GoEnabled here
// reflects the three checks and not the latch, so it can be true after go or back was chosen.
void StartCombatScreenController::ReportChecks() const
{
    if (auto* road = LoadoutRoad::Observer()) // none outside the app's road
        road->OnStartCombatChecks({.CostItems = m_costItems,
                                   .AlliesOk = _allyUseLimits,
                                   .HealthOk = _playerHasEnoughHealth,
                                   .GoEnabled = GoEnabled()});
}

} // namespace Ruvadi::Combat::Presentation
