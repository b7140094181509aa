#pragma once
// The landing after a login, as the launch link waits for it: the login screen's status marks the landing pending
// when it starts watching for the game data, and settles it once it has started the first experience (or when it
// goes without having started it). A screen opened over the loading screen before then would retire the login scene
// and its status with it, and the game would never land. Main thread.

#include "core/RunStatic.h"
#include "core/StaticCh.h"

namespace Ruvadi::Boot
{

// Sent on its StaticCh when a pending landing settles.
struct EvtLandingSettled
{
};

class LandingSignal
{
public:
    static void MarkPending() { Core::RunStatic<Landing>::Edit().Pending = true; }
    static void Settle()
    {
        if (!Pending())
            return;
        Core::RunStatic<Landing>::Edit().Pending = false;
        Core::StaticCh<EvtLandingSettled>::Send(EvtLandingSettled{});
    }
    [[nodiscard]] static bool Pending() { return Core::RunStatic<Landing>::Read().Pending; }

private:
    // One landing at a time, for the process; a landing still pending when a run ends is forgotten with it.
    struct Landing
    {
        bool Pending = false;
        [[nodiscard]] bool Held() const { return Pending; }
    };
};

} // namespace Ruvadi::Boot
