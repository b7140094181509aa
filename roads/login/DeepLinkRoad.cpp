/*
 * Hands the requested link to the engine as its launch link and finishes on whichever comes first,
 * a navigation request or a drop. There is no per-frame work: Attach does the setup and its two
 * callbacks log the result.
 */
#include "roads/login/DeepLinkRoad.h"

#include "app/common/AppLog.h"
#include "boot/EvtDeepLinkDropped.h"
#include "core/StaticCh.h"
#include "engine/DeepLinkActivation.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "state/api/EvtNavigationRequested.h"
#include "ui/screens/api/NavigationUtils.h"

#include <set>
#include <utility>

namespace Ruvadi::App
{
namespace
{

constexpr const char* kObjectName = "[deep-link-road]";

} // namespace

void DeepLinkRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    if (!options.DeepLink)
        return;
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DeepLinkRoad>();
    road.m_url = *options.DeepLink;
    runtime.Extension<Engine::DeepLinkActivation>().SetLaunchURL(*options.DeepLink);
    road.m_subscriptions.Move(Core::StaticCh<State::EvtNavigationRequested>::Subscribe(
        [&road](const State::EvtNavigationRequested& e)
        {
            AppLog().Info("{0}", NavigationLine(road.m_url, e.DeepLinkParameters));
            road.Finish();
        }));
    road.m_subscriptions.Move(Core::StaticCh<Boot::EvtDeepLinkDropped>::Subscribe(
        [&road](const Boot::EvtDeepLinkDropped& e)
        {
            AppLog().Info("deep link dropped: {0}", e.Reason);
            road.Finish();
        }));
}

std::string DeepLinkRoad::NavigationLine(std::string_view url, const std::map<std::string, std::string>& parameters)
{
    std::string line = "EvtNavigationRequested:";
    // Holds views, not copies, so write must be given keys that live in parameters; that is why
    // found->first is passed below and not the key parsed from the link.
    std::set<std::string_view> written;
    const auto write = [&](const std::string& key, const std::string& value)
    {
        if (!written.insert(key).second)
            return;
        line.append(" ").append(key).append("=").append(value);
    };
    // Link order first, then whatever is left in map order. A link naming b then a, with
    // parameters a=1, b=2, c=3, gives "b=2 a=1 c=3".
    for (const auto& key : UI::Screens::NavigationUtils::ParseSchema(url).Keys)
        if (const auto found = parameters.find(key); found != parameters.end())
            write(found->first, found->second);
    for (const auto& [key, value] : parameters)
        write(key, value);
    return line;
}

} // namespace Ruvadi::App
