#pragma once
// What an entity's render step drives below its object: the band state machines and the skinned renderers of its
// character models. Search walks the whole tree each call; Cached walks it only when the entity says its models or
// its band visual changed (the key), so an entity that renders every frame pays the walk once per change and finds
// the same objects. Both keep inactive ones, so a caller filters by activity at the time it uses them. Main thread
// only.
//
//     const auto& found = m_renderSearch.Get(Owner(), key);   // the walk again only when key differs
//     for (auto* machine : found.StateMachines) if (machine->IsActiveAndEnabled()) ...

#include <cstdint>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
class SkinnedMeshRenderer;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Entities
{

class VisibilityThresholdStateMachine;

class ModelRenderSearch
{
public:
    struct Found
    {
        std::vector<VisibilityThresholdStateMachine*> StateMachines;
        std::vector<Engine::SkinnedMeshRenderer*> SkinnedRenderers; // under the models only
    };
    // Identifies what the tree holds: the band visual's instance and the models' objects (instance ids, 0: none).
    struct Key
    {
        std::uint64_t VisualInstance = 0;
        std::vector<std::uint64_t> Models;
        friend bool operator==(const Key&, const Key&) = default;
    };

    // The state machines under root (root included) and the skinned renderers under the models.
    [[nodiscard]] static Found Search(const Engine::GameObject& root,
                                      const std::vector<const Engine::GameObject*>& models);

    [[nodiscard]] const Found& Get(const Engine::GameObject& root, const std::vector<const Engine::GameObject*>& models,
                                   const Key& key);
    // Forgets the result: the next Get walks again.
    void Invalidate() { m_valid = false; }

private:
    Found m_found;
    Key m_key;
    bool m_valid = false;
};

} // namespace Ruvadi::Map::Entities
