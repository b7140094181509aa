#include "boot/BuiltInScenes.h"

#include "boot/SceneManager.h"
#include "boot/SceneRootDefault.h"
#include "engine/Runtime.h"

#include <string>

namespace Ruvadi::Boot
{

void BuiltInScenes::Register(Engine::Runtime& runtime)
{
    for (const char* name :
         {SceneManager::BOOT_SCREEN_NAME, SceneManager::LOGIN_SCREEN_NAME, SceneManager::LOADING_SCREEN_NAME})
        runtime.RegisterSceneBuilder(name,
                                     [name](Engine::Runtime& engine, Engine::Scene& scene)
                                     {
                                         auto& root = engine.CreateObject(std::string(name) + "Root", &scene);
                                         root.SetActive(false);
                                         root.AddComponent<SceneRootDefault>();
                                     });
    runtime.Content().RegisterScene(std::string(SceneManager::SCENE_PREFIX) + SceneManager::LOADING_SCREEN_NAME,
                                    SceneManager::LOADING_SCREEN_NAME);
}

} // namespace Ruvadi::Boot
