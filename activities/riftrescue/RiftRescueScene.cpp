/*
 * Builds the playing field of a run and takes it down again. Two routines poll once per frame: one
 * publishes the scene as soon as a manager exists, the other waits until the manager is running
 * and then begins the game. Beginning builds the root, the shot logic, the modules and the
 * obstacles from the run's loaded assets, then hides the loading screen and fires the begin
 * trigger. When the logic reports the end, its stars go out as EvtRiftRescueGameplayComplete,
 * which the runner's Running state waits for.
 */
#include "activities/riftrescue/RiftRescueScene.h"

#include "activities/api/EncounterActivityEvents.h"
#include "activities/api/RiftRescueEvents.h"
#include "activities/riftrescue/IRiftRescueManager.h"
#include "activities/riftrescue/IRiftRescueObstacleController.h"
#include "activities/riftrescue/RiftRescueConstants.h"
#include "activities/riftrescue/RiftRescueFixedPlaneTargeting.h"
#include "activities/riftrescue/RiftRescueGameplayLogic.h"
#include "activities/riftrescue/RiftRescueGameplayValues.h"
#include "activities/riftrescue/RiftRescueInputPanel.h"
#include "activities/riftrescue/RiftRescueMonsterLoader.h"
#include "activities/riftrescue/RiftRescueTargetController.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "boot/ISceneManager.h"
#include "boot/content/IAssetList.h"
#include "boot/services/IPoolingManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "protocol/core/Trigger.msg.h"
#include "state/rules/ITriggerManager.h"
#include "state/rules/TriggerHelpers.h"

#include <optional>

