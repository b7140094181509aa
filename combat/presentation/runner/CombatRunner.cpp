/*
 * Runs the presentation of one fight from its data to its disposal. Start subscribes to the
 * fight's messages and pushes its screen; when the scene announces its settings, OnSceneLoaded
 * builds the board and the states, and the simulation starts once both actor view loads have
 * ended. From then on StateUpdate steps the state machine each frame and RunRunnerStep turns input
 * into adapter requests while m_listenToInput is set; core events go to the event processor.
 * FinishCombat ends the fight and passes the result on. Dispose releases what is left, whether or
 * not FinishCombat ran before it.
 */
#include "combat/presentation/runner/CombatRunner.h"

#include "boot/SceneLoadData.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/services/IRuntimeTagManager.h"
#include "boot/services/RuntimeTagHelper.h"
#include "cinematics/CinematicInterruption.h"
#include "cinematics/api/CinematicEvents.h"
#include "cinematics/api/ICinematic.h"
#include "combat/core/CoreEvents.h"
#include "combat/core/IConsumableInstance.h"
#include "combat/core/IEntity.h"
#include "combat/presentation/api/CombatEvents.h"
#include "combat/presentation/api/ICombatAdapter.h"
#include "combat/presentation/api/ICombatVisualsManager.h"
#include "combat/presentation/api/IEncounterRoadObserver.h"
#include "combat/presentation/api/IVisualsGameMode.h"
#include "combat/presentation/board/ActorVisuals.h"
#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/board/CombatAnimEvents.h"
#include "combat/presentation/board/CombatBlendTimes.h"
#include "combat/presentation/board/CombatBoard.h"
#include "combat/presentation/board/CombatBoardView.h"
#include "combat/presentation/board/CombatCharacter.h"
#include "combat/presentation/board/EnemyActor.h"
#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/runner/CombatEventProcessor.h"
#include "combat/presentation/runner/CombatFriendlyPlayer.h"
#include "combat/presentation/runner/CombatOpponentPlayer.h"
#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/runner/Command.h"
#include "combat/presentation/states/AbilityTargetingState.h"
#include "combat/presentation/states/CombatVisualState.h"
#include "combat/presentation/states/CombatVisualStateTable.h"
#include "combat/presentation/ui/CombatGestureInput.h"
#include "combat/presentation/ui/CombatInputManager.h"
#include "core/EnumText.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "core/UpdateFunc.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "map/api/ICameraInstance.h"
#include "map/api/ICameraManager.h"
#include "progression/api/ITutorialManager.h"
#include "protocol/runtime/EnumNames.h"
#include "protocol/world/Ui.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IGmtManager.h"
#include "state/rules/CombatTriggerHelper.h"
#include "state/rules/EvtOnAllInterruptionsResolved.h"
#include "state/rules/EvtOnInterruptionBegin.h"
#include "state/rules/IInterruptManager.h"
#include "state/rules/ITriggerManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::Combat::Presentation
{

namespace
{

// The scene of the fight's screen ("combatvisuals") as its screen template names it; empty without templates.
std::string CombatScreenSceneName()
{
    // The name is empty both when there is no template manager and when kScreenId has no template,
    // so PrepareScene tests for an empty name before it compares scenes.
    const auto* gmt = Ruvadi::Core::Singleton<State::IGmtManager>::Get(); // Get: none in a test of the runner alone
    const auto* info =
        gmt != nullptr ? gmt->TryGet<Protos::Gmt::ScreenInfoProto>(std::string(CombatRunner::kScreenId)) : nullptr;
    return info != nullptr ? info->SceneAddressableName : std::string();
}

using Protos::Common::TriggerProto;
using Ruvadi::Core::LogLevel;
using Ruvadi::Core::Singleton;
using Ruvadi::Core::StaticCh;
using TaskType = Protos::Gmt::Combat::CCOTaskType;
using Team = Protos::Gmt::Combat::CombatTeam;
using TriggerCase = Protos::Common::CombatTrigger::TypeOneofCase;
using Rules = State::Rules::CombatTriggerHelper;

constexpr auto kCombatTriggerKind = TriggerProto::TriggerTypeOneofCase::CombatTrigger;

ICombatAdapter* Adapter()
{
    return Singleton<ICombatAdapter>::Get(); // Get: none in a tool or a test of the presentation alone
}

// The settings are held weakly and go with their scene, so the singleton is the second choice: the
// time scale can still be put back after the scene is gone. The result may be null, and the
// callers test it.
Engine::Runtime* RuntimeOf(const CombatVisualsSettings* settings)
{
    if (settings != nullptr)
        return &settings->GetRuntime();
    return Singleton<Engine::Runtime>::Get(); // Get: none in a test without an engine: no time scale to keep
}

// The kinds are tested from the outside in, and the first mismatch stops the test, so the basic
// value is read only from a combat trigger of the basic kind.
bool IsCombatBeginTrigger(const TriggerProto& trigger)
{
    return trigger.TriggerTypeCase() == kCombatTriggerKind &&
           trigger.CombatTrigger().TypeCase() == TriggerCase::BasicTrigger &&
           trigger.CombatTrigger().BasicTrigger() == Protos::Common::BasicCombatTrigger::TRIGGER_ON_COMBAT_BEGIN;
}

} // namespace

// A group of its own, made on first use and kept for the run; StateUpdate writes failing states to
// it, while the rest of the runner writes to the group passed to the constructor.
const Ruvadi::Core::LogGroup& CombatRunner::Log()
{
    static const Ruvadi::Core::LogGroup& s_log = Ruvadi::Core::LogGroup::Create("combat.runner", LogLevel::Error);
    return s_log;
}

// --- Construction and start

CombatRunner::CombatRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> combatCoreDataProto,
                           Protos::Gmt::Combat::CombatConstantsProto constantsProto,
                           const Ruvadi::Core::LogGroup& logGroup)
    : _logGroup(&logGroup), _constantsProto(std::move(constantsProto)),
      m_activeCombatProto(combatCoreDataProto != nullptr ? std::move(combatCoreDataProto)
                                                         : std::make_shared<Protos::Gmt::Combat::CombatCoreDataProto>())
{
    // The initializer replaced missing data with an empty record, so this read and the two helpers
    // called below need no null check.
    m_isNue = m_activeCombatProto->Tag == Protos::Gmt::Combat::CombatType::CCO_NUE;
    UpdateDisableCombo();
    LoadTriggerCinematics();
    m_eventProcessor = std::make_unique<CombatEventProcessor>(*this);
    // Listening begins in the constructor, but OnSceneLoaded drops settings announced before
    // Start, and OnComboWindowStart returns until a scene is loaded.
    _chList.Move(StaticCh<EvtCombatVisualsSettings>::Subscribe(
        [this](const EvtCombatVisualsSettings& e)
        {
            if (e.Settings != nullptr)
                OnSceneLoaded(*e.Settings);
        }));
    _chList.Move(
        StaticCh<EvtComboWindowStart>::Subscribe([this](const EvtComboWindowStart& e) { OnComboWindowStart(e); }));
}

CombatRunner::~CombatRunner()
{
    // Does nothing if the runner is already disposed. The callbacks of asynchronous loads hold
    // m_alive weakly and test it before they touch a member, so a load that ends after this point
    // is ignored.
    Dispose();
    *m_alive = false;
}

// Without trigger data or a loader the asset list stays null, and AddInterruption then adds
// nothing. The assets are stored under the U3DRefCinematic name, the same key AddInterruption
// looks them up by.
void CombatRunner::LoadTriggerCinematics()
{
    if (m_activeCombatProto->TriggerData.empty())
        return;
    auto* loader = Singleton<Boot::Content::IAssetLoader>::Get(); // Get: none in a tool: the fight shows none
    if (loader == nullptr)
        return;
    m_cinematicAssetList = loader->CreateList();
    for (const auto& entry : m_activeCombatProto->TriggerData)
        m_cinematicAssetList->AddAsset(entry.U3DRefCinematic);
    (void)m_cinematicAssetList->Load(); // nothing waits: a trigger before the end of the load finds nothing
}

