/*
 * Keeps a mesh's data in two sets: CPU arrays that the setters change and device arrays that
 * UploadMeshData fills. An upload either copies, after which index and sub-mesh edits, Clear and
 * CombineMeshes reach the device arrays by themselves while m_deviceFollows is set, or moves the
 * arrays over and leaves the mesh unreadable, so that those edits only log an error. Index setters
 * store m_indices before they describe its ranges, because DescribeRange reads it. Code that
 * changes the device arrays calls TouchDevice, whose number tells one state from another.
 */
#include "engine/Mesh.h"

#include "engine/EngineLog.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The index range of a sub-mesh 32 indices a step on x86-64 processors with 256-bit integer lanes, chosen when the
// program runs.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define RUVADI_MESH_WIDE_RANGE 1
#include <immintrin.h>
#endif
#include <limits>
#include <string>
#include <utility>

namespace Ruvadi::Engine
{

// Replaces the whole index list and leaves one sub-mesh over all of it, whatever sub-meshes there
// were. Indices are not compared with the vertex count.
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
        // With 16-bit indices only the low half is kept, as a 16-bit buffer would hold it: 65537
        // becomes 1 and -1 becomes 65535.
        const auto value = static_cast<std::uint32_t>(index);
        m_indices.push_back(m_indexFormat == IndexFormat::UInt16 ? (value & 0xFFFFu) : value);
    }
    m_subMeshes.assign(1, DescribeRange(0, m_indices.size()));
    FollowIndices();
}

// As the overload above, but the caller's vector is narrowed in place and moved in, so a caller
// that gives it up pays for no copy.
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
    m_subMeshes.assign(1, DescribeRange(0, m_indices.size()));
    FollowIndices();
}

// Works once for a mesh marked no longer readable, since its CPU arrays are gone after that, and
// any number of times for one that stays readable.
void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    if (!m_readable)
    {
        EngineLog::Write(LogType::Error, "Not allowed to upload mesh '" + m_name +
                                             "' again: it is no longer readable, so its data is on the device only");
        return;
    }
    // Taken before the arrays can be moved away below, when m_vertices would count 0.
    m_vertexCount = m_vertices.size();
    m_uploaded = true;
    TouchDevice();
    if (!markNoLongerReadable)
    {
        m_deviceVertices = m_vertices;
        m_deviceNormals = m_normals;
        m_deviceUv = m_uv;
        m_deviceColors = m_colors;
        m_deviceIndices = m_indices;
        m_deviceSubMeshes = m_subMeshes;
        m_deviceTangents = m_tangents;
        m_deviceBindPoses = m_bindPoses;
        m_deviceBoneWeights = m_boneWeights;
        // From here on FollowIndices, Clear and CombineMeshes pass their changes on without
        // another call by the user.
        m_deviceFollows = true;
        RecalculateBounds();
        return;
    }
    // The CPU copy goes now, so it becomes the device copy: one copy of the data is made, by whoever filled it.
    RecalculateBounds();
    // Cleared only after the bounds are computed: RecalculateBounds picks its points by this flag,
    // and until the moves below the device array may be empty or hold an earlier upload.
    m_readable = false;
    m_deviceFollows = false;
    // Copied, not moved, so that GetSubMesh still answers for a mesh that can no longer be read.
    m_deviceSubMeshes = m_subMeshes;
    m_deviceTangents = std::exchange(m_tangents, {});
    m_deviceBindPoses = std::exchange(m_bindPoses, {});
    m_deviceBoneWeights = std::exchange(m_boneWeights, {});
    m_deviceVertices = std::exchange(m_vertices, {});
    m_deviceNormals = std::exchange(m_normals, {});
    m_deviceUv = std::exchange(m_uv, {});
    m_deviceColors = std::exchange(m_colors, {});
    m_deviceIndices = std::exchange(m_indices, {});
}

