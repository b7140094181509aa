#pragma once
// The scene manager as features see it: show scenes by name (behind the loading screen if asked), activate a
// loaded one, hide the loading screen, retire the boot scene. Buttons ignore presses while it is busy.
// Installed under ISceneManager; main thread only.

#include "boot/SceneLoadData.h"

#include <string_view>

namespace Ruvadi::Boot
{

class ISceneManager
{
public:
    virtual ~ISceneManager() = default;
    // Shows exactly these scenes.
    virtual void Load(SceneLoadData sceneLoadData) = 0;
    [[nodiscard]] virtual bool IsSceneActive(std::string_view scene) const = 0;
    virtual void HideLoadingScreen() = 0;
    // Activates a loaded scene without adding it to the current scenes.
    virtual void ActivateLoadedScene(std::string_view sceneName) = 0;
    // Shows one more scene without retiring any.
    virtual void LoadSceneAdditively(std::string_view sceneName) = 0;
    virtual void UnloadBootScene() = 0;
    [[nodiscard]] virtual bool IsBusy() const = 0;
};

} // namespace Ruvadi::Boot
