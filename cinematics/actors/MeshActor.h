#pragma once
// A model in a cutscene made by an authored model assembler; everything else is the mesh actor base. Without an
// assembler the base makes its "[missing:NAME]" placeholder. Main thread only.
//
//     auto& hero = cutsceneObject.AddComponent<MeshActor>();
//     hero._mesh = heroAssembler;
//     hero.m_meshName = "Ent_hero_kael";

#include "cinematics/AbstractMeshActor.h"

#include <memory>
#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshAssembler;
}

namespace Ruvadi::Cinematics::Actors
{

class MeshActor final : public AbstractMeshActor
{
public:
    static constexpr const char* kKindName = "MeshActor";

    std::shared_ptr<Avatar::Mesh::IMeshAssembler> _mesh;
    // The assembler's object name (the model's name in road lines and speaker names).
    std::string m_meshName;

    Core::Xfer::IXfer& XHash(Core::Xfer::IXfer& xfer) const override;
    [[nodiscard]] std::string GetAbstractActorName() const override;
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    CreateMeshInstance(Engine::GameObject* root, const std::string& layerOverride) const override;
};

} // namespace Ruvadi::Cinematics::Actors
