#include "engine/Mesh.h"

namespace Ruvadi::Engine
{

void Mesh::SetTriangles(std::span<const std::int32_t> indices)
{
    m_indices.clear();
    m_indices.reserve(indices.size());
    for (const std::int32_t index : indices)
    {
        const auto value = static_cast<std::uint32_t>(index);
        m_indices.push_back(m_indexFormat == IndexFormat::UInt16 ? (value & 0xFFFFu) : value);
    }
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    m_deviceVertices = m_vertices;
    m_deviceNormals = m_normals;
    m_deviceUv = m_uv;
    m_deviceColors = m_colors;
    m_deviceIndices = m_indices;
    m_vertexCount = m_vertices.size();
    m_uploaded = true;
    if (markNoLongerReadable)
    {
        m_readable = false;
        m_vertices = {};
        m_normals = {};
        m_uv = {};
        m_colors = {};
        m_indices = {};
    }
}

} // namespace Ruvadi::Engine
