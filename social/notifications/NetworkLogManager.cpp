#include "social/notifications/NetworkLogManager.h"

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "social/notifications/ICrashReporter.h"
#include "social/notifications/IFirebaseManager.h"

#include <memory>

namespace Ruvadi::Social::Notifications
{

NetworkLogManager::NetworkLogManager()
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    Core::SystemHelper::AddDependency(*this, "auth_manager");
}

NetworkLogManager::~NetworkLogManager() = default;

void NetworkLogManager::Create()
{
    Core::Singleton<NetworkLogManager>::Set(std::make_shared<NetworkLogManager>());
}

Core::RepeatCall NetworkLogManager::Startup(float /*deltaTime*/)
{
    m_ch.Move(
        Core::StaticCh<Core::LogGroup::EvtLog>::Subscribe([](const Core::LogGroup::EvtLog& line) { Report(line); }));
    return Core::RepeatCall::Done;
}

Core::RepeatCall NetworkLogManager::Shutdown(float /*deltaTime*/)
{
    Dispose();
    return Core::RepeatCall::Done;
}

void NetworkLogManager::BeforeShutdown()
{
    m_ch.Dispose();
}

void NetworkLogManager::Dispose()
{
    m_ch.Dispose();
}

void NetworkLogManager::Report(const Core::LogGroup::EvtLog& line)
{
    // The reporter may log while it reports; that line is its own, not the game's.
    static thread_local bool s_reporting = false;
    if (s_reporting)
        return;
    const auto* push = Core::Singleton<IFirebaseManager>::Get(); // Get: no push system, never ready
    if (push == nullptr || !push->IsReadyToUse())
        return;
    const auto reporter = Core::Singleton<ICrashReporter>::GetShared(); // absent: nothing collects
    if (!reporter || !reporter->IsCrashlyticsCollectionEnabled())
        return;
    s_reporting = true;
    try
    {
        reporter->LogException(ClientException(line.Message, line.Level));
    }
    catch (...)
    {
        // A failing reporter must not take the logging thread down; nothing is logged here (it would recurse).
    }
    s_reporting = false;
}

} // namespace Ruvadi::Social::Notifications
