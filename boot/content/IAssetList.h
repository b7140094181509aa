#pragma once
// A set of addressable assets that a feature loads, uses and releases together. Adding an asset adds everything it
// refers to (transitively, through the dependency catalog); after the one load, each can be fetched at once by
// address, GUID text, name or asset reference. The list owns its load: the assets stay in memory until it is
// unloaded or disposed. Made by IAssetLoader::CreateList. Main thread only.
//
//     auto list = loader.CreateList();
//     list->AddAsset("hero_prefab");
//     list->Load().OnCompleted([list](const auto&) { auto* hero = list->GetAsset<Engine::GameObject>("Hero"); });

#include "boot/content/AssetReference.h"
#include "core/ComponentReference.h"
#include "engine/AsyncOperationHandle.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Boot::Content
{

class IAssetList
{
public:
    virtual ~IAssetList() = default;

    virtual void AddAsset(const AssetReference& asset) = 0;
    virtual void AddAsset(std::string_view assetAddress) = 0;
    // Loads every asset of the list as one operation; a second Load gives up the first without releasing it.
    virtual Engine::AsyncOperation Load() = 0;
    virtual void Unload() = 0;
    // GUIDs in the list, dependencies included.
    [[nodiscard]] virtual std::int32_t AssetCount() const = 0;
    [[nodiscard]] virtual Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() = 0;
    virtual Engine::AsyncOperation Download() = 0;
    [[nodiscard]] virtual bool IsLoaded() const = 0;
    [[nodiscard]] virtual bool IsLoading() const = 0;
    // The loaded object by asset reference, or by address, GUID text or name; null when it is not loaded.
    [[nodiscard]] virtual Engine::Object* GetObject(const AssetReference& asset) = 0;
    [[nodiscard]] virtual Engine::Object* GetObject(std::string_view assetAddress) = 0;
    virtual void Dispose() = 0;

    template <typename T> [[nodiscard]] T* GetAsset(const AssetReference& asset)
    {
        return dynamic_cast<T*>(GetObject(asset));
    }
    template <typename T> [[nodiscard]] T* GetAsset(std::string_view assetAddress)
    {
        return dynamic_cast<T*>(GetObject(assetAddress));
    }
    // A component reference gives the component T of its template object; none when the asset is no template.
    template <typename T> [[nodiscard]] T* GetAsset(const Core::ComponentReference<T>& reference)
    {
        if (reference.AssetGUID().empty())
            return nullptr;
        auto* object = dynamic_cast<Engine::GameObject*>(GetObject(std::string_view(reference.AssetGUID())));
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
};

} // namespace Ruvadi::Boot::Content
