#pragma once
// What a model offers the animation graphs that play it: the jobs for a placement, built and initialised, for the
// caller to connect and, later, to destroy. A component on the model's object (the rig type helper).

#include "animation/playback/RuvadiAnimationJob.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Animation::Playback
{

class IAnimationJobs
{
public:
    // The base of a caller's extra data (the rig type helper's carries the clip's rig type).
    class JobExtraData
    {
    public:
        virtual ~JobExtraData() = default;
    };

    virtual ~IAnimationJobs() = default;
    virtual std::vector<std::shared_ptr<RuvadiAnimationJob>>
    CollectRequestedAnimationJobs(RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph,
                                  Engine::Animator* animator, const JobExtraData* extraData) = 0;
};

// A clip instance's collector of the jobs behind its clip node, called (with PostClip) each time the instance makes
// a clip node.
using JobCollectFunc = std::function<std::vector<std::shared_ptr<RuvadiAnimationJob>>(
    RuvadiAnimationJob::Placement placement, Engine::AnimationGraph graph)>;

} // namespace Ruvadi::Animation::Playback
