#pragma once
// The per-play context of a map cinematic: the model each actor role shows (copied by the swappable actors), the
// scale they show it at and the encounter transition the cinematic leads into. Built by the feature that plays the
// cinematic; Dispose empties the role table. Main thread only.
//
//     auto context = std::make_shared<MapCutsceneInstanceContext>(transition);
//     context->AddReplacement(ActorRole::Avatar, avatarModel);
//     context->MeshScale(avatarScale);
//     cutscene.InstanceContext = context;

#include "cinematics/api/CutsceneInstanceContext.h"
#include "core/LogGroup.h"
#include "engine/ObjectRef.h"
#include "map/api/IEncounterTransitionData.h"
#include "map/cameras/ActorRole.h"

#include <map>
#include <memory>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Map::Cameras
{

class MapCutsceneInstanceContext final : public Cinematics::CutsceneInstanceContext
{
public:
    static constexpr const char* kLogGroup = "Map.Cutscene.map_cutscene_instance_context";

    explicit MapCutsceneInstanceContext(std::shared_ptr<const IEncounterTransitionData> encounterTransitionData = {})
        : m_encounterTransitionData(std::move(encounterTransitionData))
    {
    }

    // The model for a role. A role is filled once per context: a second model for it is refused (logged, false)
    // and the first stays; a null model is refused too.
    bool AddReplacement(ActorRole role, Engine::GameObject* mesh);
    // The role's model; null when the role has none or its model is gone.
    [[nodiscard]] Engine::GameObject* GetRoleReplacement(ActorRole role) const;

    [[nodiscard]] float MeshScale() const { return _meshScale; }
    void MeshScale(float scale) { _meshScale = scale; }
    [[nodiscard]] const std::shared_ptr<const IEncounterTransitionData>& EncounterTransitionData() const
    {
        return m_encounterTransitionData;
    }

    void Dispose() override { _replacementTable.clear(); }

    [[nodiscard]] static const Core::LogGroup& Log();

private:
    std::map<ActorRole, Engine::ObjectRef> _replacementTable;
    float _meshScale = 1.0f;
    std::shared_ptr<const IEncounterTransitionData> m_encounterTransitionData;
};

} // namespace Ruvadi::Map::Cameras
