/*
 * Turns the fight's broadcast events into what the combat HUD shows, and turns its button presses
 * into events sent back to the fight. The constructor builds the elements and subscribes the
 * handlers; spawn and character-set events then supply the health bars and the friendly actor that
 * later handlers look up. Visibility follows the visual state, cinematics and slow motion, and a
 * state switch that arrives during an interruption is held until it is over. Banners and fading
 * trails run as routines on a host object created at first use. Unloading a fight drops its bars,
 * procs and friendly actor but keeps the subscriptions, so the same controller serves the next
 * fight.
 */
#include "combat/presentation/ui/CombatSceneController.h"

#include "boot/services/EvtSystemBackPressed.h"
#include "cinematics/api/CinematicEvents.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatRunner.h"
#include "combat/presentation/ui/ActionBarSubController.h"
#include "combat/presentation/ui/AttackButtonSubControllers.h"
#include "combat/presentation/ui/CharacterAbilitySubController.h"
#include "combat/presentation/ui/CharacterHealthSubController.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "combat/presentation/ui/CombatSceneElementIds.h"
#include "combat/presentation/ui/CombatVisualsUIElement.h"
#include "combat/presentation/ui/ICombatHudObserver.h"
#include "combat/presentation/ui/ProcIconSubController.h"
#include "core/Format.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/tween/Animator.h"
#include "progression/api/IPlayerExperienceQueueManager.h"
#include "progression/api/TutorialEvents.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/controllers/UIManagerExtensions.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <cmath>
#include <limits>
#include <string>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Ids = CombatSceneIds;
using Protos::Gmt::Combat::CCOTaskType;
using Protos::Gmt::Combat::CombatTeam;
using Protos::Gmt::Combat::CombatType;

// Names the engine object that Routines() creates to carry the banner and trail routines.
constexpr const char* kRoutineHostName = "[combat hud routines]";

// The owner id handed to the elements and sub-controllers built here. OnDefaultInteractionResolved
// looks for the same id inside a tutorial's element id.
std::string Controller()
{
    return CombatSceneController::ControllerId;
}

// The flag is the element's starting state, so the banners and arrows built with false stay hidden
// until a handler shows them.
std::shared_ptr<F::RectElement> Rect(std::string_view id, bool active)
{
    return F::MakeElement<F::RectElement>(std::string(id), Controller(), active);
}

// Built with an empty image path. The switch portraits get theirs in UpdateAbilityButtons; the
// health and shield images are driven through their fill, which starts full unless the caller
// passes another value.
std::shared_ptr<F::ImageElement> Image(std::string_view id, float fill = 1.0f)
{
    return F::MakeElement<F::ImageElement>(std::string(id), Controller(), std::string(), fill);
}

std::shared_ptr<F::TextElement> Text(std::string_view id)
{
    return F::MakeElement<F::TextElement>(std::string(id), Controller());
}

// The two empty strings and the empty reference list leave the button without content of its own;
// what matters here is the action, which in this controller mostly captures the controller itself.
std::shared_ptr<F::ButtonElement> Button(std::string_view id, std::function<void()> action)
{
    return F::MakeElement<F::ButtonElement>(std::string(id), Controller(), std::string(), std::string(),
                                            std::move(action), F::TextReferenceList());
}

std::shared_ptr<F::ListElement> List(std::string_view id)
{
    return F::MakeElement<F::ListElement>(std::string(id), Controller());
}

// Built without a callback or a sequence of its own; DisplayCombo resets and starts the combo's
// tween by hand.
std::shared_ptr<F::TweenElement> Tween(std::string_view id)
{
    return F::MakeElement<F::TweenElement>(std::string(id), Controller(), std::function<void()>(), nullptr);
}

ICombatVisualsManager* VisualsManager()
{
    return Ruvadi::Core::Singleton<ICombatVisualsManager>::Get(); // Get: no fights in a boot without the manager
}

// The running fight; null between fights and in a boot without the manager.
CombatRunner* CurrentRunner()
{
    // The cast also yields null when the manager's runner is of another type, so callers have one
    // null check for no manager, no fight and a foreign runner.
    ICombatVisualsManager* visuals = VisualsManager();
    return visuals != nullptr ? dynamic_cast<CombatRunner*>(visuals->Runner()) : nullptr;
}

// Without a manager or active fight data the answer is false, so the pause menu is then treated as
// in an ordinary fight.
bool IsNueFight()
{
    const ICombatVisualsManager* visuals = VisualsManager();
    const auto data = visuals != nullptr ? visuals->ActiveCombatData() : nullptr;
    return data != nullptr && data->Tag == CombatType::CCO_NUE;
}

// The turn switch's banner, the friendly health update's text "{0}/{1}".
std::string Ratio(std::int32_t value, std::int32_t maximum)
{
    // Wave 2 of 3 becomes "2/3", and 50 health out of 80 becomes "50/80".
    return Ruvadi::Core::Format("{0}/{1}", value, maximum);
}

} // namespace

// The group is created on the first call and the reference is kept for later ones, so creation
// does not depend on the order in which static objects are initialised.
const Ruvadi::Core::LogGroup& CombatSceneController::Log()
{
    static const Ruvadi::Core::LogGroup& s_log =
        Ruvadi::Core::LogGroup::Create("Ruvadi.Combat.Visuals.UI.CombatSceneController", Ruvadi::Core::LogLevel::Error);
    return s_log;
}