void CombatRunner::UpdateDisableCombo()
{
    const auto& misc = m_activeCombatProto->MiscOptions;
    // Without the option the flag keeps the value it had.
    if (!misc || !misc->DisableCombo)
        return;
    const std::string& condition = misc->DisableCombo->RefCondConditionToEnable;
    if (condition.empty())
    {
        m_disableCombo = false;
        return;
    }
    const auto* conditions = Singleton<State::IConditionalManager>::Get(); // Get: none: the condition cannot hold
    const auto holds =
        conditions != nullptr ? conditions->Evaluate(condition, nullptr) : Ruvadi::Core::Result<bool>(false);
    // The condition is one that enables combos, so the flag is its inverse. A condition that holds
    // gives false; one that does not hold, cannot be evaluated or has no manager gives true.
    m_disableCombo = !(holds && holds.Value());
}

void CombatRunner::SetGameMode(std::shared_ptr<IVisualsGameMode> gameMode)
{
    m_gameMode = std::move(gameMode);
}

void CombatRunner::Start(bool isPlayerExperienceQueue)
{
    // A runner starts once: a second call, or a call after Dispose, would otherwise subscribe
    // again and push the screen twice.
    if (m_started || m_disposed)
        return;
    m_started = true;
    // Lends this runner as the ICombatBoardRunner for as long as m_lease is held. Dispose resets
    // the lease near its end, after the subscriptions and the frame step are gone.
    m_lease.emplace(Singleton<ICombatBoardRunner>::Lend(*this));

    _chList.Move(StaticCh<OnStateSwitch>::Subscribe([this](const OnStateSwitch& e) { OnStateSwitchEvent(e); }));
    _chList.Move(
        StaticCh<OnCharacterRetreat>::Subscribe([this](const OnCharacterRetreat& e) { OnFriendlyRetreat(e); }));
    if (!_chListInterruptions)
    {
        auto& interruptions = _chListInterruptions.emplace();
        interruptions.Move(StaticCh<State::Rules::EvtOnInterruptionBegin>::Subscribe(
            [this](const State::Rules::EvtOnInterruptionBegin& e)
            {
                // An interruption without a trigger, or one from a combat trigger, takes input
                // away; other kinds leave it on. OnAllInterruptionsResolved uses a different test
                // to give input back, so a change to one needs a look at the other.
                if (!e.Trigger || e.Trigger->TriggerTypeCase() == kCombatTriggerKind)
                    DisableGameState();
            }));
        interruptions.Move(StaticCh<State::Rules::EvtOnAllInterruptionsResolved>::Subscribe(
            [this](const State::Rules::EvtOnAllInterruptionsResolved& e) { OnAllInterruptionsResolved(e); }));
    }
    _chList.Move(StaticCh<Cinematics::EvtOnCinematicStart>::Subscribe(
        [this](const Cinematics::EvtOnCinematicStart& e)
        {
            // A combat cutscene plays as part of the fight and leaves the visuals on. The end
            // handler skips the same type, which keeps start and end paired.
            if (e.Type == Cinematics::CinematicType::CombatCutscene)
                return;
            m_interruptedByCinematics = true;
            DisableCombatVisuals();
        }));
    _chList.Move(StaticCh<Cinematics::EvtOnCinematicEnd>::Subscribe(
        [this](const Cinematics::EvtOnCinematicEnd& e)
        {
            // After the fight is resolved the visuals are not brought back, because
            // EnableCombatVisuals would also open input again.
            if (e.Type == Cinematics::CinematicType::CombatCutscene || m_isCombatResolved)
                return;
            m_interruptedByCinematics = false;
            EnableCombatVisuals(true, true);
        }));
    _chList.Move(StaticCh<EvtApplyBasicAttackVisual>::Subscribe([this](const EvtApplyBasicAttackVisual& e)
                                                                { m_eventProcessor->OnApplyBasicAttackVisual(e); }));
    _chList.Move(StaticCh<EvtDisplayCombatResult>::Subscribe([this](const EvtDisplayCombatResult& e)
                                                             { m_eventProcessor->OnDisplayCombatResult(e); }));
    _chList.Move(StaticCh<EvtAbilityTargetingState>::Subscribe([this](const EvtAbilityTargetingState& e)
                                                               { OnAbilityTargeting(e); }));

    // A scene that never announces its settings would leave the fight loading for ever with the server's fight
    // started: the wait is bounded.
    m_sceneWait = 0.0f;
    if (!IsSceneLoaded())
        m_sceneWaitStep = Ruvadi::Core::ScopedUpdate(Ruvadi::Core::UpdateFunc::Of<&CombatRunner::WaitForScene>(*this));

    if (auto* ui = Singleton<UI::Framework::IUIManager>::Get()) // Get: none in a test of the runner alone
    {
        // The environment may finish loading after the runner is gone. The callback captures
        // `this`, so it tests the weak flag before calling EnableUICanvas.
        std::weak_ptr<bool> alive = m_alive;
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(
            std::string(kScreenId), UI::Framework::UIScreenData::ContextMap{}, true,
            Boot::SceneLoadData(m_activeCombatProto->RefEnvEnvironmentName, true,
                                [this, alive]
                                {
                                    if (!alive.expired() && *alive.lock())
                                        EnableUICanvas();
                                }),
            isPlayerExperienceQueue, ""));
    }
}

Ruvadi::Core::RepeatCall CombatRunner::WaitForScene(float deltaTime)
{
    if (IsSceneLoaded() || m_finished || m_disposed)
        return Ruvadi::Core::RepeatCall::Done;
    m_sceneWait += deltaTime;
    // The call that brings the sum up to the timeout ends the fight. With a timeout of 30 and
    // steps of 0.5, call 59 reaches 29.5 and waits on, and call 60 reaches 30 and goes past this
    // test.
    if (m_sceneWait < m_sceneSettingsTimeout)
        return Ruvadi::Core::RepeatCall::Again;
    _logGroup->Log(LogLevel::Error, "The combat scene " + m_activeCombatProto->RefEnvEnvironmentName +
                                        " announced no combat settings within " +
                                        std::to_string(static_cast<int>(m_sceneSettingsTimeout)) +
                                        " s: the fight ends as a loss");
    // Set before FinishCombat, because that call can lead to Dispose, which reports an unresolved
    // fight to the game mode as a loss. Here the loss goes through the visuals manager alone.
    m_isCombatResolved = true;
    FinishCombat(false);
    return Ruvadi::Core::RepeatCall::Done;
}

// --- The scene's settings

void CombatRunner::OnSceneLoaded(CombatVisualsSettings& settings)
{
    if (!m_started || m_disposed || m_finished || IsSceneLoaded())
        return; // a fight takes one scene: a second announcement (another fight's scene) is not this fight's
    m_combatSettings = Engine::MakeWeakRef(&settings);
    m_sceneLoaded = true;
    // Assigning an empty step drops the running one, so the timeout cannot end a fight that has
    // its scene.
    m_sceneWaitStep = Ruvadi::Core::ScopedUpdate();

    std::vector<CombatCameraState> states;
    // Each index is cast to the camera state it stands for, so the tags in the settings must
    // follow the order of the CombatCameraState values: the tag at index 2 belongs to the state
    // with value 2.
    for (std::size_t i = 0; i < settings.CombatCameraStateTags.size(); ++i)
        states.push_back(static_cast<CombatCameraState>(i));
    m_cameraHelper =
        std::make_unique<CombatCameraStateTags>(std::move(states), settings.CombatCameraStateTags, nullptr);
    LoadCamera();

    auto* friendlyView =
        settings.FriendlyBoardView != nullptr ? settings.FriendlyBoardView->GetComponent<CombatBoardView>() : nullptr;
    auto* enemyView =
        settings.OpponentBoardView != nullptr ? settings.OpponentBoardView->GetComponent<CombatBoardView>() : nullptr;
    // Both views are needed, and their grids are set up before the board is built on them. If one
    // is missing, m_board stays null and the fight goes on, which is why the sides test the board
    // before each use.
    if (friendlyView != nullptr && enemyView != nullptr)
    {
        friendlyView->InitializeBoardGrid();
        enemyView->InitializeBoardGrid();
        m_board = std::make_unique<CombatBoard>(*friendlyView, *enemyView);
    }
    else
        _logGroup->Log(LogLevel::Error, "The combat scene has no board views: the fight is played without a board");
    m_blendTimes = settings.BlendTimes != nullptr ? settings.BlendTimes->GetComponent<CombatBlendTimes>() : nullptr;
    PrepareScene(settings);

    // The states come after the board, the blend times and the side content, because each state is
    // handed this runner and can reach them through it.
    InitializeStates(*_logGroup);
    if (auto* triggers = Singleton<State::Rules::ITriggerManager>::Get()) // Get: none: no combat trigger is heard
    {
        triggers->RegisterTriggerAction(TriggerProto::TriggerTypeOneofCase::CombatTrigger, *this);
        // Remembered so that Dispose unregisters only after a registration that took place.
        m_triggersRegistered = true;
    }
    // This subscription has to stand before LoadActorViews at the end of the method: its loads
    // lead to StartCombat, and events sent before anyone listens would be lost.
    _chList.Move(StaticCh<EvtProcessCombatCoreEvent>::Subscribe(
        [this](const EvtProcessCombatCoreEvent& e)
        {
            if (e.CombatCoreEvent == nullptr)
                return;
            // Counts the events that carry a core event; FinishCombat passes the total to the road
            // observer together with the frame count.
            ++m_coreEvents;
            m_eventProcessor->ProcessCombatCoreEvent(e.CombatCoreEvent);
        }));
    _chList.Move(
        StaticCh<Presentation::QuitCombat>::Subscribe([this](const Presentation::QuitCombat&) { QuitCombat(); }));
    if (const auto* interruptions = Singleton<State::Rules::IInterruptManager>::Get()) // Get: none: none pending
        if (interruptions->GetPendingInterruptionCount() > 0)
            _logGroup->Log(LogLevel::Error,
                           "All interruption loops havent been closed before entering combat. Broken state");

    // The actor view templates the sides build their visuals from are the content's: the simulation starts once
    // they are at hand, so the first wave finds them.
    LoadActorViews(settings);
}