// Hands out the storage of the device arrays for reuse. The vectors come back empty but with their
// capacity, so filling them again up to that size allocates nothing.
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
    // Without this the next index edit would copy the CPU indices back into a device copy that was
    // just given up.
    m_deviceFollows = false;
    TouchDevice();
    m_deviceSubMeshes.clear();
    m_deviceTangents.clear();
    m_deviceBindPoses.clear();
    m_deviceBoneWeights.clear();
    arrays.Vertices.clear();
    arrays.Normals.clear();
    arrays.UVs.clear();
    arrays.Colors.clear();
    arrays.Indices.clear();
    return arrays;
}

// Returns the mesh to an unfilled state under a new name. The arrays are cleared and not freed, so
// their capacity serves the next contents. The index format is reset here because Clear leaves it
// as it is.
void Mesh::Renew(std::string_view name)
{
    m_name.assign(name);
    m_indexFormat = IndexFormat::UInt16;
    // Readable again and following no upload, so that Clear empties the arrays and uploads nothing.
    m_readable = true;
    m_deviceFollows = false;
    Clear();
    m_deviceVertices.clear();
    m_deviceNormals.clear();
    m_deviceUv.clear();
    m_deviceColors.clear();
    m_deviceIndices.clear();
    m_deviceSubMeshes.clear();
    m_deviceTangents.clear();
    m_deviceBindPoses.clear();
    m_deviceBoneWeights.clear();
    m_vertexCount = 0;
    m_uploaded = false;
    TouchDevice();
}

void Mesh::ReportNotReadable(std::string_view what) const
{
    EngineLog::Write(LogType::Error, "Not allowed to access " + std::string(what) + " on mesh '" + m_name +
                                         "': it is no longer readable (its data was uploaded with "
                                         "markNoLongerReadable)");
}

// Returns the new shape's index, or -1 when the name is taken or the offsets do not match the
// vertices one to one; a refused shape changes nothing.
int Mesh::AddBlendShape(std::string name, std::vector<Vector3> deltaVertices)
{
    if (GetBlendShapeIndex(name) >= 0)
    {
        EngineLog::Write(LogType::Error, "mesh '" + m_name + "': a blend shape named '" + name + "' exists already");
        return -1;
    }
    // After an upload that ended reading, m_vertices is empty and the count has to come from the
    // device copy; before a first upload it is the other way round.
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
    // The function returns a reference, so an index out of range needs an object that outlives the
    // call.
    static const std::string kNone;
    return index >= 0 && index < BlendShapeCount() ? m_blendShapes[static_cast<std::size_t>(index)].Name : kNone;
}

// A linear search, exact in case; -1 when there is no such shape. AddBlendShape uses it to keep
// names unique.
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

// Channels start at 1 here: 0 is refused with the same error as a channel past the end of
// m_extraUvs.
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

// Unlike SetUVs, a channel out of range is not logged and gives an empty list.
const std::vector<Vector4>& Mesh::GetUVs(int channel) const
{
    static const std::vector<Vector4> s_none;
    if (channel < 1 || channel >= static_cast<int>(m_extraUvs.size()))
        return s_none;
    return m_extraUvs[static_cast<std::size_t>(channel)];
}