// Builds the elements first and subscribes last, so that the handlers find their elements in
// place. The button actions and the subscriptions capture this controller by raw pointer, which is
// why the destructor has to end the subscriptions and the routines.
CombatSceneController::CombatSceneController()
    : BaseController(ControllerId),
      _combatController(F::MakeElement<CombatVisualsUIElement>(std::string(Ids::kEnemyController), Controller())),
      m_swapButtonList(List(Ids::kSwapButtonList)), m_rectSwapParent(Rect(Ids::kRectSwapParent, true)),
      m_btnPosSwitchLeft(Button(Ids::kBtnPosSwitchLeft, [this] { FriendlySwitchLeft(); })),
      m_btnPosSwitchRight(Button(Ids::kBtnPosSwitchRight, [this] { FriendlySwitchRight(); })),
      m_imgSwitchPortraitLeft(Image(Ids::kImgSwitchPortraitLeft)),
      m_imgSwitchPortraitRight(Image(Ids::kImgSwitchPortraitRight)), m_leftShieldFill(Image(Ids::kLeftShieldFill)),
      m_leftHealthFill(Image(Ids::kLeftHealthFill)), m_rightShieldFill(Image(Ids::kRightShieldFill)),
      m_rightHealthFill(Image(Ids::kRightHealthFill)), m_leftArrow(Rect(Ids::kLeftArrow, false)),
      m_rightArrow(Rect(Ids::kRightArrow, false)), m_friendlyHealthRect(Rect(Ids::kFriendlyHealthRect, true)),
      m_friendlyHealthFill(Image(Ids::kFriendlyHealthFill)), m_friendlyShieldFill(Image(Ids::kFriendlyShieldFill)),
      m_friendlyHealthRedFill(Image(Ids::kFriendlyHealthRedFill)),
      m_friendlyShieldRedFill(Image(Ids::kFriendlyShieldRedFill)), m_txtHealthValue(Text(Ids::kTxtHealthValue)),
      m_txtShieldValue(Text(Ids::kTxtShieldValue)), m_meterAp(List(Ids::kMeterAp)), m_imgApFill(Image(Ids::kImgApFill)),
      m_textApValue(Text(Ids::kTextApValue)), m_comboParentRect(Rect(Ids::kComboParentRect, false)),
      m_comboCountTxt(Text(Ids::kComboCountTxt)), m_comboDamagePercent(Text(Ids::kComboDamagePercent)),
      m_tweenComboPopup(Tween(Ids::kTweenComboPopup)), m_turnParentRect(Rect(Ids::kTurnParentRect, false)),
      m_turnTxt(Text(Ids::kTurnTxt)), m_waveInfoRectParent(Rect(Ids::kWaveInfoRectParent, false)),
      m_waveInfoWaveCount(Text(Ids::kWaveInfoWaveCount)), m_pauseMenuWaveCount(Text(Ids::kPauseMenuWaveCount)),
      m_pauseMenuFfScale(Text(Ids::kPauseMenuFfScale)),
      m_combatUiAnimator(F::MakeElement<F::AnimatorElement>(std::string(Ids::kCombatUiAnimator), Controller())),
      m_btnPausePress(Button(Ids::kBtnPausePress, [this] { SetPausePanelVisibility(true); })),
      m_pauseMenuParent(Rect(Ids::kPauseMenuParent, true)),
      m_pauseAnimator(F::MakeElement<F::AnimatorElement>(std::string(Ids::kPauseAnimator), Controller())),
      m_btnPausePanelContinue(Button(Ids::kBtnPausePanelContinue, [this] { SetPausePanelVisibility(false); })),
      m_btnPausePanelQuit(Button(Ids::kBtnPausePanelQuit, [this] { OnQuitPressed(); })),
      // Fast forward has no speed of its own yet: the button answers and changes nothing.
      m_btnFastForwardPress(Button(Ids::kBtnFastForwardPress, [] {})), m_btnDebugWin(Button(Ids::kBtnDebugWin, [] {})),
      _procList(List(Ids::kProcList)), m_rectProcParent(Rect(Ids::kRectProcParent, false)),
      m_imgProcIcon(Image(Ids::kImgProcIcon)), m_rectPlayerParent(Rect(Ids::kRectPlayerParent, true)),
      m_playerDamageOutput1(Text(Ids::kPlayerDamageOutput1)), m_playerDamageOutput2(Text(Ids::kPlayerDamageOutput2)),
      m_playerDamageTweenPopup(Tween(Ids::kPlayerDamageTweenPopup)),
      m_leftCharacterHealthBars(Rect(Ids::kLeftCharacterHealthBars, true)),
      m_rightCharacterHealthBars(Rect(Ids::kRightCharacterHealthBars, true)),
      _meleeButtonSubController(
          std::make_unique<MeleeButtonSubController>(std::string(Ids::kMeleeButton), Controller())),
      _rangedButtonSubcontroller(
          std::make_unique<RangedButtonSubcontroller>(std::string(Ids::kRangedButton), Controller())),
      _procIconHandler(std::make_unique<ProcIconSubController::ProcIconHandler>(std::string(), Controller())),
      _pauseAnimatorShowHash(Engine::Animator::StringToHash(Ids::kShowParameter)),
      _transitionAnimatorShowHash(Engine::Animator::StringToHash(Ids::kShowParameter))
{
    // Hidden until UpdateAbilityButtons reports that a switch is possible. The debug button stays
    // off: nothing here turns it on, and its action is empty.
    m_btnPosSwitchLeft->SetActive(false);
    m_btnPosSwitchRight->SetActive(false);
    m_btnDebugWin->SetActive(false);
    // Ability-1 slot 0, ability-1 slot 1, ability-2 slot 0, ability-2 slot 1; button index k names the friendly
    // actor's character k (0 is the leading hero, who has no button).
    for (int slot = 0; slot < kAbilitySlots; ++slot)
        _characterAb01Icons.push_back(std::make_unique<CharacterAbilitySubController>(
            Ids::AbilityButtonId(Ids::kAbility01ButtonPrefix, slot), slot + 1, Controller(), std::string(), 0.0f,
            CCOTaskType::CCO_TASK_ABILITY_01));
    // Both ability rows use the same slot-to-character rule, slot + 1, so slot 0 of either row
    // belongs to character 1. The energy handlers match on that index.
    for (int slot = 0; slot < kAbilitySlots; ++slot)
        _characterAb02Icons.push_back(std::make_unique<CharacterAbilitySubController>(
            Ids::AbilityButtonId(Ids::kAbility02ButtonPrefix, slot), slot + 1, Controller(), std::string(), 0.0f,
            CCOTaskType::CCO_TASK_ABILITY_02));

    m_combatUiAnimator->SetBool(Ids::kAnimatorParameter22, false);
    // The animator reports the end of its hide and show transitions. The switch buttons are set
    // from these notifications, because they are not hidden at the moment the transition starts.
    m_combatUiAnimator->SubscribeToNotification(std::string(Ids::kHideCombatUiComplete),
                                                [this](const F::AnimatorUIControlNotification&)
                                                { OnHideCombatUiComplete(); });
    m_combatUiAnimator->SubscribeToNotification(std::string(Ids::kShowCombatUiComplete),
                                                [this](const F::AnimatorUIControlNotification&)
                                                { OnShowCombatUiComplete(); });

    using Ruvadi::Core::StaticCh;
    // The subscription handles are moved into _chList, which the destructor disposes. A handler
    // added without being moved there would not be ended by that call.
    _chList.Move(StaticCh<SpawnNewEnemyEvent>::Subscribe([this](const SpawnNewEnemyEvent& e) { AddNewEnemyUI(e); }));
    _chList.Move(StaticCh<SpawnPlayerEvent>::Subscribe([this](const SpawnPlayerEvent& e) { AddPlayerUI(e); }));
    _chList.Move(StaticCh<FriendlyPlayerCharactersSet>::Subscribe([this](const FriendlyPlayerCharactersSet& e)
                                                                  { OnFriendlyCharacterSet(e); }));
    _chList.Move(StaticCh<FriendlyPlayerHealthUpdate>::Subscribe([this](const FriendlyPlayerHealthUpdate& e)
                                                                 { FriendlyPlayerHealthShieldUpdate(e); }));
    _chList.Move(StaticCh<FriendlyPlayerActionPointUpdate>::Subscribe([this](const FriendlyPlayerActionPointUpdate& e)
                                                                      { UpdateActionPoint(e); }));
    _chList.Move(StaticCh<FriendlyPlayerAbilityUpdate>::Subscribe([this](const FriendlyPlayerAbilityUpdate& e)
                                                                  { UpdateAbilityButtons(e); }));
    _chList.Move(StaticCh<FriendlyPlayerCharAbilityUpdate>::Subscribe([this](const FriendlyPlayerCharAbilityUpdate& e)
                                                                      { UpdateCaEnergy(e); }));
    _chList.Move(StaticCh<ActorOBUpdate>::Subscribe([this](const ActorOBUpdate& e) { UpdateOBEnergy(e); }));
    _chList.Move(
        StaticCh<FriendlyBasicAttackEvt>::Subscribe([this](const FriendlyBasicAttackEvt& e) { DisplayCombo(e); }));
    _chList.Move(StaticCh<TurnSwitchEvt>::Subscribe([this](const TurnSwitchEvt& e) { OnTurnStart(e); }));
    _chList.Move(StaticCh<NewWaveEvt>::Subscribe([this](const NewWaveEvt& e) { OnNewWave(e); }));
    _chList.Move(StaticCh<OnStateSwitch>::Subscribe([this](const OnStateSwitch& e) { OnNewState(e); }));
    _chList.Move(StaticCh<UnLoadCombatVisualsScene>::Subscribe([this](const UnLoadCombatVisualsScene&)
                                                               { UnloadCombatScene(); }));
    _chList.Move(StaticCh<EvtConfirmCombatLoadout>::Subscribe([this](const EvtConfirmCombatLoadout&)
                                                              { OnConfirmCombatLoadout(); }));
    _chList.Move(StaticCh<ProcAddEvt>::Subscribe([this](const ProcAddEvt& e) { AddProc(e); }));
    _chList.Move(StaticCh<Progression::EvtDefaultInteractionTutorialResolve>::Subscribe(
        [this](const Progression::EvtDefaultInteractionTutorialResolve& e)
        { OnDefaultInteractionResolved(e.Element_Id); }));
    _chList.Move(StaticCh<ProcRemoveEvt>::Subscribe([this](const ProcRemoveEvt& e) { RemoveProc(e); }));
    _chList.Move(StaticCh<Presentation::OnCharacterRetreat>::Subscribe([this](const Presentation::OnCharacterRetreat& e)
                                                                       { OnCharacterRetreat(e); }));
    _chList.Move(StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe([this](const Cinematics::EvtOnCinematicStart&)
                                                                      { OnCinematicStart(); }));
    _chList.Move(StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
        [this](const State::Rules::EvtOnAllInterruptionsResolved&) { OnInterruptionsResolved(); }));
    _chList.Move(StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe([this](const Cinematics::EvtOnCinematicEnd&)
                                                                    { OnCinematicComplete(); }));
    // Slow motion at the end of a round hides the HUD and disables the ability buttons; the same
    // event with Enabled false brings them back.
    _chList.Move(StaticCh<EvtEndOfRoundSlowMo>::Subscribe([this](const EvtEndOfRoundSlowMo& e) { UpdateUI(e); }));
    _chList.Move(
        StaticCh<EvtSetAbilityTargets>::Subscribe([this](const EvtSetAbilityTargets& e) { SetAbilityTargetUI(e); }));
    _chList.Move(StaticCh<Boot::Services::EvtSystemBackPressed>::Subscribe(
        [this](const Boot::Services::EvtSystemBackPressed&) { OnSystemBackPressed(); }));
}