void CombatRunner::PrepareScene(CombatVisualsSettings& settings)
{
    Engine::Runtime& runtime = settings.GetRuntime();
    // What the fight makes without a parent (the avatar's model) belongs to the fight's scene.
    if (Engine::Scene* scene = settings.Owner().GetScene())
    {
        // Kept as a handle, not a pointer, because that scene may be unloaded during the fight;
        // RestoreOtherInterfaces looks it up again and skips it if it is gone.
        m_previousActiveScene = runtime.ActiveScene().Handle();
        runtime.SetActiveScene(*scene);
    }
    if (settings.InputManager != nullptr)
    {
        auto* input = settings.InputManager->GetComponent<CombatInputManager>();
        // A scene that already has an input manager is used as it is. Gesture input is added only
        // together with a newly made manager, so a scene that brings its own manager gets no
        // gesture component here.
        if (input == nullptr)
        {
            input = &settings.InputManager->AddComponent<CombatInputManager>();
            settings.InputManager->AddComponent<CombatGestureInput>();
        }
        input->CombatSettings = &settings;
        m_sideContent.InputManager = Engine::MakeWeakRef(input);
    }
    // The sides receive a copy of this content when they are made, so the roots and the camera are
    // filled in here, and the templates by LoadActorViews, before the simulation can spawn anyone.
    m_sideContent.FriendlyActorRoot = settings.FriendlyActorRoot;
    m_sideContent.OpponentActorRoot = settings.OpponentActorRoot;
    m_sideContent.CombatMainCamera =
        settings.CombatMainCamera != nullptr ? settings.CombatMainCamera->GetComponent<CombatCamera>() : nullptr;

    // The fight's screen takes the place of the other scenes' interfaces while it is on, so the board's gestures
    // are not theirs: their canvases are put away until the fight ends. The fight's own screen stays, and so do the
    // run-wide popups, prompts and toasts of the persistent scene: they show only when opened (the consumables popup
    // of the fight's heal button among them) and must then show over the fight.
    const Engine::Scene* board = settings.Owner().GetScene();
    const Engine::Scene* persistent = &runtime.PersistentScene();
    const std::string screenScene = CombatScreenSceneName();
    const auto keeps = [board, persistent, &screenScene](const Engine::Scene* scene)
    {
        // The name is compared only when it is not empty; without that test, a scene with an empty
        // name would count as the fight's screen when there is no template.
        return scene == board || scene == persistent ||
               (scene != nullptr && !screenScene.empty() && scene->Name() == screenScene);
    };
    for (Engine::GameObject* object : runtime.AllObjects())
        if (!keeps(object->GetScene()))
            if (auto* canvas = object->GetComponent<Engine::Canvas>(); canvas != nullptr && canvas->Enabled())
            {
                // Only canvases that are enabled now are switched off and remembered, so the
                // restore does not turn on one that was already hidden before the fight.
                canvas->SetEnabled(false);
                m_hiddenCanvases.push_back(Engine::MakeWeakRef(canvas));
            }
}

// Both FinishCombat and Dispose call this. Setting the handle to 0, which stands for no scene, and
// clearing the list make the second call do nothing. Canvases destroyed in the meantime give null
// through their weak references and are skipped.
void CombatRunner::RestoreOtherInterfaces()
{
    // The scene that was active before the fight's, when it is still there.
    if (m_previousActiveScene != 0)
        if (Engine::Runtime* runtime = Singleton<Engine::Runtime>::Get()) // Get: none in a test without an engine
            if (Engine::Scene* previous = runtime->GetSceneByHandle(m_previousActiveScene))
                runtime->SetActiveScene(*previous);
    m_previousActiveScene = 0;
    for (const auto& hidden : m_hiddenCanvases)
        if (auto* canvas = hidden.Get())
            canvas->SetEnabled(true);
    m_hiddenCanvases.clear();
}

void CombatRunner::LoadActorViews(CombatVisualsSettings& settings)
{
    auto& content = settings.GetRuntime().Content();
    // Set to 2 before either load begins. If the first one completes within its own call, the
    // count goes from 2 to 1 and the simulation still waits for the second.
    m_viewLoads = 2;
    std::weak_ptr<bool> alive = m_alive;
    const auto load = [this, &content, alive](const Boot::Content::AssetReference& reference, bool friendly)
    {
        content.LoadAsync<Engine::GameObject>(reference.RuntimeKey())
            .OnCompleted(
                [this, alive, friendly](const auto& loaded)
                {
                    if (alive.expired() || !*alive.lock())
                        return;
                    (friendly ? m_sideContent.FriendlyActorViewTemplate : m_sideContent.EnemyActorViewTemplate) =
                        loaded.Result();
                    // Counts ended loads, not successful ones: a null result is stored as it is,
                    // and StartSimulation logs the missing template and starts the fight all the
                    // same.
                    if (--m_viewLoads == 0)
                        StartSimulation();
                });
    };
    load(settings.FriendlyActorViewModel, true);
    load(settings.EnemyActorViewModel, false);
}

void CombatRunner::StartSimulation()
{
    // The last view load can end after the fight has. Starting then would open a simulation after
    // the adapter has been told to clean up.
    if (m_finished || m_disposed)
        return;
    if (m_sideContent.FriendlyActorViewTemplate == nullptr || m_sideContent.EnemyActorViewTemplate == nullptr)
        _logGroup->Log(LogLevel::Error, "The combat actor view templates did not load: the fight is played unseen");
    if (auto* adapter = Adapter())
        adapter->StartCombat(*m_activeCombatProto, _constantsProto);
    else
        _logGroup->Log(LogLevel::Error, "No combat adapter: the fight cannot start");
    // The frame step begins after StartCombat was called. It runs without an adapter too, so the
    // states are stepped even though no simulation feeds them.
    m_stateUpdate = Ruvadi::Core::ScopedUpdate(Ruvadi::Core::UpdateFunc::Of<&CombatRunner::StateUpdate>(*this));
}

