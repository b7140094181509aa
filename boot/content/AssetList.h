#pragma once
// The asset list of the content layer (IAssetList): a GUID set closed over the dependency catalog, loaded as one
// union load of the content system, indexed by object name on completion. The dependency expansion keeps its work
// stack per call, so an expansion started inside another cannot disturb it. Main thread only.

#include "boot/content/IAssetList.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Ruvadi::Engine
{
class AssetTable;
}

namespace Ruvadi::Boot::Content
{

class IAssetLoader;
class IAssetLoaderFilter;

class AssetList final : public IAssetList, public std::enable_shared_from_this<AssetList>
{
public:
    // The content system and the loader are borrowed; both outlive every list.
    AssetList(Engine::AssetTable& content, const IAssetLoader& loader,
              std::shared_ptr<const IAssetLoaderFilter> filter);
    ~AssetList() override;

    void AddAsset(const AssetReference& asset) override;
    void AddAsset(std::string_view assetAddress) override;
    Engine::AsyncOperation Load() override;
    void Unload() override;
    [[nodiscard]] std::int32_t AssetCount() const override { return static_cast<std::int32_t>(_assets.size()); }
    [[nodiscard]] Engine::AsyncOperationHandle<std::int64_t> CalcDownloadSize() override;
    Engine::AsyncOperation Download() override;
    [[nodiscard]] bool IsLoaded() const override;
    [[nodiscard]] bool IsLoading() const override;
    [[nodiscard]] Engine::Object* GetObject(const AssetReference& asset) override;
    [[nodiscard]] Engine::Object* GetObject(std::string_view assetAddress) override;
    void Dispose() override;

    // Adds the GUID text and its closure over the catalog, without recursion.
    void AddByGuid(std::string_view guid);
    // The list's GUID texts in the order they came.
    [[nodiscard]] std::vector<std::string> Keys() const { return {m_order.begin(), m_order.end()}; }

private:
    using LoadOp = Engine::AsyncOperationHandle<std::vector<Engine::Object*>>;
    void RefreshKeys();
    void Index(const LoadOp& op);
    [[nodiscard]] Engine::Object* Live(Engine::Object* object) const;

    Engine::AssetTable& m_content;
    const IAssetLoader& m_loader;
    std::map<std::string, Engine::Object*, std::less<>> _assetNameToAsset;
    std::shared_ptr<const IAssetLoaderFilter> _filter;
    // The set's texts live in m_order (a deque: they never move), the set holds views of them.
    std::deque<std::string> m_order;
    std::unordered_set<std::string_view> _assets;
    std::vector<std::string> _assetList;
    std::optional<LoadOp> _loadOp;
};

} // namespace Ruvadi::Boot::Content
