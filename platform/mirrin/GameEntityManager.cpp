#include "platform/mirrin/GameEntityManager.h"

#include "core/TypeName.h"
#include "platform/mirrin/GameBindings.h"
#include "platform/mirrin/LogApi.h"

#include <limits>

namespace Corvane::Platform::Mirrin
{

GameEntityManager::GameEntityManager(GameEntityParser parser, Tasks::IAsyncTaskQueue& queue)
    : m_parser(std::move(parser)), m_queue(queue)
{
    LogApi::Assert(static_cast<bool>(m_parser), "Game entity parser does not exist");
}

void GameEntityManager::AddListener(std::type_index type, UntypedListener listener)
{
    for (auto& [registered, listeners] : m_typedListeners)
    {
        if (registered == type)
        {
            listeners.push_back(std::move(listener));
            return;
        }
    }
    m_typedListeners.push_back({type, {std::move(listener)}});
}

void GameEntityManager::Clear()
{
    ClearScene();
    m_typedListeners.clear();
}

void GameEntityManager::ClearScene()
{
    m_visibleEntities.Clear();
    m_hiddenEntities.Clear();
    m_updatedEntities.Clear();
    m_deletedEntities.Clear();
}

void GameEntityManager::SceneBegin()
{
    ClearScene();
}

void GameEntityManager::SceneEnd()
{
    Collection collection;
    {
        std::lock_guard lock(m_lock);
        const std::pair<const GuidSet*, GameEventType> sets[] = {{&m_visibleEntities, GameEventType::Visible},
                                                                 {&m_updatedEntities, GameEventType::Updated},
                                                                 {&m_hiddenEntities, GameEventType::Hidden},
                                                                 {&m_deletedEntities, GameEventType::Deleted}};
        for (const auto& [set, kind] : sets)
        {
            for (const auto& guid : set->Order)
            {
                const auto found = m_entityStore.find(guid);
                if (found == m_entityStore.end() || found->second.Local || !found->second.Server)
                    continue;
                const auto& server = *found->second.Server;
                if (server.Deleted && kind != GameEventType::Deleted)
                    continue;
                AddUpdate(collection, guid, server.Entity, kind);
            }
        }
    }
    Dispatch(std::move(collection));
}

void GameEntityManager::SetServerRecord(EntityEntry& entry, std::uint64_t timestamp, const GameEntity& entity)
{
    if (!entry.Server)
    {
        entry.Server = ServerEntry{entity, timestamp, false};
        return;
    }
    if (!entry.Server->Deleted && entry.Server->ServerTimestamp < timestamp)
    {
        entry.Server->Entity = entity;
        entry.Server->ServerTimestamp = timestamp;
    }
}

void GameEntityManager::MarkEntryDeleted(EntityEntry& entry)
{
    if (!entry.Server)
        entry.Server = ServerEntry{entry.Current(), 0, false};
    entry.Server->Deleted = true;
    entry.Server->ServerTimestamp = std::numeric_limits<std::uint64_t>::max();
}

void GameEntityManager::Translate(const std::string& guid, std::uint64_t serverTimestamp,
                                  std::span<const std::uint8_t> payload)
{
    std::lock_guard lock(m_lock);
    auto& entry = m_entityStore[guid];
    try
    {
        const auto entity = m_parser ? m_parser(guid, payload) : GameEntity();
        SetServerRecord(entry, serverTimestamp, entity);
    }
    catch (...)
    {
        LogApi::LogError(std::current_exception());
    }
}

void GameEntityManager::Dispose(const std::string& guid)
{
    std::lock_guard lock(m_lock);
    m_entityStore.erase(guid);
}

void GameEntityManager::AssertKnown(const std::string& guid) const
{
    std::lock_guard lock(m_lock);
    LogApi::Assert(m_entityStore.contains(guid), "Game entity doesn't exist");
}

void GameEntityManager::MarkVisible(const std::string& guid)
{
    AssertKnown(guid);
    m_visibleEntities.Add(guid);
}

void GameEntityManager::MarkUpdated(const std::string& guid)
{
    AssertKnown(guid);
    m_updatedEntities.Add(guid);
}

void GameEntityManager::MarkHidden(const std::string& guid)
{
    AssertKnown(guid);
    m_hiddenEntities.Add(guid);
}

void GameEntityManager::MarkDeleted(const std::string& guid)
{
    std::lock_guard lock(m_lock);
    const auto found = m_entityStore.find(guid);
    if (found == m_entityStore.end())
        return;
    // An entry made only by a prediction, a commit or a failed translate has no server record yet: it gets a
    // deleted one holding what the store shows, rather than a write through a missing record.
    MarkEntryDeleted(found->second);
    m_deletedEntities.Add(guid);
}

void GameEntityManager::InView(const std::string& guid)
{
    std::lock_guard lock(m_lock);
    m_entitiesInView.Add(guid);
}

void GameEntityManager::AddUpdate(Collection& collection, const std::string& guid, const GameEntity& entity,
                                  GameEventType kind) const
{
    if (!entity)
        return;
    bool known = false;
    for (const auto& [type, listeners] : m_typedListeners)
        known = known || type == entity.Type();
    if (!known)
    {
        LogApi::LogWarning("No factory found to entity type {0}", Ruvadi::Core::TypeNameOf(entity.TypeInfo()));
        return;
    }
    collection[entity.Type()].push_back(GameEntityUpdateBase{guid, kind, entity});
}

void GameEntityManager::ClientUpdate(Collection& collection, const std::string& guid, const GameEntity& from,
                                     const GameEntity& current, const GameEntity& to) const
{
    if (to && !from)
        AddUpdate(collection, guid, to, GameEventType::Visible);
    else if (to && from)
        AddUpdate(collection, guid, to, GameEventType::Updated);
    else if (!to)
        AddUpdate(collection, guid, current, GameEventType::Deleted);
}

void GameEntityManager::Dispatch(Collection collection)
{
    for (const auto& [type, listeners] : m_typedListeners)
    {
        const auto found = collection.find(type);
        if (found == collection.end())
            continue;
        const auto updates = std::make_shared<const std::vector<GameEntityUpdateBase>>(std::move(found->second));
        for (const auto& listener : listeners)
        {
            m_queue.DispatchOnMain(
                [listener, updates]
                {
                    try
                    {
                        listener(*updates);
                    }
                    catch (...)
                    {
                        LogApi::LogError(std::current_exception());
                    }
                },
                {});
        }
    }
}

GameEntity GameEntityManager::FindEntity(const std::string& guid) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_entityStore.find(guid);
    return found != m_entityStore.end() ? found->second.Current() : GameEntity();
}

