#pragma once
// The system "game_entity_listener": registers the map's interest in a record type of the plug-in's live entity
// stream; every change of that type then reaches IMapManager::EntityUpdate<T> once, in the order the plug-in
// lists them. Main thread only.

#include "map/api/MapEntityRecord.h"
#include "platform/mirrin/GameEntityUpdate.h"
#include "platform/mirrin/IGameEntityManager.h"

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace Ruvadi::Map
{

class IGameEntityListener
{
public:
    // Hands one change to the map.
    using RouteFn = std::function<void(const MapEntityRecord& entity, Corvane::Platform::Mirrin::GameEventType type)>;
    // Subscribes the plug-in's stream of one record type, routing each change through route.
    using ListenFn = void (*)(Corvane::Platform::Mirrin::IGameEntityManager& entities, RouteFn route);

    virtual ~IGameEntityListener() = default;

    // A second call for the same T does nothing.
    template <typename T> void AddListener() { AddListener(std::type_index(typeid(T)), &ListenFor<T>); }

    virtual void AddListener(std::type_index type, ListenFn listen) = 0;

private:
    template <typename T> static void ListenFor(Corvane::Platform::Mirrin::IGameEntityManager& entities, RouteFn route)
    {
        entities.ListenTo<T>(
            [route = std::move(route)](const std::vector<Corvane::Platform::Mirrin::GameEntityUpdate<T>>& updates)
            {
                for (const auto& update : updates)
                    route(MapEntityRecord::Of(update.Entity()), update.UpdateType());
            });
    }
};

} // namespace Ruvadi::Map
