#pragma once
// The base of the components that draw something in the world (mesh, skinned mesh and sprite renderers): the
// materials it draws with, one per sub-mesh. The shared materials belong to content and may be used by many
// renderers; asking for Materials() gives the renderer its own instances (copies of the shared ones with the same
// names, made on the first ask), which code may change without touching other renderers. Main thread only.
//
//     for (const auto& material : renderer.Materials())
//         material->SetFloat("_Fade", 0.5f);   // this renderer only

#include "engine/Bounds.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;
class Material;
class MaterialPropertyBlock;

// Whether a renderer's geometry casts shadows on a device; the headless renderer draws no shadows, so the picture
// is the same either way (tools and tests read the setting).
enum class ShadowCastingMode
{
    Off,
    On,
};

class RendererComponent : public Component
{
public:
    ShadowCastingMode ShadowCasting = ShadowCastingMode::On;
    // Where the renderer draws among the others: its layer (SortingLayer) and its order within the layer.
    std::int32_t SortingLayerID = 0;
    std::int32_t SortingOrder = 0;

    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // The renderer's own instances; the first call copies the shared materials (empty slots stay empty).
    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials();
    [[nodiscard]] bool HasMaterialInstances() const { return m_instanced; }
    // Values drawn over the materials; null for none. The block may be shared with other renderers.
    [[nodiscard]] const std::shared_ptr<const MaterialPropertyBlock>& GetPropertyBlock() const { return m_block; }
    void SetPropertyBlock(std::shared_ptr<const MaterialPropertyBlock> block) { m_block = std::move(block); }

    // The world-space box the renderer covers; a renderer without geometry covers its object's position alone.
    [[nodiscard]] virtual Bounds WorldBounds() const;
    // The box of every active renderer on the object and below it, grown from an empty box at the world origin, so
    // the origin is always inside (what a viewer frames a character by).
    [[nodiscard]] static Bounds CombinedWorldBounds(const GameObject& root);

protected:
    // Slot 0, what a one-material renderer draws with.
    [[nodiscard]] Material* FirstMaterial() const { return m_materials.empty() ? nullptr : m_materials.front().get(); }
    void SetFirstMaterial(std::shared_ptr<Material> material);

private:
    std::vector<std::shared_ptr<Material>> m_materials;
    std::shared_ptr<const MaterialPropertyBlock> m_block;
    bool m_instanced = false;
};

} // namespace Ruvadi::Engine