// Subscriptions end first, so that no event can start another routine after the routines have been
// stopped.
CombatSceneController::~CombatSceneController()
{
    _chList.Dispose();
    // The routines call back into this controller: none outlives it.
    if (Engine::RoutineHost* host = m_routineHost.Get())
        host->StopAllRoutines();
}

// A hand-kept list: a new element member has to be added here as well as in the constructor. The
// ability buttons, attack buttons and health bars are sub-controllers and are not part of it.
F::FieldElementList CombatSceneController::FieldElements() const
{
    return {_combatController,
            m_swapButtonList,
            m_rectSwapParent,
            m_btnPosSwitchLeft,
            m_btnPosSwitchRight,
            m_imgSwitchPortraitLeft,
            m_imgSwitchPortraitRight,
            m_leftShieldFill,
            m_leftHealthFill,
            m_rightShieldFill,
            m_rightHealthFill,
            m_leftArrow,
            m_rightArrow,
            m_friendlyHealthRect,
            m_friendlyHealthFill,
            m_friendlyShieldFill,
            m_friendlyHealthRedFill,
            m_friendlyShieldRedFill,
            m_txtHealthValue,
            m_txtShieldValue,
            m_meterAp,
            m_imgApFill,
            m_textApValue,
            m_comboParentRect,
            m_comboCountTxt,
            m_comboDamagePercent,
            m_tweenComboPopup,
            m_turnParentRect,
            m_turnTxt,
            m_waveInfoRectParent,
            m_waveInfoWaveCount,
            m_pauseMenuWaveCount,
            m_pauseMenuFfScale,
            m_combatUiAnimator,
            m_btnPausePress,
            m_pauseMenuParent,
            m_pauseAnimator,
            m_btnPausePanelContinue,
            m_btnPausePanelQuit,
            m_btnFastForwardPress,
            m_btnDebugWin,
            _procList,
            m_rectProcParent,
            m_imgProcIcon,
            m_rectPlayerParent,
            m_playerDamageOutput1,
            m_playerDamageOutput2,
            m_playerDamageTweenPopup,
            m_leftCharacterHealthBars,
            m_rightCharacterHealthBars};
}

// Gives null for an id without enemy bars, which includes the player's, since those bars live in
// _playerController. The pointer is borrowed and ends when UnloadCombatScene clears the map.
CharacterHealthSubController* CombatSceneController::EnemyController(std::int32_t actorId) const
{
    const auto found = _enemyControllers.find(actorId);
    return found != _enemyControllers.end() ? found->second.get() : nullptr;
}

// The slot counts buttons, not characters: slot 0 is the button of character 1. A slot outside the
// row throws std::out_of_range through at(); a negative one does too, because the cast turns it
// into a huge index.
CharacterAbilitySubController& CombatSceneController::Ability01Button(int slot) const
{
    return *_characterAb01Icons.at(static_cast<std::size_t>(slot));
}

// Follows the same slot rule and the same range check as Ability01Button, for the second row.
CharacterAbilitySubController& CombatSceneController::Ability02Button(int slot) const
{
    return *_characterAb02Icons.at(static_cast<std::size_t>(slot));
}

// ---- The visual state machine ----------------------------------------------------------------------------------

void CombatSceneController::OnNewState(const OnStateSwitch& stateEvt)
{
    const auto* adapter = Ruvadi::Core::Singleton<ICombatAdapter>::Get(); // Get: a fight without one never waits
    // Holding the switch keeps the HUD still while an interruption is on. If an attack state and
    // then an idle state arrive meanwhile, the idle one overwrites the attack and is the one
    // replayed.
    if (adapter != nullptr && adapter->IsInterrupted())
    {
        _pendingStateToSwitch = stateEvt; // only the latest switch is replayed
        return;
    }
    // States not named here leave the HUD as the previous state set it.
    switch (stateEvt.NewState)
    {
    case CombatVisualStateId::AttackState:
    case CombatVisualStateId::ActiveAbilityState:
        DisplayAttackVisuals(stateEvt);
        break;
    case CombatVisualStateId::IdleState:
        DisplayIdleVisuals(stateEvt);
        break;
    case CombatVisualStateId::OpponentState:
        DisplayOpponentTurnVisuals(stateEvt);
        break;
    default:
        break;
    }
}

