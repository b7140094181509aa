/*
 * Gathers the state machines below an object and the skinned renderers below its models in a fresh
 * walk, and keeps the last result with the key it was found for, so Get hands back the stored
 * pointers while the key stays equal.
 */
#include "map/entities/ModelRenderSearch.h"

#include "engine/GameObject.h"
#include "engine/SkinnedMeshRenderer.h"
#include "map/entities/VisibilityThresholdStateMachine.h"

namespace Ruvadi::Map::Entities
{

ModelRenderSearch::Found ModelRenderSearch::Search(const Engine::GameObject& root,
                                                   const std::vector<const Engine::GameObject*>& models)
{
    Found found;
    found.StateMachines = root.GetComponentsInChildren<VisibilityThresholdStateMachine>(Engine::IncludeInactive::Yes);
    for (const auto* model : models)
        if (model != nullptr)
            for (auto* renderer :
                 model->GetComponentsInChildren<Engine::SkinnedMeshRenderer>(Engine::IncludeInactive::Yes))
                found.SkinnedRenderers.push_back(renderer);
    return found;
}

const ModelRenderSearch::Found& ModelRenderSearch::Get(const Engine::GameObject& root,
                                                       const std::vector<const Engine::GameObject*>& models,
                                                       const Key& key)
{
    if (!m_valid || !(key == m_key))
    {
        // Key and flag are set after the walk, so if Search throws, the next Get with this key
        // walks again.
        m_found = Search(root, models);
        m_key = key;
        m_valid = true;
    }
    return m_found;
}

} // namespace Ruvadi::Map::Entities