namespace Ruvadi::Activities::RiftRescue
{

namespace
{

Core::LogGroup& Log = Core::LogGroup::Create("riftrescue.scene", Core::LogLevel::Error);

IRiftRescueManager* Manager()
{
    return Core::Singleton<IRiftRescueManager>::Get(); // none until the manager is installed: the scene waits
}

// A new copy of a loaded asset under parent: an object template is built afresh, a loaded object is cloned.
Engine::GameObject* InstantiateAsset(Engine::Runtime& runtime, Engine::Object* asset, Engine::Transform* parent)
{
    if (auto* objectTemplate = dynamic_cast<Engine::ObjectTemplate*>(asset))
        return &objectTemplate->Instantiate(runtime, parent);
    if (auto* object = dynamic_cast<Engine::GameObject*>(asset))
    {
        Engine::GameObject& copy = Engine::ObjectCloner::Clone(runtime, *object, parent);
        // The searches in LoadGame skip inactive objects, so a copy left inactive would hide its
        // controllers and loaders from them.
        copy.SetActive(true);
        return &copy;
    }
    // A null asset fails both casts and ends here too, so callers may pass the result of a failed
    // lookup straight in.
    return nullptr;
}

} // namespace

RiftRescueScene::RiftRescueScene() = default;

RiftRescueScene::~RiftRescueScene() = default;

// LoadGame reads the input, targeting and root settings while it builds, so they have to be set
// before the game begins.
void RiftRescueScene::Configure(Settings settings)
{
    m_settings = std::move(settings);
}

RiftRescueInputPanel* RiftRescueScene::InputPanel() const
{
    return m_settings.Input.Get();
}

RiftRescueFixedPlaneTargeting* RiftRescueScene::Targeting() const
{
    return m_settings.Targeting.Get();
}

// Null until LoadGame has found a controller, and again once that controller is destroyed.
RiftRescueTargetController* RiftRescueScene::TargetController() const
{
    return _targetController.Get();
}

Engine::Camera* RiftRescueScene::Camera() const
{
    return Engine::Camera::Main(GetRuntime());
}

void RiftRescueScene::OnEnable()
{
    // Enabling the scene again after it was published does not send it a second time.
    if (m_published)
        return;
    StartRoutine(
        [this]
        {
            if (Manager() == nullptr)
                return Engine::RoutineWait::NextFrame();
            m_published = true;
            Core::StaticCh<RiftRescueScene*>::Send(this);
            return Engine::RoutineWait::Finish();
        });
}

void RiftRescueScene::Start()
{
    if (m_started)
        return;
    m_started = true;
    StartRoutine(
        [this]
        {
            // The manager is looked up afresh each frame, as it may be installed after this
            // routine starts. Building waits for IsRunning because the asset list, the values and
            // the shots all come from the manager.
            const IRiftRescueManager* manager = Manager();
            if (manager == nullptr || !manager->IsRunning())
                return Engine::RoutineWait::NextFrame();
            BeginGame();
            return Engine::RoutineWait::Finish();
        });
}

void RiftRescueScene::BeginGame()
{
    if (Engine::Camera* camera = Camera())
        m_cameraTrans = &camera->Owner();
    // The field is built before the loading screen goes, so the player does not see it half
    // placed. The trigger comes last, so whatever follows from it finds the field built and the
    // screen lifted.
    LoadGame();
    if (auto* scenes = Core::Singleton<Boot::ISceneManager>::Get()) // none: a run without the loading screen
        scenes->HideLoadingScreen();

    Protos::Common::TriggerProto trigger;
    auto& riftTrigger = trigger.MutableRiftRescueTrigger();
    riftTrigger.RrTriggerType =
        Protos::Common::RiftRescueTrigger::Types::RiftRescueTriggerType::TRIGGER_RIFT_RESCUE_BEGIN;
    const IRiftRescueManager* manager = Manager();
    const Activities::RiftRescueInitValues* init = manager != nullptr ? manager->GetInitValues() : nullptr;
    riftTrigger.RrSourceType =
        State::Rules::TriggerHelpers::GetTriggerSourceType(init != nullptr ? &init->EncounterSource : nullptr);
    if (auto* triggers = Core::Singleton<State::Rules::ITriggerManager>::Get()) // none: no cinematics hang off it
        triggers->ActivateTrigger(trigger);
}

void RiftRescueScene::LoadGame()
{
    IRiftRescueManager* manager = Manager();
    if (manager == nullptr)
        return;
    // Pools are prepared before the emitter factory and the logic are made, since the emitters are
    // given the pooling manager.
    manager->PreparePool();
    Boot::Content::IAssetList* assets = manager->AssetList();
    const RiftRescueGameplayValues* values = manager->GetGameplayValues();
    std::optional<RiftRescueGameplayValues> defaults; // made only when the run has none: making them logs
    if (values == nullptr)
    {
        Log.Error("Rift rescue has no gameplay values; the defaults are played");
        // values now points into defaults, which lives until the end of this function, so every
        // later step can read values without a null check.
        values = &defaults.emplace(nullptr);
    }

    Engine::Transform* rootParent =
        m_settings.GameplayRoot.Get() != nullptr ? &m_settings.GameplayRoot.Get()->GetTransform() : nullptr;
    Engine::Object* rootAsset =
        assets != nullptr ? assets->GetObject(std::string_view(RiftRescueConstants::GameplayRootAddress)) : nullptr;
    Engine::GameObject* root = InstantiateAsset(GetRuntime(), rootAsset, rootParent);
    // A missing root does not stop the build: the logic is still made and
    // EvtRiftRescueGameplayLoaded still goes out, while the steps that place or search objects
    // under the root are skipped.
    if (root == nullptr)
        Log.Error("Could not find rift rescue gameplay root {0} in list of loaded assets.",
                  RiftRescueConstants::GameplayRootAddress);
    m_rootObject = root;

    RiftRescueTargetController* target = nullptr;
    if (root != nullptr)
    {
        // The first active controller under the root is used and further ones are ignored. The
        // modules are not placed yet, so the controller has to be part of the root asset itself.
        const auto found = root->GetComponentsInChildren<RiftRescueTargetController>(Engine::IncludeInactive::No);
        target = found.empty() ? nullptr : found.front();
    }
    if (target == nullptr)
        Log.Error("Rift rescue gameplay root has no target controller; the target stands still");
    _targetController = Engine::MakeWeakRef(target);

    // Kept as a member because the creation callback given to the logic holds a bare pointer to
    // it; the factory has to outlive the logic.
    m_emitterFactory = std::make_unique<RiftRescueProjectileEmitterFactory>(
        assets, RiftRescueBaseEmitter::Host{.Pools = &Core::Singleton<Boot::Services::IPoolingManager>::Require(),
                                            .Routines = Engine::MakeWeakRef<Engine::RoutineHost>(this)});
    _gameplayLogic = std::make_unique<RiftRescueGameplayLogic>(
        RiftRescueGameplayLogic::Parts{
            .Input = m_settings.Input, .Targeting = m_settings.Targeting, .TargetController = target},
        *values, manager->ShotList(),
        [factory = m_emitterFactory.get()](const RiftRescueProjectileEmitterData& shot)
        { return factory->Create(shot); });

    // The modules, in order; one that did not load is left out and the others are still placed.
    std::vector<Engine::Object*> modules;
    for (const std::string& address : values->ModuleAddresses)
    {
        Engine::Object* module = assets != nullptr ? assets->GetObject(std::string_view(address)) : nullptr;
        if (module == nullptr)
        {
            Log.Error("Could not find rift rescue gameplay module {0} in list of loaded assets.", address);
            continue;
        }
        modules.push_back(module);
    }
    _gameplayGOs.clear();
    for (Engine::Object* module : modules)
    {
        if (root == nullptr)
            break;
        // An asset that is neither a template nor a game object yields null and is left out.
        if (Engine::GameObject* placed = InstantiateAsset(GetRuntime(), module, &root->GetTransform()))
            _gameplayGOs.emplace_back(placed);
    }

    if (root != nullptr)
    {
        // This search and the ones below run after the modules are placed under the root, so they
        // also find parts that came with a module.
        for (auto* assembler : root->GetComponentsInChildren<Avatar::Mesh::IMeshAssembler>(Engine::IncludeInactive::No))
        {
            // The interface does not give access to an owner, so the component behind it is
            // needed. Zero offset and identity rotation under the owner's transform put the mesh
            // exactly where that object stands.
            auto* component = dynamic_cast<Engine::Component*>(assembler);
            if (component == nullptr)
                continue;
            (void)assembler->CreateInstanceLocalSpace(Avatar::Mesh::AbstractMeshData(
                Engine::Vector3::Zero(), Engine::Quaternion::Identity(), &component->Owner().GetTransform()));
        }
        // The interface pointer cannot tell whether its object still exists, so a weak reference
        // to the same component is stored beside it and checked by EnableMovement before each use.
        for (auto* controller :
             root->GetComponentsInChildren<IRiftRescueObstacleController>(Engine::IncludeInactive::No))
            _obstacleControllers.push_back(
                {.Life = Engine::MakeWeakRef(dynamic_cast<Engine::Component*>(controller)), .Controller = controller});
        // An empty address means the run has no monster to load. Otherwise the first loader found
        // gets the address, and a root without one is logged.
        if (!values->MonsterPrefabAddress.empty())
        {
            const auto loaders = root->GetComponentsInChildren<RiftRescueMonsterLoader>(Engine::IncludeInactive::No);
            if (loaders.empty())
                Log.Error("Rift rescue gameplay root has no monster loader for {0}", values->MonsterPrefabAddress);
            else
                loaders.front()->Load(values->MonsterPrefabAddress);
        }
    }

    // Connected before the target is enabled, so the end of the game cannot come before there is a
    // listener. The stars pass through unchanged: 0 makes the Running state fire the failure
    // trigger, 1 or more the success trigger.
    _gameplayLogic->GameComplete().Add(
        [](std::int32_t stars)
        { Core::StaticCh<Activities::EvtRiftRescueGameplayComplete>::Send({.ResultScore = stars}); });
    if (target != nullptr)
        target->SetEnabled(true);
    // Set before the event, so a listener that comes back to the scene from inside it finds it
    // built.
    m_built = true;
    Core::StaticCh<Activities::EvtRiftRescueGameplayLoaded>::Send({});
}

// Before the game is built there is no target and the obstacle list is empty, so a call then
// changes nothing.
void RiftRescueScene::EnableMovement(bool enable)
{
    if (RiftRescueTargetController* target = _targetController.Get())
        target->SetEnabled(enable);
    for (const ObstacleController& obstacle : _obstacleControllers)
        if (obstacle.Life.Get() != nullptr) // one destroyed with its obstacle is passed over
            obstacle.Controller->SetEnabled(enable);
}

void RiftRescueScene::OnDestroy()
{
    // The references are weak, so a module that has already been destroyed is skipped rather than
    // destroyed twice.
    for (const auto& module : _gameplayGOs)
        if (Engine::GameObject* live = module.Get())
            GetRuntime().Destroy(*live);
    _gameplayGOs.clear();
    // The logic is null when the scene goes before its game was built. It is disposed and released
    // before the factory, because its creation callback points at the factory.
    if (_gameplayLogic != nullptr)
        _gameplayLogic->Dispose();
    _gameplayLogic.reset();
    m_emitterFactory.reset();
    _obstacleControllers.clear();
    RoutineHost::OnDestroy();
}

} // namespace Ruvadi::Activities::RiftRescue