void CombatRunner::LoadCamera()
{
    auto* loader = Singleton<Boot::Content::IAssetLoader>::Get(); // Get: none in a tool: no camera rig
    if (loader == nullptr)
        return;
    _cameraAssetList = loader->CreateList();
    _cameraAssetList->AddAsset(kCameraAddress);
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<Boot::Content::IAssetList> list = _cameraAssetList;
    _cameraAssetList->Load().OnCompleted(
        [this, alive, list](const auto& done)
        {
            const auto held = list.lock();
            // A completion that arrives after ReleaseCamera took the list, or after the runner has
            // gone, is dropped; a camera made that late could miss its Dispose call.
            if (alive.expired() || !*alive.lock() || held == nullptr || held != _cameraAssetList)
                return;
            // A failed load leaves m_cameraInstance null, and every use of it in this code tests
            // for that, so the fight goes on without the rig.
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded)
                return;
            const auto* rig = dynamic_cast<const Engine::GameObject*>(held->GetObject(kCameraAddress));
            auto* cameras = Singleton<Map::ICameraManager>::Get(); // Get: none: the fight has no camera instance
            if (rig == nullptr || cameras == nullptr || CombatSettings() == nullptr)
                return;
            m_cameraInstance = cameras->LoadCameraPrefab(*rig, CombatSettings()->Owner().GetTransform().Parent());
        });
}

void CombatRunner::InitializeStates(const Ruvadi::Core::LogGroup& logGroup)
{
    // The machine is made before the loop because each row's Make receives a reference to it. The
    // states come from the table alone, so a new state needs a row there and no change here.
    m_activeStateMachine = std::make_unique<VisualStateMachine>(&logGroup, Ruvadi::Core::StackPolicy::EachStateOnce);
    for (const CombatVisualStateRow& row : CombatVisualStateTable())
        m_activeStateMachine->AddState(row.Make(row.Id, *this, *m_activeStateMachine, logGroup));
    // Passes each entered state on as a message. The lambda captures nothing, so it does not
    // depend on the runner's lifetime.
    m_stateEntered = m_activeStateMachine->OnStateEntered.Subscribe(
        [](const CombatVisualStateId& id) { StaticCh<EvtCombatVisualStateEntered>::Send({.State = id}); });
}

CombatVisualsSettings* CombatRunner::CombatSettings() const
{
    return m_combatSettings.Get();
}

// Gives InitState while there is no machine, that is before the scene is loaded and after
// ReleaseFightObjects has taken it, so callers cannot tell those times from the real InitState.
CombatVisualStateId CombatRunner::GetCurrentStateId() const
{
    return m_activeStateMachine != nullptr ? m_activeStateMachine->CurrentStateId() : CombatVisualStateId::InitState;
}

// The static cast relies on the machine holding nothing but CombatVisualState objects;
// InitializeStates, which fills it from the table, has to keep to that.
CombatVisualState* CombatRunner::GetStateObject(CombatVisualStateId id) const
{
    return m_activeStateMachine != nullptr ? static_cast<CombatVisualState*>(m_activeStateMachine->GetStateById(id))
                                           : nullptr;
}

// --- The per-frame step

Ruvadi::Core::RepeatCall CombatRunner::StateUpdate(float deltaTime)
{
    // The frame is the fight's fault boundary: a failing state is logged once by name and the fight goes on, as a
    // removed step would freeze it.
    ++m_frames;
    // Read before the update, because a step can switch states, and a failure should be logged
    // under the state that began the frame.
    const CombatVisualStateId current = GetCurrentStateId();
    try
    {
        if (m_activeStateMachine != nullptr)
            m_activeStateMachine->Update(deltaTime);
    }
    catch (const std::exception& e)
    {
        // insert reports true only the first time an id is added, so a state that throws on 100
        // frames writes one line. A different failing state still gets its own.
        if (m_failedSteps.insert(current).second)
            Log().Log(LogLevel::Error,
                      "The step of " + std::string(Ruvadi::Core::DeclaredEnumName(current)) + " failed: " + e.what());
    }
    catch (...)
    {
        if (m_failedSteps.insert(current).second)
            Log().Log(LogLevel::Error,
                      "The step of " + std::string(Ruvadi::Core::DeclaredEnumName(current)) + " failed");
    }
    // The state's step may have finished or disposed the fight. Done stops the updates, and
    // RunRunnerStep must not take a command for a fight that is over.
    if (m_finished || m_disposed)
        return Ruvadi::Core::RepeatCall::Done;
    RunRunnerStep(deltaTime);
    return Ruvadi::Core::RepeatCall::Again;
}

void CombatRunner::RunRunnerStep(float deltaTime)
{
    const Engine::Runtime* runtime = RuntimeOf(CombatSettings());
    // The slow-motion clock advances only while the scale is off normal, so time spent at scale 1
    // does not count against its length.
    if (m_slowMoEnabled && runtime != nullptr && runtime->TimeScale() != 1.0f)
        _comboTimeElapsed += deltaTime;
    CombatInputManager* input = InputManager();
    // A usable command that is waiting ends slow motion at once, even on a frame that cannot take
    // it yet because events are queued or input is closed.
    if (input != nullptr && input->HasValidCommand())
        ResetTimeScale();
    ICombatAdapter* adapter = Adapter();
    // A command is taken only when the adapter's event queue is empty, so a new request waits
    // until the events of the last one have left it.
    if (adapter != nullptr && adapter->IsEventQueueEmpty() && m_listenToInput)
    {
        if (auto command = input != nullptr ? input->GetNextCommand() : std::nullopt)
        {
            StaticCh<EvtCombatCommandTaken>::Send({command->CommandName});
            ResetTimeScale();
            // Listening stops with each command taken, so one opening of input gives one request.
            // EnableGameState and CheckAndSetInputStatus open it again.
            m_listenToInput = false;
            int combo = 1;
            // A valid combo goes on from the stored count: after hit 2 the next command goes out
            // as hit 3. Otherwise IsComboValid has already set the count to 0, and the command
            // goes out as hit 1.
            if (IsComboValid(*command))
            {
                m_comboCount += 1;
                combo = m_comboCount;
            }
            TriggerInput(*command, combo);
        }
        // Grows only on frames that accept input with an empty event queue, so the time an attack
        // takes to play does not use up the combo window.
        _comboTimer += deltaTime;
    }
    if (_comboTimeElapsed >= _comboTimeScaleLength)
        ResetTimeScale();
    // The frame time is multiplied by the time scale, so the wait stretches along with the clips:
    // a frame of 0.1 at scale 0.5 adds 0.05.
    ReleaseStaleHeldEvent(deltaTime * (runtime != nullptr ? runtime->TimeScale() : 1.0f));
}

void CombatRunner::ReleaseStaleHeldEvent(float gameSeconds)
{
    // The held wave or victory is released by the last enemy's death clip; an enemy whose visuals never loaded
    // plays none, and the fight would wait for ever.
    if (m_eventProcessor->CachedEndOfRoundEvent() == nullptr)
    {
        // With nothing held the wait goes back to zero, so the next held event gets the full
        // timeout.
        m_heldFor = 0.0f;
        return;
    }
    m_heldFor += gameSeconds;
    if (m_heldFor < kHeldEventTimeout)
        return;
    // Reset before the event runs. If an event is still held afterwards, another full timeout
    // passes before the next warning, instead of one on each frame.
    m_heldFor = 0.0f;
    _logGroup->Log(LogLevel::Warning, "No death clip released the held end-of-round event: it plays now");
    m_eventProcessor->CheckAndRunCachedEvent();
}

// --- Commands and combos

