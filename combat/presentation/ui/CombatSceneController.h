/*
 * Turns combat events into changes on screen elements. Private handlers take the events, keep what
 * must outlast them in a few fields (the held-back state, the fill targets, the friendly player)
 * and work on elements and sub-controllers that the class holds by smart pointer. Timed effects go
 * through DisplayPopup and SetFillableOverDuration, whose routine ids let a running effect be
 * stopped later. The public side only reads: its const accessors lend out pointers and references
 * and pass no ownership. Per-fight data lives beside elements that stay for the whole run, so the
 * end of a fight has its own step, UnloadCombatScene.
 */
#pragma once
// The in-combat heads-up display, controller "CombatVisuals_Controller" of the screen "combatvisuals": the turn,
// wave and combo banners, the friendly health and shield bars with their red trail, the action-point meter, the
// friendly player's proc icons, the position switch, the pause panel, the back key, the basic-attack and ability
// buttons, and one health sub-controller per actor whose elements the floating bars over the combatants show. It
// has no per-frame logic: the combat presentation's channel events drive it and it answers with PositionSwitchEvt
// and QuitCombat. During an interruption it keeps back the latest visual state change and replays it once every
// interruption is resolved. The UI manager makes the one instance from the app's controller table; it serves every
// fight of the run. Banners and trails are routines on a persistent host and wait in game time. Main thread only.
//
//     // The element ids are CombatSceneIds (CombatSceneElementIds.h); the controller is reached only by events:
//     Ruvadi::Core::StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = true});   // "PLAYER TURN" for 1.2 s

