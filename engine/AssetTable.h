#pragma once
// The engine's minimal addressable asset table: object templates by asset GUID, each a builder that makes the
// template's object tree. Loading an asset builds its shared object once (counted per load, released when the
// last load is released); instantiating builds a fresh copy. Results arrive on the next frame through the
// runtime's post queue. Main thread only.

#include "engine/AsyncOperationHandle.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{

class GameObject;
class Runtime;
class Transform;

class AssetTable
{
public:
    using Builder = std::function<GameObject&(Runtime&)>;

    explicit AssetTable(Runtime& runtime) : m_runtime(runtime) {}
    AssetTable(const AssetTable&) = delete;
    AssetTable& operator=(const AssetTable&) = delete;

    void Register(std::string guid, Builder builder);

    // The template's shared object; fails (null, error text) for an unknown GUID.
    [[nodiscard]] AsyncOperationHandle<GameObject> LoadAssetAsync(std::string_view guid);
    [[nodiscard]] AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view guid, Vector3 position,
                                                                    Quaternion rotation, Transform* parent);
    [[nodiscard]] AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view guid, Transform* parent,
                                                                    bool instantiateInWorldSpace);

    // One load of the object released; the shared object goes with the last one.
    void ReleaseAsset(GameObject& object);
    // Destroys an instance made by InstantiateAsync.
    void ReleaseInstance(GameObject& object);

    [[nodiscard]] int LoadCount(std::string_view guid) const;

private:
    struct Entry
    {
        Builder Build;
        GameObject* Loaded = nullptr;
        int Loads = 0;
    };

    Runtime& m_runtime;
    std::map<std::string, Entry, std::less<>> m_entries;
};

} // namespace Ruvadi::Engine
