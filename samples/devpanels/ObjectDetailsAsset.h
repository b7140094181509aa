#pragma once
// One entry of the object finder: an object the engine holds and its run-time memory size in bytes, with its
// display name kept from when the list was made. Entries sort in one total order: scene objects and components
// first, by display name; then the other objects (assets, templates) by size, largest first, equal sizes by name.

#include "engine/LoadedObjects.h"

#include <cstdint>
#include <string>

namespace Ruvadi::App
{

struct ObjectDetailsAsset
{
    Engine::LoadedObject obj;
    std::int64_t size = 0;
    std::string name; // the display name (FindObjectsDbgWindow::GetObjectName)

    // Whether the entry is a scene object or a component (it sorts by name among the first group).
    [[nodiscard]] bool IsSceneEntry() const { return obj.SceneObject != nullptr || obj.Part != nullptr; }
    // The sort order: a strict weak order over any two entries.
    [[nodiscard]] static bool Before(const ObjectDetailsAsset& a, const ObjectDetailsAsset& b);
};

} // namespace Ruvadi::App
