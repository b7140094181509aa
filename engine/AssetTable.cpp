/*
 * Resolves string keys to registered content and serves it through operations that complete in the
 * runtime's posted tasks. Locate turns a key into locations, the internal id of a location leads
 * to an Entry, and the entry says how to make the content: a builder, a ready asset, a loader or a
 * scene name. Acquire and Drop keep one load count per entry, so several keys and callers share
 * one object, while Instantiate builds separate objects outside that count. Posted tasks can
 * outlive the table, so they test their copy of m_alive before using it. Load keys are resolved
 * when the task runs, but AddLabel resolves at once and needs its key registered first.
 */
#include "engine/AssetTable.h"

#include "engine/AssetBundleCache.h"
#include "engine/ContentCatalog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"
#include "engine/WebRequestQueue.h"

#include <algorithm>

namespace Ruvadi::Engine
{

// The cast decides: anything but a TextureAsset gives null, which LoadAsync then reports as an
// asset of another type.
std::shared_ptr<Sprite> AssetTable::SpriteOverPicture(Object& loaded, const std::string& key)
{
    auto* picture = dynamic_cast<TextureAsset*>(&loaded);
    if (picture == nullptr)
        return nullptr;
    // The texture stays the picture's, which the load holds for as long as the sprite lives.
    return Sprite::FromTexture(key, std::shared_ptr<Texture2D>(std::shared_ptr<void>(), &picture->Texture()));
}

AssetTable::AssetTable(Runtime& runtime) : m_runtime(runtime) {}

// Tasks and release callbacks hold their own copy of this flag, so they can still read it after
// the table's members are gone.
AssetTable::~AssetTable()
{
    *m_alive = false;
}

void AssetTable::Register(std::string internalId, Builder builder)
{
    // This has to come before the assignment below, which moves internalId away.
    if (!m_entries.contains(internalId)) // registering again replaces the content, not the key
        m_builtIn.Add(internalId, ResourceLocation{internalId, {}, 0, nullptr});
    // The new entry starts with no loads and no built template, whatever the replaced one had.
    m_entries[std::move(internalId)] = Entry{std::move(builder), nullptr, {}, {}, nullptr, 0};
}

// The table itself holds a reference to this asset, so it stays in memory at zero loads, unlike
// one made by a loader.
void AssetTable::Register(std::string internalId, std::shared_ptr<Object> asset)
{
    if (!m_entries.contains(internalId)) // registering again replaces the content, not the key
        m_builtIn.Add(internalId, ResourceLocation{internalId, {}, 0, nullptr});
    m_entries[std::move(internalId)] = Entry{{}, std::move(asset), {}, {}, nullptr, 0};
}

// The loader is not called here. The entry has no Data until a load needs it.
void AssetTable::RegisterLoader(std::string internalId, Loader loader)
{
    if (!m_entries.contains(internalId)) // registering again replaces the content, not the key
        m_builtIn.Add(internalId, ResourceLocation{internalId, {}, 0, nullptr});
    m_entries[std::move(internalId)] = Entry{{}, nullptr, std::move(loader), {}, nullptr, 0};
}

// The label becomes a key of the built-in locator, so Locate finds it like any other. A catalog
// locator that knows the same label is asked first and hides it.
bool AssetTable::AddLabel(std::string_view label, std::string_view key)
{
    const auto locations = Locate(key);
    if (locations.empty())
        return false;
    for (const ResourceLocation* location : locations)
        m_builtIn.Add(label, *location);
    // The locator keeps locations only. The keys are kept here as well, because a listing must
    // name the key behind each location. Adding the same key twice leaves it once in this list.
    auto& keys = m_labels[std::string(label)];
    if (std::find(keys.begin(), keys.end(), key) == keys.end())
        keys.emplace_back(key);
    return true;
}

std::vector<std::string> AssetTable::LabelKeys(std::string_view label) const
{
    const auto found = m_labels.find(label);
    return found != m_labels.end() ? found->second : std::vector<std::string>{};
}

// Fail also falls through to 1: such a request ends on the next frame, and the task itself
// supplies the error. AfterFrames with 0 or a negative count gives 1 as well, and with 3 gives 3.
std::optional<int> AssetTable::FramesUntilDone(std::string_view key) const
{
    const auto behaviour = m_behaviours.find(key);
    if (behaviour == m_behaviours.end())
        return 1;
    if (behaviour->second.What == LoadBehaviour::Kind::Never)
        return std::nullopt;
    return behaviour->second.What == LoadBehaviour::Kind::AfterFrames ? std::max(1, behaviour->second.Frames) : 1;
}

AsyncOperationHandle<std::vector<KeyLocation>> AssetTable::LoadResourceLocationsAsync(std::string_view key)
{
    AsyncOperationHandle<std::vector<KeyLocation>> handle;
    // With no frame count nothing is posted, so the returned operation stays pending.
    if (const auto frames = FramesUntilDone(key))
        PostListing(std::string(key), handle, *frames);
    return handle;
}

// Counts frames by posting itself again. With frames = 3 the first run posts 2, the second posts
// 1, and the third does the listing.
void AssetTable::PostListing(std::string key, AsyncOperationHandle<std::vector<KeyLocation>> handle, int frames)
{
    m_runtime.Post(
        [this, alive = m_alive, handle, key = std::move(key), frames]
        {
            // The flag is tested first, since the code below uses members of the table. An
            // operation released in the meantime is completed with an error and nothing is listed.
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            if (frames > 1)
            {
                PostListing(key, handle, frames - 1);
                return;
            }
            // The behaviour is looked up again at this point, so a Fail set after the request
            // still applies, whereas the number of frames was fixed when the request was made.
            if (const auto behaviour = m_behaviours.find(key);
                behaviour != m_behaviours.end() && behaviour->second.What == LoadBehaviour::Kind::Fail)
            {
                handle.Complete(nullptr, behaviour->second.Error.empty() ? "Listing of key " + key + " failed"
                                                                         : behaviour->second.Error);
                return;
            }
            // The vector is shared with the operation through the third argument; the raw pointer
            // alone would dangle once this task ends.
            auto listed = std::make_shared<std::vector<KeyLocation>>(ListLocations(key));
            handle.Complete(listed.get(), {}, listed);
        });
}

// Only labels added with AddLabel are expanded into their keys. For label "ui" with keys "a" and
// "b", one location each, the result is a's location under "a", then b's under "b". A label known
// only to the catalog is treated as a plain key, so its locations are listed under the label
// itself.
std::vector<KeyLocation> AssetTable::ListLocations(std::string_view key) const
{
    std::vector<KeyLocation> listed;
    const auto label = m_labels.find(key);
    const std::vector<std::string> keys =
        label != m_labels.end() ? label->second : std::vector<std::string>{std::string(key)};
    for (const std::string& primary : keys)
        for (const ResourceLocation* location : Locate(primary))
            listed.push_back({primary, *location});
    return listed;
}

// Replaces an earlier behaviour of the key. It goes by the exact key asked for, so another key
// leading to the same content is not affected.
void AssetTable::SetLoadBehaviour(std::string key, LoadBehaviour behaviour)
{
    m_behaviours.insert_or_assign(std::move(key), std::move(behaviour));
}

// Live is worked out on each call from the entry's load count instead of being stored. Two keys of
// one entry therefore both show 1 while either holds it, even though their other counts are
// separate.
KeyLoadCounts AssetTable::CountsOf(std::string_view key) const
{
    const auto found = m_counts.find(key);
    KeyLoadCounts counts = found != m_counts.end() ? found->second : KeyLoadCounts{};
    const Entry* entry = Find(key);
    counts.Live = entry != nullptr && entry->Loads > 0 ? 1 : 0;
    return counts;
}

// With SceneName set and nothing else, Acquire and Instantiate both refuse the entry, and only
// LoadSceneAsync accepts it.
void AssetTable::RegisterScene(std::string internalId, std::string sceneName)
{
    if (!m_entries.contains(internalId)) // registering again replaces the content, not the key
        m_builtIn.Add(internalId, ResourceLocation{internalId, {}, 0, nullptr});
    m_entries[std::move(internalId)] = Entry{{}, nullptr, {}, std::move(sceneName), nullptr, 0};
}

AsyncOperationHandle<ResourceLocator> AssetTable::InitializeAsync()
{
    AsyncOperationHandle<ResourceLocator> handle;
    m_runtime.Post(
        [this, alive = m_alive, handle]
        {
            if (!*alive)
            {
                handle.Complete(nullptr, "Content system gone");
                return;
            }
            // The path is read when the task runs, so a file set after the call but before that
            // still counts. Without a file, locators given through UseLocators stay in place.
            if (m_catalogFile.empty())
            {
                handle.Complete(&m_builtIn);
                return;
            }
            auto parsed = ContentCatalog::Read(m_catalogFile);
            if (!parsed.Error.empty())
            {
                // The result is the built-in locator even though the operation carries an error.
                // Catalog locators already in place are left as they were.
                handle.Complete(&m_builtIn, parsed.Error);
                return;
            }
            m_catalogLocators = std::move(parsed.Locators);
            // A catalog that parses but holds no locators also falls back to the built-in one, so
            // that front() is not called on an empty vector.
            handle.Complete(m_catalogLocators.empty() ? &m_builtIn : m_catalogLocators.front().get());
        });
    return handle;
}

// The pointers are borrowed from the table. Do not keep them across InitializeAsync or
// UseLocators, which replace the catalog's locators.
std::vector<const ResourceLocator*> AssetTable::ResourceLocators() const
{
    std::vector<const ResourceLocator*> locators;
    locators.reserve(m_catalogLocators.size() + 1);
    for (const auto& locator : m_catalogLocators)
        locators.push_back(locator.get());
    locators.push_back(&m_builtIn);
    return locators;
}

// Results of different locators are not merged. If the catalog has one location for "logo" and the
// built-in locator has two, the result is the catalog's one.
std::vector<const ResourceLocation*> AssetTable::Locate(std::string_view key) const
{
    for (const ResourceLocator* locator : ResourceLocators())
        if (const auto& found = locator->Locate(key); !found.empty())
            return found;
    return {};
}

// Takes only the first location, so a label with three assets resolves to the first of them;
// LoadAssetsAsync is the way to get all three. Null means that the key is unknown or that its
// internal id has no entry. The id is handed back so that a later release can look the entry up
// again.
AssetTable::Entry* AssetTable::Resolve(std::string_view key, std::string* internalId)
{
    const auto locations = Locate(key);
    if (locations.empty())
        return nullptr;
    const auto found = m_entries.find(locations.front()->InternalId);
    if (found == m_entries.end())
        return nullptr;
    if (internalId != nullptr)
        *internalId = found->first;
    return &found->second;
}

// The same lookup as Resolve for const callers, without the id.
const AssetTable::Entry* AssetTable::Find(std::string_view key) const
{
    const auto locations = Locate(key);
    if (locations.empty())
        return nullptr;
    const auto found = m_entries.find(locations.front()->InternalId);
    return found != m_entries.end() ? &found->second : nullptr;
}

// Each non-null result adds one to Loads and must be matched by one Drop. Null leaves the count
// unchanged.
Object* AssetTable::Acquire(Entry& entry)
{
    if (!entry.SceneName.empty())
        return nullptr;
    // LoadAssetsAsync gets its loader assets made here, and the loader's error text is not passed
    // on. RunLoad has already filled Data by the time it calls, so the loader does not run twice.
    if (entry.Data == nullptr && entry.Load)
    {
        Made made = entry.Load();
        if (made.Asset == nullptr)
            return nullptr;
        entry.Data = std::move(made.Asset);
    }
    if (entry.Data != nullptr)
    {
        ++entry.Loads;
        return entry.Data.get();
    }
    // A template may have been destroyed elsewhere since the last load, so the stored pointer is
    // used only while the runtime still owns it. Otherwise the template is built anew and its
    // count starts over from 0.
    if (entry.Loaded == nullptr || !m_runtime.Owns(entry.Loaded))
    {
        GameObject& made = entry.Build(m_runtime);
        // A loaded template is data, not a live object: it stays inactive and outlives scene changes.
        made.SetActive(false);
        // Only a root is marked. A template that its builder placed under a parent is left to that
        // parent.
        if (made.GetTransform().Parent() == nullptr)
            m_runtime.DontDestroyOnLoad(made);
        entry.Loaded = &made;
        entry.Loads = 0;
    }
    ++entry.Loads;
    return entry.Loaded;
}

// Takes back one load. With Loads at 2 the object stays and the count becomes 1; the next call
// brings it to 0 and lets the object go. An asset registered directly keeps its Data even then.
void AssetTable::Drop(Entry& entry)
{
    // Without this an extra release would take the count below zero, and later loads would no
    // longer balance.
    if (entry.Loads == 0)
        return;
    // The decrement has to stay the first operand: it must happen for entries of every kind, not
    // just those with a loader.
    if (--entry.Loads == 0 && entry.Load)
        entry.Data.reset(); // made by its loader: freed once nothing holds it
    if (entry.Loads > 0 || entry.Loaded == nullptr)
        return;
    // The pointer is dereferenced only after the runtime confirms that it owns the object. If the
    // template is already gone, just the pointer is cleared.
    if (m_runtime.Owns(entry.Loaded))
        m_runtime.Destroy(*entry.Loaded);
    entry.Loaded = nullptr;
}

AsyncOperationHandle<Object> AssetTable::LoadObjectAsync(std::string_view key)
{
    AsyncOperationHandle<Object> handle;
    // Counted before the behaviour is consulted, so a key set to Never shows its loads as in
    // flight for good.
    ++m_counts[std::string(key)].InFlight;
    if (const auto frames = FramesUntilDone(key))
        PostLoad(std::string(key), handle, *frames);
    return handle;
}

// Counts frames down like PostListing, but leaves the check for a released operation to RunLoad,
// which also has to correct the key's counts.
void AssetTable::PostLoad(std::string key, AsyncOperationHandle<Object> handle, int frames)
{
    m_runtime.Post(
        [this, alive = m_alive, handle, key = std::move(key), frames]
        {
            if (!*alive)
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            if (frames > 1)
            {
                PostLoad(key, handle, frames - 1);
                return;
            }
            RunLoad(key, handle);
        });
}

// Each run lowers InFlight and then adds one to either Failed or Completed. The counts are updated
// before Complete is called, so a completion that reads CountsOf sees the final numbers.
void AssetTable::RunLoad(const std::string& key, const AsyncOperationHandle<Object>& handle)
{
    auto& counts = m_counts[key];
    counts.InFlight = std::max(0, counts.InFlight - 1);
    if (!handle.IsValid())
    {
        ++counts.Failed;
        handle.Complete(nullptr, "Operation released before it ran");
        return;
    }
    // A forced failure comes before the key is resolved, so even an unregistered key reports the
    // error that was set for it.
    if (const auto behaviour = m_behaviours.find(key);
        behaviour != m_behaviours.end() && behaviour->second.What == LoadBehaviour::Kind::Fail)
    {
        ++counts.Failed;
        handle.Complete(nullptr,
                        behaviour->second.Error.empty() ? "Load of key " + key + " failed" : behaviour->second.Error);
        return;
    }
    std::string internalId;
    Entry* entry = Resolve(key, &internalId);
    if (entry == nullptr)
    {
        ++counts.Failed;
        handle.Complete(nullptr, "Invalid key " + key);
        return;
    }
    if (entry->Data == nullptr && entry->Load)
    {
        // Made here rather than in Acquire so that the loader's reason reaches the caller.
        Made made = entry->Load();
        if (made.Asset == nullptr)
        {
            ++counts.Failed;
            handle.Complete(nullptr, made.Error.empty() ? "Content " + key + " could not be made" : made.Error);
            return;
        }
        entry->Data = std::move(made.Asset);
    }
    // For a loader asset this only adds the load, as Data is filled above. It gives null for a
    // scene entry, which is then reported as an invalid key.
    Object* object = Acquire(*entry);
    if (object == nullptr)
    {
        ++counts.Failed;
        handle.Complete(nullptr, "Invalid key " + key);
        return;
    }
    ++counts.Completed;
    m_downloaded.insert(internalId);
    // Set before Complete, so that a completion which releases the operation straight away still
    // gives the load back. The callback keeps the internal id and not the Entry pointer, and looks
    // the entry up when it runs.
    handle.OnRelease(
        [this, alive = m_alive, internalId, key]
        {
            if (!*alive)
                return;
            // Released goes by the key asked for, while Drop works on the entry that other keys
            // may share.
            ++m_counts[key].Released;
            if (const auto found = m_entries.find(internalId); found != m_entries.end())
                Drop(found->second);
        });
    handle.Complete(object);
}

// Loads all or nothing: one failure gives back whatever was acquired. The load behaviours and
// per-key counts of LoadObjectAsync play no part here. An empty list of keys succeeds with an
// empty vector.
AsyncOperationHandle<std::vector<Object*>> AssetTable::LoadAssetsAsync(std::vector<std::string> keys,
                                                                       MergeMode /*mode*/)
{
    AsyncOperationHandle<std::vector<Object*>> handle;
    m_runtime.Post(
        [this, alive = m_alive, handle, keys = std::move(keys)]
        {
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            std::vector<std::string> ids;
            // The set removes duplicates while ids keeps the order. If "ui" locates A and B and
            // "logo" locates B, ids becomes A, B and each is acquired once.
            std::set<std::string, std::less<>> seen;
            std::string missing;
            for (const auto& key : keys)
            {
                const auto locations = Locate(key);
                // Only the first key that fails is remembered for the error text; the loop still
                // goes through the rest.
                if (locations.empty() && missing.empty())
                    missing = key;
                for (const ResourceLocation* location : locations)
                    if (seen.insert(location->InternalId).second)
                        ids.push_back(location->InternalId);
            }
            auto objects = std::make_shared<std::vector<Object*>>();
            std::vector<std::string> acquired;
            for (const auto& id : ids)
            {
                const auto found = m_entries.find(id);
                Object* object = found != m_entries.end() ? Acquire(found->second) : nullptr;
                // Reached by an id without an entry, by a scene, and by a loader that could not
                // make its asset.
                if (object == nullptr)
                {
                    if (missing.empty())
                        missing = id;
                    continue;
                }
                acquired.push_back(id);
                objects->push_back(object);
            }
            // Copies acquired, so it must be created after the loop has filled it. The same
            // function undoes a failed load and serves as the release of a successful one.
            auto dropAll = [this, alive, acquired]
            {
                if (!*alive)
                    return;
                for (const auto& id : acquired)
                    if (const auto found = m_entries.find(id); found != m_entries.end())
                        Drop(found->second);
            };
            if (!missing.empty())
            {
                dropAll();
                handle.Complete(nullptr, "Invalid key " + missing);
                return;
            }
            // Recorded only on success, so a failed group leaves the download sizes as they were.
            m_downloaded.insert(ids.begin(), ids.end());
            handle.OnRelease(std::move(dropAll));
            handle.Complete(objects.get(), {}, objects);
        });
    return handle;
}

// Builds a new object on each call and does not touch Loads or Loaded, so an instance neither
// needs a loaded template nor keeps one in memory. Entries without a builder, such as data assets
// and scenes, fail as invalid keys.
AsyncOperationHandle<GameObject> AssetTable::Instantiate(std::string_view key, std::function<void(GameObject&)> place)
{
    AsyncOperationHandle<GameObject> handle;
    m_runtime.Post(
        [this, alive = m_alive, handle, key = std::string(key), place = std::move(place)]
        {
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            Entry* entry = Resolve(key, nullptr);
            if (entry == nullptr || !entry->Build)
            {
                handle.Complete(nullptr, "Invalid key " + key);
                return;
            }
            GameObject& instance = entry->Build(m_runtime);
            // Runs before Complete, so completions see the instance already parented and placed.
            place(instance);
            handle.Complete(&instance);
        });
    return handle;
}

AsyncOperationHandle<GameObject> AssetTable::LoadAssetAsync(std::string_view key)
{
    return LoadAsync<GameObject>(key);
}

// The parent is kept as a plain pointer until the posted task runs, so it must still exist then.
// The pose is set after parenting, so the requested values are the last ones applied.
AsyncOperationHandle<GameObject> AssetTable::InstantiateAsync(std::string_view key, Vector3 position,
                                                              Quaternion rotation, Transform* parent)
{
    return Instantiate(key,
                       [position, rotation, parent](GameObject& instance)
                       {
                           instance.GetTransform().SetParent(parent);
                           instance.GetTransform().SetPositionAndRotation(position, rotation);
                       });
}

AsyncOperationHandle<GameObject> AssetTable::InstantiateAsync(std::string_view key, Transform* parent,
                                                              bool instantiateInWorldSpace)
{
    return Instantiate(key,
                       [parent, instantiateInWorldSpace](GameObject& instance)
                       {
                           auto& transform = instance.GetTransform();
                           // The pose must be read before SetParent, since it is put back
                           // afterwards when world space is asked for. Otherwise the instance
                           // keeps whatever pose parenting gives it.
                           const Vector3 position = transform.Position();
                           const Quaternion rotation = transform.Rotation();
                           transform.SetParent(parent);
                           if (instantiateInWorldSpace)
                               transform.SetPositionAndRotation(position, rotation);
                       });
}

// Adds up the sizes of internal ids not yet marked as downloaded, each once. If "a" has 100 bytes
// and a label covers "a" and "b", with "b" at 50, asking for both gives 150, or 50 once "a" has
// been loaded. Unknown keys add nothing and do not fail the operation.
AsyncOperationHandle<std::int64_t> AssetTable::GetDownloadSizeAsync(const std::vector<std::string>& keys)
{
    AsyncOperationHandle<std::int64_t> handle;
    m_runtime.Post(
        [this, alive = m_alive, handle, keys]
        {
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            auto bytes = std::make_shared<std::int64_t>(0);
            std::set<std::string, std::less<>> seen;
            for (const auto& key : keys)
                for (const ResourceLocation* location : Locate(key))
                    if (seen.insert(location->InternalId).second && !m_downloaded.contains(location->InternalId))
                        *bytes += location->DownloadBytes;
            handle.Complete(bytes.get(), {}, bytes);
        });
    return handle;
}

// Marks the internal ids of the keys as downloaded, after which GetDownloadSizeAsync leaves them
// out. Unknown keys are passed over, and the operation still succeeds.
AsyncOperation AssetTable::DownloadDependenciesAsync(const std::vector<std::string>& keys, bool autoRelease)
{
    AsyncOperation handle;
    m_runtime.Post(
        [this, alive = m_alive, handle, keys, autoRelease]
        {
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            for (const auto& key : keys)
                for (const ResourceLocation* location : Locate(key))
                    m_downloaded.insert(location->InternalId);
            handle.Complete(nullptr);
            // Released after Complete, so that the operation has its outcome before it is given
            // up.
            if (autoRelease)
                handle.Release();
        });
    return handle;
}

// Takes two posted tasks: the first checks the key and reports half progress, the second builds
// the scene. Scenes do not use the entry's load count.
AsyncOperationHandle<Scene> AssetTable::LoadSceneAsync(std::string_view key, LoadSceneMode mode,
                                                       bool /*activateOnLoad*/, int /*priority*/)
{
    AsyncOperationHandle<Scene> handle;
    m_runtime.Post(
        [this, alive = m_alive, handle, key = std::string(key), mode]
        {
            if (!*alive || !handle.IsValid())
            {
                handle.Complete(nullptr, "Operation released before it ran");
                return;
            }
            const Entry* entry = Resolve(key, nullptr);
            if (entry == nullptr || entry->SceneName.empty())
            {
                handle.Complete(nullptr, "Invalid key " + key);
                return;
            }
            // Half way: the scene's content is in; it is built on the next frame.
            handle.SetPercentComplete(0.5f);
            // The scene name is copied into the second task, so that task does not depend on the
            // entry. The table or the operation may go away between the two frames, hence the
            // repeated check.
            m_runtime.Post(
                [this, alive, handle, name = entry->SceneName, mode]
                {
                    if (!*alive || !handle.IsValid())
                    {
                        handle.Complete(nullptr, "Operation released before it ran");
                        return;
                    }
                    handle.Complete(&m_runtime.LoadScene(name, mode));
                });
        });
    return handle;
}

void AssetTable::ReleaseAsset(GameObject& object)
{
    ReleaseObject(object);
}

// Finds the entry by comparing addresses. This gives up the same count that the load's operation
// would give up on release, so use one or the other for each load. The key's Released count is not
// changed here.
void AssetTable::ReleaseObject(Object& object)
{
    for (auto& [id, entry] : m_entries)
        if (entry.Loads > 0 && (entry.Loaded == &object || entry.Data.get() == &object))
        {
            // Drop may destroy the object, so the search ends right after it.
            Drop(entry);
            return;
        }
}

// Instances have no load count, so the object is destroyed directly, provided the runtime still
// owns it.
void AssetTable::ReleaseInstance(GameObject& object)
{
    if (m_runtime.Owns(&object))
        m_runtime.Destroy(object);
}

std::vector<Object*> AssetTable::LoadedObjects() const
{
    std::vector<Object*> loaded;
    for (const auto& [key, entry] : m_entries)
    {
        // An asset registered directly has Data from the start, but is listed only while some load
        // holds it.
        if (entry.Loads == 0)
            continue;
        if (entry.Data != nullptr)
            loaded.push_back(entry.Data.get());
        else if (entry.Loaded != nullptr && m_runtime.Owns(entry.Loaded))
            loaded.push_back(entry.Loaded);
    }
    return loaded;
}

bool AssetTable::IsLoaded(const Object* object) const
{
    // Needed because entries without Data hold a null pointer, which would otherwise match a null
    // argument.
    if (object == nullptr)
        return false;
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [this, object](const auto& pair)
                       {
                           const Entry& entry = pair.second;
                           if (entry.Loads == 0)
                               return false;
                           if (entry.Data.get() == object)
                               return true;
                           // The argument is only compared, not dereferenced, so a pointer to a
                           // template that is already gone may be passed and gives false.
                           return entry.Loaded == object && m_runtime.Owns(entry.Loaded);
                       });
}

// Takes the internal id itself and does not go through the locators, so an address or label from
// the catalog gives 0 unless it is also an internal id.
int AssetTable::LoadCount(std::string_view internalId) const
{
    const auto found = m_entries.find(internalId);
    return found != m_entries.end() ? found->second.Loads : 0;
}

} // namespace Ruvadi::Engine