namespace
{

#if defined(RUVADI_MESH_WIDE_RANGE)
bool HasWideLanes()
{
    // The processor is asked once; later calls read the stored answer.
    static const bool s_wide = __builtin_cpu_supports("avx2") != 0;
    return s_wide;
}

// The smallest and largest of count indices, count at least 1: 32 a step in four pairs of 256-bit minima and maxima,
// so that no step waits for the one before it.
__attribute__((target("avx2"))) void WideIndexRange(const std::uint32_t* indices, std::size_t count, std::uint32_t& low,
                                                    std::uint32_t& high)
{
    // All bits set is the largest unsigned value and 0 the smallest, so the first comparison
    // replaces both. With fewer than 32 indices these starting values go through unchanged and the
    // last loop finds the range alone.
    __m256i low0 = _mm256_set1_epi32(-1);
    __m256i low1 = low0;
    __m256i low2 = low0;
    __m256i low3 = low0;
    __m256i high0 = _mm256_setzero_si256();
    __m256i high1 = high0;
    __m256i high2 = high0;
    __m256i high3 = high0;
    std::size_t i = 0;
    for (; i + 32 <= count; i += 32)
    {
        const auto* at = reinterpret_cast<const __m256i*>(indices + i);
        // Unaligned loads, since a range may start at any index of the list.
        const __m256i v0 = _mm256_loadu_si256(at);
        const __m256i v1 = _mm256_loadu_si256(at + 1);
        const __m256i v2 = _mm256_loadu_si256(at + 2);
        const __m256i v3 = _mm256_loadu_si256(at + 3);
        low0 = _mm256_min_epu32(low0, v0);
        low1 = _mm256_min_epu32(low1, v1);
        low2 = _mm256_min_epu32(low2, v2);
        low3 = _mm256_min_epu32(low3, v3);
        high0 = _mm256_max_epu32(high0, v0);
        high1 = _mm256_max_epu32(high1, v1);
        high2 = _mm256_max_epu32(high2, v2);
        high3 = _mm256_max_epu32(high3, v3);
    }
    // The aligned stores below fault on an address that is not a multiple of 32.
    alignas(32) std::array<std::uint32_t, 8> lows;
    alignas(32) std::array<std::uint32_t, 8> highs;
    _mm256_store_si256(reinterpret_cast<__m256i*>(lows.data()),
                       _mm256_min_epu32(_mm256_min_epu32(low0, low1), _mm256_min_epu32(low2, low3)));
    _mm256_store_si256(reinterpret_cast<__m256i*>(highs.data()),
                       _mm256_max_epu32(_mm256_max_epu32(high0, high1), _mm256_max_epu32(high2, high3)));
    low = *std::min_element(lows.begin(), lows.end());
    high = *std::max_element(highs.begin(), highs.end());
    // The rest that fills no whole step: of 70 indices the loop above takes 64 and this one 6.
    for (; i < count; ++i)
    {
        low = std::min(low, indices[i]);
        high = std::max(high, indices[i]);
    }
}
#endif

// The smallest and largest of count indices, count at least 1.
void IndexRange(const std::uint32_t* indices, std::size_t count, std::uint32_t& low, std::uint32_t& high)
{
#if defined(RUVADI_MESH_WIDE_RANGE)
    // A tile's mesh has a few hundred thousand indices; without unsigned vector minima (before AVX2's) the
    // compiler's loop below waits on each step's comparison.
    if (HasWideLanes())
    {
        WideIndexRange(indices, count, low, high);
        return;
    }
#endif
    low = std::numeric_limits<std::uint32_t>::max();
    high = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        low = std::min(low, indices[i]);
        high = std::max(high, indices[i]);
    }
}

} // namespace

// Describes indices already stored in m_indices; start + count must lie within the list, which is
// not tested here. An empty range gets vertex range 0, 0, because IndexRange needs at least one
// index.
SubMeshDescriptor Mesh::DescribeRange(std::size_t start, std::size_t count) const
{
    SubMeshDescriptor descriptor{.IndexStart = static_cast<int>(start),
                                 .IndexCount = static_cast<int>(count),
                                 .FirstVertex = 0,
                                 .VertexCount = 0};
    if (count == 0)
        return descriptor;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    IndexRange(m_indices.data() + start, count, low, high);
    descriptor.FirstVertex = static_cast<int>(low);
    // Both ends count. Indices 4, 5, 6, 6, 5, 7 give first vertex 4 and 7 - 4 + 1 = 4 vertices,
    // including any in between that no index names.
    descriptor.VertexCount = static_cast<int>(high - low + 1);
    return descriptor;
}

