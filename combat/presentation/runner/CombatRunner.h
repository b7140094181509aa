#pragma once
// The fight the player sees: made by the combat visuals manager for every fight (through CombatRunnerFactory), it
// pushes the combat screen with the fight's environment scene, and once the scene announces its settings it loads
// the combat camera, builds the board and the visual state machine of eighteen states, registers for combat
// triggers, starts the simulation through the combat adapter and steps every frame: the machine's top state, the
// slow motion and the player's queued command. Every pumped core event goes to the event processing, which updates
// the sides and enters the state that shows it; the victory and defeat states end the fight with FinishCombat, which
// hands the outcome to the visuals manager. While it runs it lends itself to the service locator as the fight the
// board's characters ask (ICombatBoardRunner). Main thread only.
//
//     auto runner = std::make_unique<CombatRunner>(data, constants, log);
//     runner->SetGameMode(gameMode);
//     runner->Start(false);          // the scene's settings arrive later: the fight starts then
//     ...
//     runner->Dispose();             // after the visuals manager's FinishCombat, or to leave the fight early

#include "combat/presentation/api/ICombatRunner.h"
#include "combat/presentation/board/CombatCamera.h"
#include "combat/presentation/board/ICombatBoardRunner.h"
#include "combat/presentation/runner/CombatSideContent.h"
#include "combat/presentation/runner/CombatVisualStateId.h"
#include "core/ChList.h"
#include "core/RepeatCall.h"
#include "core/ScopedUpdate.h"
#include "core/Singleton.h"
#include "core/StateMachine.h"
#include "engine/WeakRef.h"
#include "protocol/combat/Combatcore.msg.h"
#include "protocol/combat/CombatcoreConstants.msg.h"
#include "protocol/combat/CombatcoreEnumandstats.msg.h"
#include "state/rules/ITriggerListener.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
}

namespace Ruvadi::Map
{
class ICameraInstance;
}

namespace Ruvadi::Engine
{
class Canvas;
}

namespace Ruvadi::State::Rules
{
struct EvtOnAllInterruptionsResolved;
}

namespace Ruvadi::Combat::Core
{
class EventCombatEndOfRound;
class EventNewWave;
class IConsumableInstance;
class IEntity;
} // namespace Ruvadi::Combat::Core

namespace Ruvadi::Combat::Presentation
{

class CharacterVisuals;
class CombatBoard;
class CombatCharacter;
class CombatEventProcessor;
class CombatFriendlyPlayer;
class CombatInputManager;
class CombatOpponentPlayer;
class CombatVisualState;
class CombatVisualsSettings;
class Command;
struct EvtAbilityTargetingState;
struct EvtComboWindowStart;
struct OnCharacterRetreat;
struct OnStateSwitch;

// The machine of the fight enters a state (sent just before the state's Enter); the app's road prints it.
struct EvtCombatVisualStateEntered
{
    CombatVisualStateId State = CombatVisualStateId::InitState;
};

// The runner took a command of the combat input to act on (its name, "Tap" or "Swipe" ...); the app's road prints it.
struct EvtCombatCommandTaken
{
    std::string CommandName;
};

class CombatRunner final : public ICombatRunner, public ICombatBoardRunner, public State::Rules::ITriggerListener
{
public:
    using VisualStateMachine = Ruvadi::Core::StateMachine<CombatVisualStateId>;
    using TargetMap = std::map<int, std::set<int>>; // character index -> target actor ids
    using CombatTeam = Protos::Gmt::Combat::CombatTeam;

    static constexpr const char* kScreenId = "combatvisuals";
    static constexpr const char* kCameraAddress = "CombatCamera";
    // The simulation's seed as the combat adapter plays it.
    static constexpr std::int32_t kSeed = 25;
    static constexpr float kComboTimeScaleLength = 1.0f; // seconds of unscaled time
    static constexpr float kComboWindow = 5.0f;          // seconds of listening time
    // An environment scene that has not announced its settings after this long (unscaled seconds) ends the fight
    // as a loss, so the server hears of it and the encounter ends.
    static constexpr float kDefaultSceneSettingsTimeout = 30.0f;
    // A held end-of-round event that no enemy's death clip has released after this long (game seconds) plays.
    static constexpr float kHeldEventTimeout = 5.0f;

