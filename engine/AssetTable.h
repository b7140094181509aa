#pragma once
// The engine's addressable content system. Content is registered in code under an internal id: object templates
// (builders of an object tree), data assets (sprites, atlases, texts, textures) and scenes (built by the runtime's
// scene builders). Every registration is also a key of the built-in locator; the catalog file read at
// initialisation adds the locators in front of it, whose keys (GUID texts, addresses, labels) lead to the same
// internal ids. Loads resolve a key through the locators in order and complete on a later frame through the
// runtime's post queue; releasing a load gives up what it held (a template object goes with its last load).
// Main thread only.
//
//     content.Register("ui_missing_sprite_indicator", std::make_shared<Sprite>("missing"));
//     auto init = content.InitializeAsync();            // reads the catalog file, if one is set
//     auto sprite = content.LoadAsync<Sprite>("ui_missing_sprite_indicator");
//     sprite.OnCompleted([](const auto& done) { ... }); // next frame
//     sprite.Release();

#include "engine/AsyncOperationHandle.h"
#include "engine/Object.h"
#include "engine/Quaternion.h"
#include "engine/ResourceLocator.h"
#include "engine/Scene.h"
#include "engine/Vector3.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Ruvadi::Engine
{

class AssetBundle;
class AssetBundleCache;
class Sprite;
class CertificateHandler;
class GameObject;
class IAssetBundleResource;
class IResourceProvider;
class IUpdateReceiver;
class Runtime;
class Transform;
class WebRequest;
class WebRequestQueue;

// How the locations of several keys are combined into one load.
enum class MergeMode
{
    Union, // every location that any key locates, once
};

// How a key's loads complete, for tests: at once (on the next frame, the default), after some frames, with an error,
// or never.
struct LoadBehaviour
{
    enum class Kind
    {
        Normal,
        AfterFrames,
        Fail,
        Never,
    };

    [[nodiscard]] static LoadBehaviour Normal() { return {}; }
    // Completes in the frame's posted tasks that many frames on (1 is the default next frame; 0 reads as 1).
    [[nodiscard]] static LoadBehaviour AfterFrames(int frames) { return {Kind::AfterFrames, frames, {}}; }
    [[nodiscard]] static LoadBehaviour Fail(std::string error) { return {Kind::Fail, 1, std::move(error)}; }
    [[nodiscard]] static LoadBehaviour Never() { return {Kind::Never, 0, {}}; }

    Kind What = Kind::Normal;
    int Frames = 1;
    std::string Error;
};

// The loads of one key so far (by the key asked for), for tests.
struct KeyLoadCounts
{
    int InFlight = 0;  // asked for and not yet complete
    int Completed = 0; // succeeded
    int Failed = 0;
    int Released = 0; // succeeded loads given up
    int Live = 0;     // 1 while the key's asset is in memory
};

// One location of a listing, with the key that loads it (a label's listing gives each of its keys' locations).
struct KeyLocation
{
    std::string PrimaryKey;
    ResourceLocation Location;
};

class AssetTable
{
public:
    using Builder = std::function<GameObject&(Runtime&)>;
    // Makes a data asset when a load first needs it (a file read and decoded): the asset, or the reason it cannot be
    // made. The asset is dropped when its last load is released, and made again by the next load.
    struct Made
    {
        std::shared_ptr<Object> Asset;
        std::string Error;
    };
    using Loader = std::function<Made()>;
    static constexpr const char* kBuiltInLocatorId = "BuiltIn";
    static constexpr int kDefaultMaxConcurrentWebRequests = 500;

    explicit AssetTable(Runtime& runtime);
    AssetTable(const AssetTable&) = delete;
    AssetTable& operator=(const AssetTable&) = delete;
    ~AssetTable();

    // Content registered in code, under its internal id (also its key in the built-in locator).
    void Register(std::string internalId, Builder builder);
    void Register(std::string internalId, std::shared_ptr<Object> asset);
    void RegisterLoader(std::string internalId, Loader loader);
    // A label lists keys: loading the label (LoadAssetsAsync) loads every asset of its keys. An unknown key is
    // refused (false).
    bool AddLabel(std::string_view label, std::string_view key);
    [[nodiscard]] std::vector<std::string> LabelKeys(std::string_view label) const;
    // The locations a key stands for, listed on a later frame: a label's keys in the order they were added, each
    // with its locations, or the key's own locations; none for an unknown key. The key's load behaviour applies
    // (Fail fails the listing, Never never completes it, AfterFrames delays it).
    [[nodiscard]] AsyncOperationHandle<std::vector<KeyLocation>> LoadResourceLocationsAsync(std::string_view key);
    // For tests: how the loads of a key complete from now on.
    void SetLoadBehaviour(std::string key, LoadBehaviour behaviour);
    [[nodiscard]] KeyLoadCounts CountsOf(std::string_view key) const;
    // An addressable scene: loading the id builds the runtime's scene of that name.
    void RegisterScene(std::string internalId, std::string sceneName);

    // The catalog file read at initialisation; none means only the built-in locator.
    void SetCatalogFile(std::filesystem::path file) { m_catalogFile = std::move(file); }
    // Reads the catalog on the next frame. Fails (with the catalog's error) when the file is missing or malformed;
    // the built-in locator serves either way. The result is the first locator.
    [[nodiscard]] AsyncOperationHandle<ResourceLocator> InitializeAsync();
    // Replaces the catalog's locators (a catalog made in code, without a file).
    void UseLocators(std::vector<std::shared_ptr<ResourceLocator>> locators)
    {
        m_catalogLocators = std::move(locators);
    }
    // The locators in lookup order: the catalog's, then the built-in one.
    [[nodiscard]] std::vector<const ResourceLocator*> ResourceLocators() const;
    // The locations of the key in the first locator that knows it.
    [[nodiscard]] std::vector<const ResourceLocation*> Locate(std::string_view key) const;

    // One asset of the key; the result is any content object.
    [[nodiscard]] AsyncOperationHandle<Object> LoadObjectAsync(std::string_view key);
    // One asset of type T (GameObject or a data asset); an asset of another type fails the load. A sprite asked of a
    // picture (a texture asset: a PNG of the content folder) is a sprite over the whole picture, which the load
    // holds until it is released: an image given a picture's key shows it.
    template <typename T> [[nodiscard]] AsyncOperationHandle<T> LoadAsync(std::string_view key)
    {
        const auto inner = LoadObjectAsync(key);
        AsyncOperationHandle<T> outer;
        // Until the inner load completes it holds the typed one (through its callback), so the typed one holds it
        // back only weakly; once complete, the typed one holds it for its release.
        outer.OnRelease(
            [weak = inner.Weak()]
            {
                bool alive = false;
                if (const auto held = AsyncOperationHandle<Object>::Lock(weak, alive); alive)
                    held.Release();
            });
        inner.OnCompleted(
            [outer, key = std::string(key)](const AsyncOperationHandle<Object>& done)
            {
                outer.OnRelease([done] { done.Release(); });
                if (done.Status() != AsyncOperationStatus::Succeeded)
                {
                    outer.Complete(nullptr, done.Error());
                    return;
                }
                T* typed = dynamic_cast<T*>(done.Result());
                if constexpr (std::is_same_v<T, Sprite>)
                    if (typed == nullptr)
                        if (auto sprite = SpriteOverPicture(*done.Result(), key))
                        {
                            outer.Complete(sprite.get(), {}, sprite);
                            return;
                        }
                if (typed == nullptr)
                    done.Release(); // an asset of the wrong type is not kept for a load that failed
                outer.Complete(typed, typed != nullptr ? std::string() : "Asset of key " + key + " has another type");
            });
        return outer;
    }
    // A sprite over the whole picture of a texture asset, borrowing its texture; null for any other object.
    [[nodiscard]] static std::shared_ptr<Sprite> SpriteOverPicture(Object& loaded, const std::string& key);
    // The template's shared object; fails (null, error text) for an unknown key.
    [[nodiscard]] AsyncOperationHandle<GameObject> LoadAssetAsync(std::string_view key);
    // Every asset that any of the keys locates, once each, in key order; fails when any of them fails.
    [[nodiscard]] AsyncOperationHandle<std::vector<Object*>> LoadAssetsAsync(std::vector<std::string> keys,
                                                                             MergeMode mode = MergeMode::Union);

    [[nodiscard]] AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Vector3 position,
                                                                    Quaternion rotation, Transform* parent);
    [[nodiscard]] AsyncOperationHandle<GameObject> InstantiateAsync(std::string_view key, Transform* parent,
                                                                    bool instantiateInWorldSpace);

    // Bytes that loading the keys would still download.
    [[nodiscard]] AsyncOperationHandle<std::int64_t> GetDownloadSizeAsync(const std::vector<std::string>& keys);
    // Brings the keys' content onto the device without loading it; released when complete if autoRelease.
    [[nodiscard]] AsyncOperation DownloadDependenciesAsync(const std::vector<std::string>& keys, bool autoRelease);

    // An addressable scene; it completes on a later frame with the built scene, reporting progress meanwhile.
    [[nodiscard]] AsyncOperationHandle<Scene> LoadSceneAsync(std::string_view key,
                                                             LoadSceneMode mode = LoadSceneMode::Additive,
                                                             bool activateOnLoad = true, int priority = 100);

    // One load of the object released; the shared object goes with the last one.
    void ReleaseAsset(GameObject& object);
    // Gives up one load of a loaded object of any kind.
    void ReleaseObject(Object& object);
    // Destroys an instance made by InstantiateAsync.
    void ReleaseInstance(GameObject& object);
    // Whether the object is loaded content now (a released template object is gone).
    [[nodiscard]] bool IsLoaded(const Object* object) const;
    // Every object of content in memory now (data assets and template objects), in key order.
    [[nodiscard]] std::vector<Object*> LoadedObjects() const;

    [[nodiscard]] int LoadCount(std::string_view internalId) const;

    // The web request queue's limit of requests running at the same time.
    void SetMaxConcurrentWebRequests(int limit);
    [[nodiscard]] int MaxConcurrentWebRequests() const { return m_maxConcurrentWebRequests; }

    // Bundles (AssetTableBundles.cpp). The cache in <data dir>/bundles (none without a data folder).
    [[nodiscard]] AssetBundleCache& BundleCache();
    // Bundle web requests that go through the queue, at most MaxConcurrentWebRequests at once.
    [[nodiscard]] WebRequestQueue& WebRequests();
    // Set on every bundle web request the provider makes (not owned by the requests).
    void SetCertificateHandler(std::shared_ptr<const CertificateHandler> handler);
    [[nodiscard]] const std::shared_ptr<const CertificateHandler>& GetCertificateHandler() const
    {
        return m_certificateHandler;
    }
    // Called with every bundle web request the provider makes, after its own settings.
    void SetWebRequestOverride(std::function<void(WebRequest&)> override)
    {
        m_webRequestOverride = std::move(override);
    }
    [[nodiscard]] const std::function<void(WebRequest&)>& WebRequestOverride() const { return m_webRequestOverride; }
    // Parts stepped once per frame while registered (each once); a receiver may remove itself while stepped.
    void AddUpdateReceiver(IUpdateReceiver& receiver);
    void RemoveUpdateReceiver(IUpdateReceiver& receiver);
    [[nodiscard]] std::size_t UpdateReceivers() const { return m_updateReceivers.size(); }
    // A value that internal ids name in braces ("{Ruvadi.Addressables.AddressablesHelper.RemoteHost}/a.bundle"),
    // read at each transformation.
    void SetRuntimeProperty(std::string name, std::function<std::string()> value);
    // The location's internal id with every known "{name}" replaced by its value (unknown names stay as written).
    [[nodiscard]] std::string TransformInternalId(const ResourceLocation& location) const;
    // Whether a path needs a web request (it has a scheme: "https://", "file://") rather than a file read.
    [[nodiscard]] static bool ShouldPathUseWebRequest(std::string_view path);
    // Bytes fetching the bundle at the location would download: 0 when the location is not a bundle, is local or
    // its version is cached; otherwise the bundle's size.
    [[nodiscard]] std::int64_t ComputeBundleSize(const ResourceLocation& location);
    // A bundle read from a file of the application, checked against crc (unless 0); completes on the next frame.
    [[nodiscard]] AsyncOperationHandle<AssetBundle> LoadBundleFromFileAsync(std::string path, std::uint32_t crc);
    // The provider of bundle locations.
    void SetBundleProvider(std::shared_ptr<IResourceProvider> provider) { m_bundleProvider = std::move(provider); }
    [[nodiscard]] IResourceProvider* BundleProvider() const { return m_bundleProvider.get(); }
    // The bundle of the first bundle location of the key, through the provider; fails without either. Releasing
    // the operation releases the bundle.
    [[nodiscard]] AsyncOperationHandle<IAssetBundleResource> LoadBundleAsync(std::string_view key);

private:
    struct Entry
    {
        Builder Build;
        std::shared_ptr<Object> Data;
        Loader Load;
        std::string SceneName; // a scene entry when not empty
        GameObject* Loaded = nullptr;
        int Loads = 0;
    };

    [[nodiscard]] Entry* Resolve(std::string_view key, std::string* internalId);
    [[nodiscard]] const Entry* Find(std::string_view key) const;
    // Runs the load of the key now (in the frame's posted tasks).
    void RunLoad(const std::string& key, const AsyncOperationHandle<Object>& handle);
    // Posts the load so that it runs that many frames on.
    // In how many frames a load or listing of the key completes, as its load behaviour says; nothing: never.
    [[nodiscard]] std::optional<int> FramesUntilDone(std::string_view key) const;
    void PostLoad(std::string key, AsyncOperationHandle<Object> handle, int frames);
    void PostListing(std::string key, AsyncOperationHandle<std::vector<KeyLocation>> handle, int frames);
    [[nodiscard]] std::vector<KeyLocation> ListLocations(std::string_view key) const;
    // Brings the entry's object into memory and counts the load; null when it cannot be made.
    Object* Acquire(Entry& entry);
    void Drop(Entry& entry);
    [[nodiscard]] AsyncOperationHandle<GameObject> Instantiate(std::string_view key,
                                                               std::function<void(GameObject&)> place);

    Runtime& m_runtime;
    std::map<std::string, Entry, std::less<>> m_entries;
    std::filesystem::path m_catalogFile;
    std::vector<std::shared_ptr<ResourceLocator>> m_catalogLocators;
    ResourceLocator m_builtIn{kBuiltInLocatorId};
    std::set<std::string, std::less<>> m_downloaded; // internal ids on the device
    std::map<std::string, LoadBehaviour, std::less<>> m_behaviours;
    std::map<std::string, KeyLoadCounts, std::less<>> m_counts;
    std::map<std::string, std::vector<std::string>, std::less<>> m_labels;
    int m_maxConcurrentWebRequests = kDefaultMaxConcurrentWebRequests;
    // Bundles.
    void StepUpdateReceivers();
    std::unique_ptr<AssetBundleCache> m_bundleCache;
    std::unique_ptr<WebRequestQueue> m_webRequests;
    std::shared_ptr<const CertificateHandler> m_certificateHandler;
    std::function<void(WebRequest&)> m_webRequestOverride;
    std::vector<IUpdateReceiver*> m_updateReceivers;
    bool m_updateStageAdded = false;
    std::map<std::string, std::function<std::string()>, std::less<>> m_runtimeProperties;
    std::shared_ptr<IResourceProvider> m_bundleProvider;
    // Pending posted work checks this so that a table that went first does nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Ruvadi::Engine
