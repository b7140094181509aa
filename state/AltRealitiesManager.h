#pragma once
// The one IAltRealitiesManager: reads the current reality from the player's record (or the first starting reality),
// lists the realities whose availability condition holds, and sends the switch with the streaming radius of the
// plug-in's main map view. No state; not a system; installed as Singleton<IAltRealitiesManager>. Main thread only.

#include "state/api/IAltRealitiesManager.h"

#include <functional>

namespace Ruvadi::State
{

class AltRealitiesManager final : public IAltRealitiesManager
{
public:
    // The game-area radius of the main map view in metres, read at each switch.
    using RadiusSource = std::function<double()>;

    explicit AltRealitiesManager(RadiusSource gameAreaRadius);
    AltRealitiesManager(const AltRealitiesManager&) = delete;
    AltRealitiesManager& operator=(const AltRealitiesManager&) = delete;

    // The boot method: the radius comes from the plug-in (0 while none is installed).
    static void Create();

    [[nodiscard]] std::string CurrentRealityId() const override;
    [[nodiscard]] RealityData AvailableRealityData() const override;
    void SwitchReality(std::string_view targetRealityId, Callback onSuccess, Callback onFailure) override;

private:
    RadiusSource m_gameAreaRadius;
};

} // namespace Ruvadi::State
