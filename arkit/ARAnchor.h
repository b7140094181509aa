#pragma once
// What the kit tracks in the room: anchors with a type, an identifier and a pose, and plane anchors that add the
// plane's size. The kit hands them out in batches on the session's anchor events; a batch shares the anchors it
// holds with whoever keeps them.

#include "arkit/ARTypes.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvane::Platform::Spatik
{

// A 128-bit identifier, written in the usual 8-4-4-4-12 hexadecimal form.
struct Guid
{
    std::uint64_t High = 0;
    std::uint64_t Low = 0;

    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

    [[nodiscard]] std::string ToString() const
    {
        static constexpr char kDigits[] = "0123456789abcdef";
        std::string text;
        const auto put = [&text](std::uint64_t bits, int from, int count)
        {
            for (int i = from; i < from + count; ++i)
                text.push_back(kDigits[(bits >> (60 - 4 * i)) & 0xF]);
        };
        put(High, 0, 8);
        text.push_back('-');
        put(High, 8, 4);
        text.push_back('-');
        put(High, 12, 4);
        text.push_back('-');
        put(Low, 0, 4);
        text.push_back('-');
        put(Low, 4, 12);
        return text;
    }
};

class IARAnchor
{
public:
    virtual ~IARAnchor() = default;
    [[nodiscard]] virtual Spatik::AnchorType AnchorType() const = 0;
    [[nodiscard]] virtual Guid Identifier() const = 0;
    // The anchor's pose in the session's world.
    [[nodiscard]] virtual Ruvadi::Engine::Matrix4x4 Transform() const = 0;
};

// A plane's outline as the device traced it: points in the plane's own space (y 0), in order around it.
struct ARPlaneGeometry
{
    std::vector<Ruvadi::Engine::Vector3> BoundaryVertices;
};

class IARPlaneAnchor : public IARAnchor
{
public:
    // The plane's size along its own axes; a flat plane has y 1, so that scaling an object by it keeps its height.
    [[nodiscard]] virtual Ruvadi::Engine::Vector3 Extent() const = 0;
    // The traced outline, or null when the device has none for this plane (its boundary may also be empty).
    [[nodiscard]] virtual const ARPlaneGeometry* Geometry() const = 0;
    [[nodiscard]] virtual PlaneAlignment Alignment() const = 0;
    [[nodiscard]] virtual PlaneClassification Classification() const = 0;
};

// The stand-in's anchors: plain values.
class ARAnchor final : public IARAnchor
{
public:
    ARAnchor(Spatik::AnchorType type, Guid identifier, Ruvadi::Engine::Matrix4x4 transform)
        : m_type(type), m_identifier(identifier), m_transform(transform)
    {
    }
    [[nodiscard]] Spatik::AnchorType AnchorType() const override { return m_type; }
    [[nodiscard]] Guid Identifier() const override { return m_identifier; }
    [[nodiscard]] Ruvadi::Engine::Matrix4x4 Transform() const override { return m_transform; }

private:
    Spatik::AnchorType m_type;
    Guid m_identifier;
    Ruvadi::Engine::Matrix4x4 m_transform;
};

// What a device tells of a plane beyond its pose and size; a plane of unknown alignment and kind without an outline
// unless set.
struct ARPlaneDescription
{
    PlaneAlignment Alignment = PlaneAlignment::Unknown;
    PlaneClassification Classification = PlaneClassification::None;
    std::optional<ARPlaneGeometry> Geometry;
};

class ARPlaneAnchor final : public IARPlaneAnchor
{
public:
    ARPlaneAnchor(Guid identifier, Ruvadi::Engine::Matrix4x4 transform, Ruvadi::Engine::Vector3 extent,
                  ARPlaneDescription description = {})
        : m_identifier(identifier), m_transform(transform), m_extent(extent), m_description(std::move(description))
    {
    }
    [[nodiscard]] Spatik::AnchorType AnchorType() const override { return AnchorType::Plane; }
    [[nodiscard]] Guid Identifier() const override { return m_identifier; }
    [[nodiscard]] Ruvadi::Engine::Matrix4x4 Transform() const override { return m_transform; }
    [[nodiscard]] Ruvadi::Engine::Vector3 Extent() const override { return m_extent; }
    [[nodiscard]] const ARPlaneGeometry* Geometry() const override
    {
        return m_description.Geometry ? &*m_description.Geometry : nullptr;
    }
    [[nodiscard]] PlaneAlignment Alignment() const override { return m_description.Alignment; }
    [[nodiscard]] PlaneClassification Classification() const override { return m_description.Classification; }

private:
    Guid m_identifier;
    Ruvadi::Engine::Matrix4x4 m_transform;
    Ruvadi::Engine::Vector3 m_extent;
    ARPlaneDescription m_description;
};

using ARAnchorBatch = std::vector<std::shared_ptr<const IARAnchor>>;

// A 4x4 transform's position and rotation.
class MatrixUtils
{
public:
    [[nodiscard]] static Ruvadi::Engine::Vector3 ToPosition(const Ruvadi::Engine::Matrix4x4& transform)
    {
        return transform.Translation();
    }
    [[nodiscard]] static Ruvadi::Engine::Quaternion ToRotation(const Ruvadi::Engine::Matrix4x4& transform)
    {
        return transform.Rotation();
    }
};

} // namespace Corvane::Platform::Spatik