// Shrinking drops sub-meshes from the end, growing adds empty ones. A count below 1 is refused, so
// the list does not become empty here.
void Mesh::SetSubMeshCount(int count)
{
    if (!m_readable)
    {
        ReportNotReadable("submeshes");
        return;
    }
    if (count < 1)
    {
        EngineLog::Write(LogType::Error,
                         "mesh '" + m_name + "': sub-mesh count " + std::to_string(count) + " refused (at least 1)");
        return;
    }
    const auto wanted = static_cast<std::size_t>(count);
    if (wanted < m_subMeshes.size())
    {
        // The dropped sub-meshes take their indices with them; the list keeps those of the ones that stay.
        std::vector<std::uint32_t> kept;
        std::vector<SubMeshDescriptor> descriptors;
        for (std::size_t i = 0; i < wanted; ++i)
        {
            const auto start = static_cast<std::size_t>(m_subMeshes[i].IndexStart);
            const auto length = static_cast<std::size_t>(m_subMeshes[i].IndexCount);
            SubMeshDescriptor moved = m_subMeshes[i];
            // The start is the length of the list so far, which packs the kept ranges without
            // gaps. Ranges that shared indices get a copy each. The vertex range stays right
            // because the index values do not change.
            moved.IndexStart = static_cast<int>(kept.size());
            kept.insert(kept.end(), m_indices.begin() + static_cast<std::ptrdiff_t>(start),
                        m_indices.begin() + static_cast<std::ptrdiff_t>(start + length));
            descriptors.push_back(moved);
        }
        m_indices = std::move(kept);
        m_subMeshes = std::move(descriptors);
        FollowIndices();
        return;
    }
    // New sub-meshes start at the end of the list with no indices, so the existing ones stay where
    // they are. An unchanged count falls through to here and adds none.
    while (m_subMeshes.size() < wanted)
        m_subMeshes.push_back(
            {.IndexStart = static_cast<int>(m_indices.size()), .IndexCount = 0, .FirstVertex = 0, .VertexCount = 0});
    FollowIndices();
}

SubMeshDescriptor Mesh::GetSubMesh(int index) const
{
    if (index < 0 || index >= SubMeshCount())
        return {};
    return m_subMeshes[static_cast<std::size_t>(index)];
}

// Points a sub-mesh at another part of the index list. Ranges may overlap or leave indices unused;
// only the bounds of the list are checked.
void Mesh::SetSubMesh(int index, SubMeshDescriptor descriptor)
{
    if (!m_readable)
    {
        ReportNotReadable("submeshes");
        return;
    }
    // The signs are tested before the casts, since a negative int would turn into a huge size, and
    // the sum is made in size_t so that two large ints cannot overflow. With 12 indices, start 6
    // and count 6 pass, count 7 does not.
    const bool inList =
        descriptor.IndexStart >= 0 && descriptor.IndexCount >= 0 &&
        static_cast<std::size_t>(descriptor.IndexStart) + static_cast<std::size_t>(descriptor.IndexCount) <=
            m_indices.size();
    if (index < 0 || index >= SubMeshCount() || !inList)
    {
        EngineLog::Write(LogType::Error, "mesh '" + m_name + "': sub-mesh " + std::to_string(index) + " (start " +
                                             std::to_string(descriptor.IndexStart) + ", count " +
                                             std::to_string(descriptor.IndexCount) +
                                             ") refused: " + std::to_string(SubMeshCount()) + " sub-meshes, " +
                                             std::to_string(m_indices.size()) + " indices");
        return;
    }
    // Only start and count are taken from the caller; the vertex range is worked out from the
    // indices themselves.
    m_subMeshes[static_cast<std::size_t>(index)] =
        DescribeRange(static_cast<std::size_t>(descriptor.IndexStart), static_cast<std::size_t>(descriptor.IndexCount));
    FollowIndices();
}

// Gives a copy, so changing it does not change the mesh. An unreadable mesh logs an error, a
// sub-mesh that does not exist gives an empty list without one.
std::vector<std::uint32_t> Mesh::GetTriangles(int subMesh) const
{
    if (!m_readable)
    {
        ReportNotReadable("triangles");
        return {};
    }
    if (subMesh < 0 || subMesh >= SubMeshCount())
        return {};
    const SubMeshDescriptor& d = m_subMeshes[static_cast<std::size_t>(subMesh)];
    return {m_indices.begin() + d.IndexStart, m_indices.begin() + d.IndexStart + d.IndexCount};
}