void CombatRunner::TriggerInput(const Command& command, int currentCombo)
{
    if (m_disableCombo)
        if (const auto* tutorials = Singleton<Progression::ITutorialManager>::Get()) // Get: none: no tutorial runs
            if (tutorials->IsTutorialCurrentlyRunning())
                return; // dropped: the tutorial step leads, the combo stays as it was
    // For the friendly side this gives the selected hero whatever the index is; the 0 matters for
    // an enemy only. It is null when no turn is set, and the combo limit below is then 1.
    CombatCharacter* character = GetCombatCharacter(m_currentTurn, 0);
    const int maxCombo = character != nullptr && character->VersionProto != nullptr
                             ? static_cast<int>(character->VersionProto->ComboMultipler.size()) + 1
                             : 1;
    // The count is held between 1 and the number of multipliers plus one, as the first hit has no
    // entry. With three multipliers the limit is 4, so a sixth hit in a row is sent as 4, and a
    // count of 0 is raised to 1.
    m_comboCount = currentCombo < 1 ? 1 : std::min(currentCombo, maxCombo);
    m_swipeAttack = false;
    _logGroup->Log(LogLevel::Info, "Triggering Input " + command.CommandName + " while input can be listened to is " +
                                       (m_listenToInput ? "True" : "False"));
    ICombatAdapter* adapter = Adapter();
    if (adapter != nullptr && m_currentTurn != nullptr && m_currentTurn->ActionPoints() >= command.ActionPointCost)
    {
        const TaskType task = command.CommandType;
        // A swipe carries the real attack in its SubCommand. It is sent only if the hero has a
        // command of that type and that command can be cast now.
        if (task == TaskType::CCO_TASK_SWIPE_ATTACK && command.SubCommand != nullptr)
        {
            const auto own =
                character != nullptr ? character->GetCommandForTaskType(command.SubCommand->CommandType) : nullptr;
            if (own != nullptr && own->CanCast)
            {
                // The first hit goes out as an ordinary action, with a combo of 0 if the attack
                // cannot combo. Later hits use the swipe request and set m_swipeAttack: count 1
                // calls PerformActionRequest, count 2 calls SwipeAttack with 2.
                if (m_comboCount == 1)
                {
                    if (!command.SubCommand->CanCombo)
                        m_comboCount = 0;
                    adapter->PerformActionRequest(command.SubCommand->CommandType, m_comboCount);
                }
                else
                {
                    m_swipeAttack = true;
                    adapter->SwipeAttack(command.SubCommand->CommandType, m_comboCount);
                }
            }
        }
        else if (task == TaskType::CCO_TASK_ABILITY_01 || task == TaskType::CCO_TASK_ABILITY_02)
        {
            if (character != nullptr)
            {
                // An index names the hero whose ability is meant, which may call for a swap first;
                // without one the ability belongs to the active hero.
                if (command.Index.has_value())
                    SwapCharacterRequest(task, *command.Index, m_comboCount);
                else
                    adapter->PerformActionRequest(task, m_comboCount);
            }
        }
        else
            adapter->PerformActionRequest(task, m_comboCount);
    }
    // A command that cannot combo ends the chain, so the next valid one starts again at 1. This
    // also holds when the request was not sent for lack of action points.
    if (!command.CanCombo)
        m_comboCount = 0;
}

void CombatRunner::SwapCharacterRequest(TaskType taskType, int charIndex, int comboCount)
{
    ICombatAdapter* adapter = Adapter();
    if (adapter == nullptr)
        return;
    const CombatCharacter* selected =
        m_friendlyActorPlayer != nullptr ? m_friendlyActorPlayer->SelectedCharacter() : nullptr;
    // With no hero selected the index is -1, so a request for any real index becomes a swap. With
    // hero 0 selected, index 1 sends SwapCharacter(1, taskType) and index 0 sends the ability
    // itself. The combo count goes along only in the second case.
    const int selectedIndex = selected != nullptr ? m_friendlyActorPlayer->GetCharacterIndex(*selected) : -1;
    if (charIndex != selectedIndex)
        adapter->SwapCharacter(charIndex, taskType);
    else
        adapter->PerformActionRequest(taskType, comboCount);
}

// Tells whether the command continues the combo, and resets the combo if it does not. With a
// window of 0.5, a timer of 0.5 is still in time and 0.6 is too late. On success the timer is left
// running, so it is not restarted by each hit.
bool CombatRunner::IsComboValid(const Command& command)
{
    const bool expired = _comboWindow < _comboTimer;
    if (!expired && command.CanCombo)
        return true;
    _logGroup->Log(LogLevel::Info, std::string("Is combo valid  ") + (expired ? "True" : "False") + " for " +
                                       Ruvadi::Protocol::EnumNameOrNumber(command.CommandType) +
                                       "is combo move :  " + (command.CanCombo ? "True" : "False"));
    _comboTimer = 0.0f;
    m_comboCount = 0;
    return false;
}

void CombatRunner::OnComboWindowStart(const EvtComboWindowStart& e)
{
    if (!IsSceneLoaded())
        return;
    const CombatCharacter* character = m_currentTurn != nullptr ? GetCombatCharacter(m_currentTurn->Id(), 0) : nullptr;
    // The first character of the acting side serves only to tell the team: an enemy's attack opens
    // no combo window, slow motion or input for the player.
    if (character == nullptr || GetActorTeam(*character) != Team::CCO_T_TEAMA)
        return;
    if (m_slowMoEnabled)
        SetGlobalTimeScale(e.SlowMoAmount);
    // Each window starts the slow-motion clock from zero, so a second window that opens during the
    // first extends the slow motion.
    _comboTimeElapsed = 0.0f;
    _comboTimeScaleLength = kComboTimeScaleLength;
    CheckAndSetInputStatus();
    // With combos disabled the attack buttons are still enabled at a count of 0, but no longer by
    // this window once a combo has begun.
    if (!(m_disableCombo && m_comboCount > 0))
        StaticCh<EvtUpdateBasicAttackButtons>::Send({.Enabled = true});
}

void CombatRunner::OnStateSwitchEvent(const OnStateSwitch& e)
{
    // A combo does not carry over the opponents' turn: the count goes to 0 as their state is
    // entered, and the player's next attack starts a new chain.
    if (e.NewState == CombatVisualStateId::OpponentState)
        m_comboCount = 0;
}

void CombatRunner::OnFriendlyRetreat(const OnCharacterRetreat& e)
{
    // Other actors' retreats arrive through the same message, so the id decides; only the player's
    // own retreat breaks the combo.
    if (m_friendlyActorPlayer != nullptr && e.ActorID == m_friendlyActorPlayer->Id())
        m_comboCount = 0;
}

// --- Slow motion

void CombatRunner::SetGlobalTimeScale(float scale)
{
    if (Engine::Runtime* runtime = RuntimeOf(CombatSettings()))
        (void)runtime->SetTimeScale(scale);
}

// Touches the engine's time scale only while slow motion is enabled and then switches it off, so
// repeated calls from the frame step cost nothing. ResetGlobalTimeScale is the unconditional form
// used at the end of the fight.
void CombatRunner::ResetTimeScale()
{
    if (m_slowMoEnabled)
    {
        SetGlobalTimeScale(1.0f);
        m_slowMoEnabled = false;
    }
    _comboTimeElapsed = 0.0f;
    _comboTimeScaleLength = kComboTimeScaleLength;
}

// --- Input and game state

bool CombatRunner::IsPlayerTurn() const
{
    // Reads the action points of the core entity, not those the friendly side shows, which have
    // their own value and may differ while events are still being played.
    return GetCurrentTurn() == Team::CCO_T_TEAMA && m_friendlyActorPlayer != nullptr &&
           m_friendlyActorPlayer->CoreEntity.ActionPoints() > 0;
}

void CombatRunner::CheckAndSetInputStatus()
{
    if (!IsPlayerTurn() || m_isPositionChangeOccuring)
    {
        m_listenToInput = false;
        return;
    }
    // On the player's turn with points left, input opens and the visuals come on with the input
    // history kept. During a cinematic both stay off, and the handler for its end brings them
    // back.
    m_listenToInput = !m_interruptedByCinematics;
    if (!m_interruptedByCinematics)
        EnableCombatVisuals(true, false);
}

CombatInputManager* CombatRunner::InputManager() const
{
    // The input object is the scene's: gone with it.
    return CombatSettings() != nullptr ? m_sideContent.InputManager.Get() : nullptr;
}

void CombatRunner::EnableGameState(bool clearInputHistory)
{
    CombatInputManager* input = InputManager();
    // Without a scene or an input object the call changes nothing, so m_listenToInput is not
    // opened for input that cannot arrive.
    if (CombatSettings() == nullptr || input == nullptr)
    {
        _logGroup->Log(LogLevel::Warning, "Calling enable canvas when Settings is null.");
        return;
    }
    input->EnableVisuals();
    input->EnableInput(clearInputHistory);
    m_listenToInput = true;
}

void CombatRunner::DisableGameState()
{
    if (CombatInputManager* input = InputManager())
    {
        input->DisableVisuals();
        input->DisableInput();
        input->ClearInputs();
    }
    // Cleared even when the input object is gone, so RunRunnerStep stops taking commands in every
    // case.
    m_listenToInput = false;
}

