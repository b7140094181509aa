#include "engine/MeshCollider.h"

#include "engine/GameObject.h"
#include "engine/Mesh.h"
#include "engine/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::uint32_t kLeafTriangles = 4;
// A ray this close to the triangle's plane runs along it: the determinant against the product of the edges' and the
// direction's lengths (some eight rounding steps of its own computation).
constexpr float kParallel = 1e-6f;
// A triangle whose sides' sine is below this has its points on one line: no area, no surface.
constexpr float kDegenerateSine = 1e-6f;
// How far boxes reach past the triangles' corners: a share of the mesh's largest coordinate, and at least a little.
constexpr float kBoxPad = 1e-5f;
constexpr float kBoxPadFloor = 1e-30f;

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vector3 Min(const Vector3& a, const Vector3& b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

Vector3 Max(const Vector3& a, const Vector3& b)
{
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

float Axis(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Whether a ray meets a box within limit, and at what distance it enters it (0 when it starts inside).
bool EnterBox(const Vector3& low, const Vector3& high, const Vector3& origin, const Vector3& inverse, float limit,
              float& entered)
{
    float enter = 0.0f;
    float leave = limit;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = Axis(origin, axis);
        const float inv = Axis(inverse, axis);
        float nearHit = (Axis(low, axis) - o) * inv;
        float farHit = (Axis(high, axis) - o) * inv;
        // A direction of 0 on the axis gives infinities (or NaN at the box's face): inside the slab or not.
        if (std::isnan(nearHit) || std::isnan(farHit))
        {
            if (o < Axis(low, axis) || o > Axis(high, axis))
                return false;
            continue;
        }
        if (nearHit > farHit)
            std::swap(nearHit, farHit);
        enter = std::max(enter, nearHit);
        leave = std::min(leave, farHit);
        if (enter > leave)
            return false;
    }
    entered = enter;
    return true;
}

// Whether a hit at (distance, triangle) comes before the best so far: nearer, or as near and earlier in the list.
bool Before(float distance, std::uint32_t triangle, const std::optional<TriangleTree::Hit>& best)
{
    return !best || distance < best->Distance || (distance == best->Distance && triangle < best->Triangle);
}

} // namespace

TriangleTree::TriangleTree(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices)
{
    const std::size_t count = indices.size() / 3;
    m_triangles.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t ia = indices[3 * i];
        const std::uint32_t ib = indices[3 * i + 1];
        const std::uint32_t ic = indices[3 * i + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size())
            continue; // names a vertex the mesh lacks
        const Vector3 a = vertices[ia];
        const Vector3 edge1 = vertices[ib] - a;
        const Vector3 edge2 = vertices[ic] - a;
        if (!IsFinite(a) || !IsFinite(edge1) || !IsFinite(edge2))
            continue;
        const float area = Vector3::Cross(edge1, edge2).Magnitude();
        if (!(area > kDegenerateSine * edge1.Magnitude() * edge2.Magnitude()) || !std::isfinite(area))
            continue;
        const Vector3 b = vertices[ib];
        const Vector3 c = vertices[ic];
        m_triangles.push_back(Triangle{.A = a,
                                       .Edge1 = edge1,
                                       .Edge2 = edge2,
                                       .Low = Min(a, Min(b, c)),
                                       .High = Max(a, Max(b, c)),
                                       .Index = static_cast<std::uint32_t>(i)});
    }
    if (m_triangles.empty())
        return;
    float largest = 0.0f;
    for (const Triangle& t : m_triangles)
        largest = std::max({largest, std::fabs(t.Low.x), std::fabs(t.Low.y), std::fabs(t.Low.z), std::fabs(t.High.x),
                            std::fabs(t.High.y), std::fabs(t.High.z)});
    m_margin = kBoxPad * largest + kBoxPadFloor;
    const Vector3 margin{m_margin, m_margin, m_margin};
    for (Triangle& t : m_triangles)
    {
        t.Low = t.Low - margin;
        t.High = t.High + margin;
    }
    std::vector<Vector3> centres;
    centres.reserve(m_triangles.size());
    for (const Triangle& t : m_triangles)
        centres.push_back(t.A + (t.Edge1 + t.Edge2) * (1.0f / 3.0f));
    m_nodes.reserve(2 * (m_triangles.size() / kLeafTriangles + 1));
    m_nodes.push_back(Node{.Low = {}, .High = {}, .First = 0, .Count = static_cast<std::uint32_t>(m_triangles.size())});
    Build(0, centres);
}