// Replaces one sub-mesh's indices, which may be more or fewer than before, and shifts the others
// to fit. With sub-meshes of 6 and 3 indices, giving sub-mesh 0 three indices moves the start of
// sub-mesh 1 from 6 to 3.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh)
{
    if (!m_readable)
    {
        ReportNotReadable("triangles");
        return;
    }
    if (subMesh < 0 || subMesh >= SubMeshCount())
    {
        EngineLog::Write(LogType::Error, "mesh '" + m_name + "': no sub-mesh " + std::to_string(subMesh) + " (" +
                                             std::to_string(SubMeshCount()) + " sub-meshes)");
        return;
    }
    if (m_indexFormat == IndexFormat::UInt16)
        for (std::uint32_t& index : indices)
            index &= 0xFFFFu;
    // The list is rebuilt in sub-mesh order, each sub-mesh's indices in one run.
    std::vector<std::uint32_t> list;
    std::vector<SubMeshDescriptor> descriptors(m_subMeshes.size());
    // Start and length of each sub-mesh in the new list. The old descriptors are still needed to
    // read m_indices, so they are not changed during the rebuild.
    std::vector<std::pair<std::size_t, std::size_t>> ranges(m_subMeshes.size());
    for (std::size_t i = 0; i < m_subMeshes.size(); ++i)
    {
        const std::size_t start = list.size();
        if (static_cast<int>(i) == subMesh)
            list.insert(list.end(), indices.begin(), indices.end());
        else
            list.insert(list.end(), m_indices.begin() + m_subMeshes[i].IndexStart,
                        m_indices.begin() + m_subMeshes[i].IndexStart + m_subMeshes[i].IndexCount);
        ranges[i] = {start, list.size() - start};
    }
    m_indices = std::move(list);
    // The others keep their vertex ranges; only their starts move.
    for (std::size_t i = 0; i < ranges.size(); ++i)
    {
        if (static_cast<int>(i) == subMesh)
        {
            // Possible only now that the new list is in m_indices, which DescribeRange reads.
            descriptors[i] = DescribeRange(ranges[i].first, ranges[i].second);
            continue;
        }
        descriptors[i] = m_subMeshes[i];
        descriptors[i].IndexStart = static_cast<int>(ranges[i].first);
    }
    m_subMeshes = std::move(descriptors);
    FollowIndices();
}

// Carries an index or sub-mesh edit over to the device copy. Does nothing before the first upload
// or once the CPU copy has been given away; the vertex arrays are not copied here.
void Mesh::FollowIndices()
{
    if (!m_deviceFollows)
        return;
    m_deviceIndices = m_indices;
    m_deviceSubMeshes = m_subMeshes;
    TouchDevice();
}

void Mesh::TouchDevice()
{
    // One counter for every mesh of the process: a number names one state of one mesh's device copy.
    static std::atomic<std::uint64_t> s_revisions{0};
    // fetch_add returns the value before the addition, so the first number given is 1. Relaxed
    // order is enough: the numbers must differ, but they do not order any other memory.
    m_deviceRevision = s_revisions.fetch_add(1, std::memory_order_relaxed) + 1;
}

namespace
{

// The exponent bits of a float that is not finite (all ones) carried into bit 31; any other float leaves it clear.
std::uint32_t NotFiniteBit(float value)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // Adding one at the lowest exponent bit overflows into bit 31 only from all ones: 0x7f800000
    // gives 0x80000000, while the largest finite exponent, 0x7f000000, gives 0x7f800000. The mask
    // has removed the sign bit, so negative values do not set it.
    return (bits & 0x7f800000u) + 0x00800000u;
}

