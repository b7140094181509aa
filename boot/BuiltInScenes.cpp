/*
 * Keeps a table of content builders by scene name for each runtime, and registers scene builders
 * for three scene names. Each scene builder makes an inactive root, gives it a default scene root
 * and then runs the table's entries for that name. The table is read when the scene loads, not at
 * registration, so content may be added before or after Register as long as the scene has not
 * loaded yet.
 */
#include "boot/BuiltInScenes.h"

#include "boot/SceneManager.h"
#include "boot/SceneRootDefault.h"
#include "core/LogGroup.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/LayoutContent.h"

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Boot
{
namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& log = Core::LogGroup::Create("built_in_scenes", Core::LogLevel::Info);
    return log;
}

// The content builders of each built-in scene, one set per runtime.
struct SceneContent
{
    explicit SceneContent(Engine::Runtime& /*runtime*/) {}
    std::map<std::string, std::vector<BuiltInScenes::ContentBuilder>, std::less<>> Builders;
};
} // namespace

void BuiltInScenes::AddContent(Engine::Runtime& runtime, std::string_view sceneName, ContentBuilder builder)
{
    // The name is not checked against the registered scenes: a builder added under a name that is
    // not built just stays in the table.
    runtime.Extension<SceneContent>().Builders[std::string(sceneName)].push_back(std::move(builder));
}

void BuiltInScenes::BuildContent(Engine::Runtime& runtime, Engine::Scene& scene, Engine::GameObject& root,
                                 std::string_view sceneName)
{
    // Held by reference while the builders run, so a builder must not add content to the scene
    // being built: push_back could move the list under the loop. A name without builders leaves
    // the root as it is.
    const auto& content = runtime.Extension<SceneContent>().Builders;
    if (const auto found = content.find(std::string(sceneName)); found != content.end())
        for (const auto& build : found->second)
            build(runtime, scene, root);
}

Engine::GameObject* BuiltInScenes::BuildDocument(Engine::Runtime& runtime, Engine::GameObject& root,
                                                 std::string_view key)
{
    std::string error;
    const auto document = Engine::LayoutContent::Load(runtime, key, &error);
    if (document == nullptr)
    {
        Log().Error("{0}: the scene is left without it", error);
        return nullptr;
    }
    // In the root's scene, which is not the active one while a scene loads.
    return &document->Instantiate(runtime, &root.GetTransform());
}

void BuiltInScenes::Register(Engine::Runtime& runtime)
{
    // The loading screen is its document alone; a run without a content folder (the engine's own tests) has none.
    if (!runtime.App().ContentPath.empty())
        AddContent(runtime, SceneManager::LOADING_SCREEN_NAME,
                   [](Engine::Runtime& engine, Engine::Scene&, Engine::GameObject& root)
                   { (void)BuildDocument(engine, root, kLoadingScreenDocument); });
    for (const char* name :
         {SceneManager::BOOT_SCREEN_NAME, SceneManager::LOGIN_SCREEN_NAME, SceneManager::LOADING_SCREEN_NAME})
        runtime.RegisterSceneBuilder(name,
                                     [name](Engine::Runtime& engine, Engine::Scene& scene)
                                     {
                                         auto& root = engine.CreateObject(std::string(name) + "Root", &scene);
                                         // Switched off before the component and the content are
                                         // added, so that nothing placed under the root starts
                                         // running during the build.
                                         root.SetActive(false);
                                         root.AddComponent<SceneRootDefault>();
                                         BuildContent(engine, scene, root, name);
                                     });
    runtime.Content().RegisterScene(std::string(SceneManager::SCENE_PREFIX) + SceneManager::LOADING_SCREEN_NAME,
                                    SceneManager::LOADING_SCREEN_NAME);
}

} // namespace Ruvadi::Boot
