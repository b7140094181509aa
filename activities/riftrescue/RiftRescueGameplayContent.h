#pragma once
// The rift rescue's own content: the scene "RiftRescueGameplay" (the scene component with its camera, the
// fixed-plane targeting with its two planes and curves, arrow and projection line, and the interface canvas whose
// input panel covers the lower half of the screen), registered as an addressable scene before the first scene
// loads; the gameplay root "RiftRescueGameplayRoot" (target controller, monster loader, an obstacle controller),
// the fixture's gameplay module (a pendulum that destroys, a shield orbiting the target that reflects, a trigger with
// a move to the last shot) and the default shot's projectile "RiftRescueProjectile". The values are the content's,
// named in the source. Main thread only.

#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueGameplayContent
{
public:
    static constexpr std::string_view kSceneName = "RiftRescueGameplay";
    // The module prefab address of the fake server's module template "RRGM_Fixture".
    static constexpr std::string_view kFixtureModuleAddress = "RiftRescueGameplayModule_Fixture";

    static void Register(Engine::Runtime& runtime);
    static void RegisterOnBoot();
    // The scene's objects, in the scene being built.
    static Engine::GameObject& BuildScene(Engine::Runtime& runtime, Engine::Scene& scene);
    // The builders of the gameplay root, the fixture's module and the projectile template.
    static Engine::GameObject& BuildGameplayRoot(Engine::Runtime& runtime);
    static Engine::GameObject& BuildFixtureModule(Engine::Runtime& runtime);
    static Engine::GameObject& BuildProjectile(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Activities::RiftRescue