void CombatSceneController::OnInterruptionsResolved()
{
    // Taken out before the replay: should the adapter still report the interruption, the replay stores the switch
    // again and it waits for the next all-resolved event instead of being lost.
    std::optional<OnStateSwitch> pending = std::exchange(_pendingStateToSwitch, std::nullopt);
    // The replay goes through the full OnNewState, so the interruption test is made again and the
    // event's own team and state decide the visuals.
    if (pending.has_value())
        OnNewState(*pending);
}

// Showing is a request, not a guarantee: each button also needs its flag from the last
// UpdateAbilityButtons. With true passed, left impossible and right possible, the right button
// alone appears. The parent rect follows the request and ignores the flags.
void CombatSceneController::TogglePositionSwitchVisibility(bool setTo)
{
    m_btnPosSwitchLeft->SetActive(setTo && _canSwitchLeft);
    m_btnPosSwitchRight->SetActive(setTo && _canSwitchRight);
    m_rectSwapParent->SetActive(setTo, false);
}

// Showing brings the switch buttons back at once. Hiding leaves them until the animator reports
// the end of its hide transition, while the combo banner goes immediately. The player's own bars
// are not touched; a caller that wants them changed too also calls
// ToggleFriendlyCombatUIVisibility.
void CombatSceneController::ToggleUIVisibility(bool setTo)
{
    if (setTo)
        TogglePositionSwitchVisibility(true);
    else
        m_comboParentRect->SetActive(false, false);
    m_combatUiAnimator->SetBool(_transitionAnimatorShowHash, setTo);
    ToggleEnemyHealthBarVisibility(setTo);
}

// The second half of a hide begun in ToggleUIVisibility: the switch buttons leave only now, when
// the transition is over.
void CombatSceneController::OnHideCombatUiComplete()
{
    TogglePositionSwitchVisibility(false);
}

// Applies the switch flags again at the end of the show transition, so a change in them during the
// transition is taken into account.
void CombatSceneController::OnShowCombatUiComplete()
{
    TogglePositionSwitchVisibility(true);
}

// Covers the enemy bars only. With no enemies spawned, or after an unload, the map is empty and
// nothing happens.
void CombatSceneController::ToggleEnemyHealthBarVisibility(bool setTo)
{
    for (const auto& [actorId, bars] : _enemyControllers)
        bars->SetVisibility(setTo, false);
}

void CombatSceneController::ToggleFriendlyCombatUIVisibility(bool setTo)
{
    // There are no player bars before the first SpawnPlayerEvent or after an unload; the friendly
    // health rect belongs to the screen and is switched regardless.
    if (_playerController != nullptr)
        _playerController->SetVisibility(setTo, false);
    m_friendlyHealthRect->SetActive(setTo, true);
}

void CombatSceneController::DisplayIdleVisuals(const OnStateSwitch& stateEvt)
{
    // Idle shows the full HUD only on team A's turn. An idle state in the other team's turn
    // changes nothing, so what DisplayOpponentTurnVisuals hid stays hidden.
    if (stateEvt.CurrentTurnTeam != CombatTeam::CCO_T_TEAMA)
        return;
    TogglePositionSwitchVisibility(true);
    m_combatUiAnimator->SetBool(_transitionAnimatorShowHash, true);
    ToggleEnemyHealthBarVisibility(true);
    ToggleFriendlyCombatUIVisibility(true);
}

// Enemy bars are visible while team A attacks and hidden while another team does. The rest of the
// HUD keeps its state.
void CombatSceneController::DisplayAttackVisuals(const OnStateSwitch& stateEvt)
{
    ToggleEnemyHealthBarVisibility(stateEvt.CurrentTurnTeam == CombatTeam::CCO_T_TEAMA);
}

// Hides the controls and the enemy bars but leaves the player's health visible, because
// ToggleUIVisibility does not reach it.
void CombatSceneController::DisplayOpponentTurnVisuals(const OnStateSwitch&)
{
    ToggleUIVisibility(false);
}

// ---- Cinematics, loadout, pause and the back key ---------------------------------------------------------------

void CombatSceneController::OnCinematicStart()
{
    // A cinematic outside a fight leaves the HUD untouched.
    if (CurrentRunner() == nullptr)
        return;
    ToggleUIVisibility(false);
    ToggleFriendlyCombatUIVisibility(false);
    // The pause menu goes too; OnCinematicComplete brings it back, except in a CCO_NUE fight.
    m_pauseMenuParent->SetActive(false, false);
}

void CombatSceneController::OnCinematicComplete()
{
    const CombatRunner* runner = CurrentRunner();
    if (runner == nullptr)
        return;
    if (!IsNueFight())
        m_pauseMenuParent->SetActive(true, false);
    // The HUD returns only in an undecided fight on the player's turn. If the cinematic ends in
    // the opponent's turn, it stays hidden until a later event shows it, such as team A's next
    // idle state.
    if (!runner->IsCombatResolved() && runner->IsPlayerTurn())
    {
        ToggleUIVisibility(true);
        ToggleFriendlyCombatUIVisibility(true);
    }
}

// Once the loadout is confirmed the pause menu becomes available, except in a CCO_NUE fight, where
// it is hidden.
void CombatSceneController::OnConfirmCombatLoadout()
{
    m_pauseMenuParent->SetActive(!IsNueFight(), false);
}

// Keeps the flag and the animator in step. OnSystemBackPressed toggles from the flag, so the panel
// should be opened and closed through this method and not through the animator directly.
void CombatSceneController::SetPausePanelVisibility(bool visible)
{
    _pausePanelVisible = visible;
    m_pauseAnimator->SetBool(_pauseAnimatorShowHash, visible);
}

// Only announces the wish to quit and closes the panel; the fight itself is not ended here.
void CombatSceneController::OnQuitPressed()
{
    Ruvadi::Core::StaticCh<QuitCombat>::Send({});
    SetPausePanelVisibility(false);
}

void CombatSceneController::OnSystemBackPressed()
{
    const auto* ui = Ruvadi::Core::Singleton<F::IUIManager>::Get(); // Get: no screens, no back key to answer
    // The back key is answered only while the combat screen is the current one, so a screen on top
    // of it does not also move the pause panel.
    if (ui == nullptr || !F::UIManagerExtensions::IsCurrentScreen(*ui, Ids::kScreen))
        return;
    // Get: without the queue manager no player experience can be running.
    if (const auto* queues = Ruvadi::Core::Singleton<Progression::IPlayerExperienceQueueManager>::Get();
        queues != nullptr && queues->IsRunningExperience())
        return;
    // Back opens a closed panel and closes an open one, the same as the pause and continue
    // buttons.
    SetPausePanelVisibility(!_pausePanelVisible);
}

// ---- Banners, bars and the meter -------------------------------------------------------------------------------

