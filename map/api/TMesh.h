#pragma once
// A plain copy of a mesh (its vertices, normals, triangles, colours and UVs), owned by whoever holds it, with the
// engine mesh made from it on demand. The AR meshing hands its scanned blocks out as TMesh; pack opening copies,
// colours and carves them. Main thread only.
//
//     TMesh copy(*blockMesh);
//     copy.FlipVertically();
//     renderer.SetMesh(copy.ToMesh());

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/IndexFormat.h"
#include "engine/Mesh.h"
#include "engine/RandomSource.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Ruvadi::Map
{

class TMesh
{
public:
    std::vector<Engine::Vector3> Vertices;
    std::vector<Engine::Vector3> Normals;
    std::vector<int> Triangles; // three vertex indices per triangle
    std::vector<Engine::Color> Colors;
    std::vector<Engine::Vector2> UVs;

    TMesh() = default;

    // The source's arrays (its device copy when the CPU copy is gone); the source's own engine mesh is copied too,
    // as the mesh this copy shows until it changes.
    explicit TMesh(const Engine::Mesh& source)
    {
        const bool readable = source.IsReadable();
        Vertices = readable ? source.Vertices() : source.DeviceVertices();
        Normals = readable ? source.Normals() : source.DeviceNormals();
        Colors = readable ? source.Colors() : source.DeviceColors();
        UVs = readable ? source.UVs() : source.DeviceUVs();
        const auto& indices = readable ? source.Triangles() : source.DeviceIndices();
        Triangles.reserve(indices.size());
        for (const std::uint32_t index : indices)
            Triangles.push_back(
                index <= static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? static_cast<int>(index) : -1);
        m_mesh = BuildMesh(source.Name(), /*withColors=*/false);
    }

    // The five arrays element by element; no engine mesh (the copy makes its own when asked).
    TMesh(const TMesh& other)
        : Vertices(other.Vertices), Normals(other.Normals), Triangles(other.Triangles), Colors(other.Colors),
          UVs(other.UVs)
    {
    }
    TMesh& operator=(const TMesh& other)
    {
        if (this != &other)
        {
            Vertices = other.Vertices;
            Normals = other.Normals;
            Triangles = other.Triangles;
            Colors = other.Colors;
            UVs = other.UVs;
            m_mesh.reset();
            m_bounds.reset();
        }
        return *this;
    }
    TMesh(TMesh&&) noexcept = default;
    TMesh& operator=(TMesh&&) noexcept = default;

    // The engine mesh of the arrays, made once and kept until the copy changes through FlipVertically. Triangles
    // that name a vertex the copy lacks are left out of it.
    [[nodiscard]] std::shared_ptr<Engine::Mesh> ToMesh()
    {
        if (m_mesh == nullptr)
            m_mesh = BuildMesh("TMesh", /*withColors=*/true);
        return m_mesh;
    }

    // Mirrors the copy in its horizontal plane: y of every vertex and normal negated, each triangle's winding
    // reversed (first and third index swapped) so its faces still point outward.
    void FlipVertically()
    {
        for (auto& vertex : Vertices)
            vertex.y = -vertex.y;
        for (auto& normal : Normals)
            normal.y = -normal.y;
        for (std::size_t i = 0; i + 2 < Triangles.size(); i += 3)
            std::swap(Triangles[i], Triangles[i + 2]);
        m_mesh.reset();
        m_bounds.reset(); // mirrored vertices have mirrored bounds
    }

    // The box around the vertices (centre and size zero without any), computed on first request and kept.
    [[nodiscard]] Engine::Bounds Bounds()
    {
        if (!m_bounds)
        {
            Engine::Vector3 low;
            Engine::Vector3 high;
            if (!Vertices.empty())
            {
                low = high = Vertices.front();
                for (const auto& v : Vertices)
                {
                    low = {std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z)};
                    high = {std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z)};
                }
            }
            const Engine::Vector3 size = high - low;
            m_bounds = Engine::Bounds(low + size * 0.5f, size);
        }
        return *m_bounds;
    }

    // Gives each triangle one colour near the given one: each of red, green and blue offset by its own draw from
    // [-variance, variance], alpha 1 (the colour's alpha is not used). A vertex shared by several triangles keeps
    // the colour of the last of them. Colours are made for every vertex when there are none.
    void Colourise(Engine::Color colour, float variance, Engine::RandomSource& random)
    {
        if (Colors.size() != Vertices.size())
            Colors.assign(Vertices.size(), colour);
        for (std::size_t i = 0; i + 2 < Triangles.size(); i += 3)
        {
            const float red = colour.r + random.Range(-variance, variance);
            const float green = colour.g + random.Range(-variance, variance);
            const float blue = colour.b + random.Range(-variance, variance);
            for (std::size_t corner = i; corner < i + 3; ++corner)
            {
                const int index = Triangles[corner];
                if (index >= 0 && static_cast<std::size_t>(index) < Colors.size())
                    Colors[static_cast<std::size_t>(index)] = Engine::Color{red, green, blue, 1.0f};
            }
        }
        m_mesh.reset();
    }

private:
    [[nodiscard]] std::shared_ptr<Engine::Mesh> BuildMesh(std::string name, bool withColors) const
    {
        auto mesh = std::make_shared<Engine::Mesh>(std::move(name));
        if (Vertices.size() > 0xFFFFu)
            mesh->SetIndexFormat(Engine::IndexFormat::UInt32);
        mesh->SetVertices(Vertices);
        if (Normals.size() == Vertices.size())
            mesh->SetNormals(Normals);
        if (UVs.size() == Vertices.size())
            mesh->SetUVs(UVs);
        if (withColors && Colors.size() == Vertices.size())
            mesh->SetColors(Colors);
        std::vector<std::uint32_t> indices;
        indices.reserve(Triangles.size());
        for (std::size_t i = 0; i + 2 < Triangles.size(); i += 3)
        {
            const bool whole = std::all_of(Triangles.begin() + static_cast<std::ptrdiff_t>(i),
                                           Triangles.begin() + static_cast<std::ptrdiff_t>(i + 3),
                                           [this](int index)
                                           { return index >= 0 && static_cast<std::size_t>(index) < Vertices.size(); });
            if (whole)
                for (std::size_t corner = i; corner < i + 3; ++corner)
                    indices.push_back(static_cast<std::uint32_t>(Triangles[corner]));
        }
        mesh->SetTriangles(std::move(indices));
        mesh->UploadMeshData(false);
        return mesh;
    }

    std::shared_ptr<Engine::Mesh> m_mesh;
    std::optional<Engine::Bounds> m_bounds;
};

} // namespace Ruvadi::Map
