#pragma once
// The loading screen's progress bar, added to the "LoadingScreen" scene's document (the shared screens' bar comes
// after the boot library that builds the scene, so the app puts it there), with one status dot per system for its
// troubleshooting panel. Each change of the bar's sub-text is a road line, "loading: 0.800 "Starting Game Systems
// (80%)"". Registered by a boot method after the scene manager's, before the engine loads its first scene. Main
// thread only.

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
class ObjectTemplate;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class LoadingScreenBar
{
public:
    static void RegisterOnBoot();
    static void Register(Engine::Runtime& runtime);
    // Puts the bar on a built loading screen document; null, logged, when the document is not there.
    static Engine::GameObject* Attach(Engine::GameObject& sceneRoot);

    // The road line of a sub-text, the bar with three decimals.
    [[nodiscard]] static std::string Line(float bar, const std::string& subText);
    // One status dot: a small square image coloured by its system's status.
    [[nodiscard]] static std::shared_ptr<const Engine::ObjectTemplate> DotTemplate();

    static constexpr const char* kDocumentRoot = "LoadingScreenCanvas";
};

} // namespace Ruvadi::App
