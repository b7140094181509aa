#include "engine/Mesh.h"

#include "engine/EngineLog.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{

void Mesh::SetTriangles(std::span<const std::int32_t> indices)
{
    if (!m_readable)
    {
        ReportNotReadable("triangles");
        return;
    }
    m_indices.clear();
    m_indices.reserve(indices.size());
    for (const std::int32_t index : indices)
    {
        const auto value = static_cast<std::uint32_t>(index);
        m_indices.push_back(m_indexFormat == IndexFormat::UInt16 ? (value & 0xFFFFu) : value);
    }
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices)
{
    if (!m_readable)
    {
        ReportNotReadable("triangles");
        return;
    }
    if (m_indexFormat == IndexFormat::UInt16)
        for (std::uint32_t& index : indices)
            index &= 0xFFFFu;
    m_indices = std::move(indices);
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (!m_readable)
    {
        EngineLog::Write(LogType::Error, "Not allowed to upload mesh '" + m_name +
                                             "' again: it is no longer readable, so its data is on the device only");
        return;
    }
    m_vertexCount = m_vertices.size();
    m_uploaded = true;
    if (!markNoLongerReadable)
    {
        m_deviceVertices = m_vertices;
        m_deviceNormals = m_normals;
        m_deviceUv = m_uv;
        m_deviceColors = m_colors;
        m_deviceIndices = m_indices;
        return;
    }
    // The CPU copy goes now, so it becomes the device copy: one copy of the data is made, by whoever filled it.
    m_readable = false;
    m_deviceVertices = std::exchange(m_vertices, {});
    m_deviceNormals = std::exchange(m_normals, {});
    m_deviceUv = std::exchange(m_uv, {});
    m_deviceColors = std::exchange(m_colors, {});
    m_deviceIndices = std::exchange(m_indices, {});
}

Mesh::Arrays Mesh::ReleaseDeviceArrays()
{
    Arrays arrays{
        .Vertices = std::exchange(m_deviceVertices, {}),
        .Normals = std::exchange(m_deviceNormals, {}),
        .UVs = std::exchange(m_deviceUv, {}),
        .Colors = std::exchange(m_deviceColors, {}),
        .Indices = std::exchange(m_deviceIndices, {}),
    };
    m_vertexCount = 0;
    arrays.Vertices.clear();
    arrays.Normals.clear();
    arrays.UVs.clear();
    arrays.Colors.clear();
    arrays.Indices.clear();
    return arrays;
}

void Mesh::ReportNotReadable(std::string_view what) const
{
    EngineLog::Write(LogType::Error, "Not allowed to access " + std::string(what) + " on mesh '" + m_name +
                                         "': it is no longer readable (its data was uploaded with "
                                         "markNoLongerReadable)");
}

int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices)
{
    if (GetBlendShapeIndex(name) >= 0)
    {
        EngineLog::Write(LogType::Error, "mesh '" + m_name + "': a blend shape named '" + name + "' exists already");
        return -1;
    }
    const std::size_t vertices = std::max(m_vertices.size(), m_deviceVertices.size());
    if (deltaVertices.size() != vertices)
    {
        EngineLog::Write(LogType::Error, "mesh '" + m_name + "': blend shape '" + name + "' has " +
                                             std::to_string(deltaVertices.size()) + " offsets for " +
                                             std::to_string(vertices) + " vertices");
        return -1;
    }
    m_blendShapes.push_back({std::move(name), std::move(deltaVertices)});
    return static_cast<int>(m_blendShapes.size()) - 1;
}

const std::string& Mesh::GetBlendShapeName(int index) const
{
    static const std::string kNone;
    return index >= 0 && index < BlendShapeCount() ? m_blendShapes[static_cast<std::size_t>(index)].Name : kNone;
}

int Mesh::GetBlendShapeIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < m_blendShapes.size(); ++i)
        if (m_blendShapes[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

const std::vector<Vector3>& Mesh::BlendShapeDeltas(int index) const
{
    static const std::vector<Vector3> kNone;
    return index >= 0 && index < BlendShapeCount() ? m_blendShapes[static_cast<std::size_t>(index)].Deltas : kNone;
}

void Mesh::SetUVs(int channel, std::vector<Vector4> uv)
{
    if (channel < 1 || channel >= static_cast<int>(m_extraUvs.size()))
    {
        std::string message = "Mesh '";
        message += m_name;
        message += "': no UV channel ";
        message += std::to_string(channel);
        EngineLog::Write(LogType::Error, message);
        return;
    }
    Write(m_extraUvs[static_cast<std::size_t>(channel)], std::move(uv), "uv channel");
}

const std::vector<Vector4>& Mesh::GetUVs(int channel) const
{
    static const std::vector<Vector4> s_none;
    if (channel < 1 || channel >= static_cast<int>(m_extraUvs.size()))
        return s_none;
    return m_extraUvs[static_cast<std::size_t>(channel)];
}

} // namespace Ruvadi::Engine
