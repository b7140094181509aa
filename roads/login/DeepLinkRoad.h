#pragma once
// The link the app is opened with on the app's road. With --deep-link URL the engine's launch link is set before the
// systems start; the deep-link system handles it once in its start, and the road prints what came of it:
// "EvtNavigationRequested: KEY=VALUE ..." (the keys in link order) for the navigation request it sends, or
// "deep link dropped: REASON" (the warning the system logged, or the step that refused). A component on a persistent
// object, a step of the run's RoadSteps until one of the two lines is printed. Main thread only.
//
//     DeepLinkRoad::Attach(runtime, options);   // after the boot methods ran, before the systems start

#include "app/common/AppOptions.h"
#include "core/ChList.h"
#include "roads/base/Road.h"

#include <map>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class DeepLinkRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "deep link";
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    DeepLinkRoad() : Road(kStep) {}

    // The road's line for a navigation request: the parameters in the order of their keys in url (a key the link
    // does not name, last, in key order).
    [[nodiscard]] static std::string NavigationLine(std::string_view url,
                                                    const std::map<std::string, std::string>& parameters);

private:
    std::string m_url;
    Core::ChList m_subscriptions;
};

} // namespace Ruvadi::App
