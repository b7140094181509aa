#pragma once
// Sent on its StaticCh by the deep-link system for each link it refuses, with the reason as text (one of
// DeepLinkManager::ReasonOf). The link itself is not carried: it is outside input.

#include "boot/IDeepLinkManager.h"

#include <string>

namespace Ruvadi::Boot
{

struct EvtDeepLinkDropped
{
    DeepLinkOutcome Outcome = DeepLinkOutcome::Failed;
    std::string Reason;
};

} // namespace Ruvadi::Boot
