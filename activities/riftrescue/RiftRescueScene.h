#pragma once
// The component at the top of the rift rescue scene. It publishes itself to the rift rescue manager once the manager
// is there, and when the run reaches Running it builds the playing field (the gameplay root from the run's asset
// list, the gameplay modules, the environment's meshes, the monster), creates the gameplay logic, hides the loading
// screen and fires the rift rescue begin trigger; the logic's end of game becomes EvtRiftRescueGameplayComplete.
// The manager pauses and resumes every mover through EnableMovement during cinematics. Destroyed with its scene by
// the runner; main thread only.
//
//     StaticCh<RiftRescueScene*>::Subscribe([this](RiftRescueScene* scene) { m_scene = scene; });
//     scene.EnableMovement(false); // a cinematic starts

#include "activities/riftrescue/RiftRescueProjectileEmitterFactory.h"
#include "engine/ObjectRef.h"
#include "engine/RoutineHost.h"
#include "engine/WeakRef.h"

#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Camera;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class IRiftRescueObstacleController;
class RiftRescueFixedPlaneTargeting;
class RiftRescueGameplayLogic;
class RiftRescueInputPanel;
class RiftRescueTargetController;

class RiftRescueScene final : public Engine::RoutineHost
{
public:
    // What the scene template sets.
    struct Settings
    {
        Engine::ObjectRef GameplayRoot; // the parent of the gameplay root object
        Engine::WeakRef<RiftRescueInputPanel> Input;
        Engine::WeakRef<RiftRescueFixedPlaneTargeting> Targeting;
        Engine::ObjectRef AudioManager; // the object of the scene's collision audio
        Engine::ObjectRef UICanvas;     // the scene's own interface
    };

    RiftRescueScene();
    ~RiftRescueScene() override;

    void Configure(Settings settings);

    // Pauses (false) or resumes (true) the target's movement and every obstacle controller, in the order found.
    void EnableMovement(bool enable);

    // Null until the playing field is built.
    [[nodiscard]] RiftRescueGameplayLogic* GameplayLogic() const { return _gameplayLogic.get(); }
    [[nodiscard]] RiftRescueInputPanel* InputPanel() const;
    [[nodiscard]] RiftRescueFixedPlaneTargeting* Targeting() const;
    [[nodiscard]] Engine::GameObject* AudioManager() const { return m_settings.AudioManager.Get(); }
    [[nodiscard]] Engine::GameObject* UICanvas() const { return m_settings.UICanvas.Get(); }
    [[nodiscard]] Engine::Transform* CameraTrans() const
    {
        return m_cameraTrans.Get() != nullptr ? &m_cameraTrans.Get()->GetTransform() : nullptr;
    }
    [[nodiscard]] Engine::Camera* Camera() const;
    [[nodiscard]] RiftRescueTargetController* TargetController() const;
    [[nodiscard]] Engine::GameObject* GameplayRootObject() const { return m_rootObject.Get(); }
    [[nodiscard]] bool IsBuilt() const { return m_built; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LoadGame();
    void BeginGame();

    Settings m_settings;
    std::vector<Engine::ObjectRef> _gameplayGOs;
    Engine::ObjectRef m_rootObject;
    Engine::WeakRef<RiftRescueTargetController> _targetController;
    struct ObstacleController
    {
        Engine::WeakRef<Engine::Component> Life; // the component behind the controller, which may go first
        IRiftRescueObstacleController* Controller = nullptr;
    };
    std::vector<ObstacleController> _obstacleControllers;
    std::unique_ptr<RiftRescueProjectileEmitterFactory> m_emitterFactory;
    std::unique_ptr<RiftRescueGameplayLogic> _gameplayLogic;
    Engine::ObjectRef m_cameraTrans;
    bool m_published = false;
    bool m_started = false;
    bool m_built = false;
};

} // namespace Ruvadi::Activities::RiftRescue
