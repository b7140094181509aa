#pragma once
// A helper beside an assembler that gives every new model a default prop: the prop is made by its own assembler (at
// the origin, no parent, its own helpers running as usual), given a SimpleAttachable and hung on one point of the
// model's provider. It must come after the helper that installs the provider. Logs on "mesh.default_attachment".
// Main thread only.

#include "avatar/mesh/AttachPoint.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/LogGroup.h"
#include "engine/Component.h"

namespace Ruvadi::Avatar::Mesh
{

class IMeshAssembler;

class DefaultAttachment final : public Engine::Component, public IMeshAssemblerHelper
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Avatar.Mesh.DefaultAttachment";
    static constexpr const char* kModuleName = "ruvadi_avatar_mesh";
    static inline Core::LogGroup& s_log = Core::LogGroup::Create("mesh.default_attachment", Core::LogLevel::Error);

    // Nothing is attached when the model has no provider or the prop cannot be made.
    void SetInstanceData(IMeshInstance& instance) override;

    AttachPoint Type = static_cast<AttachPoint>(0);
    // The prop's assembler (not owned: a component of the prop's template, which its owner keeps loaded).
    IMeshAssembler* MeshAssembler = nullptr;
};

} // namespace Ruvadi::Avatar::Mesh
