/*
 * Answers the marketing library's Java calls with objects in this process. Install creates both
 * fakes and registers them on the bridge; configureDeepLinkingListener then stores a target, and
 * HandLink sends links to it through the runtime. The listener's names and count are guarded by
 * m_mutex, while the telemetry fields are plain members without a lock.
 */
#include "device/marketing/FakePlexoAndroid.h"

#include "device/marketing/DeepLinkingService.h"
#include "engine/MessageReceiver.h"

namespace Plexo::DeepLinking
{

bool FakePlexoDeepLinkListenerService::Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args)
{
    const std::lock_guard lock(m_mutex);
    if (method == "configureDeepLinkingListener")
    {
        const auto* object = Ruvadi::Engine::ArgAt<std::string>(args, 0);
        const auto* receiver = Ruvadi::Engine::ArgAt<std::string>(args, 1);
        // Both arguments are checked before either is stored, so a refused call leaves the earlier
        // target whole.
        if (object == nullptr || receiver == nullptr)
            return false;
        m_objectName = *object;
        m_methodName = *receiver;
        return true;
    }
    if (method == "deepLinkInvoked")
    {
        ++m_deliveries;
        return true;
    }
    return false;
}

bool FakePlexoDeepLinkListenerService::HandLink(std::string url)
{
    std::string object;
    std::string method;
    {
        // The target is copied under the lock and the message is sent after its release. m_mutex
        // is not recursive, so a receiver that called back into Call from within the send would
        // otherwise deadlock.
        const std::lock_guard lock(m_mutex);
        object = m_objectName;
        method = m_methodName;
    }
    if (object.empty())
        return false;
    Ruvadi::Engine::SendMessageToObject(m_runtime, std::move(object), std::move(method), std::move(url));
    return true;
}

std::string FakePlexoDeepLinkListenerService::ObjectName() const
{
    const std::lock_guard lock(m_mutex);
    return m_objectName;
}

std::string FakePlexoDeepLinkListenerService::MethodName() const
{
    const std::lock_guard lock(m_mutex);
    return m_methodName;
}

int FakePlexoDeepLinkListenerService::Deliveries() const
{
    const std::lock_guard lock(m_mutex);
    return m_deliveries;
}

std::optional<Ruvadi::Engine::AndroidValue> FakePlexoTelemetryManager::GetStatic(std::string_view /*field*/)
{
    return std::nullopt;
}

std::optional<Ruvadi::Engine::AndroidValue>
FakePlexoTelemetryManager::CallStatic(std::string_view method, const Ruvadi::Engine::AndroidArgs& /*args*/)
{
    if (method == "initializeConfig")
    {
        ++Initializations;
        // An engaged optional, even around a default value, marks the method as known; an unknown
        // one gets nullopt.
        return Ruvadi::Engine::AndroidValue{};
    }
    if (method == "getTelemetryEnabled")
        return Ruvadi::Engine::AndroidValue{TelemetryEnabled};
    if (method == "getTelemetryDirectoryOnDisk")
        return Ruvadi::Engine::AndroidValue{TelemetryDirectoryOnDisk};
    return std::nullopt;
}

std::shared_ptr<FakePlexoAndroid> FakePlexoAndroid::Install(Ruvadi::Engine::AndroidBridge& bridge,
                                                            Ruvadi::Engine::Runtime& runtime)
{
    auto fakes = std::make_shared<FakePlexoAndroid>();
    // The listener keeps a reference to the runtime, which must therefore outlive it. The lambda
    // registered below shares ownership, so dropping the returned fakes does not by itself end the
    // listener.
    fakes->Listener = std::make_shared<FakePlexoDeepLinkListenerService>(runtime);
    fakes->TelemetryManager = std::make_shared<FakePlexoTelemetryManager>();
    bridge.RegisterClass(DeepLinkingService::kListenerClass,
                         [listener = fakes->Listener](const Ruvadi::Engine::AndroidArgs&) { return listener; });
    bridge.RegisterStaticClass(kTelemetryManagerClass, fakes->TelemetryManager);
    return fakes;
}

} // namespace Plexo::DeepLinking