void CombatRunner::EnableCombatVisuals(bool enableGameState, bool clearInputHistory)
{
    EnableUICanvas();
    if (enableGameState)
        EnableGameState(clearInputHistory);
    if (m_cameraInstance != nullptr)
        m_cameraInstance->SetCameraRendering(true, true);
    const auto show = [](CombatActor& actor)
    {
        // The unselected characters are deactivated first and the selected one is activated last,
        // so each actor ends with its selected character as the active one.
        for (const auto& character : actor.CombatCharacters())
            if (character != nullptr && character.get() != actor.SelectedCharacter())
                character->DeactivateCharacter(true, false);
        if (CombatCharacter* selected = actor.SelectedCharacter())
            selected->ActivateCharacter();
    };
    ForEachActor(show);
    ShowActorVisuals();
}

// Killed enemies are not visited, as RemoveActor has taken them off the list. The loop runs over
// the live list, so a visitor must not add or remove enemies.
void CombatRunner::ForEachActor(const std::function<void(CombatActor&)>& visit) const
{
    if (m_friendlyActorPlayer != nullptr)
        visit(*m_friendlyActorPlayer);
    if (m_opponentActorPlayer != nullptr)
        for (const auto& enemy : m_opponentActorPlayer->OpponentActors())
            if (enemy != nullptr)
                visit(*enemy);
}

void CombatRunner::ShowActorVisuals()
{
    // Actor view templates are kept inactive in the content, and their copies with them.
    ForEachActor(
        [](CombatActor& actor)
        {
            if (ActorVisuals* root = actor.VisualParentObject())
                root->Owner().SetActive(true);
        });
}

void CombatRunner::DisableCombatVisuals()
{
    DisableUICanvas();
    DisableGameState();
    if (m_cameraInstance != nullptr)
        m_cameraInstance->SetCameraRendering(false, true);
    ForEachActor(
        [](CombatActor& actor)
        {
            // Deactivates the selected character as well as the others; EnableCombatVisuals later
            // activates just the selected one again.
            for (const auto& character : actor.CombatCharacters())
                if (character != nullptr)
                    character->DeactivateCharacter(false, true);
        });
}

void CombatRunner::EnableUICanvas()
{
    const CombatVisualsSettings* settings = CombatSettings();
    if (settings == nullptr || settings->CombatUICanvas == nullptr)
    {
        _logGroup->Log(LogLevel::Warning, "Calling enable canvas when Settings is null.");
        return;
    }
    settings->CombatUICanvas->SetActive(true);
}

void CombatRunner::DisableUICanvas()
{
    if (const CombatVisualsSettings* settings = CombatSettings(); settings != nullptr && settings->CombatUICanvas)
        settings->CombatUICanvas->SetActive(false);
}

void CombatRunner::SetCameraRendering(bool shouldRender)
{
    if (m_cameraInstance != nullptr)
        m_cameraInstance->SetCameraRendering(shouldRender, true);
}

void CombatRunner::EnableHighlight(const std::vector<std::string>& objectIds)
{
    SetHighlight(objectIds, true);
}

void CombatRunner::DisableHighlight(const std::vector<std::string>& objectIds)
{
    SetHighlight(objectIds, false);
}

