#pragma once
// What a scene's root component tells the scene manager: the scene's weight (50 or more unloads it when retired),
// the shadow distance it wants (-1: the engine's distance when the manager started), and the two moments of its
// life: it has become current, it is retired. At most one per scene. Main thread only.

namespace Ruvadi::Boot
{

class ISceneRoot
{
public:
    virtual ~ISceneRoot() = default;
    [[nodiscard]] virtual int SceneCost() const = 0;
    [[nodiscard]] virtual float ShadowDistance() const = 0;
    virtual void OnLoaded() = 0;
    virtual void OnUnload() = 0;
};

} // namespace Ruvadi::Boot