std::string GameEntityManager::FindTag(const std::string& guid) const
{
    std::lock_guard lock(m_lock);
    const auto found = m_entityStore.find(guid);
    return found != m_entityStore.end() && found->second.Local ? found->second.Local->Tag : std::string();
}

std::vector<std::string> GameEntityManager::FindEntities(std::int32_t viewId)
{
    std::lock_guard lock(m_lock);
    GameBindings::FindEntitiesInView(viewId);
    auto taken = std::move(m_entitiesInView.Order);
    m_entitiesInView.Clear();
    return taken;
}

void GameEntityManager::Predict(const std::optional<std::string>& tag,
                                std::span<const GameEntityPrediction> predictions)
{
    if (!tag)
    {
        LogApi::LogVerbose("The input tag is invalid. Skipping prediction.");
        return;
    }
    Collection collection;
    {
        std::lock_guard lock(m_lock);
        for (const auto& prediction : predictions)
            PredictLocally(collection, m_entityStore[prediction.Guid], prediction.Guid, prediction.Entity, *tag);
    }
    Dispatch(std::move(collection));
}

void GameEntityManager::PredictLocally(Collection& collection, EntityEntry& entry, const std::string& guid,
                                       const GameEntity& entity, const std::string& tag) const
{
    if (entry.Server && entry.Server->Deleted)
    {
        LogApi::LogVerbose("Prediction on deleted entity disallowed. Skipping prediction.");
        return;
    }
    if (entry.Local && entry.Local->Tag == tag)
    {
        LogApi::LogVerbose("Prediction with tag {0} already exists. Skipping prediction.", tag);
        return;
    }
    const auto current = entry.Current();
    if (MismatchType(current, entity))
    {
        LogApi::LogVerbose("Types must match! Skipping prediction.");
        return;
    }
    entry.Local = LocalEntry{entity, tag};
    if (!EntityEquals(current, entity))
        ClientUpdate(collection, guid, current, current, entity);
}

