#pragma once
// Marketing deep links on the app's road. With --marketing-link URL, once landed, the road finds the marketing
// library's deep-link listener (the object "DeepLinkingService"; a run whose facade made none gets one made here,
// as the facade makes it), registers a printing callback as a host would, and hands URL to the library's Android
// listener, which sends it back by the engine's message. It prints
// `marketing link: action A, notification true|false, {k=v, ...}` (parameters in link order) or
// `marketing link: ignored: TEXT` with the parser's warning. A step of the run's RoadSteps until it printed; a
// component on a persistent object. Main thread only.
//
//     MarketingLinkRoad::Attach(runtime, options);

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Plexo::DeepLinking
{
struct DeepLinkEvent;
}

namespace Ruvadi::App
{

class MarketingLinkRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "marketing-link";

    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    MarketingLinkRoad() : Road(kStep) {}
    // The road's line for a delivered link.
    [[nodiscard]] static std::string Line(const Plexo::DeepLinking::DeepLinkEvent& event);

    void LateUpdate() override;

private:
    enum class Phase
    {
        WaitingForLanding,
        Sent,
    };
    // Prints the road's last line and finishes (failed, with a reason).
    void End(const std::string& line, std::string_view reason = {});

    std::string m_url;
    Phase m_phase = Phase::WaitingForLanding;
    int m_framesSinceSent = 0;
};

} // namespace Ruvadi::App