void CombatSceneController::OnTurnStart(const TurnSwitchEvt& evt)
{
    SetTurnDisplayText(evt.IsFriendlyTurn);
    // The previous banner's timer has to stop before the new one starts. Otherwise a turn switch
    // arriving before the old timer ran out would have its banner hidden early by that timer.
    StopRoutine(_turnPopUpRoutine);
    const Engine::RoutineId id =
        DisplayPopup(*m_turnParentRect, kTurnBannerSeconds, [this] { _turnPopUpRoutine.reset(); });
    // The id is kept only for a routine that is still running. A refused start has nothing to
    // stop, and if the routine had already ended, its callback would have cleared the field and
    // storing the id now would leave a stale one.
    if (id != Engine::RoutineHost::kRefused && Routines() != nullptr && Routines()->IsRunning(id))
        _turnPopUpRoutine = id;
    // The observer is optional and is told after the banner has been set up.
    if (ICombatHudObserver* road = CombatHudRoad::Observer())
        road->OnTurnBanner(evt.IsFriendlyTurn);
}

// The text is set in any case. The colour comes from the running fight's settings, so without a
// runner or settings the label keeps the colour it had.
void CombatSceneController::SetTurnDisplayText(bool isFriendlyPlayer)
{
    m_turnTxt->SetText(isFriendlyPlayer ? kPlayerTurnText : kEnemyTurnText, {});
    const CombatRunner* runner = CurrentRunner();
    if (const CombatVisualsSettings* settings = runner != nullptr ? runner->CombatSettings() : nullptr)
        m_turnTxt->SetColor(isFriendlyPlayer ? settings->PlayerTurnColor : settings->EnemyTurnColor);
}

void CombatSceneController::OnNewWave(const NewWaveEvt& evt)
{
    DisplayWave(evt.CurrWaveCount, evt.WaveCount);
}

void CombatSceneController::DisplayWave(std::int32_t curAmount, std::int32_t waveCount)
{
    // For wave 2 of 3 the banner reads "WAVE 2/3" and the pause menu "2/3". Both are written from
    // the same numbers, so they cannot drift apart.
    m_waveInfoWaveCount->SetText(Ruvadi::Core::Format("WAVE {0}/{1}", curAmount, waveCount), {});
    m_pauseMenuWaveCount->SetText(Ratio(curAmount, waveCount), {});
    // Not kept: the next wave's banner does not cancel this one, whose end hides the banner.
    (void)DisplayPopup(*m_waveInfoRectParent, kWaveBannerSeconds, {});
    if (ICombatHudObserver* road = CombatHudRoad::Observer())
        road->OnWaveBanner(curAmount, waveCount);
}

// Each basic attack shows the banner again with the new count and restarts both its tween and its
// display time.
void CombatSceneController::DisplayCombo(const FriendlyBasicAttackEvt& evt)
{
    m_comboParentRect->SetActive(true, false);
    m_comboCountTxt->SetText(std::to_string(evt.ComboCount), {});
    m_comboDamagePercent->SetText(Ruvadi::Core::Format("{0}%", evt.DamagePercent), {});
    // The reset comes before the start, so that a hit landing while the tween still plays begins
    // it again from its first step.
    m_tweenComboPopup->ResetSequence();
    m_tweenComboPopup->StartSequence({});
    // Without this stop, the timer of the previous hit would hide the banner while the new hit's
    // display time was still running.
    StopRoutine(_comboPopUpRoutine);
    const Engine::RoutineId id =
        DisplayPopup(*m_comboParentRect, kComboBannerSeconds, [this] { _comboPopUpRoutine.reset(); });
    // Same rule as in OnTurnStart: only the id of a running routine is kept for a later stop.
    if (id != Engine::RoutineHost::kRefused && Routines() != nullptr && Routines()->IsRunning(id))
        _comboPopUpRoutine = id;
}

void CombatSceneController::OnCharacterRetreat(const Presentation::OnCharacterRetreat& evt)
{
    const CombatRunner* runner = CurrentRunner();
    const CombatFriendlyPlayer* friendly = runner != nullptr ? runner->FriendlyActorPlayer() : nullptr;
    // Retreats of other actors do not end the player's combo display, and without a running fight
    // there is no friendly actor to compare with.
    if (friendly == nullptr || evt.ActorID != friendly->Id())
        return;
    StopRoutine(_comboPopUpRoutine);
    // The hide has to be explicit. Stopping the routine also drops its second step, which would
    // have hidden the banner when the time was up.
    m_comboParentRect->SetActive(false, false);
}

// The main fills jump to the new values at once while the red fills slide down to them, which
// leaves the lost part visible for a moment. If the old fill is 0.8 and the new one 0.5, the main
// bar shows 0.5 immediately and the red one moves from 0.8 to 0.5 over kTrailSeconds.
void CombatSceneController::FriendlyPlayerHealthShieldUpdate(const FriendlyPlayerHealthUpdate& evt)
{
    _targetHealthFill = CombatRatio(evt.Health, evt.MaxHealth);
    _targetShieldFill = CombatRatio(evt.Shield, evt.MaxShield);
    m_friendlyHealthFill->SetFillAmount(_targetHealthFill);
    m_friendlyShieldFill->SetFillAmount(_targetShieldFill);
    // Not kept: a later update starts its trails beside these.
    F::ImageElement& healthTrail = *m_friendlyHealthRedFill;
    // The trail routines hold plain references to the two images. This controller keeps the images
    // alive and its destructor stops the routines, so that order of teardown must be kept.
    F::ImageElement& shieldTrail = *m_friendlyShieldRedFill;
    (void)SetFillableOverDuration(CombatRatio(evt.OldHealth, evt.MaxHealth), _targetHealthFill, kTrailSeconds,
                                  healthTrail, [&healthTrail](float value) { healthTrail.SetFillAmount(value); });
    (void)SetFillableOverDuration(CombatRatio(evt.OldShield, evt.MaxShield), _targetShieldFill, kTrailSeconds,
                                  shieldTrail, [&shieldTrail](float value) { shieldTrail.SetFillAmount(value); });
    m_txtHealthValue->SetText(Ratio(evt.Health, evt.MaxHealth), {});
    m_txtShieldValue->SetText(Ratio(evt.Shield, evt.MaxShield), {});
}

// Rebuilds the whole meter on each update instead of changing the old bars, so a changed maximum
// needs no separate handling. A maximum of zero gives an empty list.
void CombatSceneController::UpdateActionPoint(const FriendlyPlayerActionPointUpdate& evt)
{
    std::vector<std::shared_ptr<ActionBarSubController>> bars;
    auto list = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    for (std::int32_t i = 0; i < evt.MaxActionPoints; ++i)
    {
        std::string id(Ids::kMeterApBarPrefix);
        id += std::to_string(i);
        auto bar = std::make_shared<ActionBarSubController>(std::move(id), Controller());
        // The first flag marks a filled point, the second the one next to be filled. With 3 of 5
        // points, bars 0 to 2 get the first flag, bar 3 the second and bar 4 neither; with 5 of 5
        // no bar gets the second.
        bar->SetActionActiveState(i < evt.CurActionPoints, i == evt.CurActionPoints);
        list->push_back(bar);
        bars.push_back(std::move(bar));
    }
    // The bars are held here under their own type, besides the list handed to the element, which
    // knows them only as sub-controllers. The new set replaces the old one as a whole.
    m_apBars = std::move(bars);
    m_meterAp->SetListData(std::move(list));
    m_textApValue->SetText(std::to_string(evt.CurActionPoints), {});
    m_imgApFill->SetFillAmount(CombatRatio(evt.CurActionPoints, evt.MaxActionPoints));
}

