#pragma once
// A provider of the content system for bundle locations: it is given a provide request and completes it with a
// bundle resource; it is told when a provided resource is released. Installed with AssetTable::SetBundleProvider.
// Main thread only.

namespace Ruvadi::Engine
{

class IAssetBundleResource;
class ProvideHandle;
struct ResourceLocation;

class IResourceProvider
{
public:
    virtual ~IResourceProvider() = default;
    // location may be null (an error of the caller's, reported by the provider).
    virtual void Release(const ResourceLocation* location, IAssetBundleResource* asset) = 0;
    virtual void Provide(const ProvideHandle& provideHandle) = 0;
};

} // namespace Ruvadi::Engine