// The box of the points whose coordinates are all finite, as std::min and std::max pick walking the points in
// order; false when there is none.
bool FiniteBox(const Vector3* points, std::size_t count, Vector3& low, Vector3& high)
{
    bool any = false;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vector3& p = points[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            continue;
        if (!any)
        {
            // The first finite point starts the box. Starting from fixed values instead could
            // stretch it to a place where the mesh has no point.
            low = high = p;
            any = true;
            continue;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return any;
}

// On a tie the value already there stays, as with std::min(low, v) and std::max(high, v). A NaN
// compares false and leaves the box alone, so it has to be noticed separately.
void Widen(Vector3& low, Vector3& high, const Vector3& v)
{
    low.x = v.x < low.x ? v.x : low.x;
    low.y = v.y < low.y ? v.y : low.y;
    low.z = v.z < low.z ? v.z : low.z;
    high.x = high.x < v.x ? v.x : high.x;
    high.y = high.y < v.y ? v.y : high.y;
    high.z = high.z < v.z ? v.z : high.z;
}

// FiniteBox for the common case, without a branch a point (a tile's mesh has a hundred thousand), four points a
// step where the processor has SSE2. The smallest and largest value of a coordinate do not depend on the order
// the values are compared in, except between 0 and -0, which compare equal: so the answer is only taken when every
// point is finite and no side of the box is at zero; false sends the points to FiniteBox.
bool QuickFiniteBox(const Vector3* points, std::size_t count, Vector3& low, Vector3& high)
{
    // Needs at least one point; RecalculateBounds returns earlier for none.
    low = points[0];
    high = points[0];
    std::uint32_t notFinite = NotFiniteBit(points[0].x) | NotFiniteBit(points[0].y) | NotFiniteBit(points[0].z);
    std::size_t i = 1;
#if defined(__SSE2__)
    static_assert(sizeof(Vector3) == 3 * sizeof(float));
    // Point 0 is already in the box, so the blocks cover the points after it. Ten points give (10
    // - 1) / 4 = 2 blocks and leave one for the scalar loop.
    const std::size_t blocks = (count - 1) / 4;
    if (blocks > 0)
    {
        // Four points are three loads of four floats; each lane of a load always holds the same coordinate.
        const auto* floats = reinterpret_cast<const float*>(points + 1);
        const __m128i exponent = _mm_set1_epi32(0x7f800000);
        // The lanes hold x y z x, y z x y and z x y z. Each keeps its own minimum and maximum, so
        // no shuffling is needed inside the loop.
        __m128 low0 = _mm_loadu_ps(floats);
        __m128 low1 = _mm_loadu_ps(floats + 4);
        __m128 low2 = _mm_loadu_ps(floats + 8);
        __m128 high0 = low0;
        __m128 high1 = low1;
        __m128 high2 = low2;
        __m128i bad = _mm_setzero_si128();
        for (std::size_t b = 0; b < blocks; ++b)
        {
            const float* at = floats + 12 * b;
            const __m128 v0 = _mm_loadu_ps(at);
            const __m128 v1 = _mm_loadu_ps(at + 4);
            const __m128 v2 = _mm_loadu_ps(at + 8);
            // A lane becomes all ones when its exponent bits are all set, which means infinity or
            // NaN. The marks are gathered and tested once after the loop.
            bad = _mm_or_si128(bad, _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(v0), exponent), exponent));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(v1), exponent), exponent));
            bad = _mm_or_si128(bad, _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(v2), exponent), exponent));
            low0 = _mm_min_ps(low0, v0);
            low1 = _mm_min_ps(low1, v1);
            low2 = _mm_min_ps(low2, v2);
            high0 = _mm_max_ps(high0, v0);
            high1 = _mm_max_ps(high1, v1);
            high2 = _mm_max_ps(high2, v2);
        }
        if (_mm_movemask_epi8(bad) != 0)
            return false;
        alignas(16) float lows[12];
        alignas(16) float highs[12];
        _mm_store_ps(lows, low0);
        _mm_store_ps(lows + 4, low1);
        _mm_store_ps(lows + 8, low2);
        _mm_store_ps(highs, high0);
        _mm_store_ps(highs + 4, high1);
        _mm_store_ps(highs + 8, high2);
        // Stored one after another, the twelve lanes read as four x, y, z triples again, which are
        // folded into the box that point 0 started.
        for (int k = 0; k < 12; k += 3)
        {
            Widen(low, high, {lows[k], lows[k + 1], lows[k + 2]});
            Widen(low, high, {highs[k], highs[k + 1], highs[k + 2]});
        }
        i += 4 * blocks;
    }
