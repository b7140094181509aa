#pragma once
// Recolouring helpers of effects. ParticleColorChangeHelper sets the start colour of its authored particle systems
// (those still alive). MapFactionColorChangeHelper tints a map model: its objects move to the transparent-effects
// layer and the root's mesh renderer material gets "_BaseTint". Main thread only.

#include "animation/api/ParticleColorChangeHelper.h"
#include "engine/Color.h"
#include "engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Animation::Effects
{

class ParticleColorChangeHelper final : public IParticleColorChangeHelper
{
public:
    std::vector<Engine::WeakRef<Engine::ParticleSystem>> _changedParticleSystems;

    using IParticleColorChangeHelper::ChangeColor;
    void ChangeColor(Engine::Color color) override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;
};

class MapFactionColorChangeHelper final : public Engine::Component
{
public:
    static constexpr int TRANSPARENTFX_LAYER = 1;
    // The identifier of "_BaseTint".
    [[nodiscard]] static std::int32_t BaseTint();

    static void SetColor(Avatar::Mesh::IMeshInstance& meshInstance, Engine::Color rarityColor);
};

} // namespace Ruvadi::Animation::Effects
