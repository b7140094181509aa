#pragma once
// The tutorial manager's announcements, each sent on its StaticCh: a step is ready to show (the tutorial screen
// and the combat interface hear it), a step was completed or its completion failed (its interruption ends on it),
// and a default interaction is about to resolve the running step (sent before the completion request). Main thread
// only.

#include "protocol/world/Tutorial2.msg.h"

#include <string>

namespace Ruvadi::Progression
{

struct EvtTutorialReady
{
    Protos::Gmt::Tutorial2Proto Proto;
    std::string Id;
};

struct EvtTutorialResolved
{
    bool Success = false;
    std::string Id;
};

struct EvtDefaultInteractionTutorialResolve
{
    std::string Element_Id;
};

} // namespace Ruvadi::Progression