void GameEntityManager::Confirm(const std::optional<std::string>& tag,
                                const std::optional<std::vector<GameEntityCommit>>& commits,
                                const std::optional<std::vector<GameEntityRollback>>& rollbacks)
{
    if (!tag)
    {
        LogApi::LogVerbose("The input tag is invalid. Skipping confirm.");
        return;
    }
    Collection collection;
    {
        std::lock_guard lock(m_lock);
        if (commits)
            for (const auto& commit : *commits)
                Commit(collection, m_entityStore[commit.Guid], commit.Guid, commit, *tag);
        if (rollbacks)
        {
            for (const auto& rollback : *rollbacks)
            {
                const auto found = m_entityStore.find(rollback.Guid);
                Rollback(collection, found != m_entityStore.end() ? &found->second : nullptr, rollback.Guid, *tag);
            }
        }
    }
    Dispatch(std::move(collection));
}

void GameEntityManager::Commit(Collection& collection, EntityEntry& entry, const std::string& guid,
                               const GameEntityCommit& commit, const std::string& tag) const
{
    const auto local = entry.LocalEntity();
    const auto server = entry.ServerEntity();
    const auto current = entry.Current();
    const bool hadPrediction = entry.Local.has_value();
    const bool hadServer = entry.Server.has_value();
    if (MismatchType(current, commit.Entity))
    {
        LogApi::LogVerbose("Commit types must match! Skipping commit for entity.");
        return;
    }
    const bool tagMatched = hadPrediction && entry.Local->Tag == tag;
    if (tagMatched)
        entry.Local.reset();
    const bool mayNotify = !hadPrediction || tagMatched;
    const bool differsLocal = !EntityEquals(commit.Entity, local);
    const bool differsServer = !EntityEquals(commit.Entity, server);

    if (entry.ServerNewer(commit.ServerTimestamp))
    {
        if (hadPrediction && mayNotify && !EntityEquals(local, server) && (differsLocal || differsServer))
            ClientUpdate(collection, guid, local, current, server);
        return;
    }
    bool notify = false;
    if (commit.Entity)
    {
        SetServerRecord(entry, commit.ServerTimestamp, commit.Entity);
        notify = mayNotify && differsLocal;
    }
    else
    {
        if (!hadServer)
            entry.Server = ServerEntry{current, commit.ServerTimestamp, false};
        MarkEntryDeleted(entry);
        notify = mayNotify && (differsLocal || differsServer);
    }
    if (notify)
        ClientUpdate(collection, guid, server, current, commit.Entity);
}

void GameEntityManager::Rollback(Collection& collection, EntityEntry* entry, const std::string& guid,
                                 const std::string& tag) const
{
    if (entry == nullptr || !entry->Local || entry->Local->Tag != tag)
    {
        LogApi::LogVerbose("Cannot rollback non-existent prediction! Skipping rollback.");
        return;
    }
    const auto from = entry->Local->Entity;
    entry->Local.reset();
    ClientUpdate(collection, guid, from, from, entry->ServerEntity());
}

} // namespace Corvane::Platform::Mirrin