// ---- Buttons and energies --------------------------------------------------------------------------------------

std::size_t CombatSceneController::FriendlyCharacterCount() const
{
    // Counts the leading hero too, which is why callers compare slot + 1 with it. Without a
    // friendly actor the count is zero and no slot passes that test.
    return _friendlyPlayer != nullptr ? _friendlyPlayer->CombatCharacters().size() : 0;
}

// Ties the ability buttons to the line-up. The event's lists are indexed by character, with the
// leading hero at 0, so a slot reads entry slot + 1.
void CombatSceneController::OnFriendlyCharacterSet(const FriendlyPlayerCharactersSet& evt)
{
    // Borrowed from the fight and not owned. UnloadCombatScene sets it back to null, and
    // UpdateOBEnergy refreshes it from the running fight.
    _friendlyPlayer = evt.FriendlyPlayer;
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kAbilitySlots); ++slot)
    {
        CharacterAbilitySubController& ability1 = *_characterAb01Icons[slot];
        CharacterAbilitySubController& ability2 = *_characterAb02Icons[slot];
        const std::size_t position = slot + 1;
        // With two characters, slot 0 reads position 1 and is filled, while slot 1 would need
        // position 2 and is disabled. The loop goes on after that, so that later slots do not keep
        // a hero from an earlier line-up.
        if (position >= evt.Characters.size())
        {
            ability1.Disable();
            ability2.Disable();
            continue;
        }
        // The ability lists may be shorter than the line-up; a missing entry becomes an empty name
        // and not a read past the end.
        const auto at = [position](const std::vector<std::string>& names)
        {
            return position < names.size() ? names[position] : std::string();
        };
        const float energy = position < evt.CharEnergies.size() ? evt.CharEnergies[position] : 0.0f;
        // The second ability starts from one value on the friendly actor, shared by its buttons,
        // while the first ability has an energy for each character.
        const float obEnergy = _friendlyPlayer != nullptr ? static_cast<float>(_friendlyPlayer->ObEnergy) : 0.0f;
        ability1.SetNewCharacter(evt.Characters[position], at(evt.ChosenAbility01), at(evt.ChosenAbility02), energy);
        ability2.SetNewCharacter(evt.Characters[position], at(evt.ChosenAbility01), at(evt.ChosenAbility02), obEnergy);
    }
}

// Matches energies to buttons by character index. For energies 30, 50 and 70 the buttons with
// index 1 and 2 get 50 and 70; the 30 belongs to the leading hero, who has no button.
void CombatSceneController::UpdateCaEnergy(const FriendlyPlayerCharAbilityUpdate& evt)
{
    // The actor id is not compared: only the friendly actor sends this update.
    for (std::size_t i = 0; i < evt.CharacterEnergies.size(); ++i)
        for (const auto& button : _characterAb01Icons)
            if (button->Index == static_cast<std::int32_t>(i))
                button->UpdateEnergy(evt.CharacterEnergies[i]);
}

void CombatSceneController::UpdateOBEnergy(const ActorOBUpdate& evt)
{
    // The running fight's actor first: one kept from an earlier fight would be gone with that fight's runner.
    if (const CombatRunner* runner = CurrentRunner(); runner != nullptr && runner->FriendlyActorPlayer() != nullptr)
        _friendlyPlayer = runner->FriendlyActorPlayer();
    // Here the actor id is compared, so the update of another actor does not change the player's
    // buttons.
    if (_friendlyPlayer == nullptr || evt.ActorId != _friendlyPlayer->Id())
        return;
    for (std::size_t i = 0; i < evt.ObEnergies.size(); ++i)
        for (const auto& button : _characterAb02Icons)
            if (button->Index == static_cast<std::int32_t>(i))
                button->UpdateEnergy(evt.ObEnergies[i]);
}

// Refreshes the two switch buttons with the neighbouring heroes' details, then the highlights,
// which depend on the current target. The two parts are separate: a missing target skips the
// highlights but not the switch buttons.
void CombatSceneController::UpdateAbilityButtons(const FriendlyPlayerAbilityUpdate& evt)
{
    // Bundles one side's elements so that left and right run through the same code. It holds
    // references into the event and the controller, so it must not be kept beyond this call.
    struct Side
    {
        bool Can;
        const std::optional<SwitchCharacterDetails>& Details;
        F::ButtonElement& Button;
        F::RectElement& Arrow;
        F::ImageElement& Portrait;
        F::ImageElement& Shield;
        F::ImageElement& Health;
    };
    // Remembered for TogglePositionSwitchVisibility, which runs later without the event at hand.
    _canSwitchLeft = evt.CanSwitchLeft;
    _canSwitchRight = evt.CanSwitchRight;
    const Side sides[] = {
        {evt.CanSwitchLeft, evt.LeftCharacter, *m_btnPosSwitchLeft, *m_leftArrow, *m_imgSwitchPortraitLeft,
         *m_leftShieldFill, *m_leftHealthFill},
        {evt.CanSwitchRight, evt.RightCharacter, *m_btnPosSwitchRight, *m_rightArrow, *m_imgSwitchPortraitRight,
         *m_rightShieldFill, *m_rightHealthFill},
    };
    for (const Side& side : sides)
    {
        // The button follows the flag even when details are missing; portrait and bars are updated
        // only when the switch is possible and the details are there, and otherwise keep their
        // last content.
        side.Button.SetActive(side.Can);
        // The arrow stays once shown: nothing here hides it again.
        if (!side.Can || !side.Details.has_value())
            continue;
        side.Arrow.SetActive(true, false);
        side.Portrait.SetImagePath(std::string(kPortraitPrefix) + side.Details->Name, {});
        side.Shield.SetFillAmount(side.Details->ShieldPercentage);
        side.Health.SetFillAmount(side.Details->HealthPercentage);
    }

    // Without a target there is no shield to judge by, so the highlights stay as they were.
    const CombatActor* target = _friendlyPlayer != nullptr ? _friendlyPlayer->GetTargetedActor() : nullptr;
    if (target == nullptr)
        return;
    // Exactly one of the two attack buttons is highlighted. A target with shield 1 or more points
    // to the ranged button; at shield 0 the highlight moves to melee.
    const bool shieldsDown = target->Shield() < 1;
    _rangedButtonSubcontroller->SetHighlight(!shieldsDown);
    _meleeButtonSubController->SetHighlight(shieldsDown);
    UpdateAbilityButtonVisualsForTarget(evt.Ability01Bonus, evt.Ability02Bonus);
}

// The bonus lists are read by button slot, unlike the energies, which are read by character index.
// Slots without a character are left alone.
void CombatSceneController::UpdateAbilityButtonVisualsForTarget(const std::vector<bool>& ability01Bonus,
                                                                const std::vector<bool>& ability02Bonus)
{
    const std::size_t characters = FriendlyCharacterCount();
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kAbilitySlots); ++slot)
    {
        if (slot + 1 >= characters)
            continue;
        // A bonus list shorter than the line-up leaves the rest of the buttons as they are.
        if (slot < ability01Bonus.size())
            _characterAb01Icons[slot]->SetHighlight(ability01Bonus[slot]);
        if (slot < ability02Bonus.size())
            _characterAb02Icons[slot]->SetHighlight(ability02Bonus[slot]);
    }
}

