/*
 * Names the one cause that a failed run reports. GatherLandingFacts reads the system manager and
 * the configuration channel and adds what the caller knows; LandingCause then works from those
 * facts alone, so it can be given hand-made ones.
 */
#include "app/LandingCause.h"

#include "boot/ClientConfigManager.h"
#include "core/Format.h"
#include "core/ISystemManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"

#include <algorithm>

namespace Ruvadi::App
{

std::string LandingCause(const LandingFacts& facts)
{
    // The first match wins, earliest boot step first: with both Configuration and LoginGaveUp set,
    // the configuration service is named.
    if (facts.Configuration)
    {
        const Boot::CCSMessage& message = *facts.Configuration;
        if (!message.StopCause.empty())
            return "the configuration service stopped the boot: " + message.StopCause;
        // The cast drops a fraction of the interval: 2.5 would print as 2.
        return Core::Format("the configuration service answers {0}, asked again every {1} s",
                            Boot::ToString(message.ServerStatus),
                            static_cast<int>(Boot::ClientConfigManager::RetryInterval));
    }
    if (facts.LoginGaveUp)
        return "the login did not authorise";
    if (facts.LocationPromptShown)
        return "the location prompt was never accepted";
    return "the frames ran out before it (--frames gives more)";
}

LandingFacts GatherLandingFacts(bool loginGaveUp, bool locationPromptShown)
{
    LandingFacts facts;
    facts.LoginGaveUp = loginGaveUp;
    facts.LocationPromptShown = locationPromptShown;
    const auto* systems = Core::Singleton<Core::ISystemManager>::Get(); // Get: a run without systems has no service
    const auto statuses = systems != nullptr ? systems->AllSystemStatusesInfo() : std::vector<Core::SystemStatusInfo>{};
    // Without a system manager the list is empty and any_of gives false, so a message on the
    // channel still counts.
    const bool configured = std::any_of(statuses.begin(), statuses.end(),
                                        [](const Core::SystemStatusInfo& info) {
                                            return info.SystemName == Boot::ClientConfigManager::kSystemName &&
                                                   info.Status == Core::SystemStatus::Up;
                                        });
    // The channel can still hold its last message after the system has come up; testing configured
    // first keeps that old answer from being blamed.
    if (!configured && Core::StaticCh<Boot::CCSMessage>::HasValue())
        facts.Configuration = Core::StaticCh<Boot::CCSMessage>::Get();
    return facts;
}

} // namespace Ruvadi::App
