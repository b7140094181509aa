#pragma once
// The live entity store: the last server record of each entity and at most one tagged local prediction, with typed
// updates delivered per entity type on the main thread. Find, FindTag, FindEntities, Predict and Confirm may come
// from any thread; ListenTo belongs on the main thread before entity traffic starts.

#include "platform/mirrin/GameEntityUpdate.h"

#include <optional>
#include <span>
#include <typeindex>

namespace Corvane::Platform::Mirrin
{

class IGameEntityManager
{
public:
    using UntypedListener = std::function<void(const std::vector<GameEntityUpdateBase>&)>;

    virtual ~IGameEntityManager() = default;

    template <typename T> void ListenTo(GameEntityUpdateListener<T> listener)
    {
        AddListener(typeid(T),
                    [listener = std::move(listener)](const std::vector<GameEntityUpdateBase>& updates)
                    {
                        std::vector<GameEntityUpdate<T>> typed;
                        typed.reserve(updates.size());
                        for (const auto& update : updates)
                            typed.push_back(GameEntityUpdate<T>{&update});
                        listener(typed);
                    });
    }
    // A copy of the current entity when its runtime type is exactly T.
    template <typename T> [[nodiscard]] std::optional<T> Find(const std::string& guid) const
    {
        const auto entity = FindEntity(guid);
        if (const auto* typed = entity.template As<T>())
            return *typed;
        return std::nullopt;
    }
    [[nodiscard]] virtual GameEntity FindEntity(const std::string& guid) const = 0;
    [[nodiscard]] virtual std::string FindTag(const std::string& guid) const = 0;
    [[nodiscard]] virtual std::vector<std::string> FindEntities(std::int32_t viewId) = 0;
    // A missing tag (no value) skips the call; the empty text is a valid tag.
    virtual void Predict(const std::optional<std::string>& tag, std::span<const GameEntityPrediction> predictions) = 0;
    virtual void Confirm(const std::optional<std::string>& tag,
                         const std::optional<std::vector<GameEntityCommit>>& commits,
                         const std::optional<std::vector<GameEntityRollback>>& rollbacks) = 0;

protected:
    virtual void AddListener(std::type_index type, UntypedListener listener) = 0;
};

} // namespace Corvane::Platform::Mirrin
