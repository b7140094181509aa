#pragma once
// The entity store behind IGameEntityManager. Scene events arrive on the main thread inside the per-frame drain;
// the entry map is guarded by one re-entrant lock that is never held while listeners run.

#include "platform/mirrin/AsyncTaskQueue.h"
#include "platform/mirrin/IGameEntityManager.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace Corvane::Platform::Mirrin
{

using GameEntityParser = std::function<GameEntity(const std::string& guid, std::span<const std::uint8_t> payload)>;

class GameEntityManager final : public IGameEntityManager
{
public:
    GameEntityManager(GameEntityParser parser, Tasks::IAsyncTaskQueue& queue);
    GameEntityManager(const GameEntityManager&) = delete;
    GameEntityManager& operator=(const GameEntityManager&) = delete;

    [[nodiscard]] GameEntity FindEntity(const std::string& guid) const override;
    [[nodiscard]] std::string FindTag(const std::string& guid) const override;
    [[nodiscard]] std::vector<std::string> FindEntities(std::int32_t viewId) override;
    void Predict(const std::optional<std::string>& tag, std::span<const GameEntityPrediction> predictions) override;
    void Confirm(const std::optional<std::string>& tag, const std::optional<std::vector<GameEntityCommit>>& commits,
                 const std::optional<std::vector<GameEntityRollback>>& rollbacks) override;

    // Scene events of the drain (main thread).
    void SceneBegin();
    void SceneEnd();
    void Translate(const std::string& guid, std::uint64_t serverTimestamp, std::span<const std::uint8_t> payload);
    void Dispose(const std::string& guid);
    void MarkVisible(const std::string& guid);
    void MarkUpdated(const std::string& guid);
    void MarkHidden(const std::string& guid);
    void MarkDeleted(const std::string& guid);
    void InView(const std::string& guid);

    void Clear();      // the scene sets, listeners and factories (not the store)
    void ClearScene(); // the scene sets

protected:
    void AddListener(std::type_index type, UntypedListener listener) override;

private:
    struct LocalEntry
    {
        GameEntity Entity;
        std::string Tag;
    };
    struct ServerEntry
    {
        GameEntity Entity;
        std::uint64_t ServerTimestamp = 0;
        bool Deleted = false;
    };
    struct EntityEntry
    {
        std::optional<LocalEntry> Local;
        std::optional<ServerEntry> Server;
        [[nodiscard]] GameEntity ServerEntity() const
        {
            return Server && !Server->Deleted ? Server->Entity : GameEntity();
        }
        [[nodiscard]] GameEntity LocalEntity() const { return Local ? Local->Entity : GameEntity(); }
        [[nodiscard]] GameEntity Current() const { return Local ? Local->Entity : ServerEntity(); }
        [[nodiscard]] bool ServerNewer(std::uint64_t timestamp) const
        {
            return Server && Server->ServerTimestamp > timestamp;
        }
    };
    // Insertion-ordered set of guids.
    struct GuidSet
    {
        std::vector<std::string> Order;
        std::unordered_map<std::string, bool> Seen;
        void Add(const std::string& guid)
        {
            if (Seen.emplace(guid, true).second)
                Order.push_back(guid);
        }
        void Clear()
        {
            Order.clear();
            Seen.clear();
        }
    };
    using Collection = std::map<std::type_index, std::vector<GameEntityUpdateBase>>;

    static void SetServerRecord(EntityEntry& entry, std::uint64_t timestamp, const GameEntity& entity);
    static void MarkEntryDeleted(EntityEntry& entry);
    void AddUpdate(Collection& collection, const std::string& guid, const GameEntity& entity, GameEventType kind) const;
    void ClientUpdate(Collection& collection, const std::string& guid, const GameEntity& from,
                      const GameEntity& current, const GameEntity& to) const;
    void Dispatch(Collection collection);
    void PredictLocally(Collection& collection, EntityEntry& entry, const std::string& guid, const GameEntity& entity,
                        const std::string& tag) const;
    void Commit(Collection& collection, EntityEntry& entry, const std::string& guid, const GameEntityCommit& commit,
                const std::string& tag) const;
    void Rollback(Collection& collection, EntityEntry* entry, const std::string& guid, const std::string& tag) const;
    void AssertKnown(const std::string& guid) const;

    GameEntityParser m_parser;
    Tasks::IAsyncTaskQueue& m_queue;
    GuidSet m_visibleEntities, m_hiddenEntities, m_updatedEntities, m_deletedEntities;
    GuidSet m_entitiesInView;
    mutable std::recursive_mutex m_lock;
    std::unordered_map<std::string, EntityEntry> m_entityStore;
    std::vector<std::pair<std::type_index, std::vector<UntypedListener>>> m_typedListeners; // registration order
};

} // namespace Corvane::Platform::Mirrin