    // "combat.runner": the runner's own lines (the ability-used notices, the step's failures).
    [[nodiscard]] static const Ruvadi::Core::LogGroup& Log();

    CombatRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> combatCoreDataProto,
                 Protos::Gmt::Combat::CombatConstantsProto constantsProto, const Ruvadi::Core::LogGroup& logGroup);
    ~CombatRunner() override;
    CombatRunner(const CombatRunner&) = delete;
    CombatRunner& operator=(const CombatRunner&) = delete;

    // ICombatRunner: what the visuals manager calls.
    void SetGameMode(std::shared_ptr<IVisualsGameMode> gameMode) override;
    void Start(bool isPlayerExperienceQueue) override;
    [[nodiscard]] std::vector<Protos::Rpc::ConsumableToSpend> PrepConsumablesForConsumption() override;
    [[nodiscard]] std::int32_t PlayerHealthDamage() const override { return m_playerHealthDamage; }
    [[nodiscard]] std::int32_t PlayerShieldDamage() const override { return m_playerShieldDamage; }
    [[nodiscard]] const ConsumableList& ConsumablesAvailable() const override { return m_consumablesAvailable; }
    void SetSlowMo(bool enableSlowMo) override { ToggleSlowMo(enableSlowMo); }
    [[nodiscard]] bool IsPositionChangeOccuring() const override { return m_isPositionChangeOccuring; }
    void SetCharacterAnimationSpeed(float speed) override;
    void Dispose() override;

    // ICombatBoardRunner: what the board's actors and characters ask of their fight.
    [[nodiscard]] CombatBoard* Board() override { return m_board.get(); }
    [[nodiscard]] CombatActor* FriendlyPlayer() override;
    [[nodiscard]] const CombatBlendTimes* BlendTimes() const override { return m_blendTimes; }
    [[nodiscard]] float CharacterAnimationSpeed() const override { return m_characterAnimationSpeed; }
    [[nodiscard]] const Animation::Events::PropCategoryToAnimKitMap* AnimKitMap() const override;
    void CheckAndRunCachedEvent() override;
    void OnVisualEnemyInit(int enemyId) override;

    // ITriggerListener: combat triggers whose entries of the record's TriggerData queue cinematic interruptions.
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    // Only sets the armed flag; a combo window or an end-of-round moment starts the slow motion.
    void ToggleSlowMo(bool isSlowMoEnabled) { m_slowMoEnabled = isSlowMoEnabled; }
    // The engine's global time scale (the end-of-round slow motion sets it through the event processing).
    void SetGlobalTimeScale(float scale);
    // Seconds of unscaled time after which a scene that has not announced its settings ends the fight.
    void SetSceneSettingsTimeout(float seconds) { m_sceneSettingsTimeout = seconds; }

    // The machine and its states.
    [[nodiscard]] VisualStateMachine* ActiveStateMachine() const { return m_activeStateMachine.get(); }
    // InitState (0) while the stack is empty or before the scene loaded.
    [[nodiscard]] CombatVisualStateId GetCurrentStateId() const;
    // The registered state of that id, of the class it was registered with; null before the scene loaded, for an
    // unregistered id, or for another class.
    template <typename TState> [[nodiscard]] TState* GetState(CombatVisualStateId id) const
    {
        return dynamic_cast<TState*>(GetStateObject(id));
    }
    [[nodiscard]] CombatVisualState* GetStateObject(CombatVisualStateId id) const;

    // Input and game state.
    [[nodiscard]] bool IsPlayerTurn() const;
    void CheckAndSetInputStatus();
    void EnableGameState(bool clearInputHistory);
    void DisableGameState();
    void EnableCombatVisuals(bool enableGameState, bool clearInputHistory);
    void DisableCombatVisuals();
    // Every actor's visual root is shown (the content keeps its actor view templates inactive, and copies with
    // them); the new-wave state calls it after a side built its visuals.
    void ShowActorVisuals();
    void EnableUICanvas();
    void DisableUICanvas();
    void SetCameraRendering(bool shouldRender);
    void EnableHighlight(const std::vector<std::string>& objectIds);
    void DisableHighlight(const std::vector<std::string>& objectIds);
    [[nodiscard]] bool ListenToInput() const { return m_listenToInput; }
    void SetListenToInput(bool listen) { m_listenToInput = listen; }

