#pragma once
// The quest tracker's events, on their StaticCh: a request to open it (the hub's missions button, the quest giver
// screen for a quest already complete, the end of a replayed quest giver cinematic), its opening, a request to
// close it, and the end of its closing. Main thread only.
//
//     Core::StaticCh<EvtCloseQuestTracker>::Send({.UpdateContextualData = true, .WillReopenQuestTracker = false});

namespace Ruvadi::Progression
{

struct EvtOpenQuestTracker
{
};

// Sent after every opening; the map hides its own controls.
struct EvtQuestTrackerOpened
{
};

// UpdateContextualData: the closing reports the map's screen-close trigger once its animation has ended.
// WillReopenQuestTracker: the tracker comes back at once (a replayed cinematic), so the map keeps its controls
// hidden.
struct EvtCloseQuestTracker
{
    bool UpdateContextualData = false;
    bool WillReopenQuestTracker = false;
};

// The hide animation has ended.
struct EvtQuestTrackerClosed
{
};

} // namespace Ruvadi::Progression
