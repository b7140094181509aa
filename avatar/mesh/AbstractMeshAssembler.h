#pragma once
// The base of every model assembler: a component on an object template that makes model instances. After the
// concrete assembler has built an instance, every helper component beside it (IMeshAssemblerHelper, in component
// order, found once on the first instance and kept) is told about it, so that attach points, default props, event
// handling and runtime tags hook into each new model. A helper that fails is logged with its name and the others
// still run; a creation fails only when the assembler makes no object, and then no helper runs. Logs on
// "mesh.assembler". Main thread only.
//
//     if (auto* assembler = templateObject.GetComponent<IMeshAssembler>())
//         auto instance = assembler->CreateInstance(AbstractMeshData(position, rotation, parent), std::nullopt);

#include "avatar/mesh/AbstractMeshData.h"
#include "avatar/mesh/IMeshAssembler.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "avatar/mesh/IMeshInstance.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Avatar::Mesh
{

class AbstractMeshAssembler : public Engine::Component, public IMeshAssembler
{
public:
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.assembler", Core::LogLevel::Error);

    // The concrete assembler's instance at data's world placement, then every helper told of it; null when the
    // assembler made none. The layer override (a layer number) is handed to DoCreateInstance unchanged.
    [[nodiscard]] std::shared_ptr<IMeshInstance> CreateInstance(const AbstractMeshData& data,
                                                                std::optional<int> layerOverride) final;
    // Data's position and rotation taken in its parent's space: both are rewritten to world values in place (the
    // parent stays), the instance is made with no override, then the override, when given, becomes the layer of
    // the instance's root and everything below it. A record without a parent is refused with an error (null).
    [[nodiscard]] std::shared_ptr<IMeshInstance> CreateInstanceLocalSpace(AbstractMeshData& data,
                                                                          std::optional<int> layerOverride);
    [[nodiscard]] std::shared_ptr<IMeshInstance> CreateInstanceLocalSpace(const AbstractMeshData& data) final;

    // The helpers found on the first instance; empty before it.
    [[nodiscard]] const std::vector<IMeshAssemblerHelper*>& Helpers() const { return m_helpers; }

protected:
    [[nodiscard]] virtual std::shared_ptr<IMeshInstance> DoCreateInstance(const AbstractMeshData& data,
                                                                          std::optional<int> layerOverride) = 0;

private:
    std::vector<IMeshAssemblerHelper*> m_helpers;
    bool m_helpersFound = false;
};

} // namespace Ruvadi::Avatar::Mesh
