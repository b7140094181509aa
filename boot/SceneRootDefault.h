#pragma once
// The standard scene root: a component on one of a scene's root objects. When the scene becomes current it captures
// the scene's root objects and activates them (not for "Env_" scenes, which activate their own); when the scene is
// retired it destroys the root objects made since and deactivates the captured ones. A root that was never told
// that its scene loaded has captured nothing, and then leaves the scene's objects as they are. Main thread only.

#include "boot/ISceneRoot.h"
#include "engine/Component.h"

#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Boot
{

class SceneRootDefault : public Engine::Component, public ISceneRoot
{
public:
    static constexpr int kDefaultSceneCost = 10;

    explicit SceneRootDefault(int sceneCost = kDefaultSceneCost, float shadowDistance = -1.0f)
        : m_sceneCost(sceneCost), m_shadowDistance(shadowDistance)
    {
    }

    [[nodiscard]] int SceneCost() const override { return m_sceneCost; }
    [[nodiscard]] float ShadowDistance() const override { return m_shadowDistance; }
    void OnLoaded() override;
    void OnUnload() override;

    [[nodiscard]] bool HasCapture() const { return m_captured.has_value(); }

private:
    int m_sceneCost;
    float m_shadowDistance;
    std::optional<std::vector<Engine::GameObject*>> m_captured; // compared by identity, checked before use
};

} // namespace Ruvadi::Boot
