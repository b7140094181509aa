#pragma once
// A placeholder for a piece of the rift rescue's environment: its instance is a copy of the environment asset
// stored under _id in the run's asset map (IRiftRescueManager::GetEnvironmentAsset), placed at the given point plus
// the asset's own offset and turned by the given rotation times the asset's own, as a child of the given parent. No
// asset under the id: no instance, nothing placed. Disposing of the instance disposes of every other disposable
// component on the copy, then destroys the copy.
//
// An engine component of the gameplay root; the scene makes an instance of every assembler it holds. Main thread.
//
//     auto& piece = placeholder.AddComponent<RiftRescueMeshAssembler>();
//     piece._id = "rocks";

#include "avatar/mesh/AbstractMeshAssembler.h"
#include "avatar/mesh/IDisposable.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class Object;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueMeshAssembler final : public Avatar::Mesh::AbstractMeshAssembler
{
public:
    // The instance's component on the copy.
    class RiftRescueMeshInstance final : public Engine::Component, public Avatar::Mesh::IMeshInstance
    {
    public:
        [[nodiscard]] Engine::GameObject* Mesh() const override;
        // Settable; nothing sets it.
        [[nodiscard]] const std::string& Id() const override { return m_id; }
        void SetId(std::string id) override { m_id = std::move(id); }
        void Dispose() override;

    private:
        std::string m_id;
    };

    // The asset the last instance was made from; null before one or when the id names none.
    [[nodiscard]] Engine::Object* TransformMesh() const { return _asset; }

    std::string _id;

protected:
    [[nodiscard]] std::shared_ptr<Avatar::Mesh::IMeshInstance>
    DoCreateInstance(const Avatar::Mesh::AbstractMeshData& data, std::optional<int> layerOverride) override;

private:
    Engine::Object* _asset = nullptr;
};

} // namespace Ruvadi::Activities::RiftRescue
