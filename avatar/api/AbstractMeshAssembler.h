#pragma once
// A component of a template object that assembles instances of it (a character's meshes and rig) instead of the
// engine's plain copy. Features ask the template's object for it (GetComponent<AbstractMeshAssembler>); the
// assembler calls SetInstanceData on each component of the template that is an IMeshAssemblerHelper. Main thread
// only.
//
//     if (auto* assembler = templateObject.GetComponent<AbstractMeshAssembler>())
//         GameObject* made = assembler->CreateInstance(AbstractMeshData(position, rotation, parent), {})->Mesh();

#include "avatar/api/AbstractMeshData.h"
#include "avatar/api/IMeshInstance.h"

#include <memory>
#include <optional>

namespace Ruvadi::Avatar
{

class AbstractMeshAssembler
{
public:
    virtual ~AbstractMeshAssembler() = default;
    // A new instance placed as data says, under its parent; layerOverride, when given, is the render layer of the
    // new objects.
    [[nodiscard]] virtual std::shared_ptr<IMeshInstance> CreateInstance(const AbstractMeshData& data,
                                                                        std::optional<int> layerOverride) = 0;
};

} // namespace Ruvadi::Avatar
