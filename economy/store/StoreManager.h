#pragma once
// The one IStoreManager and the system "store_manager": store artwork by image id. At start-up it loads the content
// asset "TempStoreIdToIconMap" (an IdAssetPair of image ids to texture references); GetImage loads the texture of an
// id and answers it from the load's completion; ReleaseImage gives it back. A loaded id is counted: a second request
// for an id that is loaded (or loading) takes another reference to the same picture, and the picture is unloaded
// with the last release, so screens that ask again on every refresh keep their pictures. Log group "store.manager".
// Main thread only.

#include "core/ISystem.h"
#include "state/api/IStoreManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Boot::Content
{
class IAssetList;
struct AssetReference;
} // namespace Ruvadi::Boot::Content

namespace Ruvadi::Economy::Store
{

class StoreManager final : public State::IStoreManager, public Core::ISystem
{
public:
    static constexpr const char* kIdMapAddress = "TempStoreIdToIconMap";

    StoreManager();
    ~StoreManager() override;
    StoreManager(const StoreManager&) = delete;
    StoreManager& operator=(const StoreManager&) = delete;

    // Traces "Store Manager created" and installs a manager as Singleton<IStoreManager>.
    static void Create();

    void GetImage(std::string_view id, ImageAnswer onAnswer) override;
    bool ReleaseImage(std::string_view id) override;

    Core::RepeatCall Startup(float deltaTime) override;
    Core::RepeatCall Shutdown(float deltaTime) override;
    void AfterStartup() override {}
    void BeforeShutdown() override {}

    [[nodiscard]] bool MapLoaded() const { return _assetPairDict.has_value(); }
    // The references held of an id (0: not loaded).
    [[nodiscard]] int References(std::string_view id) const;

private:
    struct Loaded
    {
        std::shared_ptr<Boot::Content::IAssetList> List;
        const Engine::Texture2D* Texture = nullptr; // null while loading
        int References = 0;
        std::vector<ImageAnswer> Waiting; // the requests that came while it loads
    };

    void OnMapLoaded();
    void OnImageLoaded(const std::string& id, std::uint64_t load);
    void Forget(const std::string& id);

    std::shared_ptr<Boot::Content::IAssetList> _idAssetPairAssetList;
    std::optional<std::map<std::string, Boot::Content::AssetReference, std::less<>>> _assetPairDict;
    std::map<std::string, Loaded, std::less<>> _loadedAssets;
    std::map<std::string, std::uint64_t, std::less<>> m_loadNumbers; // id to the load its entry belongs to
    std::uint64_t m_nextLoad = 1;
    std::shared_ptr<StoreManager*> m_self; // the loads' weak way back
};

} // namespace Ruvadi::Economy::Store
