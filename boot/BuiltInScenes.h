#pragma once
// The scenes built into the application, authored in code: "Boot", "Login" and "LoadingScreen", each a root object
// with a default scene root. Root objects are authored inactive, so a scene runs nothing until its root activates
// it. "LoadingScreen" is also addressable content ("scene_LoadingScreen") for requests that show it before it was
// loaded. Registered by the scene manager's boot method, before the engine loads its first scene. Libraries built
// after this one add what a scene holds under its root (the login scenes' screens) with AddContent, at any time
// before the scene loads. A scene's objects are layout documents of the run's content folder ("ui/scenes/NAME.layout";
// "LoadingScreen" is its document alone): a document that is missing or damaged leaves its scene without them, with
// one error naming the file and the reason.

#include <functional>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::Boot
{

class BuiltInScenes
{
public:
    static void Register(Engine::Runtime& runtime);

    // Builds part of a scene under its (inactive) root when the scene loads; run in the order added.
    using ContentBuilder = std::function<void(Engine::Runtime&, Engine::Scene&, Engine::GameObject& root)>;
    static void AddContent(Engine::Runtime& runtime, std::string_view sceneName, ContentBuilder builder);
    // Runs the builders added for the scene under its root: the built-in scenes do it as they load, and so does a
    // scene another library authors (the app's stand-in scenes) whose content is added here.
    static void BuildContent(Engine::Runtime& runtime, Engine::Scene& scene, Engine::GameObject& root,
                             std::string_view sceneName);

    // The layout document at the key of the run's content folder, built under the root, in the root's scene; null,
    // logged, when the run has no content folder or the document does not load.
    static Engine::GameObject* BuildDocument(Engine::Runtime& runtime, Engine::GameObject& root, std::string_view key);

    static constexpr const char* kLoadingScreenDocument = "ui/scenes/LoadingScreen.layout";
};

} // namespace Ruvadi::Boot
