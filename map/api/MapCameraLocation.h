#pragma once
// The world pose of the map's location camera, set on its StaticCh (sticky) after every placement of that camera;
// the map screen, the map billboards and the map cinematics that start from the map camera's pose read it. Before
// the first placement it reads the origin with no rotation. Main thread only.
//
//     Core::StaticCh<MapCameraLocation>::Set(MapCameraLocation(p.x, p.y, p.z, q.x, q.y, q.z, q.w));

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Map
{

class MapCameraLocation
{
public:
    MapCameraLocation() = default;
    MapCameraLocation(float x, float y, float z, float rx, float ry, float rz, float rw)
        : m_location{x, y, z}, m_rotation{rx, ry, rz, rw}
    {
    }

    [[nodiscard]] Engine::Vector3 Location() const { return m_location; }
    [[nodiscard]] Engine::Quaternion Rotation() const { return m_rotation; }

    friend bool operator==(const MapCameraLocation&, const MapCameraLocation&) = default;

private:
    Engine::Vector3 m_location;
    Engine::Quaternion m_rotation;
};

} // namespace Ruvadi::Map