    // Turn, actors and characters.
    [[nodiscard]] const Core::IEntity* CurrentTurn() const { return m_currentTurn; }
    void SetCurrentTurn(const Core::IEntity* entity) { m_currentTurn = entity; }
    // The team of the current turn's entity; CCO_T_UNDEFINED without one.
    [[nodiscard]] CombatTeam GetCurrentTurn() const;
    [[nodiscard]] CombatActor* GetActor(int id) const;
    [[nodiscard]] CombatCharacter* GetCombatCharacter(int id, int index) const;
    [[nodiscard]] CombatCharacter* GetCombatCharacter(const Core::IEntity* entity, int index) const;
    [[nodiscard]] CombatTeam GetActorTeam(const CombatCharacter& character) const;
    [[nodiscard]] int GetEnemyActorsInRow(int row) const;
    [[nodiscard]] CharacterVisuals* GetPlayerVisuals() const;
    [[nodiscard]] std::vector<std::string> GetFriendlyActorIdList() const;
    [[nodiscard]] CombatFriendlyPlayer* FriendlyActorPlayer() const { return m_friendlyActorPlayer.get(); }
    [[nodiscard]] CombatOpponentPlayer* OpponentActorPlayer() const { return m_opponentActorPlayer.get(); }
    // The sides are made by the spawn events; a later team-A spawn replaces the friendly side.
    void SetFriendlyActorPlayer(std::shared_ptr<CombatFriendlyPlayer> player);
    void SetOpponentActorPlayer(std::unique_ptr<CombatOpponentPlayer> player);
    // The scene's roots, view templates, segments, camera and input, for the sides; empty before the scene loaded.
    [[nodiscard]] const CombatSideContent& SideContent() const { return m_sideContent; }

    // Combos and slow motion.
    [[nodiscard]] int ComboCount() const { return m_comboCount; }
    void ResetCombo() { m_comboCount = 0; }
    void ResetTimeScale();
    [[nodiscard]] bool DisableCombo() const { return m_disableCombo; }
    void SetDisableCombo(bool disable) { m_disableCombo = disable; }
    // Re-reads the record's combo switch (at construction and after every core event).
    void UpdateDisableCombo();
    [[nodiscard]] bool SlowMoEnabled() const { return m_slowMoEnabled; }
    // The next position event answers a swipe attack and is not shown.
    [[nodiscard]] bool SwipeAttack() const { return m_swipeAttack; }
    void SetSwipeAttack(bool swipe) { m_swipeAttack = swipe; }

    // The fight's record, its combat settings and camera.
    [[nodiscard]] const Protos::Gmt::Combat::CombatCoreDataProto& ActiveCombatProto() const
    {
        return *m_activeCombatProto;
    }
    [[nodiscard]] bool IsNue() const { return m_isNue; }
    // Null before the scene loaded and once it is gone.
    [[nodiscard]] CombatVisualsSettings* CombatSettings() const;
    // Null before the scene loaded.
    [[nodiscard]] CombatCameraStateTags* CameraHelper() const { return m_cameraHelper.get(); }
    // Null while no camera rig is loaded.
    [[nodiscard]] Map::ICameraInstance* CameraInstance() const { return m_cameraInstance.get(); }
    [[nodiscard]] const Ruvadi::Core::LogGroup& LogGroup() const { return *_logGroup; }
    [[nodiscard]] const std::shared_ptr<IVisualsGameMode>& GameMode() const { return m_gameMode; }
    // The trigger cinematics' list; null for a record without TriggerData.
    [[nodiscard]] Boot::Content::IAssetList* CinematicAssetList() const { return m_cinematicAssetList.get(); }

