#include "engine/AssetTable.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

void AssetTable::Register(std::string guid, Builder builder)
{
    m_entries[std::move(guid)] = Entry{std::move(builder), nullptr, 0};
}

AsyncOperationHandle<GameObject> AssetTable::LoadAssetAsync(std::string_view guid)
{
    AsyncOperationHandle<GameObject> handle;
    m_runtime.Post(
        [this, handle, key = std::string(guid)]
        {
            const auto found = m_entries.find(key);
            if (found == m_entries.end())
            {
                handle.Complete(nullptr, "Invalid key " + key);
                return;
            }
            Entry& entry = found->second;
            if (entry.Loaded == nullptr)
            {
                entry.Loaded = &entry.Build(m_runtime);
                entry.Loaded->SetActive(false); // a loaded template is data, not a live object
            }
            ++entry.Loads;
            handle.Complete(entry.Loaded);
        });
    return handle;
}

AsyncOperationHandle<GameObject> AssetTable::InstantiateAsync(std::string_view guid, Vector3 position,
                                                              Quaternion rotation, Transform* parent)
{
    AsyncOperationHandle<GameObject> handle;
    m_runtime.Post(
        [this, handle, key = std::string(guid), position, rotation, parent]
        {
            const auto found = m_entries.find(key);
            if (found == m_entries.end())
            {
                handle.Complete(nullptr, "Invalid key " + key);
                return;
            }
            GameObject& instance = found->second.Build(m_runtime);
            instance.GetTransform().SetParent(parent);
            instance.GetTransform().SetPositionAndRotation(position, rotation);
            handle.Complete(&instance);
        });
    return handle;
}

AsyncOperationHandle<GameObject> AssetTable::InstantiateAsync(std::string_view guid, Transform* parent,
                                                              bool instantiateInWorldSpace)
{
    AsyncOperationHandle<GameObject> handle;
    m_runtime.Post(
        [this, handle, key = std::string(guid), parent, instantiateInWorldSpace]
        {
            const auto found = m_entries.find(key);
            if (found == m_entries.end())
            {
                handle.Complete(nullptr, "Invalid key " + key);
                return;
            }
            GameObject& instance = found->second.Build(m_runtime);
            auto& transform = instance.GetTransform();
            const Vector3 position = transform.Position();
            const Quaternion rotation = transform.Rotation();
            transform.SetParent(parent);
            if (instantiateInWorldSpace)
                transform.SetPositionAndRotation(position, rotation);
            handle.Complete(&instance);
        });
    return handle;
}

void AssetTable::ReleaseAsset(GameObject& object)
{
    for (auto& [guid, entry] : m_entries)
    {
        if (entry.Loaded != &object || entry.Loads == 0)
            continue;
        if (--entry.Loads == 0)
        {
            m_runtime.Destroy(object);
            entry.Loaded = nullptr;
        }
        return;
    }
}

void AssetTable::ReleaseInstance(GameObject& object)
{
    m_runtime.Destroy(object);
}

int AssetTable::LoadCount(std::string_view guid) const
{
    const auto found = m_entries.find(guid);
    return found != m_entries.end() ? found->second.Loads : 0;
}

} // namespace Ruvadi::Engine
