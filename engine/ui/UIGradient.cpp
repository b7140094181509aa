/*
 * Tints a mesh with a gradient between four corner colours. ModifyMesh first measures the bounds
 * of all vertices, then turns each position into fractions of them and multiplies the blended
 * colour into the vertex. The bounds are those of the mesh as it arrives, so vertices added by an
 * earlier modifier stretch the gradient.
 */
#include "engine/ui/UIGradient.h"

#include "engine/ui/UiCheck.h"
#include "engine/ui/VertexHelper.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Ruvadi::Engine
{

namespace
{
Color Mix(Color p, Color q, float t)
{
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
}

// Saturates rather than wraps: a channel of 200 times 1.5 gives 255.
std::uint8_t Scale(std::uint8_t channel, float factor)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel * factor, 0.0f, 255.0f)));
}
} // namespace

// The index must be 0 to 3, as it is not checked here; the reported field name counts from 1.
bool UIGradient::SetCorner(int index, Color color)
{
    const std::string field = "Color" + std::to_string(index + 1);
    if (!AcceptFinite(*this, "ui gradient", field, {color.r, color.g, color.b, color.a}))
        return false;
    m_colors[static_cast<std::size_t>(index)] = color;
    SetGraphicDirty();
    return true;
}

void UIGradient::ModifyMesh(VertexHelper& mesh)
{
    auto& vertices = mesh.Vertices();
    if (vertices.empty())
        return;
    float minX = vertices.front().Position.x;
    float maxX = minX;
    float minY = vertices.front().Position.y;
    float maxY = minY;
    for (const auto& vertex : vertices)
    {
        minX = std::min(minX, vertex.Position.x);
        maxX = std::max(maxX, vertex.Position.x);
        minY = std::min(minY, vertex.Position.y);
        maxY = std::max(maxY, vertex.Position.y);
    }
    // A flat mesh takes the colour of its lower or left edge rather than dividing by zero.
    const float width = maxX - minX;
    const float height = maxY - minY;
    for (auto& vertex : vertices)
    {
        const float u = width > 0.0f ? (vertex.Position.x - minX) / width : 0.0f;
        const float v = height > 0.0f ? (vertex.Position.y - minY) / height : 0.0f;
        const Color top = Mix(m_colors[0], m_colors[1], u);
        // The corners run clockwise from the upper left, so the lower edge mixes from 3 (left) to
        // 2 (right). With x from 0 to 100, a vertex at 25 takes a quarter of the right colour.
        const Color bottom = Mix(m_colors[3], m_colors[2], u);
        const Color at = Mix(bottom, top, v);
        vertex.Color = {Scale(vertex.Color.r, at.r), Scale(vertex.Color.g, at.g), Scale(vertex.Color.b, at.b),
                        Scale(vertex.Color.a, at.a)};
    }
}

} // namespace Ruvadi::Engine