    // The fight's course, as the event processing and the states keep it.
    [[nodiscard]] bool IsCombatResolved() const { return m_isCombatResolved; }
    void SetIsCombatResolved(bool resolved) { m_isCombatResolved = resolved; }
    void SetIsPositionChangeOccuring(bool occuring) { m_isPositionChangeOccuring = occuring; }
    [[nodiscard]] int TeamBWaveCount() const { return m_teamBWaveCount; }
    void SetTeamBWaveCount(int count) { m_teamBWaveCount = count; }
    void AddPlayerDamage(std::int32_t healthDamage, std::int32_t shieldDamage);
    void SetConsumablesAvailable(ConsumableList consumables) { m_consumablesAvailable = std::move(consumables); }
    void AddConsumableUsed(std::shared_ptr<Core::IConsumableInstance> consumable);
    [[nodiscard]] const TargetMap& Ability01Targets() const { return m_ability01Targets; }
    [[nodiscard]] const TargetMap& Ability02Targets() const { return m_ability02Targets; }
    void SetAbilityTargets(TargetMap ability01Targets, TargetMap ability02Targets);
    [[nodiscard]] CombatEventProcessor* EventProcessor() const { return m_eventProcessor.get(); }
    // The state that was handed the current core event has shown it (CombatVisualState::FinishEvent).
    void FinishEventFromState();
    // The held enemy new-wave or victory event, or none.
    [[nodiscard]] const Core::EventCombatEndOfRound* CachedEndOfRoundEvent() const;
    // The given wave, or (null) the held one.
    void NewWave(std::shared_ptr<const Core::EventNewWave> newWave);
    void CallVictoryAndClearCache();

    // The end.
    void FinishCombat(bool playerWin);
    void QuitCombat();

    // The per-frame step (unscaled frame time, seconds); public for the tests and the bench, which drive it.
    Ruvadi::Core::RepeatCall StateUpdate(float deltaTime);
    // What a queued command does: the adapter's request for it, with the combo rules.
    void TriggerInput(const Command& command, int currentCombo);
    [[nodiscard]] bool IsComboValid(const Command& command);
    // True once the scene's settings arrived and the simulation was started.
    [[nodiscard]] bool IsSceneLoaded() const { return m_sceneLoaded; }
    // Core events handed to this runner, and its steps since the simulation started.
    [[nodiscard]] std::int32_t CoreEvents() const { return m_coreEvents; }
    [[nodiscard]] std::int32_t Frames() const { return m_frames; }

private:
    void LoadTriggerCinematics();
    void OnSceneLoaded(CombatVisualsSettings& settings);
    void PrepareScene(CombatVisualsSettings& settings);
    void RestoreOtherInterfaces();
    void LoadActorViews(CombatVisualsSettings& settings);
    void StartSimulation();
    void LoadCamera();
    void InitializeStates(const Ruvadi::Core::LogGroup& logGroup);
    void RunRunnerStep(float deltaTime);
    void ReleaseStaleHeldEvent(float gameSeconds);
    Ruvadi::Core::RepeatCall WaitForScene(float deltaTime);
    void OnComboWindowStart(const EvtComboWindowStart& e);
    void OnStateSwitchEvent(const OnStateSwitch& e);
    void OnFriendlyRetreat(const OnCharacterRetreat& e);
    void OnAbilityTargeting(const EvtAbilityTargetingState& e);
    void SwapCharacterRequest(Protos::Gmt::Combat::CCOTaskType taskType, int charIndex, int comboCount);
    void AddInterruption(const std::vector<Protos::Gmt::Combat::CombatCinematicTriggerData>& entries);
    void OnAllInterruptionsResolved(const State::Rules::EvtOnAllInterruptionsResolved& e);
    void SetHighlight(const std::vector<std::string>& objectIds, bool enable);
    // The friendly side's actor, then every enemy actor.
    void ForEachActor(const std::function<void(CombatActor&)>& visit) const;
    void ResetGlobalTimeScale();
    // The fight's id as the visuals manager holds it; empty without one.
    [[nodiscard]] std::string ActiveCombatProtoId() const;
    // The states, the sides and the board go after the current call returns: Dispose may be called from inside
    // one of them (the victory state's finish).
    void ReleaseFightObjects();
    [[nodiscard]] CombatInputManager* InputManager() const;
    void ReleaseCamera();
    void ReleaseAssetLists();

