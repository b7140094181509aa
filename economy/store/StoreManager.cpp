/*
 * Loads store pictures on request and shares each one between its requesters by counting
 * references. Startup begins loading the id map, and until that has ended each image request is
 * answered with null. The first request for an id creates its entry and starts a load; requests
 * made meanwhile wait in that entry and are answered together when the load ends. Load completions
 * reach the manager through a weak pointer and carry a load number, so one that outlives the
 * manager or its entry does nothing.
 */
#include "economy/store/StoreManager.h"

#include "boot/content/AssetReference.h"
#include "boot/content/IAssetList.h"
#include "boot/content/IAssetLoader.h"
#include "boot/content/IdAssetPair.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"
#include "engine/TextureAsset.h"

#include <utility>

namespace Ruvadi::Economy::Store
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("store.manager", Core::LogLevel::Error);
    return s_log;
}

void Answer(const State::IStoreManager::ImageAnswer& onAnswer, const Engine::Texture2D* texture)
{
    // An empty callback is allowed: such a request still takes its reference and simply hears
    // nothing.
    if (onAnswer)
        onAnswer(texture);
}

} // namespace

StoreManager::StoreManager() : m_self(std::make_shared<StoreManager*>(this))
{
    Core::SystemHelper::Register(*this, "store_manager");
    Core::SystemHelper::AddDependency(*this, "asset_loader");
}

StoreManager::~StoreManager()
{
    // Reset before the disposals, so a load completion that runs from here on finds its weak
    // pointer expired and does not touch a half-destroyed manager.
    m_self.reset();
    for (auto& [id, loaded] : _loadedAssets)
        if (loaded.List)
            loaded.List->Dispose();
    if (_idAssetPairAssetList)
        _idAssetPairAssetList->Dispose();
}

void StoreManager::Create()
{
    Log().Trace("Store Manager created");
    Core::Singleton<State::IStoreManager>::Set(std::make_shared<StoreManager>());
}

// Reports Done without waiting for the map: the load goes on in the background, and a failed one
// leaves MapLoaded() false.
Core::RepeatCall StoreManager::Startup(float /*deltaTime*/)
{
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: without content no map loads
    if (loader == nullptr)
    {
        Log().Error("Could not load {0}", kIdMapAddress);
        return Core::RepeatCall::Done;
    }
    _idAssetPairAssetList = loader->CreateList();
    _idAssetPairAssetList->AddAsset(std::string_view(kIdMapAddress));
    const std::weak_ptr<StoreManager*> self = m_self;
    _idAssetPairAssetList->Load().OnCompleted(
        [self](const Engine::AsyncOperation& handle)
        {
            const auto alive = self.lock();
            if (!alive)
                return;
            if (!handle.IsValid() || handle.Status() != Engine::AsyncOperationStatus::Succeeded)
            {
                Log().Error("Could not load {0}", kIdMapAddress);
                return;
            }
            (*alive)->OnMapLoaded();
        });
    return Core::RepeatCall::Done;
}

void StoreManager::OnMapLoaded()
{
    const auto* map = _idAssetPairAssetList != nullptr
                          ? _idAssetPairAssetList->GetAsset<Boot::Content::IdAssetPair>(kIdMapAddress)
                          : nullptr;
    if (map == nullptr)
    {
        Log().Error("{0} is not an IdAssetPair - cannot use for StoreManager", kIdMapAddress);
        return;
    }
    // The dictionary exists from here on, even if the loop stops early. With the ids a, b, a, c
    // the first a and b stay usable, while c is never reached.
    _assetPairDict.emplace();
    for (const auto& entry : map->IdToAssets())
        if (!_assetPairDict->emplace(entry.Id, entry.Asset).second)
        {
            // The map's ids are unique by contract: the entries before a repeat stay usable.
            Log().Error("{0} repeats the id {1}: the entries after it are not used", kIdMapAddress, entry.Id);
            return;
        }
    Log().Trace("Successfully loaded {0}", kIdMapAddress);
}