#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/ProcIconSubController.h"
#include "core/ChList.h"
#include "engine/Color.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
// Log() returns this type by reference only, so a declaration is enough and includers don't pull
// in the logging header.
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
// Incomplete types are enough here: a shared_ptr fixes its deleter when it is created, and the
// accessors only form references. Code that calls methods on an element must include that
// element's own header.
class AnimatorElement;
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Combat::Presentation
{

// Some of these are held by unique_ptr, which needs the complete type wherever it destroys its
// object. ProcIconHandler can't be declared this way because it is nested in
// ProcIconSubController, which is why that header is included above.
class ActionBarSubController;
class CharacterAbilitySubController;
class CharacterHealthSubController;
class CombatVisualsUIElement;
class MeleeButtonSubController;
class RangedButtonSubcontroller;

class CombatSceneController final : public UI::Framework::BaseController
{
public:
    // The same text is spelled again in CombatSceneIds::kController, from which Full() builds ids
    // such as "CombatVisuals_Controller.turn_txt". Change both together, or the element ids no
    // longer carry this controller's name.
    static constexpr const char* ControllerId = "CombatVisuals_Controller";
    static constexpr const char* kPlayerTurnText = "PLAYER TURN";
    static constexpr const char* kEnemyTurnText = "ENEMY TURN";
    static constexpr const char* kPortraitPrefix = "UI_Portrait_";
    // Seconds of game time a banner stays, and the red trail's run.
    static constexpr float kTurnBannerSeconds = 1.2f;
    // Since these waits count game time, time scaling stretches them: at half speed a 1.2 s banner
    // stays for 2.4 s on the player's clock.
    static constexpr float kComboBannerSeconds = 1.2f;
    static constexpr float kWaveBannerSeconds = 1.5f;
    static constexpr float kTrailSeconds = 0.25f;
    // Valid slots are 0 and 1. With AbilityButtonId and the two prefixes that makes four buttons,
    // "ab01_button_0" to "ab02_button_1"; a value of 3 would also call for "ab01_button_2" and
    // "ab02_button_2".
    static constexpr int kAbilitySlots = 2;

    CombatSceneController();
    // Must stay defined in the source file, where the sub-controller types are complete. A body or
    // "= default" here would make the unique_ptr members delete incomplete types, which doesn't
    // compile. The constructor is bound by the same rule, as it destroys members already built if
    // it throws.
    ~CombatSceneController() override;
    // Deleting the copies also keeps the compiler from generating moves, so the object stays at
    // one address for its whole life and a captured "this" holds until destruction.
    CombatSceneController(const CombatSceneController&) = delete;
    CombatSceneController& operator=(const CombatSceneController&) = delete;

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // ---- What the tests and the app's road read --------------------------------------------------------------
    [[nodiscard]] const std::optional<OnStateSwitch>& PendingStateSwitch() const { return _pendingStateToSwitch; }
    [[nodiscard]] bool PausePanelVisible() const { return _pausePanelVisible; }
    [[nodiscard]] bool CanSwitchLeft() const { return _canSwitchLeft; }
    [[nodiscard]] bool CanSwitchRight() const { return _canSwitchRight; }
    [[nodiscard]] float TargetHealthFill() const { return _targetHealthFill; }
    [[nodiscard]] float TargetShieldFill() const { return _targetShieldFill; }
    // Borrowed pointer, null until a friendly player has been set; test it before use.
    [[nodiscard]] CombatFriendlyPlayer* FriendlyPlayer() const { return _friendlyPlayer; }
    // The health sub-controller of an enemy actor; null when it has none.
    [[nodiscard]] CharacterHealthSubController* EnemyController(std::int32_t actorId) const;
    // Counts the map only. The player's sub-controller is held in a separate field and is not
    // included.
    [[nodiscard]] std::size_t EnemyControllerCount() const { return _enemyControllers.size(); }
    // Null as long as no player sub-controller is held. The caller gets no share in ownership, so
    // the pointer must not be kept beyond the sub-controller's life.
    [[nodiscard]] CharacterHealthSubController* PlayerController() const { return _playerController.get(); }
    // slot runs from 0 to kAbilitySlots - 1. The result is a reference, so unlike EnemyController
    // this call has no way to report a missing button.
    [[nodiscard]] CharacterAbilitySubController& Ability01Button(int slot) const;
    [[nodiscard]] CharacterAbilitySubController& Ability02Button(int slot) const;
    // Dereferences the owning pointer without a test, so the sub-controller must already exist
    // when this is called.
    [[nodiscard]] MeleeButtonSubController& MeleeButton() const { return *_meleeButtonSubController; }
    [[nodiscard]] RangedButtonSubcontroller& RangedButton() const { return *_rangedButtonSubcontroller; }
    // Refers to the live vector, not a copy: iterators and element references taken from it end
    // when bars are added or removed. Copy a shared_ptr out to keep a single bar alive.
    [[nodiscard]] const std::vector<std::shared_ptr<ActionBarSubController>>& ActionBars() const { return m_apBars; }
    [[nodiscard]] ProcIconSubController::ProcIconHandler& ProcIcons() const { return *_procIconHandler; }
    [[nodiscard]] CombatVisualsUIElement& CombatController() const { return *_combatController; }

    // This accessor and those below it dereference their element pointer unchecked, so they are
    // valid only once the element has been created. They are const but return mutable references,
    // so a caller can still change the element.
    [[nodiscard]] UI::Framework::RectElement& RectSwapParent() const { return *m_rectSwapParent; }
    [[nodiscard]] UI::Framework::ButtonElement& SwitchLeftButton() const { return *m_btnPosSwitchLeft; }
    [[nodiscard]] UI::Framework::ButtonElement& SwitchRightButton() const { return *m_btnPosSwitchRight; }
    [[nodiscard]] UI::Framework::ImageElement& SwitchPortraitLeft() const { return *m_imgSwitchPortraitLeft; }
    [[nodiscard]] UI::Framework::ImageElement& SwitchPortraitRight() const { return *m_imgSwitchPortraitRight; }
    [[nodiscard]] UI::Framework::ImageElement& LeftShieldFill() const { return *m_leftShieldFill; }
    [[nodiscard]] UI::Framework::ImageElement& LeftHealthFill() const { return *m_leftHealthFill; }
    [[nodiscard]] UI::Framework::ImageElement& RightShieldFill() const { return *m_rightShieldFill; }
    [[nodiscard]] UI::Framework::ImageElement& RightHealthFill() const { return *m_rightHealthFill; }
    [[nodiscard]] UI::Framework::RectElement& LeftArrow() const { return *m_leftArrow; }
    [[nodiscard]] UI::Framework::RectElement& RightArrow() const { return *m_rightArrow; }
    [[nodiscard]] UI::Framework::RectElement& FriendlyHealthRect() const { return *m_friendlyHealthRect; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyHealthFill() const { return *m_friendlyHealthFill; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyShieldFill() const { return *m_friendlyShieldFill; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyHealthRedFill() const { return *m_friendlyHealthRedFill; }
    [[nodiscard]] UI::Framework::ImageElement& FriendlyShieldRedFill() const { return *m_friendlyShieldRedFill; }
    [[nodiscard]] UI::Framework::TextElement& HealthValueText() const { return *m_txtHealthValue; }
    [[nodiscard]] UI::Framework::TextElement& ShieldValueText() const { return *m_txtShieldValue; }
    [[nodiscard]] UI::Framework::ListElement& MeterAp() const { return *m_meterAp; }
    [[nodiscard]] UI::Framework::ImageElement& ApFill() const { return *m_imgApFill; }
    [[nodiscard]] UI::Framework::TextElement& ApValueText() const { return *m_textApValue; }
    [[nodiscard]] UI::Framework::RectElement& ComboParentRect() const { return *m_comboParentRect; }
    [[nodiscard]] UI::Framework::TextElement& ComboCountText() const { return *m_comboCountTxt; }
    [[nodiscard]] UI::Framework::TextElement& ComboDamagePercent() const { return *m_comboDamagePercent; }
    [[nodiscard]] UI::Framework::RectElement& TurnParentRect() const { return *m_turnParentRect; }
    [[nodiscard]] UI::Framework::TextElement& TurnText() const { return *m_turnTxt; }
    [[nodiscard]] UI::Framework::RectElement& WaveInfoRect() const { return *m_waveInfoRectParent; }
    [[nodiscard]] UI::Framework::TextElement& WaveInfoText() const { return *m_waveInfoWaveCount; }
    [[nodiscard]] UI::Framework::TextElement& PauseMenuWaveCount() const { return *m_pauseMenuWaveCount; }
    [[nodiscard]] UI::Framework::AnimatorElement& CombatUiAnimator() const { return *m_combatUiAnimator; }
    [[nodiscard]] UI::Framework::AnimatorElement& PauseAnimator() const { return *m_pauseAnimator; }
    [[nodiscard]] UI::Framework::RectElement& PauseMenuParent() const { return *m_pauseMenuParent; }
    [[nodiscard]] UI::Framework::ButtonElement& PauseButton() const { return *m_btnPausePress; }
    [[nodiscard]] UI::Framework::ButtonElement& PauseContinueButton() const { return *m_btnPausePanelContinue; }
    [[nodiscard]] UI::Framework::ButtonElement& PauseQuitButton() const { return *m_btnPausePanelQuit; }
    [[nodiscard]] UI::Framework::ListElement& ProcList() const { return *_procList; }

    // Static, so code without a controller instance can log to the same group.
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

private:
    // Visual state machine
    void OnNewState(const OnStateSwitch& stateEvt);
    // Works from _pendingStateToSwitch. If that is empty, no state change came in during the
    // interruption and there is nothing to replay.
    void OnInterruptionsResolved();
    void ToggleUIVisibility(bool setTo);
    void DisplayIdleVisuals(const OnStateSwitch& stateEvt);
    void DisplayAttackVisuals(const OnStateSwitch& stateEvt);
    void DisplayOpponentTurnVisuals(const OnStateSwitch& stateEvt);
    void ToggleEnemyHealthBarVisibility(bool setTo);
    void ToggleFriendlyCombatUIVisibility(bool setTo);
    void TogglePositionSwitchVisibility(bool setTo);
    void OnShowCombatUiComplete();
    void OnHideCombatUiComplete();

    // Cinematics, loadout, pause and the back key
    void OnCinematicStart();
    void OnCinematicComplete();
    void OnConfirmCombatLoadout();
    void SetPausePanelVisibility(bool visible);
    void OnSystemBackPressed();
    void OnQuitPressed();

    // Banners and bars
    void OnTurnStart(const TurnSwitchEvt& evt);
    // Picks between the two banner texts: true gives kPlayerTurnText, false gives kEnemyTurnText.
    void SetTurnDisplayText(bool isFriendlyPlayer);
    void OnNewWave(const NewWaveEvt& evt);
    // Current wave first, then the total. Both are int32, so swapped arguments compile without a
    // warning and would turn wave 2 of 5 into wave 5 of 2.
    void DisplayWave(std::int32_t curAmount, std::int32_t waveCount);
    void DisplayCombo(const FriendlyBasicAttackEvt& evt);
    // The event type has the same name as this method. Inside the class the plain name means the
    // method, so the parameter type needs its namespace in front; without it the declaration is
    // ill-formed.
    void OnCharacterRetreat(const Presentation::OnCharacterRetreat& evt);
    void FriendlyPlayerHealthShieldUpdate(const FriendlyPlayerHealthUpdate& evt);
    void UpdateActionPoint(const FriendlyPlayerActionPointUpdate& evt);

    // Buttons and energies
    void OnFriendlyCharacterSet(const FriendlyPlayerCharactersSet& evt);
    void UpdateCaEnergy(const FriendlyPlayerCharAbilityUpdate& evt);
    void UpdateOBEnergy(const ActorOBUpdate& evt);
    void UpdateAbilityButtons(const FriendlyPlayerAbilityUpdate& evt);
    // One vector for each ability kind. Indexing a vector does no range check, so a slot number is
    // a valid index only below the size of the vector passed in.
    void UpdateAbilityButtonVisualsForTarget(const std::vector<bool>& ability01Bonus,
                                             const std::vector<bool>& ability02Bonus);
    void UpdateUI(const EvtEndOfRoundSlowMo& evt);
    void FriendlySwitchLeft();
    void FriendlySwitchRight();
    // Common end of the left and right handlers, which take no arguments themselves; the side is
    // what tells the two requests apart.
    void SendSwitch(PositionSwitch side);
    // The number of characters of the friendly actor; 0 without one.
    [[nodiscard]] std::size_t FriendlyCharacterCount() const;

    // Procs, ability targets, the tutorial
    void AddProc(const ProcAddEvt& evt);
    void RemoveProc(const ProcRemoveEvt& evt);
    void ShowActiveProcs();
    void SetAbilityTargetUI(const EvtSetAbilityTargets& evt);
    void OnDefaultInteractionResolved(const std::string& elementId);

    // The per-actor bars
    void AddNewEnemyUI(const SpawnNewEnemyEvent& evt);
    // Keeps its result in _playerController, not in the enemy map. Player and enemies still share
    // one id scheme, since ActorControllerId(7) gives "enemy_controller.7" for either side, so
    // actor ids must not repeat between them.
    void AddPlayerUI(const SpawnPlayerEvent& evt);
    // Hooks the sub-controller to the actor's callbacks (after what they already call) and fills it at once.
    void AttachHealthCallbacks(const std::shared_ptr<CharacterHealthSubController>& bars, ActorVisuals* actor,
                               CharacterVisuals* character, std::int32_t actorId);
    // The controller outlives the fight, so whatever belongs to one fight, such as the enemy map,
    // the pending state and the raw _friendlyPlayer, carries over into the next unless it is
    // dropped when the scene goes.
    void UnloadCombatScene();

    // Routines on the persistent host; kRefused (0) when there is no engine to run them.
    Engine::RoutineId DisplayPopup(UI::Framework::RectElement& rect, float time, std::function<void()> onComplete);
    // Runs on after the call returns, so fillableImage must stay alive until the routine ends or
    // is stopped. For a bar that falls from 0.8 to 0.5, pass 0.8 as start, 0.5 as target and
    // kTrailSeconds as duration.
    Engine::RoutineId SetFillableOverDuration(float startFill, float targetFill, float duration,
                                              UI::Framework::ImageElement& fillableImage,
                                              std::function<void(float)> onEnd);
    // Null when no engine is there to run routines, so callers must test the result before
    // starting one.
    [[nodiscard]] Engine::RoutineHost* Routines();
    // Takes the optional by reference so that the caller's own field can be emptied along with the
    // stop. Empty means no routine was recorded, which differs from a recorded id of 0, a start
    // that was refused.
    void StopRoutine(std::optional<Engine::RoutineId>& routine);

    std::shared_ptr<CombatVisualsUIElement> _combatController;
    std::shared_ptr<UI::Framework::ListElement> m_swapButtonList;
    std::shared_ptr<UI::Framework::RectElement> m_rectSwapParent;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnPosSwitchLeft;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnPosSwitchRight;
    std::shared_ptr<UI::Framework::ImageElement> m_imgSwitchPortraitLeft;
    std::shared_ptr<UI::Framework::ImageElement> m_imgSwitchPortraitRight;
    std::shared_ptr<UI::Framework::ImageElement> m_leftShieldFill;
    std::shared_ptr<UI::Framework::ImageElement> m_leftHealthFill;
    std::shared_ptr<UI::Framework::ImageElement> m_rightShieldFill;
    std::shared_ptr<UI::Framework::ImageElement> m_rightHealthFill;
    std::shared_ptr<UI::Framework::RectElement> m_leftArrow;
    std::shared_ptr<UI::Framework::RectElement> m_rightArrow;
    std::shared_ptr<UI::Framework::RectElement> m_friendlyHealthRect;
    std::shared_ptr<UI::Framework::ImageElement> m_friendlyHealthFill;
    std::shared_ptr<UI::Framework::ImageElement> m_friendlyShieldFill;
    // A separate image from m_friendlyHealthFill, so the health fill can jump to its new value
    // while this one follows over kTrailSeconds.
    std::shared_ptr<UI::Framework::ImageElement> m_friendlyHealthRedFill;
    std::shared_ptr<UI::Framework::ImageElement> m_friendlyShieldRedFill;
    std::shared_ptr<UI::Framework::TextElement> m_txtHealthValue;
    std::shared_ptr<UI::Framework::TextElement> m_txtShieldValue;
    std::shared_ptr<UI::Framework::ListElement> m_meterAp;
    std::shared_ptr<UI::Framework::ImageElement> m_imgApFill;
    std::shared_ptr<UI::Framework::TextElement> m_textApValue;
    std::shared_ptr<UI::Framework::RectElement> m_comboParentRect;
    std::shared_ptr<UI::Framework::TextElement> m_comboCountTxt;
    std::shared_ptr<UI::Framework::TextElement> m_comboDamagePercent;
    std::shared_ptr<UI::Framework::TweenElement> m_tweenComboPopup;
    std::shared_ptr<UI::Framework::RectElement> m_turnParentRect;
    std::shared_ptr<UI::Framework::TextElement> m_turnTxt;
    std::shared_ptr<UI::Framework::RectElement> m_waveInfoRectParent;
    std::shared_ptr<UI::Framework::TextElement> m_waveInfoWaveCount;
    // A second wave text beside the banner's m_waveInfoWaveCount. Each is its own element, so a
    // new wave has to be written to both for them to agree.
    std::shared_ptr<UI::Framework::TextElement> m_pauseMenuWaveCount;
    std::shared_ptr<UI::Framework::TextElement> m_pauseMenuFfScale;
    std::shared_ptr<UI::Framework::AnimatorElement> m_combatUiAnimator;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnPausePress;
    std::shared_ptr<UI::Framework::RectElement> m_pauseMenuParent;
    std::shared_ptr<UI::Framework::AnimatorElement> m_pauseAnimator;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnPausePanelContinue;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnPausePanelQuit;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnFastForwardPress;
    std::shared_ptr<UI::Framework::ButtonElement> m_btnDebugWin;
    std::shared_ptr<UI::Framework::ListElement> _procList;
    std::shared_ptr<UI::Framework::RectElement> m_rectProcParent;
    std::shared_ptr<UI::Framework::ImageElement> m_imgProcIcon;
    std::shared_ptr<UI::Framework::RectElement> m_rectPlayerParent;
    std::shared_ptr<UI::Framework::TextElement> m_playerDamageOutput1;
    std::shared_ptr<UI::Framework::TextElement> m_playerDamageOutput2;
    std::shared_ptr<UI::Framework::TweenElement> m_playerDamageTweenPopup;
    std::shared_ptr<UI::Framework::RectElement> m_leftCharacterHealthBars;
    std::shared_ptr<UI::Framework::RectElement> m_rightCharacterHealthBars;

    // Shared with the actors' callbacks, which hold them weakly: a disposed sub-controller is never called.
    std::map<std::int32_t, std::shared_ptr<CharacterHealthSubController>> _enemyControllers;
    // Shared for the same reason as the map's entries: the actor's callbacks hold it weakly, so
    // releasing it here is enough to silence them.
    std::shared_ptr<CharacterHealthSubController> _playerController;
    // The index is the slot. The buttons are separate heap objects, so a reference from
    // Ability01Button stays valid even if the vector grows.
    std::vector<std::unique_ptr<CharacterAbilitySubController>> _characterAb01Icons;
    std::vector<std::unique_ptr<CharacterAbilitySubController>> _characterAb02Icons;
    std::unique_ptr<MeleeButtonSubController> _meleeButtonSubController;
    std::unique_ptr<RangedButtonSubcontroller> _rangedButtonSubcontroller;
    // Kept in bar order, counted from 0: the first entry belongs to the id "meter_ap.bar_0", the
    // next to "meter_ap.bar_1".
    std::vector<std::shared_ptr<ActionBarSubController>> m_apBars;
    std::unique_ptr<ProcIconSubController::ProcIconHandler> _procIconHandler;

    // Holds one event, not a queue. If idle, attack and opponent turn arrive during one
    // interruption, each replaces the one before and only opponent turn is replayed.
    std::optional<OnStateSwitch> _pendingStateToSwitch;
    bool _canSwitchLeft = true;
    bool _canSwitchRight = true;
    bool _pausePanelVisible = false;
    // Not owned, and nothing resets it by itself when the actor dies, so it must not be read past
    // the actor's life.
    CombatFriendlyPlayer* _friendlyPlayer = nullptr;
    // Fills are fractions with 1.0 as a full bar, so both targets start at full before the first
    // health update.
    float _targetShieldFill = 1.0f;
    float _targetHealthFill = 1.0f;
    // Turn and combo banners keep separate ids, so one can be stopped or restarted while the other
    // goes on.
    std::optional<Engine::RoutineId> _turnPopUpRoutine;
    std::optional<Engine::RoutineId> _comboPopUpRoutine;
    int _pauseAnimatorShowHash = 0;
    int _transitionAnimatorShowHash = 0;
    // The persistent object the banners and trails run on, made at the first routine; it outlives every scene.
    Engine::WeakRef<Engine::RoutineHost> m_routineHost;
    // Declared last and therefore destroyed first, while the elements and sub-controllers above
    // still exist. Moving it up would let those members go before it does.
    Ruvadi::Core::ChList _chList;
};

// "inline" gives the program one row however many source files include this header; constexpr
// alone would give each its own copy. The name is plain text to the compiler, so renaming the
// class or its namespace does not update it.
inline constexpr UI::Framework::ControllerRegistrar kCombatSceneControllerRow =
    UI::Framework::ControllerRegistrar::Of<CombatSceneController>("Ruvadi.Combat.Visuals.UI.CombatSceneController");

} // namespace Ruvadi::Combat::Presentation
