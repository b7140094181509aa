/*
 * Loads the visuals named by an entity's asset map entries, answers which entry or visual belongs
 * to a band, and releases what was loaded. LoadAssets gathers one handle for each entry that has a
 * visual into a PendingLoad, whose counter falls as the handles complete; the last one runs the
 * caller's callback and then completes the returned operation. The handler holds the strong
 * reference to that record, so replacing or resetting it silences the callbacks still to come.
 * LoadContentAssetMap is the step before: it fetches the map from which handlers are made.
 */
#include "map/entities/EntityVisibilityAssetMapHandler.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "core/Guard.h"
#include "core/LogGroup.h"
#include "engine/Runtime.h"

#include <algorithm>

namespace Ruvadi::Map::Entities
{

namespace
{
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("map.entity_visuals", Core::LogLevel::Error);
    return s_log;
}

// The index lookup and the loading loop both filter with this test, which keeps their positions in
// step.
bool HasVisual(const EntityVisibilityAssetMapEntry& entry)
{
    return entry.visualReference && entry.visualReference->RuntimeKeyIsValid();
}
} // namespace

// One LoadAssets call: the loads it waits for, in entry order, and what runs once the last has ended. Its
// completion callbacks hold it only weakly, so dropping it (ReleaseAssets, the handler's end) cancels the callback.
struct EntityVisibilityAssetMapHandler::PendingLoad
{
    std::vector<Engine::AsyncOperationHandle<Engine::ObjectTemplate>> Handles;
    // Handles that have not completed yet; the completion that brings this to zero runs Finish.
    std::size_t Remaining = 0;
    LoadCallback Callback;
    Engine::AsyncOperation Operation;

    // Complete runs whether or not the callback threw, so whoever waits on the operation gets an
    // end either way.
    void Finish()
    {
        const bool called = Core::GuardCall(
            Log(), [this] { CallBack(); }, [] { return std::string("in the visuals' load callback"); });
        Operation.Complete(nullptr, called ? std::string() : std::string("The visuals' load callback failed"));
    }

    // Walks the handles in entry order and stops at the first without a usable result: if the
    // second of three failed, the callback runs once, with nullopt, and the first visual is not
    // handed over.
    void CallBack() const
    {
        if (!Callback)
            return;
        LoadedVisuals loaded;
        loaded.reserve(Handles.size());
        for (const auto& handle : Handles)
        {
            if (!handle.IsValid() || handle.Status() != Engine::AsyncOperationStatus::Succeeded ||
                handle.Result() == nullptr)
            {
                Callback(std::nullopt);
                return;
            }
            loaded.push_back(handle.Result());
        }
        Callback(std::move(loaded));
    }
};

EntityVisibilityAssetMapHandler::EntityVisibilityAssetMapHandler(
    std::shared_ptr<const EntityVisualThresholdAssetMap> assetMap)
    : _visibilityAssetMap(std::move(assetMap))
{
    // A null map leaves the entries empty: lookups then find nothing and a load finishes at once.
    if (_visibilityAssetMap != nullptr)
        _entries = _visibilityAssetMap->GetEntries();
}

EntityVisibilityAssetMapHandler::~EntityVisibilityAssetMapHandler()
{
    ReleaseAssets();
}

// The pointer goes into _entries, which is not resized after construction, so it stays good as
// long as the handler lives.
const EntityVisibilityAssetMapEntry*
EntityVisibilityAssetMapHandler::GetVisibilityMapping(MapEntityInteractionState state) const
{
    const auto found = std::ranges::find(_entries, state, &EntityVisibilityAssetMapEntry::interactionState);
    return found != _entries.end() ? &*found : nullptr;
}

// Counts only entries with a visual, matching positions in LoadedVisuals. For the entries FAR (no
// visual), MID_1, NEAR, the band NEAR gives 1 here but 2 from EntryIndex.
int EntityVisibilityAssetMapHandler::GetVisibilityMappingIndex(MapEntityInteractionState state) const
{
    int index = 0;
    for (const auto& entry : _entries)
    {
        if (!HasVisual(entry))
            continue;
        if (entry.interactionState == state)
            return index;
        ++index;
    }
    return -1;
}

int EntityVisibilityAssetMapHandler::EntryIndex(MapEntityInteractionState band) const
{
    const auto found = std::ranges::find(_entries, band, &EntityVisibilityAssetMapEntry::interactionState);
    return found != _entries.end() ? static_cast<int>(found - _entries.begin()) : -1;
}

