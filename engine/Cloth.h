#pragma once
// A cloth simulation on a skinned part of a character (a cape, a skirt). Headless there is no simulation: the
// component keeps whether it runs (enabled) and how much the simulated shape is blended over the skinned one, from
// 0 (skinned only) to 1 (simulated only), which the cloth levels of detail switch. Main thread only.

#include "engine/Component.h"

namespace Ruvadi::Engine
{

class Cloth final : public Component
{
public:
    [[nodiscard]] float BlendWeight() const { return m_blendWeight; }
    // Clamped to [0, 1]; a weight that is not finite is refused with an error.
    bool SetBlendWeight(float weight);

private:
    float m_blendWeight = 1.0f;
};

} // namespace Ruvadi::Engine
