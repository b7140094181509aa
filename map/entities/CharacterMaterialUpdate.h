#pragma once
// Swaps a map entity's character materials by the player's distance: outside the interaction radius each of the
// characters' skinned renderers wears instances of the current reality look's outside material (keeping each own
// material's main texture); inside it, or when the look or the renderers change, the characters get their own
// materials back and the instances go. Owned by one map entity, which drives it from its distance check. Main
// thread only.
//
//     m_characterMaterials.CheckDistance(skinnedRenderers, DistanceFromPlayer());   // each distance check
//     m_characterMaterials.ResetSMRMaterials();                                      // when the visuals unload

#include <memory>
#include <span>
#include <vector>

namespace Ruvadi::Engine
{
class Material;
class SkinnedMeshRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map
{
class Reality;
} // namespace Ruvadi::Map

namespace Ruvadi::Map::Entities
{

class CharacterMaterialUpdate
{
public:
    CharacterMaterialUpdate() = default;
    CharacterMaterialUpdate(const CharacterMaterialUpdate&) = delete;
    CharacterMaterialUpdate& operator=(const CharacterMaterialUpdate&) = delete;

    // An entity's distance check: the current look (the sticky EvtCurrentReality) when it differs from the held
    // one, the renderers when they are not the held ones, then Update with the distance.
    void CheckDistance(std::span<Engine::SkinnedMeshRenderer* const> renderers, float distance);
    // Another look first puts the own materials back.
    void SetReality(std::shared_ptr<const Reality> look);
    [[nodiscard]] const std::shared_ptr<const Reality>& HeldReality() const { return m_reality; }
    // The same renderers, in the same order, as held.
    [[nodiscard]] bool CheckSMRsMatching(std::span<Engine::SkinnedMeshRenderer* const> renderers) const;
    // Puts the own materials back, then holds these renderers with their current materials as their own.
    void SetSMR(std::span<Engine::SkinnedMeshRenderer* const> renderers);
    // Metres from the player: beyond the interaction radius the outside material, within it the own ones.
    void Update(float distance);
    void ResetSMRMaterials();
    [[nodiscard]] bool HasOwnMaterials() const { return m_hasOwnMaterials; }

private:
    struct Held
    {
        Engine::SkinnedMeshRenderer* Renderer = nullptr;
        std::weak_ptr<const void> Life; // of the renderer's object: expired, it is never touched again
        std::vector<std::shared_ptr<Engine::Material>> Own;

        [[nodiscard]] bool Alive() const;
    };

    std::shared_ptr<const Reality> m_reality;
    std::vector<Held> m_held;
    bool m_hasOwnMaterials = true;
};

} // namespace Ruvadi::Map::Entities