void CombatRunner::SetHighlight(const std::vector<std::string>& objectIds, bool enable)
{
    const auto* tags = Singleton<Boot::Services::IRuntimeTagManager>::Get(); // Get: no tags: nothing is found
    auto* cameras = Singleton<Map::ICameraManager>::Get();                   // Get: no cameras: nothing to light
    if (tags == nullptr || cameras == nullptr)
        return;
    std::vector<Engine::SkinnedMeshRenderer*> renderers;
    for (const std::string& id : objectIds)
    {
        // The tag may sit anywhere below a character, so the search goes up to its
        // CharacterVisuals and from there down to all skinned meshes, inactive ones included. An
        // id without a tagged object or a character is skipped, and the rest are still lit.
        const Engine::Transform* tagged = tags->GetTransformWithUniqueTag(id);
        const CharacterVisuals* visuals =
            tagged != nullptr ? tagged->Owner().GetComponentInParent<CharacterVisuals>(Engine::IncludeInactive::Yes)
                              : nullptr;
        if (visuals == nullptr)
            continue;
        for (auto* renderer :
             visuals->Owner().GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
            renderers.push_back(renderer);
    }
    if (enable)
        cameras->EnableHighlight(renderers);
    else
        cameras->DisableHighlight(renderers);
}

// --- Turn, actors and characters

Team CombatRunner::GetCurrentTurn() const
{
    return m_currentTurn != nullptr ? m_currentTurn->Team() : Team::CCO_T_UNDEFINED;
}

// The friendly side is matched by its core entity's id and enemies by their own. Killed enemies
// are no longer listed, so their ids give null.
CombatActor* CombatRunner::GetActor(int id) const
{
    if (m_friendlyActorPlayer != nullptr && m_friendlyActorPlayer->CoreEntity.Id() == id)
        return m_friendlyActorPlayer.get();
    if (m_opponentActorPlayer != nullptr)
        for (const auto& enemy : m_opponentActorPlayer->OpponentActors())
            if (enemy != nullptr && enemy->Id() == id)
                return enemy.get();
    return nullptr;
}

namespace
{
CombatCharacter* CharacterAt(const CombatActor& actor, int index)
{
    const auto& characters = actor.CombatCharacters();
    // Both ends are checked, so with three characters the indexes -1 and 3 give null instead of a
    // read outside the list.
    if (index < 0 || static_cast<std::size_t>(index) >= characters.size())
        return nullptr;
    return characters[static_cast<std::size_t>(index)].get();
}
} // namespace

CombatCharacter* CombatRunner::GetCombatCharacter(int id, int index) const
{
    const CombatActor* actor = GetActor(id);
    return actor != nullptr ? CharacterAt(*actor, index) : nullptr;
}

CombatCharacter* CombatRunner::GetCombatCharacter(const Core::IEntity* entity, int index) const
{
    if (entity == nullptr)
        return nullptr;
    // Entities are matched by address here, not by id as in GetActor. The friendly side answers
    // with its selected character and ignores the index, which counts for enemies only.
    if (m_friendlyActorPlayer != nullptr && &m_friendlyActorPlayer->CoreEntity == entity)
        return m_friendlyActorPlayer->SelectedCharacter();
    if (m_opponentActorPlayer != nullptr)
        for (const auto& enemy : m_opponentActorPlayer->OpponentActors())
            if (enemy != nullptr && enemy->CoreActor() == entity)
                return CharacterAt(*enemy, index);
    _logGroup->Log(LogLevel::Info, "Entity " + entity->ToString() + " not found");
    return nullptr;
}

Team CombatRunner::GetActorTeam(const CombatCharacter& character) const
{
    if (m_friendlyActorPlayer != nullptr)
        for (const auto& own : m_friendlyActorPlayer->CombatCharacters())
            if (own.get() == &character)
                return Team::CCO_T_TEAMA;
    // Everything that is not one of the friendly characters counts as the enemy team, also when
    // there is no friendly side at all.
    return Team::CCO_T_ENEMIES_OR_TEAMB;
}

int CombatRunner::GetEnemyActorsInRow(int row) const
{
    if (m_opponentActorPlayer == nullptr)
        return 0;
    // Counts the enemies still on the list; one that was killed has been taken off and no longer
    // counts for its row.
    return static_cast<int>(
        std::count_if(m_opponentActorPlayer->OpponentActors().begin(), m_opponentActorPlayer->OpponentActors().end(),
                      [row](const auto& enemy) { return enemy != nullptr && enemy->Position().row == row; }));
}

CharacterVisuals* CombatRunner::GetPlayerVisuals() const
{
    const CombatCharacter* selected =
        m_friendlyActorPlayer != nullptr ? m_friendlyActorPlayer->SelectedCharacter() : nullptr;
    return selected != nullptr ? selected->Visuals() : nullptr;
}

std::vector<std::string> CombatRunner::GetFriendlyActorIdList() const
{
    std::vector<std::string> names;
    if (m_friendlyActorPlayer != nullptr)
        for (const auto& character : m_friendlyActorPlayer->CombatCharacters())
            if (character != nullptr)
                names.push_back(character->Name);
    return names;
}

void CombatRunner::SetFriendlyActorPlayer(std::shared_ptr<CombatFriendlyPlayer> player)
{
    m_friendlyActorPlayer = std::move(player);
}

void CombatRunner::SetOpponentActorPlayer(std::unique_ptr<CombatOpponentPlayer> player)
{
    m_opponentActorPlayer = std::move(player);
}

CombatActor* CombatRunner::FriendlyPlayer()
{
    return m_friendlyActorPlayer.get();
}

const Animation::Events::PropCategoryToAnimKitMap* CombatRunner::AnimKitMap() const
{
    const auto* visuals = Singleton<ICombatVisualsManager>::Get(); // Get: none: the default kits
    return visuals != nullptr ? visuals->CombatAnimKitMap() : nullptr;
}

void CombatRunner::SetCharacterAnimationSpeed(float speed)
{
    m_characterAnimationSpeed = speed;
}

void CombatRunner::OnVisualEnemyInit(int enemyId)
{
    // A fight without a game mode is allowed; the notice is then dropped.
    if (m_gameMode != nullptr)
        m_gameMode->OnVisualEnemyInit(enemyId);
}

// --- The course of the fight

void CombatRunner::AddPlayerDamage(std::int32_t healthDamage, std::int32_t shieldDamage)
{
    m_playerHealthDamage += healthDamage;
    m_playerShieldDamage += shieldDamage;
}

void CombatRunner::AddConsumableUsed(std::shared_ptr<Core::IConsumableInstance> consumable)
{
    // Erased before the pointer is moved into the used list, because after the move it is null and
    // would match nothing. Consumables are compared by pointer, so another instance of the same
    // kind stays available.
    std::erase(m_consumablesAvailable, consumable);
    m_consumablesUsed.push_back(std::move(consumable));
}

void CombatRunner::SetAbilityTargets(TargetMap ability01Targets, TargetMap ability02Targets)
{
    m_ability01Targets = std::move(ability01Targets);
    m_ability02Targets = std::move(ability02Targets);
}

const Core::EventCombatEndOfRound* CombatRunner::CachedEndOfRoundEvent() const
{
    return m_eventProcessor->CachedEndOfRoundEvent();
}

void CombatRunner::CheckAndRunCachedEvent()
{
    m_eventProcessor->CheckAndRunCachedEvent();
}

void CombatRunner::NewWave(std::shared_ptr<const Core::EventNewWave> newWave)
{
    m_eventProcessor->NewWave(std::move(newWave));
}

void CombatRunner::CallVictoryAndClearCache()
{
    m_eventProcessor->CallVictoryAndClearCache();
}

void CombatRunner::FinishEventFromState()
{
    m_eventProcessor->FinishEventFromState();
}

void CombatRunner::OnAbilityTargeting(const EvtAbilityTargetingState& e)
{
    const CombatVisualStateId current = GetCurrentStateId();
    // Targeting may be switched on the player's turn with action points left, while the hero
    // stands still and the fight is idle or already targeting. In any other state the message is
    // ignored, so it cannot cut off an attack in progress.
    if (!IsPlayerTurn() || m_friendlyActorPlayer == nullptr || m_friendlyActorPlayer->IsMoving() ||
        (current != CombatVisualStateId::IdleState && current != CombatVisualStateId::AbilityTargetingState))
        return;
    if (!e.Enabled)
    {
        m_activeStateMachine->SetState(CombatVisualStateId::IdleState);
        return;
    }
    // Any task type other than ability 01 reads the second map.
    const TargetMap& targets = e.TaskType == TaskType::CCO_TASK_ABILITY_01 ? m_ability01Targets : m_ability02Targets;
    const auto found = targets.find(e.Index);
    // An index without a target set leaves the current state as it is.
    if (found == targets.end())
        return;
    // The targeting state aims at this set: given before it is entered (or entered again, for another index).
    if (auto* targeting = GetState<AbilityTargetingState>(CombatVisualStateId::AbilityTargetingState))
        targeting->SetTargets(found->second);
    m_activeStateMachine->SetState(CombatVisualStateId::AbilityTargetingState);
}

// --- Trigger cinematics and interruptions

void CombatRunner::TriggerAction(const TriggerProto& trigger)
{
    if (trigger.TriggerTypeCase() != kCombatTriggerKind)
        return;
    const auto& combat = trigger.CombatTrigger();
    const auto source = combat.TriggerSource;
    const auto& record = *m_activeCombatProto;
    Rules::TriggerDataList entries;
    // Each kind of trigger selects the fight's entries by its own value, such as the wave number
    // or the defeated actor's id, together with the trigger's source. A kind not listed here adds
    // no interruption.
    switch (combat.TypeCase())
    {
    case TriggerCase::BasicTrigger:
        entries = Rules::GetTriggerDataForBasicTrigger(record, combat.BasicTrigger(), source);
        break;
    case TriggerCase::OnWaveEnd:
        entries = Rules::GetTriggerDataForWaveEnd(record, combat.OnWaveEnd().WaveNumberToCompare, source);
        break;
    case TriggerCase::OnActorDefeated:
        entries = Rules::GetTriggerDataForActorDefeated(record, combat.OnActorDefeated().ActorLivingId, source);
        break;
    case TriggerCase::OnWaveBegin:
        entries = Rules::GetTriggerDataForWaveBegin(record, combat.OnWaveBegin().WaveNumberToCompare, source);
        break;
    case TriggerCase::OnTeamTurnSwitch:
        entries = Rules::GetTriggerForTeamTurnSwitch(record, combat.OnTeamTurnSwitch(), source);
        break;
    case TriggerCase::OnAbilityCharged:
        entries = Rules::GetTriggerForAbility01Charged(record, combat.OnAbilityCharged().AbilityType, source);
        break;
    default:
        return;
    }
    AddInterruption(entries);
}

void CombatRunner::AddInterruption(const Rules::TriggerDataList& entries)
{
    auto* interruptions = Singleton<State::Rules::IInterruptManager>::Get(); // Get: none: nothing interrupts
    if (interruptions == nullptr || m_cinematicAssetList == nullptr)
        return;
    for (const auto& entry : entries)
    {
        Engine::Object* asset = m_cinematicAssetList->GetObject(entry.U3DRefCinematic);
        Cinematics::ICinematic* cinematic = nullptr;
        // A game object carries its cinematic as a component, while other assets may be the
        // cinematic themselves, so both forms are tried before the entry is given up. One failed
        // entry does not stop those after it.
        if (auto* object = dynamic_cast<Engine::GameObject*>(asset))
            cinematic = object->GetComponent<Cinematics::ICinematic>();
        if (cinematic == nullptr)
            cinematic = dynamic_cast<Cinematics::ICinematic*>(asset); // a talking-head script
        if (cinematic == nullptr)
        {
            _logGroup->Log(LogLevel::Warning, "The trigger cinematic " + entry.U3DRefCinematic + " is not loaded");
            continue;
        }
        interruptions->AddInterruption(std::make_shared<Cinematics::CinematicInterruption>(
            *cinematic, nullptr, Ruvadi::Core::Geometry::Xform{}, entry.Priority, entry.U3DRefCinematic, std::nullopt));
    }
}

void CombatRunner::OnAllInterruptionsResolved(const State::Rules::EvtOnAllInterruptionsResolved& e)
{
    using Kind = TriggerProto::TriggerTypeOneofCase;
    const bool otherKind = !e.Trigger || (e.Trigger->TriggerTypeCase() != Kind::CombatTrigger &&
                                          e.Trigger->TriggerTypeCase() != Kind::UiInteractionTrigger &&
                                          e.Trigger->TriggerTypeCase() != Kind::CinematicTrigger);
    const bool combatBegin = e.Trigger && IsCombatBeginTrigger(*e.Trigger);
    // Input comes back here for a missing trigger, for kinds other than combat, UI interaction and
    // cinematic, and for the beginning of combat. A wave-end trigger, for example, leaves input as
    // it is, and other paths have to open it.
    if (otherKind || combatBegin)
        EnableGameState(true);
    if (combatBegin)
    {
        // Once the opening interruption is over, the turn and the first wave are announced from
        // here. If either the turn or the friendly side is not set yet, the turn is announced as
        // not friendly.
        const bool friendlyTurn = m_currentTurn != nullptr && m_friendlyActorPlayer != nullptr &&
                                  m_currentTurn->Id() == m_friendlyActorPlayer->CoreEntity.Id();
        StaticCh<TurnSwitchEvt>::Send({.IsFriendlyTurn = friendlyTurn});
        StaticCh<NewWaveEvt>::Send({.WaveCount = m_teamBWaveCount, .CurrWaveCount = 1});
    }
}

// --- Finish, quit and dispose

std::vector<Protos::Rpc::ConsumableToSpend> CombatRunner::PrepConsumablesForConsumption()
{
    std::vector<Protos::Rpc::ConsumableToSpend> spent;
    for (const auto& used : m_consumablesUsed)
    {
        if (used == nullptr)
            continue;
        // Each use becomes an entry with quantity 1, and uses are not merged: the same consumable
        // used twice gives two entries.
        auto& entry = spent.emplace_back();
        entry.RefViConsumableId = used->ToString();
        entry.Quantity = 1;
    }
    return spent;
}

void CombatRunner::FinishCombat(bool playerWin)
{
    if (m_finished || m_disposed)
        return;
    // Set before anything else, so a call that comes back here during the cleanup below returns at
    // once, and StateUpdate ends after the step that is running.
    m_finished = true;
    // The camera lets go of its target before the characters are cleaned up, as that target can be
    // one of them.
    if (m_sideContent.CombatMainCamera != nullptr)
        m_sideContent.CombatMainCamera->ResetTargetTransform(nullptr, {});
    ForEachActor(
        [](CombatActor& actor)
        {
            for (const auto& character : actor.CombatCharacters())
                if (character != nullptr)
                    character->CleanupCharacter();
        });
    // These four states are cleaned up by id whichever one is current. A fight that ends before
    // its scene has loaded has no machine, so GetStateObject gives null and the loop does nothing.
    for (const CombatVisualStateId id : {CombatVisualStateId::IntroState, CombatVisualStateId::VictoryState,
                                         CombatVisualStateId::DefeatState, CombatVisualStateId::NewWaveState})
        if (CombatVisualState* state = GetStateObject(id))
            state->Cleanup();
    ReleaseCamera();
    StaticCh<UnLoadCombatVisualsScene>::Send({});
    m_stateUpdate = Ruvadi::Core::ScopedUpdate();
    m_sceneWaitStep = Ruvadi::Core::ScopedUpdate();
    if (auto* adapter = Adapter())
        adapter->CleanupCombat();
    // A quit during a combo's slow motion must not leave the game slowed down.
    ResetGlobalTimeScale();
    RestoreOtherInterfaces();
    // The observer gets its numbers before the visuals manager is told, because the fight's id is
    // read from that manager and the call below disposes this runner. Nothing may be added after
    // that call that still uses a member.
    if (auto* road = EncounterRoad::Observer()) // none: nobody prints the road
        road->OnFightSimulated(ActiveCombatProtoId(), kSeed, m_coreEvents, m_frames, playerWin);
    if (auto* visuals = Singleton<ICombatVisualsManager>::Get()) // Get: none in a test of the runner alone
        visuals->FinishCombat(playerWin);                        // disposes this runner
}

void CombatRunner::QuitCombat()
{
    // Only passes the wish to the adapter; the runner does not finish the fight here, and its
    // states and sides stay as they are.
    if (auto* adapter = Adapter())
        adapter->QuitCombat();
}

void CombatRunner::ReleaseCamera()
{
    // The member is moved out before it is disposed, so it is already null if ReleaseCamera is
    // entered again. Dispose calls this a second time after FinishCombat, and that call finds
    // nothing to release.
    if (auto camera = std::move(m_cameraInstance))
        camera->Dispose();
    if (auto list = std::move(_cameraAssetList))
        if (list->IsLoaded())
            list->Unload();
}

// Sets the scale to 1 whether or not slow motion was on, so the game cannot leave the fight slowed
// down whatever the flag says.
void CombatRunner::ResetGlobalTimeScale()
{
    m_slowMoEnabled = false;
    _comboTimeElapsed = 0.0f;
    _comboTimeScaleLength = kComboTimeScaleLength;
    SetGlobalTimeScale(1.0f);
}

void CombatRunner::Dispose()
{
    if (m_disposed)
        return;
    // Set first, so calls that lead back here return at once. The destructor, the manager and
    // FinishCombat's path can all reach this method.
    m_disposed = true;
    // The subscriptions go before the fight's objects do, so no message can reach a handler that
    // uses the sides, the board or the states after they have been moved away.
    _chList.Dispose();
    if (_chListInterruptions)
        _chListInterruptions->Dispose();
    if (m_triggersRegistered)
        if (auto* triggers = Singleton<State::Rules::ITriggerManager>::Get()) // Get: gone at shutdown
            triggers->UnregisterTriggerAction(*this);
    m_triggersRegistered = false;
    m_stateUpdate = Ruvadi::Core::ScopedUpdate();
    m_sceneWaitStep = Ruvadi::Core::ScopedUpdate();
    // After FinishCombat this is the second CleanupCombat for the same fight. A runner that was
    // disposed before Start makes no call, as it has begun nothing.
    if (m_started)
        if (auto* adapter = Adapter())
            adapter->CleanupCombat();
    ReleaseCamera();
    if (auto list = std::move(m_cinematicAssetList))
        if (list->IsLoaded())
            list->Unload();
    ResetGlobalTimeScale();
    RestoreOtherInterfaces();
    // A started fight that is disposed without a result counts as a loss for the game mode. A
    // fight that was resolved or not started reports nothing here.
    if (m_started && !m_isCombatResolved && m_gameMode != nullptr)
        m_gameMode->OnCombatResolution(false);
    m_isCombatResolved = true; // a loss is reported once
    m_stateEntered.Dispose();
    // Given back only after the game mode has been told, so the runner can still be reached as the
    // board runner during that call.
    m_lease.reset();
    ReleaseFightObjects();
}

void CombatRunner::ReleaseFightObjects()
{
    // The sides' subscriptions end now, so a later fight's sides alone hear the fight's messages; the objects
    // themselves (which may be running the call that disposes this runner) go in the next frame's queue.
    struct Held
    {
        std::unique_ptr<VisualStateMachine> Machine;
        std::shared_ptr<CombatFriendlyPlayer> Friendly;
        std::unique_ptr<CombatOpponentPlayer> Opponents;
        std::unique_ptr<CombatBoard> Board;
    };
    // Moving empties the members, so lookups such as GetActor find no sides from here on. When
    // Held goes, its members are destroyed in reverse order: board, opponents, friendly side,
    // state machine.
    auto held = std::make_shared<Held>(Held{std::move(m_activeStateMachine), std::move(m_friendlyActorPlayer),
                                            std::move(m_opponentActorPlayer), std::move(m_board)});
    if (held->Friendly != nullptr)
        held->Friendly->ReleaseSubscriptions();
    // The posted task does nothing itself; its capture keeps the objects alive until the queue is
    // done with it. Without a runtime they are destroyed when this method returns.
    if (auto* runtime = Singleton<Engine::Runtime>::Get()) // Get: none in a test without an engine: go at once
        runtime->Post([held] { (void)held; });
}

std::string CombatRunner::ActiveCombatProtoId() const
{
    const auto* visuals = Singleton<ICombatVisualsManager>::Get(); // Get: none in a test of the runner alone
    return visuals != nullptr ? visuals->ActiveCombatProtoId() : std::string();
}

// --- The factory

void CombatRunnerFactory::Create()
{
    Singleton<ICombatRunnerFactory>::Set(std::make_shared<CombatRunnerFactory>());
}

std::unique_ptr<ICombatRunner>
CombatRunnerFactory::MakeRunner(std::shared_ptr<Protos::Gmt::Combat::CombatCoreDataProto> data,
                                const Protos::Gmt::Combat::CombatConstantsProto& constants,
                                const Ruvadi::Core::LogGroup& log)
{
    // Null data is accepted, as the constructor puts an empty record in its place.
    return std::make_unique<CombatRunner>(std::move(data), constants, log);
}

} // namespace Ruvadi::Combat::Presentation
