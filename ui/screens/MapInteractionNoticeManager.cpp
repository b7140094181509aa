/*
 * Links callers of IMapInteractionNoticeManager to the banner without either knowing the other: a
 * request becomes one channel event. Create installs the manager, and its startup and shutdown
 * each finish in a single call.
 */
#include "ui/screens/MapInteractionNoticeManager.h"

#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"

#include <memory>
#include <utility>

namespace Ruvadi::UI::Screens
{

const Core::LogGroup& MapInteractionNoticeManager::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

MapInteractionNoticeManager::MapInteractionNoticeManager()
{
    // Registration happens while the object is being constructed, so the system is registered
    // before Create installs it as the interface.
    Core::SystemHelper::Register(*this, kSystemName);
}

void MapInteractionNoticeManager::Create()
{
    (void)Log();
    Core::Singleton<IMapInteractionNoticeManager>::Set(std::make_shared<MapInteractionNoticeManager>());
}

// The strings are taken by value and moved into the event, so a caller that passes temporaries
// pays for no extra copy.
void MapInteractionNoticeManager::ShowMapInteractionNotice(std::string headerText, std::string bodyText,
                                                           Framework::MapInteractionType mapInteractionType)
{
    Core::StaticCh<Framework::EvtShowMapInteractionNotice>::Send(Framework::EvtShowMapInteractionNotice{
        .HeaderText = std::move(headerText), .BodyText = std::move(bodyText), .InteractionType = mapInteractionType});
}

Core::RepeatCall MapInteractionNoticeManager::Startup(float /*deltaTime*/)
{
    // There is nothing to wait for, so the first call already reports Done.
    return Core::RepeatCall::Done;
}

Core::RepeatCall MapInteractionNoticeManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

} // namespace Ruvadi::UI::Screens
