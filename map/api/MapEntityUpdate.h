#pragma once
// A stream update made on the device: the same shape as the plug-in's entity updates (guid, change and the record,
// readable through GameEntityUpdate<T>), for a record of type T that no stream delivered. Any thread; a value.
//
//     const MapEntityUpdate<Protos::EncounterSpawnProto> update("spawn-1", spawn, GameEventType::Visible);
//     Use(Corvane::Platform::Mirrin::GameEntityUpdate<Protos::EncounterSpawnProto>{&update}.Entity());

#include "platform/mirrin/GameEntityUpdate.h"

#include <string>
#include <typeinfo>
#include <utility>

namespace Ruvadi::Map
{

template <typename T> struct MapEntityUpdate : Corvane::Platform::Mirrin::GameEntityUpdateBase
{
    MapEntityUpdate(std::string guid, T entity, Corvane::Platform::Mirrin::GameEventType updateType)
        : Corvane::Platform::Mirrin::GameEntityUpdateBase{std::move(guid), updateType,
                                                          Corvane::Platform::Mirrin::GameEntity::Of(std::move(entity))}
    {
    }

    [[nodiscard]] const T& Entity() const { return *Holder.template As<T>(); }
    // The record type carried.
    [[nodiscard]] static const std::type_info& MessageType() { return typeid(T); }
};

} // namespace Ruvadi::Map
