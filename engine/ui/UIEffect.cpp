/*
 * Blends a mesh's vertex colours towards grey in place and keeps their alpha; the setters store a
 * value and mark the graphic dirty.
 */
#include "engine/ui/UIEffect.h"

#include "engine/ui/UiCheck.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{

void UIEffect::SetEffectMode(Engine::EffectMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    SetGraphicDirty();
}

bool UIEffect::SetEffectFactor(float factor)
{
    if (!AcceptFinite(*this, "ui effect", "EffectFactor", {factor}))
        return false;
    // The finite check comes first because clamp would let a NaN through.
    m_factor = std::clamp(factor, 0.0f, 1.0f);
    SetGraphicDirty();
    return true;
}

void UIEffect::ModifyMesh(VertexHelper& mesh)
{
    if (m_mode != Engine::EffectMode::Grayscale)
        return;
    const auto blend = [this](std::uint8_t channel, float grey)
    {
        return static_cast<std::uint8_t>(std::lround(std::clamp(channel + (grey - channel) * m_factor, 0.0f, 255.0f)));
    };
    for (auto& vertex : mesh.Vertices())
    {
        // Pure red (255, 0, 0) has a grey of 76.2: factor 1 gives (76, 76, 76), factor 0.5 gives
        // (166, 38, 38).
        const float grey = 0.299f * vertex.Color.r + 0.587f * vertex.Color.g + 0.114f * vertex.Color.b;
        vertex.Color = {blend(vertex.Color.r, grey), blend(vertex.Color.g, grey), blend(vertex.Color.b, grey),
                        vertex.Color.a};
    }
}

} // namespace Ruvadi::Engine
