#pragma once
// On the beacon model: the beacon's own content calls OnOpened once its opening has played, which raises BeaconOpen
// for the positioning state that waits for it. Main thread only.
//
//     auto opened = callback.BeaconOpen().Add([this] { OnOpened(); });

#include "arkit/ARKitEvent.h"
#include "engine/Component.h"

namespace Ruvadi::Economy::PackOpening
{

class BeaconCallback final : public Engine::Component
{
public:
    [[nodiscard]] Corvane::Platform::Spatik::ARKitEvent<>& BeaconOpen() { return m_beaconOpen; }
    void OnOpened() { m_beaconOpen.Raise(); }

private:
    Corvane::Platform::Spatik::ARKitEvent<> m_beaconOpen;
};

} // namespace Ruvadi::Economy::PackOpening
