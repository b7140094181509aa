#pragma once
// The landing after a login, as the launch link waits for it: the login screen's status marks the landing pending
// when it starts watching for the game data, and settles it once it has started the first experience (or when it
// goes without having started it). A screen opened over the loading screen before then would retire the login scene
// and its status with it, and the game would never land. Main thread.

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
    static void MarkPending() { s_pending = true; }
    static void Settle()
    {
        if (!s_pending)
            return;
        s_pending = false;
        Core::StaticCh<EvtLandingSettled>::Send(EvtLandingSettled{});
    }
    [[nodiscard]] static bool Pending() { return s_pending; }

private:
    static inline bool s_pending = false;
};

} // namespace Ruvadi::Boot
