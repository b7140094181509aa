#pragma once
// Why a run's landing did not come, for the line that fails the run ("the landing ran 0 times of 1 after N frames:
// CAUSE"): the first of the things a run waits for, in the order the boot meets them, that held it up. Main thread.
//
//     AppLog().Error("... after {0} frames: {1}", frames, LandingCause(GatherLandingFacts(gaveUp, promptShown)));

#include "boot/CCSMessage.h"

#include <optional>
#include <string>

namespace Ruvadi::App
{

struct LandingFacts
{
    // The configuration service's last message while its system is not up (none once it is up, or before any).
    std::optional<Boot::CCSMessage> Configuration;
    // The login the scripted player chose ended without authorising.
    bool LoginGaveUp = false;
    // The location prompt shows, never accepted.
    bool LocationPromptShown = false;
};

// The configuration service's stop (with its cause) or its retries, the login, the prompt; else the frames ran out.
[[nodiscard]] std::string LandingCause(const LandingFacts& facts);

// The facts of the running client: the configuration service's message from its channel and its system's status
// from the system manager, with what the app's player knows.
[[nodiscard]] LandingFacts GatherLandingFacts(bool loginGaveUp, bool locationPromptShown);

} // namespace Ruvadi::App
