#pragma once
// The scenes built into the application, authored in code: "Boot", "Login" and "LoadingScreen", each a root object
// with a default scene root. Root objects are authored inactive, so a scene runs nothing until its root activates
// it. "LoadingScreen" is also addressable content ("scene_LoadingScreen") for requests that show it before it was
// loaded. Registered by the scene manager's boot method, before the engine loads its first scene.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot
{

class BuiltInScenes
{
public:
    static void Register(Engine::Runtime& runtime);
};

} // namespace Ruvadi::Boot
