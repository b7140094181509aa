#pragma once
// A component of a template object that assembles instances of it (a character's meshes and rig) instead of the
// engine's plain copy. Features ask the template's object for it (GetComponent<IMeshAssembler>); the game's
// assemblers derive from AbstractMeshAssembler, which calls SetInstanceData on each component of the template that
// is an IMeshAssemblerHelper. Main thread only.
//
//     if (auto* assembler = templateObject.GetComponent<IMeshAssembler>())
//         GameObject* made = assembler->CreateInstance(AbstractMeshData(position, rotation, parent), {})->Mesh();

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshInstance.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

#include <memory>
#include <optional>

namespace Ruvadi::Avatar::Mesh
{

class IMeshAssembler
{
public:
    virtual ~IMeshAssembler() = default;
    // A new instance placed as data says, under its parent; layerOverride, when given, is the render layer of the
    // new objects.
    [[nodiscard]] virtual std::shared_ptr<IMeshInstance> CreateInstance(const AbstractMeshData& data,
                                                                        std::optional<int> layerOverride) = 0;
    // A new instance as a child of data's parent, with data's position and rotation taken in the parent's space.
    // Assemblers that can place the parts locally from the start override it; this one places the made instance.
    [[nodiscard]] virtual std::shared_ptr<IMeshInstance> CreateInstanceLocalSpace(const AbstractMeshData& data)
    {
        std::shared_ptr<IMeshInstance> instance = CreateInstance(data, std::nullopt);
        if (instance != nullptr && instance->Mesh() != nullptr)
        {
            Engine::Transform& transform = instance->Mesh()->GetTransform();
            transform.SetParent(data.Parent);
            transform.LocalPosition = data.Position;
            transform.LocalRotation = data.Rotation;
        }
        return instance;
    }
};

} // namespace Ruvadi::Avatar::Mesh
