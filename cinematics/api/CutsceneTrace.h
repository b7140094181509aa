#pragma once
// What a cutscene player tells the observers of its playbacks (the app's road lines, authoring tools): a segment
// started, an action instance changed state, a playback ended. Sent on StaticCh by the player; nothing in the game
// waits for them. Frames are the cutscene's own (30 a second times its time scale). Main thread only.
//
//     auto traced = Core::StaticCh<EvtCutsceneSegmentStarted>::Subscribe([](const EvtCutsceneSegmentStarted& e) {});

#include "cinematics/api/ActionState.h"

#include <string>

namespace Ruvadi::Cinematics
{

struct EvtCutsceneSegmentStarted
{
    std::string CutsceneId;
    int Segment = 0;
    // The cutscene frames played before this segment (the sum of the earlier segments' lengths).
    float FramesBefore = 0.0f;
};

struct EvtCutsceneActionStateChanged
{
    std::string CutsceneId;
    std::string Actor;  // the actor's object name
    std::string Action; // the action's kind name
    ActionState State = ActionState::Waiting;
    float Frame = 0.0f; // within the segment
};

struct EvtCutscenePlaybackEnded
{
    std::string CutsceneId;
    // Every frame of the playback, over all its segments.
    float Frames = 0.0f;
};

} // namespace Ruvadi::Cinematics
