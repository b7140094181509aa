#pragma once
// A renderer of a mesh deformed by a skeleton (characters): its shared mesh and materials. The headless engine
// keeps what content sets and does not skin or draw it. Main thread only.

#include "engine/RendererComponent.h"

#include <memory>

namespace Ruvadi::Engine
{

class Mesh;

class SkinnedMeshRenderer final : public RendererComponent
{
public:
    static constexpr const char* kTypeName = "Ruvadi.Engine.SkinnedMeshRenderer";
    static constexpr const char* kModuleName = "ruvadi_engine";

    [[nodiscard]] Mesh* SharedMesh() const { return m_mesh.get(); }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> m_mesh;
};

} // namespace Ruvadi::Engine
