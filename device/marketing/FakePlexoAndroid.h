#pragma once
// The marketing library's Android side as this machine fakes it on the engine's Android bridge:
// "com.corvaneproject.platform.plexo.PlexoDeepLinkListenerService", which is told the object and method to send
// links to and counts the deliveries it is told of, and hands a link it is given to that object by the engine's
// message; and the static class "com.corvaneproject.platform.plexo.TelemetryManager" with its telemetry switch and
// folder (off and empty unless set). Install registers both; main thread, except HandLink (any thread).
//
//     auto fakes = FakePlexoAndroid::Install(bridge, runtime);
//     fakes->Listener->HandLink("notification://dl_action=open_news,id=12");

#include "engine/AndroidBridge.h"

#include <memory>
#include <mutex>
#include <string>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Plexo::DeepLinking
{

class FakePlexoDeepLinkListenerService final : public Ruvadi::Engine::IAndroidJavaObject
{
public:
    explicit FakePlexoDeepLinkListenerService(Ruvadi::Engine::Runtime& runtime) : m_runtime(runtime) {}

    bool Call(std::string_view method, const Ruvadi::Engine::AndroidArgs& args) override;
    // Sends the link to the configured object and method; false before the listener was configured.
    bool HandLink(std::string url);

    [[nodiscard]] std::string ObjectName() const;
    [[nodiscard]] std::string MethodName() const;
    [[nodiscard]] int Deliveries() const;

private:
    Ruvadi::Engine::Runtime& m_runtime;
    mutable std::mutex m_mutex;
    std::string m_objectName;
    std::string m_methodName;
    int m_deliveries = 0;
};

class FakePlexoTelemetryManager final : public Ruvadi::Engine::IAndroidJavaClass
{
public:
    std::optional<Ruvadi::Engine::AndroidValue> GetStatic(std::string_view field) override;
    std::optional<Ruvadi::Engine::AndroidValue> CallStatic(std::string_view method,
                                                           const Ruvadi::Engine::AndroidArgs& args) override;

    bool TelemetryEnabled = false;
    std::string TelemetryDirectoryOnDisk;
    int Initializations = 0;
};

struct FakePlexoAndroid
{
    static constexpr const char* kTelemetryManagerClass = "com.corvaneproject.platform.plexo.TelemetryManager";

    std::shared_ptr<FakePlexoDeepLinkListenerService> Listener;
    std::shared_ptr<FakePlexoTelemetryManager> TelemetryManager;

    // Registers the listener class (every construction gives the one listener) and the telemetry class.
    static std::shared_ptr<FakePlexoAndroid> Install(Ruvadi::Engine::AndroidBridge& bridge,
                                                     Ruvadi::Engine::Runtime& runtime);
};

} // namespace Plexo::DeepLinking
