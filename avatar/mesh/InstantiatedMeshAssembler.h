#pragma once
// An assembler that is its own instance, for a model that already stands in a scene: each creation moves the
// assembler's own object under the placement's parent to its world position and rotation (no second object is
// made; the helpers run again each time). Logs on "mesh.assembler.instantiated". Main thread only.

#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "core/LogGroup.h"

#include <string>

namespace Ruvadi::Avatar::Mesh
{

class InstantiatedMeshAssembler final : public AbstractMeshAssembler, public IMeshInstance
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.InstantiatedMeshAssembler";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.assembler.instantiated", Core::LogLevel::Error);

    // The object whose hierarchy describes the model's joints and named nodes: its own.
    [[nodiscard]] Engine::GameObject* TransformMesh() const { return Mesh(); }
    [[nodiscard]] Engine::GameObject* Mesh() const override;
    // None until a caller sets it.
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    // Disposes the object's other disposable components, then destroys the object; nothing once destroyed.
    void Dispose() override;

protected:
    [[nodiscard]] std::shared_ptr<IMeshInstance> DoCreateInstance(const AbstractMeshData& data,
                                                                  std::optional<int> layerOverride) override;

private:
    std::string m_id;
};

} // namespace Ruvadi::Avatar::Mesh
