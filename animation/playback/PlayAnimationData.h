#pragma once
// The options of one play request on an animation component: where a reused instance restarts, the weight the
// instance fades to and the supplier of the jobs behind its clip. Made by the caller and read during the play call.

#include "animation/playback/IAnimationJobs.h"

namespace Ruvadi::Animation::Playback
{

struct PlayAnimationData
{
    // When an instance of the clip is reused, restart it at playbackTime.
    bool overrideActivePlaybackTime = true;
    float playbackTime = 0.0f; // seconds
    float endWeight = 1.0f;
    JobCollectFunc GetAnimationJobs;
};

} // namespace Ruvadi::Animation::Playback
