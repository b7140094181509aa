#pragma once
// The content system's provider of bundle locations: each provide request starts one AssetBundleResource, held by
// the request until it is released; a release unloads the bundle with every object loaded from it. Installed on
// the content system by the content start-up (AssetTable::SetBundleProvider). Main thread only.
//
//     runtime.Content().SetBundleProvider(std::make_shared<AssetBundleProvider>(runtime));
//     auto bundle = runtime.Content().LoadBundleAsync("heroes");

#include "engine/IResourceProvider.h"

#include <typeindex>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Boot::Content
{

class AssetBundleProvider final : public Engine::IResourceProvider
{
public:
    explicit AssetBundleProvider(Engine::Runtime& runtime) : m_runtime(runtime) {}

    void Release(const Engine::ResourceLocation* location, Engine::IAssetBundleResource* asset) override;
    // The content system's bundle-resource interface.
    [[nodiscard]] std::type_index GetDefaultType(const Engine::ResourceLocation* location) const;
    void Provide(const Engine::ProvideHandle& provideHandle) override;

private:
    Engine::Runtime& m_runtime;
};

} // namespace Ruvadi::Boot::Content
