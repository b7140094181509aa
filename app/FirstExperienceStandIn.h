#pragma once
// The player experience queues' stand-in until the progression's manager exists: it has no queue, so the first
// experience is the map; it prints "FindAndRunFirstExperience: no queue, map opened", marks the landing on the
// run's road steps, switches the map's taps on (MapInputState ENABLED, the map screen's work once it exists) and
// pushes the map's screen record (kept in the history) onto the UI manager when one is installed. Installed by a boot
// method under IPlayerExperienceQueueManager. Main thread only.

#include "progression/api/IPlayerExperienceQueueManager.h"

#include <string_view>

namespace Ruvadi::App
{

class FirstExperienceStandIn final : public Progression::IPlayerExperienceQueueManager
{
public:
    // The screen the first experience opens.
    static constexpr std::string_view kFirstScreen = "map";

    // The boot method: installs the stand-in.
    static void Create();

    void FindAndRunFirstExperience() override;
    // Never: without a queue no experience runs, and the map opens at once.
    [[nodiscard]] bool IsRunningExperience() const override { return false; }
};

} // namespace Ruvadi::App