void TriangleTree::Build(std::uint32_t node, std::vector<Vector3>& centres)
{
    // Iterative, so a deep tree cannot exhaust the stack: a list of nodes still to split.
    std::vector<std::uint32_t> pending{node};
    while (!pending.empty())
    {
        const std::uint32_t current = pending.back();
        pending.pop_back();
        const std::uint32_t first = m_nodes[current].First;
        const std::uint32_t count = m_nodes[current].Count;
        Vector3 low{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::infinity()};
        Vector3 high = -low;
        Vector3 centreLow = low;
        Vector3 centreHigh = high;
        for (std::uint32_t i = first; i < first + count; ++i)
        {
            const Triangle& t = m_triangles[i];
            low = Min(low, t.Low);
            high = Max(high, t.High);
            centreLow = Min(centreLow, centres[i]);
            centreHigh = Max(centreHigh, centres[i]);
        }
        // A node reaches past its triangles' own (widened) boxes once more, so that the slab test's rounding never
        // passes over a hit the triangle test accepts.
        const Vector3 margin{m_margin, m_margin, m_margin};
        m_nodes[current].Low = low - margin;
        m_nodes[current].High = high + margin;
        if (count <= kLeafTriangles)
            continue;
        const Vector3 spread = centreHigh - centreLow;
        const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : spread.y >= spread.z ? 1 : 2;
        if (!(Axis(spread, axis) > 0.0f))
            continue; // every centre at one point: no split separates them
        // Split at the median centre along the widest axis; equal centres keep their list order (stable).
        const std::uint32_t half = count / 2;
        std::vector<std::uint32_t> order(count);
        std::iota(order.begin(), order.end(), first);
        std::stable_sort(order.begin(), order.end(),
                         [&centres, axis](std::uint32_t x, std::uint32_t y)
                         { return Axis(centres[x], axis) < Axis(centres[y], axis); });
        std::vector<Triangle> triangles(count);
        std::vector<Vector3> sortedCentres(count);
        for (std::uint32_t i = 0; i < count; ++i)
        {
            triangles[i] = m_triangles[order[i]];
            sortedCentres[i] = centres[order[i]];
        }
        std::copy(triangles.begin(), triangles.end(), m_triangles.begin() + first);
        std::copy(sortedCentres.begin(), sortedCentres.end(), centres.begin() + first);
        const auto children = static_cast<std::uint32_t>(m_nodes.size());
        m_nodes.push_back(Node{.Low = {}, .High = {}, .First = first, .Count = half});
        m_nodes.push_back(Node{.Low = {}, .High = {}, .First = first + half, .Count = count - half});
        m_nodes[current].First = children;
        m_nodes[current].Count = 0;
        pending.push_back(children);
        pending.push_back(children + 1);
    }
}

bool TriangleTree::Test(const Triangle& triangle, const Vector3& origin, const Vector3& direction, float& distance,
                        Vector3& normal)
{
    // Moeller and Trumbore's test; the parallel case is judged against the size of what the determinant is made of,
    // and a hit must lie in the triangle's (widened) box.
    const Vector3 p = Vector3::Cross(direction, triangle.Edge2);
    const float determinant = Vector3::Dot(triangle.Edge1, p);
    if (!(std::fabs(determinant) >
          kParallel * triangle.Edge1.Magnitude() * triangle.Edge2.Magnitude() * direction.Magnitude()))
        return false;
    const float inverse = 1.0f / determinant;
    const Vector3 s = origin - triangle.A;
    const float u = Vector3::Dot(s, p) * inverse;
    if (!(u >= 0.0f && u <= 1.0f))
        return false;
    const Vector3 q = Vector3::Cross(s, triangle.Edge1);
    const float v = Vector3::Dot(direction, q) * inverse;
    if (!(v >= 0.0f && u + v <= 1.0f))
        return false;
    const float t = Vector3::Dot(triangle.Edge2, q) * inverse;
    if (!(t >= 0.0f) || !std::isfinite(t))
        return false;
    const Vector3 point = origin + direction * t;
    if (!(point.x >= triangle.Low.x && point.x <= triangle.High.x && point.y >= triangle.Low.y &&
          point.y <= triangle.High.y && point.z >= triangle.Low.z && point.z <= triangle.High.z))
        return false; // the barycentric rounding of a grazing ray, not a point of the triangle
    const Vector3 face = Vector3::Cross(triangle.Edge1, triangle.Edge2);
    distance = t;
    normal = face / face.Magnitude();
    if (Vector3::Dot(normal, direction) > 0.0f)
        normal = -normal;
    return true;
}