    // The fight's state: its state machine and turn, the two players, the targets, the combo and the consumables,
    // the board, the camera and the loaded content.
    std::unique_ptr<VisualStateMachine> m_activeStateMachine;
    const Core::IEntity* m_currentTurn = nullptr; // the simulation's
    Ruvadi::Core::ChList _chList;
    std::optional<Ruvadi::Core::ChList> _chListInterruptions; // made once, in the first Start
    const Ruvadi::Core::LogGroup* _logGroup;
    std::shared_ptr<CombatFriendlyPlayer> m_friendlyActorPlayer;
    std::unique_ptr<CombatOpponentPlayer> m_opponentActorPlayer;
    bool m_isCombatResolved = false;
    TargetMap m_ability01Targets;
    TargetMap m_ability02Targets;
    bool m_disableCombo = false;
    bool m_interruptedByCinematics = false;
    std::shared_ptr<IVisualsGameMode> m_gameMode;
    ConsumableList m_consumablesUsed;
    ConsumableList m_consumablesAvailable;
    bool m_isPositionChangeOccuring = false;
    std::int32_t m_playerHealthDamage = 0;
    std::int32_t m_playerShieldDamage = 0;
    int m_teamBWaveCount = 0;
    std::unique_ptr<CombatEventProcessor> m_eventProcessor;  // the event result, results shown and held event
    Engine::WeakRef<CombatVisualsSettings> m_combatSettings; // the scene's
    bool m_sceneLoaded = false;
    std::unique_ptr<CombatBoard> m_board;
    Protos::Gmt::Combat::CombatConstantsProto _constantsProto;
    std::shared_ptr<Map::ICameraInstance> m_cameraInstance;
    std::unique_ptr<CombatCameraStateTags> m_cameraHelper;
    std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> m_activeCombatProto;
    bool m_listenToInput = false;
    float _comboTimeScaleLength = kComboTimeScaleLength;
    bool m_isNue = false;
    float _comboTimeElapsed = 0.0f;
    std::shared_ptr<Boot::Content::IAssetList> _cameraAssetList;
    std::shared_ptr<Boot::Content::IAssetList> m_cinematicAssetList;
    bool m_slowMoEnabled = false;
    bool m_swipeAttack = false;
    float _comboWindow = kComboWindow;
    float _comboTimer = 0.0f;
    int m_comboCount = 0;

    // The run around the fight: the scene's settings and the wait for them, the steps already run, the loads and
    // events under way, and the other scenes put away while the fight shows.
    const CombatBlendTimes* m_blendTimes = nullptr; // the scene's
    float m_characterAnimationSpeed = 1.0f;
    CombatSideContent m_sideContent;
    float m_sceneSettingsTimeout = kDefaultSceneSettingsTimeout;
    float m_sceneWait = 0.0f; // unscaled seconds since Start while the scene has not announced itself
    bool m_started = false;   // Start ran
    bool m_finished = false;  // FinishCombat ran
    bool m_disposed = false;  // Dispose ran
    bool m_triggersRegistered = false;
    int m_viewLoads = 0; // actor view templates still loading
    std::int32_t m_coreEvents = 0;
    std::int32_t m_frames = 0;
    float m_heldFor = 0.0f;                                        // game seconds the end-of-round event has been held
    std::vector<Engine::WeakRef<Engine::Canvas>> m_hiddenCanvases; // other scenes' interfaces put away
    int m_previousActiveScene = 0;                                 // handle; 0: none kept
    Ruvadi::Core::StateChangedEvent<CombatVisualStateId>::Subscription m_stateEntered;
    // The failures of the step, by state, each logged once.
    std::set<CombatVisualStateId> m_failedSteps;
    Ruvadi::Core::ScopedUpdate m_sceneWaitStep;
    Ruvadi::Core::ScopedUpdate m_stateUpdate;
    std::optional<Ruvadi::Core::Singleton<ICombatBoardRunner>::Lease> m_lease;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true); // for load completions that outlive the runner
};

// What the visuals manager's factory seam makes: a CombatRunner per fight.
class CombatRunnerFactory final : public ICombatRunnerFactory
{
public:
    // The boot method: installs the factory (main thread).
    static void Create();

    [[nodiscard]] std::unique_ptr<ICombatRunner>
    MakeRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
               const Protos::Gmt::Combat::CombatConstantsProto& constants, const Ruvadi::Core::LogGroup& log) override;
};

} // namespace Ruvadi::Combat::Presentation
