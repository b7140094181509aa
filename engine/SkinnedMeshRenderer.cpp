#include "engine/SkinnedMeshRenderer.h"

#include "engine/EngineLog.h"
#include "engine/GameObject.h"
#include "engine/Mesh.h"

#include <cmath>
#include <string>

namespace Ruvadi::Engine
{

void SkinnedMeshRenderer::SetSharedMesh(std::shared_ptr<Mesh> mesh)
{
    SetDrawnMesh(std::move(mesh));
    m_weights.clear();
}

bool SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    const Mesh* mesh = SharedMesh();
    const int count = mesh != nullptr ? mesh->BlendShapeCount() : 0;
    const std::string where = "skinned mesh renderer on '" + Owner().Name() + "': ";
    if (index < 0 || index >= count)
    {
        EngineLog::Write(LogType::Error, where + "blend shape index " + std::to_string(index) + " out of bounds (" +
                                             std::to_string(count) + " shapes)");
        return false;
    }
    if (!std::isfinite(weight))
    {
        EngineLog::Write(LogType::Error, where + "blend shape weight refused, not a finite number");
        return false;
    }
    if (m_weights.size() < static_cast<std::size_t>(count))
        m_weights.resize(static_cast<std::size_t>(count), 0.0f);
    m_weights[static_cast<std::size_t>(index)] = weight;
    return true;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_weights.size() ? m_weights[static_cast<std::size_t>(index)]
                                                                            : 0.0f;
}

std::vector<Vector3> SkinnedMeshRenderer::BlendedVertices() const
{
    const Mesh* mesh = SharedMesh();
    if (mesh == nullptr)
        return {};
    std::vector<Vector3> vertices = mesh->DeviceVertices();
    for (std::size_t shape = 0; shape < m_weights.size(); ++shape)
    {
        const float share = m_weights[shape] / 100.0f;
        const auto& deltas = mesh->BlendShapeDeltas(static_cast<int>(shape));
        if (share == 0.0f || deltas.size() != vertices.size())
            continue;
        for (std::size_t v = 0; v < vertices.size(); ++v)
            vertices[v] += deltas[v] * share;
    }
    return vertices;
}

} // namespace Ruvadi::Engine
