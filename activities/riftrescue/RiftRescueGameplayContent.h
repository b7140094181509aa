#pragma once
// The rift rescue's own content: the scene "RiftRescueGameplay" (the scene component with its camera, the
// fixed-plane targeting with its two planes and curves, arrow and projection line, and the interface canvas whose
// input panel covers the lower half of the screen), registered as an addressable scene before the first scene
// loads. The values are the content's, named below. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::RiftRescue
{

class RiftRescueGameplayContent
{
public:
    static constexpr std::string_view kSceneName = "RiftRescueGameplay";

    static void Register(Engine::Runtime& runtime);
    static void RegisterOnBoot();
    // The scene's objects, in the scene being built.
    static Engine::GameObject& BuildScene(Engine::Runtime& runtime, Engine::Scene& scene);
};

} // namespace Ruvadi::RiftRescue
