#pragma once
// The player experience queues' stand-in until the progression's manager exists: it has no queue, so the first
// experience is the map; it prints "FindAndRunFirstExperience: no queue, map opened" and marks the landing on the
// run's road steps. Installed by a boot method under IPlayerExperienceQueueManager. Main thread only.

#include "progression/api/IPlayerExperienceQueueManager.h"

namespace Ruvadi::App
{

class FirstExperienceStandIn final : public Progression::IPlayerExperienceQueueManager
{
public:
    // The boot method: installs the stand-in.
    static void Create();

    void FindAndRunFirstExperience() override;
};

} // namespace Ruvadi::App
