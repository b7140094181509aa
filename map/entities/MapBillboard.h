#pragma once
// Turns its object toward the map camera (or straight away from it) at every pose the location camera publishes, so
// a marker or label on a map entity always faces the player's view. Main thread only.
//
//     object.AddComponent<MapBillboard>().SetLookAway(true);

#include "core/ChList.h"
#include "core/IChListener.h"
#include "engine/Component.h"
#include "map/api/MapCameraLocation.h"

namespace Ruvadi::Map::Entities
{

class MapBillboard final : public Engine::Component, public Core::IChListener<MapCameraLocation>
{
public:
    // Authored: face away from the camera, for a sprite whose front is its back side.
    void SetLookAway(bool lookAway) { _lookAway = lookAway; }

    Core::ChListenerResult OnChannel(const MapCameraLocation& location) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool _lookAway = false;
    Core::ChList _subscriptions;
};

} // namespace Ruvadi::Map::Entities
