#pragma once
// The assembler that copies one object template for every instance, at the placement's world position and
// rotation under its parent, and marks each copy with a SimpleMeshInstance carrying the template's id. Logs on
// "mesh.assembler.simple". Main thread only.
//
//     auto& assembler = holder.AddComponent<SimpleMeshAssembler>();
//     assembler.Mesh = swordTemplate;
//     auto sword = assembler.CreateInstance(AbstractMeshData({}, {}, &hand), std::nullopt);
//     sword->Mesh();   // the copy's root

#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/IMeshInstance.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Ruvadi::Avatar::Mesh
{

// The handle of one copy, a component on the copy's root. Disposing it disposes the root's other disposable
// components (the attach point provider a helper installed, and with it what hangs there), then destroys the copy.
class SimpleMeshInstance final : public Engine::Component, public IMeshInstance
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.SimpleMeshInstance";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";

    [[nodiscard]] Engine::GameObject* Mesh() const override;
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    // Nothing once destroyed.
    void Dispose() override;

private:
    std::string m_id;
};

class SimpleMeshAssembler final : public AbstractMeshAssembler
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.SimpleMeshAssembler";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.assembler.simple", Core::LogLevel::Error);

    // The template whose hierarchy describes the model's joints and named nodes (for the tools that offer node
    // names).
    [[nodiscard]] const Engine::ObjectTemplate* TransformMesh() const { return Mesh.get(); }

    // The template copied for every instance.
    std::shared_ptr<const Engine::ObjectTemplate> Mesh;
    // The id every instance carries.
    std::string ObjectGuid;

protected:
    // The layer override is not used.
    [[nodiscard]] std::shared_ptr<IMeshInstance> DoCreateInstance(const AbstractMeshData& data,
                                                                  std::optional<int> layerOverride) override;
};

} // namespace Ruvadi::Avatar::Mesh
