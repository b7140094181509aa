#pragma once
// The post-login telemetry service as its host sees it: the common event producers, the upload switch, pause and
// resume, and the shared filter values. Recording the host's own events is the typed service's RecordEvent. Any
// thread unless a member says otherwise.

#include <string>

namespace Corvane::Platform::Analytics::Telemetry
{
namespace CommonEvents
{
class IBootPhase;
class IShop;
} // namespace CommonEvents
namespace PlatformCoreGameFeatures
{
class IPlatformCoreGameFeaturesTelemetry;
}
namespace Quorrel
{
class IQuorrel;
}

class IClientTelemetryService
{
public:
    virtual ~IClientTelemetryService() = default;
    [[nodiscard]] virtual CommonEvents::IShop& Shop() = 0;
    [[nodiscard]] virtual CommonEvents::IBootPhase& BootPhase() = 0;
    [[nodiscard]] virtual Quorrel::IQuorrel& Quorrel() = 0;
    [[nodiscard]] virtual PlatformCoreGameFeatures::IPlatformCoreGameFeaturesTelemetry&
    PlatformCoreGameFeaturesTelemetry() = 0;
    [[nodiscard]] virtual bool IsUploadEnabled() const = 0;
    // Spools the open envelopes and holds uploads until Resume; main thread.
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void UpdateNetworkConnectivityType(std::string networkConnectivityType) = 0;
    virtual void UpdateGameContext(std::string gameContext) = 0;
    virtual void Flush() = 0;
};

} // namespace Corvane::Platform::Analytics::Telemetry
