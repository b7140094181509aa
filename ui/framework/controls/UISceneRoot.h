#pragma once
// The scene root of a screen scene. When it wakes (the scene builders keep the root inactive until the scene has
// loaded, so it sees the whole scene) it registers every view control of its scene, inactive ones included, with
// Register(false); each time the scene reports loaded it restarts the scene's button groups; when it goes with its
// scene it unregisters the controls. A control that refuses or fails is logged and the walk goes on with the next.
// Main thread only.
//
//     auto& root = runtime.CreateObject("StoreRoot", &scene);
//     root.SetActive(false);
//     root.AddComponent<UISceneRoot>();

#include "boot/SceneRootDefault.h"

#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Framework
{

class UISceneRoot final : public Boot::SceneRootDefault
{
public:
    using SceneRootDefault::SceneRootDefault;

    // Registers the scene's controls again (a scene that added controls after it woke).
    void RegisterUIControls();
    void UnregisterUIControls();
    void ReInitButtonGroups();

    // The base's handling first (it activates the scene's root objects, which wakes this root the first time), then
    // the button groups.
    void OnLoaded() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterUIControlsRoutine();
    // The scene's root objects in the engine's order, and this root's own while it is being destroyed.
    [[nodiscard]] std::vector<Engine::GameObject*> SceneRoots() const;
};

} // namespace Ruvadi::UI::Framework
