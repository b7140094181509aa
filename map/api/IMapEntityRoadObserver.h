#pragma once
// A developer hook: what the app's road prints of the map's entities: every change the map routes to an entity
// builder, each entity's band as it changes (its first band included), and the moment the shared visual queue has
// loaded an entity's visuals, with the entity's kind when it has one of its own. Called on the main thread; a null
// observer (the default) is never called.

#include "map/api/MapEntityInteractionState.h"
#include "platform/mirrin/GameEntityUpdate.h"

#include <string_view>

namespace Ruvadi::Map
{

class IMapEntityRoadObserver
{
public:
    virtual ~IMapEntityRoadObserver() = default;
    // recordType is the record's message name ("EncounterSpawnProto"); id may be empty for a record without one.
    virtual void OnMapEntityChange(Corvane::Platform::Mirrin::GameEventType change, std::string_view recordType,
                                   std::string_view id) = 0;
    virtual void OnMapEntityBand(std::string_view id, MapEntityInteractionState band) = 0;
    virtual void OnMapEntityVisualsLoaded(std::string_view id) = 0;
    // Right after OnMapEntityVisualsLoaded, for an entity of a concrete kind: its class ("CombatEncounterMapEntity")
    // and what the kind adds to the line (" difficulty EASY level 12" for the encounter kinds, else empty).
    virtual void OnMapEntityKindLoaded(std::string_view /*id*/, std::string_view /*kindClass*/,
                                       std::string_view /*detail*/)
    {
    }
};

} // namespace Ruvadi::Map