// Slow motion hides the HUD and blocks the abilities, and its end reverses both. The buttons are
// handled here because ToggleUIVisibility does not change whether they are enabled.
void CombatSceneController::UpdateUI(const EvtEndOfRoundSlowMo& evt)
{
    ToggleUIVisibility(!evt.Enabled);
    const std::size_t characters = FriendlyCharacterCount();
    for (std::size_t slot = 0; slot < static_cast<std::size_t>(kAbilitySlots); ++slot)
    {
        // Ending slow motion must not wake a button without a hero. With two characters, slot 0
        // passes since 1 < 2 and slot 1 stays disabled since 2 < 2 is false.
        const bool enable = slot + 1 < characters && !evt.Enabled;
        for (auto* button : {_characterAb01Icons[slot].get(), _characterAb02Icons[slot].get()})
        {
            if (enable)
                button->Enable();
            else
                button->Disable();
        }
    }
}

void CombatSceneController::FriendlySwitchLeft()
{
    SendSwitch(PositionSwitch::Left);
}

void CombatSceneController::FriendlySwitchRight()
{
    SendSwitch(PositionSwitch::Right);
}

// Sends a request and moves nobody itself. The swipe is asked for only when the running fight has
// a combo above zero; without a runner it is not.
void CombatSceneController::SendSwitch(PositionSwitch side)
{
    const CombatRunner* runner = CurrentRunner();
    Ruvadi::Core::StaticCh<PositionSwitchEvt>::Send(
        {.SwitchRequest = side, .PerformSwipe = runner != nullptr && runner->ComboCount() > 0});
}

// ---- Procs, ability targets, the tutorial ----------------------------------------------------------------------

void CombatSceneController::AddProc(const ProcAddEvt& evt)
{
    // Procs of other actors are ignored, since the list shows the player's alone. Before the
    // friendly actor is known nothing is added.
    if (_friendlyPlayer == nullptr || evt.ActorID != _friendlyPlayer->Id())
        return;
    _procIconHandler->SetProc(evt.ProcToAdd, evt.ProcType, evt.TurnsLeft);
    ShowActiveProcs();
}

// A removal event takes one turn off the proc's duration through the handler and does not delete
// the icon outright. The list is rebuilt afterwards from what the handler still holds as active.
void CombatSceneController::RemoveProc(const ProcRemoveEvt& evt)
{
    if (_friendlyPlayer == nullptr || evt.ActorID != _friendlyPlayer->Id())
        return;
    (void)_procIconHandler->AddDurationToProc(evt.ProcToRemove, -1);
    ShowActiveProcs();
}

// Hands the element a fresh list of the handler's active icons. It has to run after a change to
// the handler, because the element does not see that change by itself.
void CombatSceneController::ShowActiveProcs()
{
    auto list = std::make_shared<std::vector<std::shared_ptr<F::ISubController>>>();
    for (const auto& icon : _procIconHandler->Active)
        list->push_back(icon);
    _procList->SetListData(std::move(list));
}

// Shows the bars of the targeted enemies. Ids without enemy bars are skipped, and the bars of
// actors not named in the event are not hidden.
void CombatSceneController::SetAbilityTargetUI(const EvtSetAbilityTargets& evt)
{
    for (const std::int32_t actorId : evt.ActorIds)
        if (CharacterHealthSubController* bars = EnemyController(actorId))
            bars->SetVisibility(true, true);
}

void CombatSceneController::OnDefaultInteractionResolved(const std::string& elementId)
{
    // The controller id may stand anywhere inside the element id. A tutorial resolved on another
    // controller's element must not clear the fight's inputs.
    if (elementId.find(ControllerId) == std::string::npos)
        return;
    const CombatRunner* runner = CurrentRunner();
    const CombatVisualsSettings* settings = runner != nullptr ? runner->CombatSettings() : nullptr;
    // Runner, settings, input object and component may each be missing; the chain of null checks
    // then ends in doing nothing.
    Engine::GameObject* inputObject = settings != nullptr ? settings->InputManager : nullptr;
    if (auto* input = inputObject != nullptr ? inputObject->GetComponent<CombatInputManager>() : nullptr)
        input->ClearInputs();
}

// ---- The per-actor bars ----------------------------------------------------------------------------------------

void CombatSceneController::AttachHealthCallbacks(const std::shared_ptr<CharacterHealthSubController>& bars,
                                                  ActorVisuals* actor, CharacterVisuals* character,
                                                  std::int32_t actorId)
{
    // Hooks the bars behind the callbacks already on the actor. Each new callback first takes over
    // the old one and calls it before the bars, so earlier listeners keep working; plain
    // assignment would have dropped them.
    if (actor != nullptr)
    {
        // After what the actor's callbacks already call; a disposed sub-controller is skipped.
        const std::weak_ptr<CharacterHealthSubController> weak = bars;
        actor->OnTotalHealthUpdated = [before = std::move(actor->OnTotalHealthUpdated), weak](int damage, int hits)
        {
            if (before)
                before(damage, hits);
            if (const auto live = weak.lock())
                live->ShowDamageUi(damage, hits);
        };
        // The weak pointer keeps the actor from prolonging the life of the bars. Once they are
        // released, lock() gives null and only the earlier callback runs.
        actor->OnHealthUpdated = [before = std::move(actor->OnHealthUpdated),
                                  weak](int value, int maximum, int difference, const std::vector<int>& thresholds)
        {
            if (before)
                before(value, maximum, difference, thresholds);
            if (const auto live = weak.lock())
                live->UpdateHealthUi(value, maximum, difference, thresholds);
        };
        actor->OnShieldUpdated = [before = std::move(actor->OnShieldUpdated),
                                  weak](int value, int maximum, int difference, const std::vector<int>& thresholds)
        {
            if (before)
                before(value, maximum, difference, thresholds);
            if (const auto live = weak.lock())
                live->UpdateShieldUi(value, maximum, difference, thresholds);
        };
    }
    // Has to come after the hooks: whatever this call reports then reaches the new bars, which
    // would otherwise wait for the next change.
    if (character != nullptr)
        character->ForceHealthUpdate();
    // Runs even when there are no character visuals, so the anchor has to accept a null character.
    _combatController->SpawnNewUIElement(actorId, character);
}

// Creates an enemy's bars and enters them in the map before the callbacks are attached, so the
// bars can already be found by actor id when the first health report comes in.
void CombatSceneController::AddNewEnemyUI(const SpawnNewEnemyEvent& evt)
{
    // A second spawn of an actor keeps its sub-controller and bars: refused by the lookup, before anything is made.
    if (_enemyControllers.contains(evt.ActorId))
    {
        Log().Warning("actor {0} already has its bars; the second spawn is ignored", evt.ActorId);
        return;
    }
    auto bars = std::make_shared<CharacterHealthSubController>(Ids::ActorControllerId(evt.ActorId), Controller(),
                                                               evt.ActorId, evt.ActorVisuals, 0,
                                                               evt.CharacterFactionIds, evt.CharacterLevel);
    _enemyControllers.emplace(evt.ActorId, bars);
    // Without character visuals the indicator is switched off, as for a character that lacks the
    // first ability.
    bars->SetAbilityIndicatorStatus(evt.CharacterVisuals != nullptr && evt.CharacterVisuals->HasAbility1());
    AttachHealthCallbacks(bars, evt.ActorVisuals, evt.CharacterVisuals, evt.ActorId);
}