#endif
    for (; i < count; ++i)
    {
        const Vector3 v = points[i];
        notFinite |= NotFiniteBit(v.x) | NotFiniteBit(v.y) | NotFiniteBit(v.z);
        Widen(low, high, v);
    }
    if ((notFinite & 0x80000000u) != 0)
        return false;
    // A mesh with a side exactly at zero, such as a flat one at y = 0, takes the slower walk,
    // where the order of the points decides between 0 and -0.
    return low.x != 0.0f && low.y != 0.0f && low.z != 0.0f && high.x != 0.0f && high.y != 0.0f && high.z != 0.0f;
}

} // namespace

void Mesh::RecalculateBounds()
{
    // An unreadable mesh has only its device points left.
    const std::vector<Vector3>& points = m_readable ? m_vertices : m_deviceVertices;
    // Reset first, so that a mesh with no points, or with no finite one, ends with default bounds
    // and not with the old ones.
    m_bounds = Bounds();
    Vector3 low;
    Vector3 high;
    if (points.empty())
        return;
    // What a failed QuickFiniteBox left in low and high does no harm: FiniteBox overwrites both at
    // its first finite point, and without one they are not used.
    if (!QuickFiniteBox(points.data(), points.size(), low, high) && !FiniteBox(points.data(), points.size(), low, high))
        return;
    m_bounds.SetMinMax(low, high);
}

// Empties the contents but keeps the name and the index format. A mesh whose device copy follows
// uploads the empty arrays at once.
void Mesh::Clear()
{
    if (!m_readable)
    {
        ReportNotReadable("vertices");
        return;
    }
    m_vertices.clear();
    m_normals.clear();
    m_uv.clear();
    m_colors.clear();
    for (auto& channel : m_extraUvs)
        channel.clear();
    m_tangents.clear();
    m_indices.clear();
    // One empty sub-mesh remains, so index 0 stays valid for SetTriangles and GetSubMesh.
    m_subMeshes.assign(1, SubMeshDescriptor{});
    m_bindPoses.clear();
    m_boneWeights.clear();
    m_blendShapes.clear();
    m_bounds = Bounds();
    if (m_deviceFollows)
        UploadMeshData(false);
}

