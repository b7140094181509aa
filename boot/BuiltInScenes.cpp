#include "boot/BuiltInScenes.h"

#include "boot/SceneManager.h"
#include "boot/SceneRootDefault.h"
#include "engine/Runtime.h"

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{
// The content builders of each built-in scene, one set per runtime.
struct SceneContent
{
    explicit SceneContent(Engine::Runtime& /*runtime*/) {}
    std::map<std::string, std::vector<BuiltInScenes::ContentBuilder>, std::less<>> Builders;
};
} // namespace

void BuiltInScenes::AddContent(Engine::Runtime& runtime, std::string_view sceneName, ContentBuilder builder)
{
    runtime.Extension<SceneContent>().Builders[std::string(sceneName)].push_back(std::move(builder));
}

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
                                         const auto& content = engine.Extension<SceneContent>().Builders;
                                         if (const auto found = content.find(name); found != content.end())
                                             for (const auto& build : found->second)
                                                 build(engine, scene, root);
                                     });
    runtime.Content().RegisterScene(std::string(SceneManager::SCENE_PREFIX) + SceneManager::LOADING_SCREEN_NAME,
                                    SceneManager::LOADING_SCREEN_NAME);
}

} // namespace Ruvadi::Boot