std::optional<TriangleTree::Hit> TriangleTree::Raycast(const Vector3& origin, const Vector3& direction,
                                                       float maxDistance, Search search) const
{
    if (m_triangles.empty() || !IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) ||
        !(direction.SqrMagnitude() > 0.0f))
        return std::nullopt;
    std::optional<Hit> best;
    const auto consider = [&](const Triangle& triangle)
    {
        float distance = 0.0f;
        Vector3 normal;
        if (Test(triangle, origin, direction, distance, normal) && distance <= maxDistance &&
            Before(distance, triangle.Index, best))
            best = Hit{.Distance = distance, .Normal = normal, .Triangle = triangle.Index};
    };
    if (search == Search::EveryTriangle)
    {
        for (const Triangle& triangle : m_triangles)
            consider(triangle);
        return best;
    }
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    // A box is passed over only when the ray enters it clearly beyond the best hit: the slab test and the triangle
    // test round differently, and a triangle tied with the best (which the first in the list must win) may sit in a
    // box whose entry rounds just past it. The slack is a few hundred rounding steps of the ray's own scale.
    const auto largest = [](const Vector3& v)
    {
        return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    };
    const float scale = (largest(origin) + 1.0f) / largest(direction);
    const auto reachOf = [scale](float limit)
    {
        return limit + 1e-5f * (std::fabs(limit) + scale);
    };
    // Depth first, the nearer child first; a box that starts beyond the best hit cannot hold a nearer one (one at
    // the same distance may still come earlier in the list, so only boxes strictly beyond are passed over).
    std::array<std::uint32_t, 64> stack{};
    std::size_t depth = 0;
    stack[depth++] = 0;
    while (depth > 0)
    {
        const Node& node = m_nodes[stack[--depth]];
        const float limit = reachOf(best ? best->Distance : maxDistance);
        float entered = 0.0f;
        if (!EnterBox(node.Low, node.High, origin, inverse, limit, entered))
            continue;
        if (node.Count > 0)
        {
            for (std::uint32_t i = node.First; i < node.First + node.Count; ++i)
                consider(m_triangles[i]);
            continue;
        }
        const Node& a = m_nodes[node.First];
        const Node& b = m_nodes[node.First + 1];
        float enterA = 0.0f;
        float enterB = 0.0f;
        const bool hitA = EnterBox(a.Low, a.High, origin, inverse, limit, enterA);
        const bool hitB = EnterBox(b.Low, b.High, origin, inverse, limit, enterB);
        // Only the children the ray meets, the nearer pushed last so it is taken first (each is tested again when
        // taken, against the best hit by then). The stack cannot overflow: a median split halves the triangles at
        // every level, so 64 levels would need 2^64 of them.
        const bool aFirst = !hitB || (hitA && enterA <= enterB);
        if (aFirst)
        {
            if (hitB)
                stack[depth++] = node.First + 1;
            if (hitA)
                stack[depth++] = node.First;
        }
        else
        {
            if (hitA)
                stack[depth++] = node.First;
            stack[depth++] = node.First + 1;
        }
    }
    return best;
}

const TriangleTree* MeshCollider::Tree() const
{
    if (SharedMesh == nullptr)
        return nullptr;
    if (m_treeMesh != SharedMesh.get() || m_treeRevision != SharedMesh->DeviceRevision())
    {
        m_tree = TriangleTree(SharedMesh->DeviceVertices(), SharedMesh->DeviceIndices());
        m_treeMesh = SharedMesh.get();
        m_treeRevision = SharedMesh->DeviceRevision();
    }
    return &m_tree;
}

std::optional<Collider::RayContact> MeshCollider::RaycastContact(const Ray& ray) const
{
    const TriangleTree* tree = Tree();
    if (tree == nullptr)
        return std::nullopt;
    const Transform& transform = Owner().GetTransform();
    const Vector3 scale = transform.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f)
        return std::nullopt;
    const Ray local = ToLocal(ray);
    const auto hit = tree->Raycast(local.Origin, local.Direction, std::numeric_limits<float>::infinity(), Search);
    if (!hit)
        return std::nullopt;
    // A normal goes to world space by the inverse transpose: divide by the scale, then turn.
    const Vector3 scaled{hit->Normal.x / scale.x, hit->Normal.y / scale.y, hit->Normal.z / scale.z};
    Vector3 normal = (transform.Rotation() * scaled).Normalized();
    if (Vector3::Dot(normal, ray.Direction) > 0.0f)
        normal = -normal;
    return RayContact{.Distance = hit->Distance, .Normal = normal};
}

std::optional<float> MeshCollider::RaycastDistance(const Ray& ray) const
{
    const auto contact = RaycastContact(ray);
    return contact ? std::optional<float>(contact->Distance) : std::nullopt;
}

std::shared_ptr<Component> MeshCollider::Clone() const
{
    auto copy = std::make_shared<MeshCollider>();
    copy->SharedMesh = SharedMesh;
    copy->Search = Search;
    return copy;
}

} // namespace Ruvadi::Engine