// Builds the result in local arrays in two passes: the first picks the inputs that can be used and
// finds which vertex arrays are needed, the second fills them. This mesh may itself be an input,
// since its own arrays are not touched until all inputs are read. An unusable input is logged and
// left out, and the rest are still combined.
void Mesh::CombineMeshes(std::span<const CombineInstance> inputs, bool mergeSubMeshes)
{
    if (!m_readable)
    {
        ReportNotReadable("vertices");
        return;
    }
    // The inputs that can be read, with the sub-mesh each gives.
    struct Usable
    {
        const Mesh* Source;
        SubMeshDescriptor Range;
        const Matrix4x4* Place;
    };
    std::vector<Usable> usable;
    bool anyColours = false;
    bool anyUvs = false;
    bool anyTangents = false;
    bool anyWeights = false;
    bool anyNormals = false;
    for (std::size_t i = 0; i < inputs.size(); ++i)
    {
        const CombineInstance& input = inputs[i];
        const std::string which = "mesh '" + m_name + "': combine input " + std::to_string(i);
        if (input.Source == nullptr)
        {
            EngineLog::Write(LogType::Error, which + " has no mesh; left out");
            continue;
        }
        const Mesh& source = *input.Source;
        if (!source.m_readable)
        {
            EngineLog::Write(LogType::Error, which + " ('" + source.m_name + "') is no longer readable; left out");
            continue;
        }
        if (input.SubMeshIndex < 0 || input.SubMeshIndex >= source.SubMeshCount())
        {
            EngineLog::Write(LogType::Error, which + " ('" + source.m_name + "') has no sub-mesh " +
                                                 std::to_string(input.SubMeshIndex) + "; left out");
            continue;
        }
        usable.push_back({&source, source.m_subMeshes[static_cast<std::size_t>(input.SubMeshIndex)], &input.Transform});
        // An array counts only when it has one entry a vertex. n > 0 is asked as well because an
        // empty mesh would match with 0 == 0 and bring in arrays nobody has.
        const std::size_t n = source.m_vertices.size();
        anyColours = anyColours || (n > 0 && source.m_colors.size() == n);
        anyUvs = anyUvs || (n > 0 && source.m_uv.size() == n);
        anyTangents = anyTangents || (n > 0 && source.m_tangents.size() == n);
        anyWeights = anyWeights || (n > 0 && source.m_boneWeights.size() == n);
        anyNormals = anyNormals || (n > 0 && source.m_normals.size() == n);
    }
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colours;
    std::vector<Vector4> tangents;
    std::vector<BoneWeight> weights;
    std::vector<std::uint32_t> indices;
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    for (const Usable& input : usable)
    {
        const Mesh& source = *input.Source;
        const Matrix4x4& place = *input.Place;
        const Matrix4x4 turnNormals = place.NormalMatrix();
        // Each input's indices are shifted by the vertices before it: after an input of 4
        // vertices, index 2 of the next becomes 6. All vertices of a source are copied even when
        // only one of its sub-meshes is used.
        const std::size_t base = vertices.size();
        const std::size_t n = source.m_vertices.size();
        for (std::size_t v = 0; v < n; ++v)
        {
            vertices.push_back(place.MultiplyPoint(source.m_vertices[v]));
            // If one input has normals, every vertex gets an entry, zero where its source has
            // none, so that the array stays as long as the vertices. The other arrays work alike,
            // with white as the missing colour.
            if (anyNormals)
                normals.push_back(source.m_normals.size() == n
                                      ? turnNormals.MultiplyVector(source.m_normals[v]).Normalized()
                                      : Vector3());
            if (anyUvs)
                uvs.push_back(source.m_uv.size() == n ? source.m_uv[v] : Vector2());
            if (anyColours)
                colours.push_back(source.m_colors.size() == n ? source.m_colors[v] : Color::White());
            if (anyTangents)
            {
                Vector4 t = source.m_tangents.size() == n ? source.m_tangents[v] : Vector4();
                // Tangents lie along the surface, so they turn with the transform itself and not
                // with the normal matrix; w is passed through unchanged.
                const Vector3 turned = place.MultiplyVector({t.x, t.y, t.z}).Normalized();
                tangents.push_back({turned.x, turned.y, turned.z, t.w});
            }
            if (anyWeights)
                weights.push_back(source.m_boneWeights.size() == n ? source.m_boneWeights[v] : BoneWeight{});
        }
        const std::size_t start = indices.size();
        for (int k = 0; k < input.Range.IndexCount; ++k)
            indices.push_back(source.m_indices[static_cast<std::size_t>(input.Range.IndexStart + k)] +
                              static_cast<std::uint32_t>(base));
        ranges.emplace_back(start, indices.size() - start);
    }
    const std::string name = m_name;
    // Must come after the loops above, which may have read this very mesh. It also removes the
    // bind poses, blend shapes and extra UV channels, which are not combined.
    Clear();
    // Only ever widens: a mesh already set to 32-bit indices keeps them for a small result. 65535
    // vertices still fit 16 bits, 65536 switch.
    if (vertices.size() > 65535)
        m_indexFormat = IndexFormat::UInt32;
    m_vertices = std::move(vertices);
    m_normals = std::move(normals);
    m_uv = std::move(uvs);
    m_colors = std::move(colours);
    m_tangents = std::move(tangents);
    m_boneWeights = std::move(weights);
    if (m_indexFormat == IndexFormat::UInt16)
        for (std::uint32_t& index : indices)
            index &= 0xFFFFu;
    m_indices = std::move(indices);
    // No usable input also comes here, which keeps one empty sub-mesh in the list. Otherwise each
    // input becomes a sub-mesh of its own, in input order.
    if (mergeSubMeshes || ranges.empty())
        m_subMeshes.assign(1, DescribeRange(0, m_indices.size()));
    else
    {
        m_subMeshes.clear();
        for (const auto& [start, count] : ranges)
            m_subMeshes.push_back(DescribeRange(start, count));
    }
    RecalculateBounds();
    // Replaces the empty upload that Clear made above.
    if (m_deviceFollows)
        UploadMeshData(false);
}

} // namespace Ruvadi::Engine
