// Feeds arbitrary bytes to the AR room mesh's consumers as a device's scan could hand them over: vertex positions
// straight from the bytes (NaN and infinities included), indices that may name vertices the mesh lacks, and rays
// from the bytes. The triangle tree and the walk over every triangle agree on whether a ray hits, and in a room of
// sensible size on the triangle and the distance; a hit is finite and names a real triangle; carving keeps exactly
// the triangles it does not count as removed, each naming real vertices.

#include "economy/packopening/CarveTools.h"
#include "engine/AppInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/MeshCollider.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/api/TMesh.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{

using Ruvadi::Engine::Vector3;

// Stops the run, naming the check's line.
void Check(bool condition, int line)
{
    if (condition)
        return;
    std::fprintf(stderr, "check failed at line %d\n", line);
    std::abort();
}

class Bytes
{
public:
    Bytes(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    [[nodiscard]] bool Empty() const { return m_at >= m_size; }
    std::uint8_t Byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    float Float()
    {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        // Small values most of the time, raw bit patterns (NaN, infinities, huge) now and then.
        if ((bits & 0x7u) != 0)
            return static_cast<float>(static_cast<std::int32_t>(bits >> 8) % 2000) / 500.0f;
        float value = 0.0f;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    Vector3 Point() { return {Float(), Float(), Float()}; }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Within 10 km of the origin on every axis: any room a device scans.
bool Sensible(const Vector3& v)
{
    return std::fabs(v.x) <= 1e4f && std::fabs(v.y) <= 1e4f && std::fabs(v.z) <= 1e4f;
}

struct Scene
{
    std::shared_ptr<Ruvadi::Engine::ManualClock> Clock = std::make_shared<Ruvadi::Engine::ManualClock>();
    Ruvadi::Engine::Runtime World{Clock, Ruvadi::Engine::AppInfo{}, Ruvadi::Engine::DeviceInfo{}};
    Ruvadi::Engine::CapsuleCollider* Carver = nullptr;
    Scene() { Carver = &World.CreateObject("Carver").AddComponent<Ruvadi::Engine::CapsuleCollider>(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Scene scene;
    Bytes bytes(data, size);
    const std::size_t vertexCount = bytes.Byte() % 48;
    const std::size_t indexCount = bytes.Byte() % 97;
    std::vector<Vector3> vertices;
    for (std::size_t i = 0; i < vertexCount; ++i)
        vertices.push_back(bytes.Point());
    std::vector<std::uint32_t> indices;
    for (std::size_t i = 0; i < indexCount; ++i)
    {
        const std::uint8_t raw = bytes.Byte();
        indices.push_back(raw == 0xFF ? 0xFFFFFFFFu : raw % 56u); // some name vertices the mesh lacks
    }

    bool roomSized = true;
    for (const Vector3& v : vertices)
        roomSized = roomSized && (Sensible(v) || !std::isfinite(v.x + v.y + v.z));
    const Ruvadi::Engine::TriangleTree tree(vertices, indices);
    for (int ray = 0; ray < 8 && !bytes.Empty(); ++ray)
    {
        const Vector3 origin = bytes.Point();
        const Vector3 direction = bytes.Point();
        const float reach = std::fabs(bytes.Float());
        using Search = Ruvadi::Engine::TriangleTree::Search;
        const auto fast = tree.Raycast(origin, direction, reach, Search::Tree);
        const auto slow = tree.Raycast(origin, direction, reach, Search::EveryTriangle);
        Check(fast.has_value() == slow.has_value(), __LINE__);
        if (!fast)
            continue;
        // In a room of sensible size the two searches pick the same triangle; at magnitudes of 1e30 and more the
        // triangle test's rounding is wider than any box's, so two hits a rounding error apart may be ordered
        // either way (both answers stay finite and real, checked below).
        if (roomSized && Sensible(origin) && Sensible(direction))
            Check(fast->Triangle == slow->Triangle && fast->Distance == slow->Distance, __LINE__);
        Check(std::isfinite(fast->Distance) && fast->Distance >= 0.0f && fast->Distance <= reach, __LINE__);
        Check(fast->Triangle < indices.size() / 3, __LINE__);
        Check(std::isfinite(fast->Normal.x) && std::isfinite(fast->Normal.y) && std::isfinite(fast->Normal.z),
              __LINE__);
    }

    Ruvadi::Map::TMesh mesh;
    mesh.Vertices = vertices;
    for (const std::uint32_t index : indices)
        mesh.Triangles.push_back(index == 0xFFFFFFFFu ? -1 : static_cast<int>(index));
    scene.Carver->Radius = std::fabs(bytes.Float());
    scene.Carver->Height = std::fabs(bytes.Float());
    scene.Carver->Owner().GetTransform().SetPositionAndRotation(bytes.Point(), Ruvadi::Engine::Quaternion::Identity());
    std::vector<Ruvadi::Map::TMesh> carved;
    const auto counts =
        Ruvadi::Economy::PackOpening::CarveTools::DoCarve(*scene.Carver, (size & 1) != 0, {mesh}, carved);
    Check(counts.Triangles == indices.size() / 3, __LINE__);
    std::size_t kept = 0;
    for (const auto& piece : carved)
    {
        Check(!piece.Triangles.empty() && piece.Triangles.size() % 3 == 0, __LINE__);
        for (const int index : piece.Triangles)
            Check(index >= 0 && static_cast<std::size_t>(index) < piece.Vertices.size(), __LINE__);
        kept += piece.Triangles.size() / 3;
    }
    Check(kept + counts.Removed == counts.Triangles, __LINE__);
    Check(counts.DroppedMeshes + carved.size() == 1, __LINE__);
    return 0;
}
