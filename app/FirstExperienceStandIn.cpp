#include "app/FirstExperienceStandIn.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/Singleton.h"
#include "engine/Runtime.h"

#include <memory>

namespace Ruvadi::App
{

void FirstExperienceStandIn::Create()
{
    Core::Singleton<Progression::IPlayerExperienceQueueManager>::Set(std::make_shared<FirstExperienceStandIn>());
}

void FirstExperienceStandIn::FindAndRunFirstExperience()
{
    AppLog().Info("FindAndRunFirstExperience: no queue, map opened");
    if (auto* runtime = Core::Singleton<Engine::Runtime>::Get()) // a boot test has no engine
        runtime->Extension<RoadSteps>().MarkLanded();
}

} // namespace Ruvadi::App
