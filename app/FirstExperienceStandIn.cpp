#include "app/FirstExperienceStandIn.h"

#include "app/AppLog.h"
#include "app/RoadSteps.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "engine/Runtime.h"
#include "map/entities/MapInputState.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <memory>
#include <optional>
#include <string>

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
    // The map screen switches the map's taps on as it shows; until it exists, the map opened here takes them.
    Core::StaticCh<Map::Entities::MapInputState>::Set(Map::Entities::MapInputState(Map::Entities::InputState::ENABLED));
    if (auto* ui = Core::Singleton<UI::Framework::IUIManager>::Get()) // a boot test, or a build without the manager
        ui->Push(std::make_shared<UI::Framework::UIScreenData>(
            std::string(kFirstScreen), UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, ""));
}

} // namespace Ruvadi::App
