#pragma once
// The quest tracker's events, on their StaticCh: a request to open it (the hub's missions button), its opening, and
// its closing, which says whether it opens again at once (a tab change), so that the map stays hidden. Main thread
// only.

namespace Ruvadi::Progression
{

struct EvtOpenQuestTracker
{
};

struct EvtQuestTrackerOpened
{
};

struct EvtCloseQuestTracker
{
    bool WillReopenQuestTracker = false;
};

} // namespace Ruvadi::Progression
