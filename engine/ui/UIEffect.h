#pragma once
// The UI effect library's general effect component: a colour effect on the mesh of the graphic on its object. In
// grayscale mode every vertex colour is blended towards its luminance (Rec. 601 weights) by the effect factor
// (1 = fully grey); with no effect the mesh is left alone. Controls switch their images grey with it. Main thread
// only.
//
//     auto& effect = image.Owner().AddComponent<UIEffect>();
//     effect.SetEffectMode(EffectMode::Grayscale);

#include "engine/ui/BaseMeshEffect.h"

namespace Ruvadi::Engine
{

enum class EffectMode
{
    None = 0,
    Grayscale = 1,
};

class UIEffect final : public BaseMeshEffect
{
public:
    [[nodiscard]] Engine::EffectMode EffectMode() const { return m_mode; }
    void SetEffectMode(Engine::EffectMode mode);
    // 0 to 1 (clamped); a value that is not finite is refused with one error.
    [[nodiscard]] float EffectFactor() const { return m_factor; }
    bool SetEffectFactor(float factor);

    void ModifyMesh(VertexHelper& mesh) override;

private:
    Engine::EffectMode m_mode = Engine::EffectMode::None;
    float m_factor = 1.0f;
};

} // namespace Ruvadi::Engine
