/*
 * Opens, queries and switches breadcrumb sessions through the native bridge, addressing each one
 * by its context string. The factory checks the arguments, turns down a context whose session is
 * still active, and otherwise builds a session object, whose constructor creates the native
 * session, before storing it under that context. A session object caches no state: its active flag
 * and remaining time come from a fresh bridge query on each call. CreateSession does not call
 * Enable, so switching the new session on is left to the caller.
 */
#include "device/stridelink/BreadcrumbDeviceService.h"

#include "core/Format.h"
#include "device/stridelink/DeviceServiceErrors.h"
#include "device/stridelink/IBackgroundApiService.h"
#include "engine/EngineLog.h"
#include "platform/promises/Promise.h"

namespace Corvane::Platform::StrideLink
{
namespace
{

void Console(Ruvadi::Engine::LogType type, const std::string& line)
{
    Ruvadi::Engine::EngineLog::Write(type, line);
}

} // namespace

BreadcrumbDeviceService::BreadcrumbDeviceService(IBackgroundApiService& bridge,
                                                 std::shared_ptr<SlClientTelemetry> telemetry,
                                                 BreadcrumbSessionInfo info)
    : BackgroundDeviceService(bridge, std::move(telemetry)), m_info(std::move(info))
{
    // Reads m_info, not info: the parameter was moved from in the initializer list.
    Bridge().CreateBreadcrumbSession(m_info);
}

bool BreadcrumbDeviceService::Enabled()
{
    const bool active = Bridge().QueryBreadcrumbSession(m_info.context).sessionActive;
    Console(Ruvadi::Engine::LogType::Log,
            Ruvadi::Core::Format("Enabled called for {0}: active {1}", m_info.context, active ? "True" : "False"));
    return active;
}

std::int64_t BreadcrumbDeviceService::RemainingDurationS()
{
    return Bridge().QueryBreadcrumbSession(m_info.context).remainingDurationS;
}

Promises::Future<bool> BreadcrumbDeviceService::Enable(bool enabled)
{
    Promises::Future<bool> result;
    auto promise = Promises::Promise<bool>::Create(result);
    // The callback captures the bridge rather than this, so the session object may be replaced in
    // the factory and destroyed while the call is pending.
    auto* bridge = &Bridge();
    Bridge()
        .EnableBreadcrumbSession(m_info.context, enabled)
        .OnSucceeded(
            [bridge, promise](bool active) mutable
            {
                // The token is refreshed only when the session ended up active, and before the
                // promise completes, so a caller's continuation runs after the refresh was
                // requested. The future carries the reported active state, not whether the call
                // worked; a failed call arrives as an exception.
                if (active)
                    bridge->GetAndUpdateBackgroundToken();
                promise.CompleteSucceeded(active);
            })
        .OnFailed([promise](const Promises::ExceptionPtr& e) mutable { promise.CompleteFailed(e); })
        .Dispose();
    return result;
}

Ruvadi::Core::Result<std::shared_ptr<IBreadcrumbDeviceService>>
BreadcrumbDeviceServiceFactory::CreateSession(const std::optional<std::string>& context, std::int64_t durationS,
                                              std::int32_t minUpdateIntervalS,
                                              const std::optional<std::string>& notificationMessage)
{
    // Only an absent string is refused, an empty one passes. For the two numbers 1 is the smallest
    // accepted value, so 0 gives an error.
    if (!context)
        return ArgumentError("Parameter must not be null", "context");
    if (durationS < 1)
        return ArgumentError("Duration must be positive", "durationS");
    if (minUpdateIntervalS < 1)
        return ArgumentError("Minimum update interval must be positive", "minUpdateIntervalS");
    if (!notificationMessage)
        return ArgumentError("Notification message must not be null", "notificationMesssage");
    if (auto running = GetSession(*context); running && running->Enabled())
    {
        Console(Ruvadi::Engine::LogType::Error,
                Ruvadi::Core::Format("Session {0} is still running. Please disable it before recreating.", *context));
        // A refusal is a successful Result holding a null pointer, so callers must check the
        // pointer as well as the error.
        return std::shared_ptr<IBreadcrumbDeviceService>{};
    }
    Console(Ruvadi::Engine::LogType::Log,
            Ruvadi::Core::Format("Creating new breadcrumb session with context: {0}", *context));
    auto session =
        std::make_shared<BreadcrumbDeviceService>(Bridge(), ClientTelemetry(),
                                                  BreadcrumbSessionInfo{.context = *context,
                                                                        .durationS = durationS,
                                                                        .minUpdateIntervalS = minUpdateIntervalS,
                                                                        .notificationMessage = *notificationMessage});
    // Replaces a disabled session of the same context. Someone still holding the old object
    // reaches the new native session through it, since both use the same context string.
    m_sessions[*context] = session;
    return std::shared_ptr<IBreadcrumbDeviceService>(session);
}

std::shared_ptr<IBreadcrumbDeviceService> BreadcrumbDeviceServiceFactory::GetSession(const std::string& context)
{
    const auto found = m_sessions.find(context);
    return found != m_sessions.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<IBreadcrumbDeviceService>> BreadcrumbDeviceServiceFactory::AllSessions() const
{
    std::vector<std::shared_ptr<IBreadcrumbDeviceService>> sessions;
    sessions.reserve(m_sessions.size());
    // Ordered by context, and disabled sessions are included.
    for (const auto& [context, session] : m_sessions)
        sessions.push_back(session);
    return sessions;
}

} // namespace Corvane::Platform::StrideLink
