#pragma once
// Small helpers on scene objects and plain data: hex dumps, recursive enabling and layer changes on object trees,
// copying behaviour and camera settings, get-or-add of components, and a 4-vector as a rectangle. Dumps check their
// range against the data and fail with an error instead of reading outside it. Main thread only.

#include "core/Result.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Rect.h"
#include "engine/Transform.h"
#include "engine/Vector4.h"

#include <cstdint>
#include <span>
#include <string>

namespace Ruvadi::Core
{

class MiscHelper
{
public:
    // The whole array, 16 columns; "<empty>" for no bytes.
    [[nodiscard]] static std::string HexDump(std::span<const std::uint8_t> data);
    // Rows aligned to numCol from ofs rounded down: "XXXX" position, " XX" per byte in range (three blanks outside),
    // a blank, then one character per column ("." for control and non-ASCII bytes). An error when numCol is below 1
    // or ofs and length do not lie within data.
    [[nodiscard]] static Result<std::string> HexDump(std::span<const std::uint8_t> data, std::size_t ofs,
                                                     std::size_t length, int numCol);

    // Sets the enabled flag of every component of the object and of its active descendants.
    static void SetChildrenEnabled(Engine::GameObject& go, bool enabled);
    // Sets the render layer of the object and of every descendant, depth first in child order.
    static void SetLayerRecursively(Engine::GameObject* g, int layer);

    // Copies the enabled flag.
    static void CopyFrom(Engine::Component& dst, const Engine::Component& src);
    // The enabled flag and every camera setting; copying the aspect ratio pins it on the destination.
    static void CopyFrom(Engine::Camera& dst, const Engine::Camera& src);

    template <typename T> static T& GetOrAddComponent(Engine::GameObject& go)
    {
        if (T* existing = go.GetComponent<T>())
            return *existing;
        return go.AddComponent<T>();
    }
    template <typename T> static T& GetOrAddComponent(Engine::Component& component)
    {
        return GetOrAddComponent<T>(component.Owner());
    }
    template <typename T> static T& GetOrAddComponent(Engine::Transform& transform)
    {
        return GetOrAddComponent<T>(transform.Owner());
    }

    // (x, y, z, w) as the rectangle x, y, width z, height w.
    [[nodiscard]] static Engine::Rect ToRect(Engine::Vector4 src) { return {src.x, src.y, src.z, src.w}; }
};

} // namespace Ruvadi::Core
