/*
 * Connects the content system's provide and release calls to AssetBundleResource objects, one for
 * each provide call, and leaves the loading and unloading to them.
 */
#include "boot/content/AssetBundleProvider.h"

#include "boot/content/AssetBundleResource.h"
#include "core/LogGroup.h"
#include "engine/ProvideHandle.h"
#include "engine/ResourceLocation.h"

#include <memory>

namespace Ruvadi::Boot::Content
{
void AssetBundleProvider::Provide(const Engine::ProvideHandle& provideHandle)
{
    auto resource = std::make_shared<AssetBundleResource>(m_runtime);
    // Hold comes before Start, so the resource has an owner besides this function's local pointer
    // when its work begins.
    provideHandle.Hold(resource);
    resource->Start(provideHandle);
}

std::type_index AssetBundleProvider::GetDefaultType(const Engine::ResourceLocation* /*location*/) const
{
    return typeid(Engine::IAssetBundleResource);
}

void AssetBundleProvider::Release(const Engine::ResourceLocation* location, Engine::IAssetBundleResource* asset)
{
    if (location == nullptr)
    {
        AssetBundleResource::Log().Error("ArgumentNullException: location");
        return;
    }
    // A null asset is logged as a warning and ends the release, as there is nothing to unload.
    if (asset == nullptr)
    {
        AssetBundleResource::Log().Warning(
            "Releasing null asset bundle from location {0}.  This is an indication that the bundle failed to "
            "load.",
            location->InternalId);
        return;
    }
    // The cast gives null for another implementation of the interface, which is then left
    // untouched.
    if (auto* resource = dynamic_cast<AssetBundleResource*>(asset))
        resource->Unload();
}

} // namespace Ruvadi::Boot::Content