const Engine::Object* EntityVisibilityAssetMapHandler::LoadedVisual(int entryIndex) const
{
    // The -1 that EntryIndex returns for a missing band may be passed straight in and gives null.
    if (entryIndex < 0 || static_cast<std::size_t>(entryIndex) >= _entries.size())
        return nullptr;
    const auto& reference = _entries[static_cast<std::size_t>(entryIndex)].visualReference;
    return reference ? reference->Asset() : nullptr;
}

void EntityVisibilityAssetMapHandler::LoadAssets(LoadedFn done)
{
    (void)LoadAssets(LoadCallback(
        [done = std::move(done)](std::optional<LoadedVisuals> loaded)
        {
            if (!done)
                return;
            if (!loaded)
            {
                done(std::nullopt);
                return;
            }
            done(std::vector<const Engine::Object*>(loaded->begin(), loaded->end()));
        }));
}

// Collects the handles first and registers the completions afterwards, so the count is final
// before the first completion can lower it.
Engine::AsyncOperation EntityVisibilityAssetMapHandler::LoadAssets(LoadCallback callback)
{
    auto pending = std::make_shared<PendingLoad>();
    pending->Callback = std::move(callback);
    const Engine::AsyncOperation operation = pending->Operation;
    // The visuals load through the engine's content system, which the locator holds for the whole run.
    for (auto& entry : _entries)
    {
        if (!HasVisual(entry))
            continue;
        auto& reference = *entry.visualReference;
        // A visual already asked for (a second LoadAssets) is waited for, not loaded twice.
        if (!reference.m_operation || !reference.m_operation->IsValid())
            reference.m_operation = Boot::Content::AssetLoadingExtensions::LoadAssetAsync<Engine::ObjectTemplate>(
                reference.AssetGUID(), {}, {});
        pending->Handles.push_back(*reference.m_operation);
    }
    pending->Remaining = pending->Handles.size();
    // With nothing to wait for, the callback runs before this function returns.
    if (pending->Remaining == 0)
    {
        pending->Finish();
        return operation;
    }

    // Drops the record of an earlier call, whose completions then find their weak pointer expired.
    // The local pointer keeps the new record alive through the loop below, even if a callback
    // resets m_pending.
    m_pending = pending;
    const std::weak_ptr<PendingLoad> weak = pending;
    for (const auto& handle : pending->Handles)
        handle.OnCompleted(
            [weak](const Engine::AsyncOperationHandle<Engine::ObjectTemplate>& /*done*/)
            {
                // The locked pointer keeps the record alive while Finish runs, so the caller's
                // callback may call ReleaseAssets.
                const auto live = weak.lock();
                if (live == nullptr || live->Remaining == 0 || --live->Remaining != 0)
                    return;
                live->Finish();
            });
    return operation;
}

void EntityVisibilityAssetMapHandler::ReleaseAssets()
{
    // Goes first, so that a completion set off by the releases below finds no record to finish.
    m_pending.reset();
    for (auto& entry : _entries)
    {
        if (!entry.visualReference || !entry.visualReference->m_operation)
            continue;
        if (entry.visualReference->m_operation->IsValid())
            entry.visualReference->m_operation->Release();
        // Clearing the handle makes a repeated release skip this entry and lets a later LoadAssets
        // start the load anew.
        entry.visualReference->m_operation.reset();
    }
}

std::shared_ptr<AssetMapLoad> LoadContentAssetMap(Engine::Runtime& runtime, const std::string& address)
{
    // The completion lambda shares ownership of this object, so it outlives the function even if
    // the caller drops the result.
    auto load = std::make_shared<AssetMapLoad>();
    auto handle = runtime.Content().LoadAsync<EntityVisualThresholdAssetMap>(address);
    handle.OnCompleted(
        [load](const Engine::AsyncOperationHandle<EntityVisualThresholdAssetMap>& done)
        {
            if (!done.IsValid() || done.Status() != Engine::AsyncOperationStatus::Succeeded || done.Result() == nullptr)
            {
                // A failed load gets no holder that could release it later, so the handle is
                // released here.
                done.Release();
                load->Complete(nullptr);
                return;
            }
            // The deleter releases the content handle instead of deleting the map, once the last
            // copy of this pointer is gone.
            std::shared_ptr<const EntityVisualThresholdAssetMap> held(done.Result(),
                                                                      [done](const auto*) { done.Release(); });
            load->Complete(std::make_shared<LoadedEntityVisualAssetMap>(std::move(held)));
        });
    return load;
}

} // namespace Ruvadi::Map::Entities
