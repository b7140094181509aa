#pragma once
// Keeps a plane's grid texture at one cell size on the ground whatever the plane's extent, centred on the plane:
// whenever the object's scale changes, the renderer's "_MainTex_ST" becomes (sx·t, sz·t, −sx·t/2, −sz·t/2) with
// the local scale's x and z and the texture scale t. Main thread only.

#include "engine/Component.h"
#include "engine/Vector3.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{
class MaterialPropertyBlock;
class RendererComponent;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class RuvadiPlanefindingGrid final : public Engine::Component
{
public:
    static constexpr const char* kTextureScaleOffset = "_MainTex_ST";

    float textureScale = 1.0f;

    // The renderer the grid drives: the one on its object unless set.
    void SetRenderer(Engine::RendererComponent* renderer) { m_renderer = renderer; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::RendererComponent* m_renderer = nullptr;
    std::shared_ptr<Engine::MaterialPropertyBlock> m_block;
    std::optional<Engine::Vector3> m_appliedScale;
    float m_appliedTextureScale = 0.0f;
};

} // namespace Ruvadi::Map::AR
