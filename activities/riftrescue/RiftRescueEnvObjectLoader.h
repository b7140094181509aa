#pragma once
// An environment model of a rift rescue gameplay module: when created, the model assembler on the same object makes
// the model at the loader's position and rotation, under the loader's parent, with no layer override, and the
// model's root takes the loader's local scale. The stability-reactive decorations read MeshInstance. Without an
// assembler, or when it makes nothing, the error is logged ("riftrescue.sceneobjects") and MeshInstance stays
// null. Main thread only.

#include "engine/Component.h"

#include <memory>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Activities::RiftRescue
{

class RiftRescueEnvObjectLoader final : public Engine::Component
{
public:
    [[nodiscard]] const std::shared_ptr<Avatar::Mesh::IMeshInstance>& MeshInstance() const { return m_meshInstance; }
    void SetMeshInstance(std::shared_ptr<Avatar::Mesh::IMeshInstance> instance)
    {
        m_meshInstance = std::move(instance);
    }

protected:
    void Awake() override;

private:
    std::shared_ptr<Avatar::Mesh::IMeshInstance> m_meshInstance;
};

} // namespace Ruvadi::Activities::RiftRescue
