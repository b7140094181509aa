#pragma once
// What the device-side map entities tell the app's road, as it happens: an entity placed (first placement, or a
// following entity moved back near the player), an entity that turned hidden because it expired or was claimed
// (once per turn, not on every re-evaluation), and every poll sent to the server. Main thread only.

#include <string_view>

namespace Ruvadi::Map
{

enum class LocalEntityHiddenReason
{
    Expired,
    Claimed,
};

class ILocalMapEntityRoadObserver
{
public:
    virtual ~ILocalMapEntityRoadObserver() = default;

    // templateKind: the template's entity ("Poi", "EncounterSpawn", "MaterialSpawn", ...; "None" without one).
    virtual void OnLocalEntityPlaced(std::string_view id, std::string_view templateKind, double latitudeDeg,
                                     double longitudeDeg, bool follows) = 0;
    virtual void OnLocalEntityHidden(std::string_view id, LocalEntityHiddenReason reason) = 0;
    virtual void OnLocalMapPollSent() = 0;
};

} // namespace Ruvadi::Map
