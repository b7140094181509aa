#pragma once
// The environment viewer of the character viewer scene: shows one of a list of environment scenes, loaded
// additively from addressable content. Each change runs as a routine that waits for the previous load, unloads its
// scene and loads the chosen one (the unload and the load start in the same frame). Main thread only.
//
//     viewer.SetCurrentSceneIndex(2);   // entry 1 of AvailableScenes; 0 shows none
//     viewer.UpdateEnvironment();

#include "boot/content/AssetReference.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::App
{

class EnvironmentViewer final : public Engine::RoutineHost
{
public:
    static constexpr int kLoadPriority = 100;

    [[nodiscard]] const std::vector<Boot::Content::AssetReference>& AvailableScenes() const { return _availableScenes; }
    void SetAvailableScenes(std::vector<Boot::Content::AssetReference> scenes) { _availableScenes = std::move(scenes); }
    // 0 shows no environment; k shows entry k - 1 of AvailableScenes.
    [[nodiscard]] int CurrentSceneIndex() const { return _currentSceneIndex; }
    void SetCurrentSceneIndex(int index) { _currentSceneIndex = index; }
    // The root objects of the loaded environment; none while no load is held.
    [[nodiscard]] std::optional<std::vector<Engine::GameObject*>> CurrentSceneRoots() const;
    // Whether an environment change is running.
    [[nodiscard]] bool IsUpdating() const { return _updateCR != kRefused; }

    // Replaces the shown environment by the one of CurrentSceneIndex; a change already running is stopped first.
    void UpdateEnvironment();

    std::function<void()> OnEnvLoaded;
    std::function<void()> OnEnvUnloaded;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using SceneLoad = Engine::AsyncOperationHandle<Engine::Scene>;

    [[nodiscard]] bool HoldsLoad() const { return _loadSceneOp && _loadSceneOp->IsValid(); }
    Engine::RoutineWait StepUpdate();
    // Unloads the held environment (or gives up a load still running) and forgets it.
    void UnloadHeld();
    void LoadEntry(const Boot::Content::AssetReference& scene);

    std::vector<Boot::Content::AssetReference> _availableScenes;
    int _currentSceneIndex = 0;
    // The load of the shown environment, held from the moment the load starts, so a following change waits for it.
    std::optional<SceneLoad> _loadSceneOp;
    int _currentScene = 0; // the loaded environment's scene handle; 0 for none
    Engine::RoutineId _updateCR = kRefused;
    // Completions that arrive after the viewer has gone do nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::App
