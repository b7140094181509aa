#pragma once
// What entity listeners receive: a guid, the kind of change and the entity; and the inputs of local predictions.

#include "platform/mirrin/GameEntity.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvane::Platform::Mirrin
{

enum class GameEventType : std::int32_t
{
    Unknown = 0,
    Visible = 1,
    Updated = 2,
    Deleted = 3,
    Hidden = 4,
};

struct GameEntityUpdateBase
{
    std::string Guid;
    GameEventType UpdateType = GameEventType::Unknown;
    GameEntity Holder;
};

template <typename T> struct GameEntityUpdate
{
    const GameEntityUpdateBase* Base;
    [[nodiscard]] const std::string& Guid() const { return Base->Guid; }
    [[nodiscard]] GameEventType UpdateType() const { return Base->UpdateType; }
    [[nodiscard]] const T& Entity() const { return *Base->Holder.As<T>(); }
};

template <typename T> using GameEntityUpdateListener = std::function<void(const std::vector<GameEntityUpdate<T>>&)>;

struct GameEntityPrediction
{
    std::string Guid;
    GameEntity Entity; // empty: a predicted deletion
};

struct GameEntityCommit
{
    std::string Guid;
    GameEntity Entity; // empty: a committed deletion
    std::uint64_t ServerTimestamp = 0;
};

struct GameEntityRollback
{
    std::string Guid;
};

} // namespace Corvane::Platform::Mirrin
