/*
 * Awake takes a private copy of the renderer's property block, and Update writes the texture scale
 * and offset into it when either scale differs from the last one applied.
 */
#include "map/ar/RuvadiPlanefindingGrid.h"

#include "engine/GameObject.h"
#include "engine/MaterialPropertyBlock.h"
#include "engine/RendererComponent.h"
#include "engine/Vector4.h"

namespace Ruvadi::Map::AR
{

void RuvadiPlanefindingGrid::Awake()
{
    if (m_renderer == nullptr)
        m_renderer = Owner().GetComponent<Engine::RendererComponent>();
    // Copied so that properties already set on the renderer survive when the block is set back.
    const auto& existing = m_renderer != nullptr ? m_renderer->GetPropertyBlock() : nullptr;
    m_block = existing != nullptr ? std::make_shared<Engine::MaterialPropertyBlock>(*existing)
                                  : std::make_shared<Engine::MaterialPropertyBlock>();
}

void RuvadiPlanefindingGrid::Update()
{
    if (m_renderer == nullptr || m_renderer->IsDestroyed())
        return;
    const Engine::Vector3 scale = Owner().GetTransform().LocalScale;
    if (m_appliedScale && *m_appliedScale == scale && m_appliedTextureScale == textureScale)
        return;
    const float sx = scale.x * textureScale;
    const float sz = scale.z * textureScale;
    // Local scale (4, 1, 2) with textureScale 0.5 gives (2, 1, -1, -0.5), so UV 0.5 maps to 0 on
    // both axes.
    m_block->SetVector(kTextureScaleOffset, Engine::Vector4{sx, sz, -0.5f * sx, -0.5f * sz});
    m_renderer->SetPropertyBlock(m_block);
    m_appliedScale = scale;
    m_appliedTextureScale = textureScale;
}

} // namespace Ruvadi::Map::AR
