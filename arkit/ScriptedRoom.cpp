/*
 * Builds both things a device would report about a room from one list of rectangles. AddRectangle
 * collects them, Blocks turns each into a grid mesh in the kit's mirrored frame, and PlaneAnchors
 * turns each into a plane anchor in the scene's own frame. The order of U and V matters to both,
 * since U x V is the side the surface faces.
 */
#include "arkit/ScriptedRoom.h"

#include "engine/IndexFormat.h"
#include "engine/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <utility>

namespace Corvane::Platform::Spatik
{

using Ruvadi::Engine::Vector3;

ScriptedRoom& ScriptedRoom::AddRectangle(std::string name, Vector3 centre, Vector3 u, Vector3 v, int divisions)
{
    // At least one division, because Blocks divides by this number.
    m_rectangles.push_back(
        Rectangle{.Name = std::move(name), .Centre = centre, .U = u, .V = v, .Divisions = std::max(divisions, 1)});
    return *this;
}

std::vector<MeshBlockScan> ScriptedRoom::Blocks() const
{
    std::vector<MeshBlockScan> blocks;
    blocks.reserve(m_rectangles.size());
    for (const Rectangle& rectangle : m_rectangles)
    {
        const int n = rectangle.Divisions;
        const auto side = static_cast<std::size_t>(n) + 1;
        // The kit's frame mirrors y: positions and normals flipped, winding reversed.
        const auto toKit = [](Vector3 p)
        {
            return Vector3{p.x, -p.y, p.z};
        };
        // Mirrored like the positions: a floor's normal (0, 1, 0) becomes (0, -1, 0). One normal
        // serves the whole flat rectangle.
        const Vector3 normal = toKit(Vector3::Cross(rectangle.U, rectangle.V).Normalized());
        std::vector<Vector3> vertices;
        std::vector<Vector3> normals;
        vertices.reserve(side * side);
        normals.reserve(side * side);
        // The centre is the middle of the rectangle, so the grid starts half of each edge away:
        // centre 0, U (0, 0, 4) and V (3, 0, 0) start at (-1.5, 0, -2).
        const Vector3 corner = rectangle.Centre - rectangle.U * 0.5f - rectangle.V * 0.5f;
        for (int row = 0; row <= n; ++row)
            for (int column = 0; column <= n; ++column)
            {
                const float s = static_cast<float>(column) / static_cast<float>(n);
                const float t = static_cast<float>(row) / static_cast<float>(n);
                vertices.push_back(toKit(corner + rectangle.U * s + rectangle.V * t));
                normals.push_back(normal);
            }
        std::vector<std::uint32_t> indices;
        indices.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n) * 6);
        const auto at = [side](int row, int column)
        {
            // Must match the row-by-row order the vertices were pushed in: with 2 divisions a row
            // holds 3 vertices, so row 1, column 2 is vertex 5.
            return static_cast<std::uint32_t>(static_cast<std::size_t>(row) * side + static_cast<std::size_t>(column));
        };
        for (int row = 0; row < n; ++row)
            for (int column = 0; column < n; ++column)
            {
                // Wound for U x V in the scene's frame, then reversed for the kit's mirrored frame.
                const std::uint32_t a = at(row, column);
                const std::uint32_t b = at(row, column + 1);
                const std::uint32_t c = at(row + 1, column + 1);
                const std::uint32_t d = at(row + 1, column);
                // Mirroring one axis turns the winding round, so a-b-c and a-c-d are written
                // backwards. With one division a, b, c, d are 0, 1, 3, 2, which gives 3, 1, 0 and
                // 2, 3, 0.
                indices.insert(indices.end(), {c, b, a, d, c, a});
            }
        auto mesh = std::make_shared<Ruvadi::Engine::Mesh>(rectangle.Name);
        // 254 divisions make 255 x 255 = 65025 vertices and keep the default format; 255 make
        // 65536 and need the wider one, chosen before the indices are set.
        if (vertices.size() > 0xFFFFu)
            mesh->SetIndexFormat(Ruvadi::Engine::IndexFormat::UInt32);
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetTriangles(std::move(indices));
        mesh->UploadMeshData(false);
        blocks.push_back(MeshBlockScan{.Name = rectangle.Name, .Mesh = std::move(mesh)});
    }
    return blocks;
}

ARAnchorBatch ScriptedRoom::PlaneAnchors() const
{
    constexpr float kLevel = 0.9f; // |normal.y| of a horizontal plane at least, of a vertical one at most 1 - this
    ARAnchorBatch anchors;
    anchors.reserve(m_rectangles.size());
    std::uint64_t number = 0;
    for (const Rectangle& rectangle : m_rectangles)
    {
        // Ids start at 1 and follow the order of adding, so repeated calls give a rectangle the
        // same id and inserting one earlier shifts those after it.
        ++number;
        const Vector3 normal = Vector3::Cross(rectangle.U, rectangle.V).Normalized();
        const Vector3 forward = rectangle.U.Normalized();
        ARPlaneDescription description;
        // A unit normal has length 1, so one half tells it clearly from a vanished one despite
        // rounding.
        if (normal.Magnitude() < 0.5f)
        {
            // no area: no normal to tell its alignment
        }
        else if (normal.y >= kLevel || normal.y <= -kLevel)
        {
            description.Alignment = PlaneAlignment::Horizontal;
            // The sign decides: U (0, 0, 4) with V (3, 0, 0) faces up and is a floor; swapping the
            // two makes it a ceiling.
            description.Classification = normal.y > 0.0f ? PlaneClassification::Floor : PlaneClassification::Ceiling;
        }
        else if (std::fabs(normal.y) <= 1.0f - kLevel)
        {
            // Slopes between the limits, such as normal.y = 0.5, match no branch and keep the
            // description's defaults.
            description.Alignment = PlaneAlignment::Vertical;
            description.Classification = PlaneClassification::Wall;
        }
        // The anchor's z axis runs along U and its y axis along the normal, which leaves x for V
        // when the edges are perpendicular. The extent below follows that order: the floor above
        // gets (3, 1, 4).
        const auto pose = Ruvadi::Engine::Matrix4x4::TRS(
            rectangle.Centre, Ruvadi::Engine::Quaternion::LookRotation(forward, normal), Vector3{1.0f, 1.0f, 1.0f});
        anchors.push_back(std::make_shared<ARPlaneAnchor>(
            Guid{.High = 0, .Low = number}, pose, Vector3{rectangle.V.Magnitude(), 1.0f, rectangle.U.Magnitude()},
            std::move(description)));
    }
    return anchors;
}

std::size_t ScriptedRoom::TriangleCount() const
{
    std::size_t count = 0;
    // Two triangles per grid cell, as Blocks writes them: 4 divisions give 32.
    for (const Rectangle& rectangle : m_rectangles)
        count += 2 * static_cast<std::size_t>(rectangle.Divisions) * static_cast<std::size_t>(rectangle.Divisions);
    return count;
}

} // namespace Corvane::Platform::Spatik
