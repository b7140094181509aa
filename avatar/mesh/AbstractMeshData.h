#pragma once
// Where a mesh assembler places a new instance: a position, a rotation and a parent (a root when null). Plain value.

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <memory>

namespace Ruvadi::Engine
{
class Transform;
}

namespace Ruvadi::Avatar::Mesh
{

struct AbstractMeshData
{
    AbstractMeshData(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent)
        : Position(position), Rotation(rotation), Parent(parent)
    {
    }
    AbstractMeshData(const AbstractMeshData&) = default;
    AbstractMeshData& operator=(const AbstractMeshData&) = default;
    // Placements that carry more (an avatar's look) derive from it.
    virtual ~AbstractMeshData() = default;
    // A copy of the whole record, what it carries beyond the placement included: what an assembler places anew
    // without changing the caller's record.
    [[nodiscard]] virtual std::unique_ptr<AbstractMeshData> Clone() const
    {
        return std::make_unique<AbstractMeshData>(*this);
    }
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Transform* Parent;
};

} // namespace Ruvadi::Avatar::Mesh
