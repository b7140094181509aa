#pragma once
// The mesh a graphic builds: a vertex list and triangles as index triples. Mesh modifiers read and rewrite it after
// the graphic has built it. Main thread only.

#include "engine/ui/UIVertex.h"

#include <array>
#include <vector>

namespace Ruvadi::Engine
{

class VertexHelper
{
public:
    void Clear()
    {
        m_vertices.clear();
        m_indices.clear();
    }
    [[nodiscard]] int CurrentVertCount() const { return static_cast<int>(m_vertices.size()); }
    [[nodiscard]] int CurrentIndexCount() const { return static_cast<int>(m_indices.size()); }
    void AddVert(const UIVertex& vertex) { m_vertices.push_back(vertex); }
    void AddVert(Vector3 position, Color32 color, Vector2 uv) { m_vertices.push_back({position, color, uv}); }
    void AddTriangle(int a, int b, int c)
    {
        m_indices.push_back(a);
        m_indices.push_back(b);
        m_indices.push_back(c);
    }
    // Four vertices (lower left, upper left, upper right, lower right) and the triangles (0, 1, 2) and (2, 3, 0).
    void AddQuad(const std::array<UIVertex, 4>& quad)
    {
        const int first = CurrentVertCount();
        for (const auto& vertex : quad)
            AddVert(vertex);
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
    [[nodiscard]] UIVertex GetVert(int index) const { return m_vertices.at(static_cast<std::size_t>(index)); }
    void SetVert(int index, const UIVertex& vertex) { m_vertices.at(static_cast<std::size_t>(index)) = vertex; }
    [[nodiscard]] const std::vector<UIVertex>& Vertices() const { return m_vertices; }
    [[nodiscard]] std::vector<UIVertex>& Vertices() { return m_vertices; }
    [[nodiscard]] const std::vector<int>& Indices() const { return m_indices; }

private:
    std::vector<UIVertex> m_vertices;
    std::vector<int> m_indices;
};

} // namespace Ruvadi::Engine
