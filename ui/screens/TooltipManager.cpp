/*
 * Stateless sender for tooltips: a show or close call is packed into one event and sent on the
 * static channel of that event type, which the tooltips controller listens to. The slot number is
 * passed on as given, so the range check happens at the receiving end.
 */
#include "ui/screens/TooltipManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "ui/screens/api/TooltipEvents.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Screens
{

const Core::LogGroup& TooltipManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

TooltipManager::TooltipManager()
{
    Core::SystemHelper::Register(*this, kSystemName);
    Core::SystemHelper::AddDependency(*this, "ui_manager");
}

void TooltipManager::Create()
{
    (void)Log();
    // The discarded Log() call above has already created the log group by the time the manager is
    // installed.
    Core::Singleton<ITooltipManager>::Set(std::make_shared<TooltipManager>());
}

void TooltipManager::DisplayTooltip(std::string content, Engine::Vector3 position, std::int32_t id,
                                    TooltipArrowPosition arrowPosition)
{
    Core::StaticCh<EvtShowTooltip>::Send(EvtShowTooltip{
        .TextContents = std::move(content), .Position = position, .Id = id, .ArrowPosition = arrowPosition});
}

void TooltipManager::CloseTooltip(std::vector<std::int32_t> ids)
{
    Core::StaticCh<EvtCloseTooltip>::Send(EvtCloseTooltip{.Ids = std::move(ids)});
}

Core::RepeatCall TooltipManager::Startup(float /*deltaTime*/)
{
    // There is nothing to prepare, so the first call already reports completion.
    return Core::RepeatCall::Done;
}

Core::RepeatCall TooltipManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::UI::Screens
