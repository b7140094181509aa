#include "core/geometry/MeshBuilder.h"

#include "core/LogGroup.h"

#include <algorithm>
#include <string>

namespace Ruvadi::Core::Geometry
{

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;

namespace
{
const LogGroup& Log()
{
    static const LogGroup& s_log = LogGroup::Create("core.mesh_builder", LogLevel::Warning);
    return s_log;
}

template <typename T> void Reserve(std::vector<T>& buffer, std::size_t needed)
{
    // Grow at least geometrically: raising the capacity to exactly the batch's need on every batch would copy the
    // whole buffer on each add.
    if (buffer.capacity() < needed)
        buffer.reserve(std::max(needed, buffer.capacity() * 2));
}
} // namespace

void MeshBuilder::Clear()
{
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
}

std::size_t MeshBuilder::VertexCapacity() const
{
    return std::min({m_vertices.capacity(), m_normals.capacity(), m_uv.capacity(), m_colors.capacity()});
}

float MeshBuilder::LayerHeight(Color color, float colorFactor, int maplayer)
{
    float k = 0.0f;
    if (Color::Approximately(color, Color::Blue()))
        k = 1.0f;
    else if (Color::Approximately(color, Color::Green()))
        k = 2.0f;
    else if (Color::Approximately(color, Color::Red()))
        k = 3.0f;
    return static_cast<float>(maplayer) * LAYER_FACTOR + colorFactor * k;
}

void MeshBuilder::ReserveVertices(std::size_t batch)
{
    const std::size_t needed = m_vertices.size() + batch;
    Reserve(m_vertices, needed);
    Reserve(m_normals, needed);
    Reserve(m_uv, needed);
    Reserve(m_colors, needed);
}

void MeshBuilder::Push(Vector3 v, Vector3 n, Vector2 uv, Color color)
{
    m_vertices.push_back(v);
    m_normals.push_back(n);
    m_uv.push_back(uv);
    m_colors.push_back(color);
}

int MeshBuilder::Add(Vector3 v, Vector3 n, Vector2 uv)
{
    const int first = VertexCount();
    Push(v, n, uv, Color());
    return first;
}

int MeshBuilder::Add(Vector3 v, Vector3 n, Vector2 uv, Color color, float colorFactor, int maplayer)
{
    const int first = VertexCount();
    Push(v + Vector3(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f), n, uv, color);
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 n)
{
    const int first = VertexCount();
    ReserveVertices(v.size());
    for (const Vector3 p : v)
        Push(p, n, {p.x, p.z}, Color());
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 n, Color color, float colorFactor, int maplayer)
{
    return AddBatch(v, Vector3(), n, color, colorFactor, maplayer);
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, Vector3 dv, Vector3 n, Color color, float colorFactor,
                          int maplayer)
{
    const int first = VertexCount();
    const Vector3 lift = dv + Vector3(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    ReserveVertices(v.size());
    for (const Vector3 p : v)
        Push(p + lift, n, {p.x, p.z}, color);
    return first;
}

int MeshBuilder::AddBatch(std::span<const Vector3> v, std::span<const Vector3> dv, Vector3 n, Color color,
                          float colorFactor, int maplayer)
{
    const int first = VertexCount();
    if (dv.size() < v.size())
    {
        Log().Error("AddBatch with {0} offsets for {1} vertices", dv.size(), v.size());
        return first;
    }
    const Vector3 lift(0.0f, LayerHeight(color, colorFactor, maplayer), 0.0f);
    ReserveVertices(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        Push(v[i] + dv[i] + lift, n, {v[i].x, v[i].z}, color);
    return first;
}

void MeshBuilder::Add(int t1, int t2, int t3)
{
    m_indices.push_back(t1);
    m_indices.push_back(t2);
    m_indices.push_back(t3);
}

void MeshBuilder::AddBatch(std::span<const int> tri, int offset)
{
    Reserve(m_indices, m_indices.size() + tri.size());
    for (const int index : tri)
        m_indices.push_back(index + offset);
}

int MeshBuilder::AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Color color, float colorFactor,
                         Color outlineColor, float outlineWidth, int maplayer)
{
    return AddQuad(v0, v1, v2, v3, {0, 0}, {1, 0}, {1, 1}, {0, 1}, color, colorFactor, outlineColor, outlineWidth,
                   maplayer);
}

int MeshBuilder::AddQuad(Vector3 v0, Vector3 v1, Vector3 v2, Vector3 v3, Vector2 uv0, Vector2 uv1, Vector2 uv2,
                         Vector2 uv3, Color color, float colorFactor, Color outlineColor, float outlineWidth,
                         int maplayer)
{
    const int t1 = VertexCount();
    const Vector3 e01 = (v1 - v0).Normalized();
    const Vector3 e30 = (v0 - v3).Normalized();
    const Vector3 n = Vector3::Cross(e30, e01).Normalized();
    Add(v0, n, uv0, color, colorFactor, maplayer);
    Add(v1, n, uv1, color, colorFactor, maplayer);
    Add(v2, n, uv2, color, colorFactor, maplayer);
    Add(v3, n, uv3, color, colorFactor, maplayer);
    Add(t1, t1 + 1, t1 + 2);
    Add(t1, t1 + 2, t1 + 3);
    if (outlineWidth == 0.0f)
        return t1;

    const int t2 = VertexCount();
    const Vector3 e12 = (v2 - v1).Normalized();
    const Vector3 e23 = (v3 - v2).Normalized();
    const float w = outlineWidth;
    Add(v0 + (n + e30 - e01) * w, n, uv0, outlineColor, colorFactor, maplayer);
    Add(v1 + (n + e01 - e12) * w, n, uv1, outlineColor, colorFactor, maplayer);
    Add(v2 + (n + e12 - e23) * w, n, uv2, outlineColor, colorFactor, maplayer);
    Add(v3 + (n + e23 - e30) * w, n, uv3, outlineColor, colorFactor, maplayer);
    Add(t2, t2 + 2, t2 + 1);
    Add(t2, t2 + 3, t2 + 2);
    return t2;
}

std::unique_ptr<Engine::Mesh> MeshBuilder::Build(std::string_view meshName) const
{
    auto mesh = std::make_unique<Engine::Mesh>("MeshBuilder_Build_" + std::string(meshName));
    // 16-bit indices would silently wrap past 65535 vertices and tie triangles to the wrong vertices.
    if (m_vertices.size() > kMax16BitVertices)
        mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
    mesh->SetVertices(m_vertices);
    mesh->SetNormals(m_normals);
    mesh->SetUVs(m_uv);
    mesh->SetColors(m_colors);
    mesh->SetTriangles(m_indices);
    mesh->UploadMeshData(true);
    return mesh;
}

} // namespace Ruvadi::Core::Geometry