void StoreManager::GetImage(std::string_view id, ImageAnswer onAnswer)
{
    // This answer comes before GetImage returns and takes no reference, so there is nothing to
    // release for it. The same holds for an unknown id and a missing loader below.
    if (!_assetPairDict)
    {
        Log().Warning("Asset map isn't loaded yet - cannot get image until it's ready.");
        Answer(onAnswer, nullptr);
        return;
    }
    if (const auto loaded = _loadedAssets.find(id); loaded != _loadedAssets.end())
    {
        // Counted whether the picture is ready or still loading: two requests during one load make
        // References 2 with two waiting answers, and still a single load.
        ++loaded->second.References;
        if (loaded->second.Texture != nullptr)
            Answer(onAnswer, loaded->second.Texture);
        else
            loaded->second.Waiting.push_back(std::move(onAnswer));
        return;
    }
    const auto entry = _assetPairDict->find(id);
    if (entry == _assetPairDict->end())
    {
        Log().Warning("Asset with id {0} cannot be loaded as it's not in the id to icon dictionary.", id);
        Answer(onAnswer, nullptr);
        return;
    }
    auto* loader = Core::Singleton<Boot::Content::IAssetLoader>::Get(); // Get: the loader may be gone at shutdown
    if (loader == nullptr)
    {
        Log().Error("Failure to load image with id {0}", id);
        Answer(onAnswer, nullptr);
        return;
    }
    const std::string key(id);
    // The entry, its waiting answer and its load number are all in place before Load() is called,
    // so a completion that runs at once already finds them.
    Loaded& loaded = _loadedAssets[key];
    loaded.List = loader->CreateList();
    loaded.List->AddAsset(entry->second);
    loaded.References = 1;
    loaded.Waiting.push_back(std::move(onAnswer));
    // Tells apart two loads of one id. If load 1 is released early and the id is requested again
    // as load 2, the completion of load 1 finds the number 2 and leaves the new entry alone.
    const std::uint64_t load = m_nextLoad++;
    m_loadNumbers[key] = load;
    const std::weak_ptr<StoreManager*> self = m_self;
    loaded.List->Load().OnCompleted(
        [self, key, load](const Engine::AsyncOperation&)
        {
            if (const auto alive = self.lock())
                (*alive)->OnImageLoaded(key, load);
        });
}

void StoreManager::OnImageLoaded(const std::string& id, std::uint64_t load)
{
    const auto number = m_loadNumbers.find(id);
    const auto loaded = _loadedAssets.find(id);
    if (number == m_loadNumbers.end() || number->second != load || loaded == _loadedAssets.end())
        return; // released before its load ended: nothing waits for it
    // Moved out first, because Forget below, or an answer that releases the image, can erase the
    // entry while its answers are still being run.
    std::vector<ImageAnswer> waiting = std::move(loaded->second.Waiting);
    const Engine::Texture2D* texture = nullptr;
    if (loaded->second.List->IsLoaded())
    {
        // at() finds the id because an entry is only made for an id in the dictionary, and
        // Shutdown clears both together.
        auto* asset = loaded->second.List->GetAsset<Engine::TextureAsset>(_assetPairDict->at(id));
        if (asset == nullptr)
            Log().Error("Loaded asset with id {0} is not a Texture2D - Unloading", id);
        else
            texture = &asset->Texture();
    }
    else
        Log().Error("Failure to load image with id {0}", id);
    // A failure drops the whole entry with all its references, so a later ReleaseImage of the id
    // returns false, and a later GetImage starts a fresh load.
    if (texture == nullptr)
        Forget(id); // nothing stays loaded for a failed request
    else
        loaded->second.Texture = texture;
    for (const auto& answer : waiting)
        // An earlier answer may have given the last reference back: the later ones then get nothing.
        Answer(answer, _loadedAssets.contains(id) ? texture : nullptr);
}

bool StoreManager::ReleaseImage(std::string_view id)
{
    const auto loaded = _loadedAssets.find(id);
    if (loaded == _loadedAssets.end())
    {
        Log().Warning("Cannot release image with id {0} because it's not loaded.", id);
        return false;
    }
    // The last release also drops an entry that is still loading, together with its waiting
    // answers, which are then not called.
    if (--loaded->second.References <= 0)
        Forget(loaded->first);
    return true;
}

void StoreManager::Forget(const std::string& id)
{
    const auto loaded = _loadedAssets.find(id);
    if (loaded == _loadedAssets.end())
        return;
    if (loaded->second.List)
        loaded->second.List->Dispose();
    // The id may be a reference to the key inside the entry itself, as ReleaseImage passes it. So
    // the number is erased first and the entry last, by iterator.
    m_loadNumbers.erase(id);
    _loadedAssets.erase(loaded);
}

int StoreManager::References(std::string_view id) const
{
    const auto loaded = _loadedAssets.find(id);
    // An id still loading already counts here; a failed one is back at 0.
    return loaded != _loadedAssets.end() ? loaded->second.References : 0;
}

// Leaves m_self alive: a completion that arrives later is stopped by the emptied maps instead.
// Requests after this are answered with null, as before the map was loaded.
Core::RepeatCall StoreManager::Shutdown(float /*deltaTime*/)
{
    if (_idAssetPairAssetList)
        _idAssetPairAssetList->Dispose();
    _idAssetPairAssetList.reset();
    for (auto& [id, loaded] : _loadedAssets)
        if (loaded.List)
            loaded.List->Dispose();
    _loadedAssets.clear();
    m_loadNumbers.clear();
    _assetPairDict.reset();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::Economy::Store
