#pragma once
// A typed addressable reference: names an object template by asset GUID, and what callers get is the template's
// component T. Loads and instances complete on the main thread with that component (null when the object has no T).
// Release with the handle that the load or instantiation returned. Main thread only.
//
//     ComponentReference<AvatarRig> rig(assets, "3f2a...");
//     auto handle = rig.InstantiateAsync(parent, false);
//     handle.OnCompleted([](const auto& h) { if (auto* r = h.Result()) r->Pose(); });

#include "core/Result.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"

#include <string>

namespace Ruvadi::Core
{

template <typename T> class ComponentReference
{
public:
    ComponentReference(Engine::AssetTable& assets, std::string assetGuid)
        : m_assets(&assets), m_guid(std::move(assetGuid))
    {
    }

    [[nodiscard]] const std::string& AssetGUID() const { return m_guid; }

    [[nodiscard]] Engine::AsyncOperationHandle<T> LoadAssetAsync() const
    {
        return Chain(m_assets->LoadAssetAsync(m_guid));
    }
    [[nodiscard]] Engine::AsyncOperationHandle<T>
    InstantiateAsync(Engine::Vector3 position, Engine::Quaternion rotation, Engine::Transform* parent = nullptr) const
    {
        return Chain(m_assets->InstantiateAsync(m_guid, position, rotation, parent));
    }
    [[nodiscard]] Engine::AsyncOperationHandle<T> InstantiateAsync(Engine::Transform* parent = nullptr,
                                                                   bool instantiateInWorldSpace = false) const
    {
        return Chain(m_assets->InstantiateAsync(m_guid, parent, instantiateInWorldSpace));
    }

    // True only for an object that carries a T.
    [[nodiscard]] static bool ValidateAsset(const Engine::GameObject* object)
    {
        return object != nullptr && object->GetComponent<T>() != nullptr;
    }
    // A path names no scene object for a component reference.
    [[nodiscard]] static bool ValidateAsset(std::string_view /*path*/) { return false; }

    // Without a handle there is nothing to tell which load to release.
    [[nodiscard]] static Result<void> ReleaseAsset()
    {
        return Result<void>::Fail(ErrorCode::Unsupported,
                                  "Release Asset should be called with a handle for component refs");
    }
    void ReleaseAsset(const Engine::AsyncOperationHandle<T>& handle) const
    {
        if (T* component = handle.Result())
            m_assets->ReleaseAsset(component->Owner());
        handle.Release();
    }
    void ReleaseInstance(const Engine::AsyncOperationHandle<T>& handle) const
    {
        if (T* component = handle.Result())
            m_assets->ReleaseInstance(component->Owner());
        handle.Release();
    }

private:
    static Engine::AsyncOperationHandle<T> Chain(const Engine::AsyncOperationHandle<Engine::GameObject>& inner)
    {
        Engine::AsyncOperationHandle<T> outer;
        inner.OnCompleted(
            [outer](const Engine::AsyncOperationHandle<Engine::GameObject>& done)
            {
                Engine::GameObject* object = done.Result();
                outer.Complete(object != nullptr ? object->GetComponent<T>() : nullptr, done.Error());
            });
        return outer;
    }

    Engine::AssetTable* m_assets; // borrowed
    std::string m_guid;
};

} // namespace Ruvadi::Core