// Unlike an enemy, a player who spawns again gets new bars. The old ones are disposed first, and
// callbacks still pointing at them find nothing once they are released.
void CombatSceneController::AddPlayerUI(const SpawnPlayerEvent& evt)
{
    if (_playerController != nullptr)
        _playerController->Dispose();
    _playerController = std::make_shared<CharacterHealthSubController>(
        Ids::ActorControllerId(evt.ActorId), Controller(), evt.ActorId, evt.ActorVisuals, 0, std::nullopt, 0);
    AttachHealthCallbacks(_playerController, evt.ActorVisuals, evt.CharacterVisuals, evt.ActorId);
}

// Takes down what belongs to one fight while the controller and its event subscriptions stay.
// Sub-controllers are disposed before their pointers are dropped, since dropping alone would skip
// their clean-up call.
void CombatSceneController::UnloadCombatScene()
{
    // 1. The ability buttons (each clears its portrait); they subscribe again with the next fight's heroes.
    for (const auto& button : _characterAb01Icons)
        button->Dispose();
    for (const auto& button : _characterAb02Icons)
        button->Dispose();
    // 2. and 3. The bars, whose subscriptions end with them.
    for (const auto& [actorId, bars] : _enemyControllers)
        bars->Dispose();
    // Clearing the map also frees the actor ids: a left-over entry would make AddNewEnemyUI refuse
    // an enemy with the same id in the next fight.
    _enemyControllers.clear();
    if (_playerController != nullptr)
        _playerController->Dispose();
    _playerController.reset();
    // 4. and 5. The proc icons, back to the pool.
    _procList->SetListData(nullptr);
    // Comes after the list element has let go of its data, so that it does not go on showing icons
    // that have returned to the pool.
    _procIconHandler->ResetAll();
    // 6. The anchor.
    _combatController->ClearData();
    // The friendly actor goes with its fight's runner: the next fight's is taken afresh, never a dead one read.
    _friendlyPlayer = nullptr;
}

// ---- Routines ----------------------------------------------------------------------------------------------------

Engine::RoutineHost* CombatSceneController::Routines()
{
    // The host is made on first need and reused. If the engine has destroyed it meanwhile, the
    // weak reference gives null and a new one is created below.
    if (Engine::RoutineHost* host = m_routineHost.Get())
        return host;
    auto* runtime = Ruvadi::Core::Singleton<Engine::Runtime>::Get(); // Get: a test without an engine runs no routine
    if (runtime == nullptr)
        return nullptr;
    // Placed in the persistent scene, so that unloading the fight's scene does not take the
    // routines with it. For the same reason the destructor has to stop them itself.
    Engine::GameObject& object = runtime->CreateObject(kRoutineHostName, &runtime->PersistentScene());
    Engine::RoutineHost& host = object.AddComponent<Engine::RoutineHost>();
    m_routineHost = Engine::MakeWeakRef(&host);
    return &host;
}

// Asks the stored host directly and not Routines(), which would create one just to stop nothing.
// The id is cleared in either case, so a second call does no harm.
void CombatSceneController::StopRoutine(std::optional<Engine::RoutineId>& routine)
{
    if (routine.has_value())
        if (Engine::RoutineHost* host = m_routineHost.Get())
            host->StopRoutine(*routine);
    routine.reset();
}

// Shows the rect for the given time, then hides it and calls onComplete. The caller must keep the
// rect alive or stop the routine first, because only a reference is captured.
Engine::RoutineId CombatSceneController::DisplayPopup(F::RectElement& rect, float time,
                                                      std::function<void()> onComplete)
{
    Engine::RoutineHost* host = Routines();
    if (host == nullptr)
    {
        // Without an engine nothing can time the banner: it is shown, stays shown, and onComplete
        // is not called. Callers recognise this by the refused id.
        rect.SetActive(true, false);
        return Engine::RoutineHost::kRefused;
    }
    // The lambda is resumed step by step and keeps its place in the shown flag: the first call
    // shows the rect and waits, the second hides it and finishes.
    return host->StartRoutine(
        [&rect, time, onComplete = std::move(onComplete), shown = false]() mutable
        {
            if (!shown)
            {
                shown = true;
                rect.SetActive(true, false);
                return Engine::RoutineWait::ForSeconds(time); // game time: slow motion lengthens the banner
            }
            rect.SetActive(false, false);
            if (onComplete)
                onComplete();
            return Engine::RoutineWait::Finish();
        });
}

// Moves an image's fill in a straight line from start to target, one step a frame, and calls onEnd
// with the exact target at the end.
Engine::RoutineId CombatSceneController::SetFillableOverDuration(float startFill, float targetFill, float duration,
                                                                 F::ImageElement& fillableImage,
                                                                 std::function<void(float)> onEnd)
{
    Engine::RoutineHost* host = Routines();
    if (host == nullptr)
    {
        // Without an engine the movement is skipped and the end value delivered at once, so the
        // bar still finishes where it should.
        if (onEnd)
            onEnd(targetFill);
        return Engine::RoutineHost::kRefused;
    }
    return host->StartRoutine(
        [&fillableImage, startFill, targetFill, duration, onEnd = std::move(onEnd), value = startFill,
         t = 0.0f]() mutable
        {
            // In effect a test for equality. It can be met because the step below assigns the
            // target itself once t reaches 1, where a computed value might miss it by rounding.
            // When start and target are equal the routine ends on its first step.
            if (std::abs(value - targetFill) <= std::numeric_limits<float>::denorm_min())
            {
                if (onEnd)
                    onEnd(targetFill);
                return Engine::RoutineWait::Finish();
            }
            // With start 0.8, target 0.5, a duration of 0.6 s and frames of 0.15 s, t runs 0,
            // 0.25, 0.5, 0.75, 1 and the fill 0.8, 0.725, 0.65, 0.575, 0.5. The step after that
            // finds the target reached and finishes.
            value = t >= 1.0f ? targetFill : startFill + (targetFill - startFill) * std::min(std::max(t, 0.0f), 1.0f);
            fillableImage.SetFillAmount(value);
            const auto* runtime = Ruvadi::Core::Singleton<Engine::Runtime>::Get(); // Get: the host's engine
            // Without a runtime the frame time counts as zero, so a trail with a positive duration
            // makes no progress in that step.
            const float frame = runtime != nullptr ? runtime->DeltaTime() : 0.0f;
            // A zero duration reaches the target in the next step.
            t += duration > 0.0f ? frame / duration : 1.0f;
            return Engine::RoutineWait::NextFrame();
        });
}

} // namespace Ruvadi::Combat::Presentation
