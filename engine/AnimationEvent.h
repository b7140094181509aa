#pragma once
// A moment of an animation clip that calls a function on the animated object: the function's name, the clip time
// it fires at and the parameters handed to it. The animation graph posts an event when an evaluation crosses its
// time (docs/Animation.md) to the components of the animator's object that receive animation events.

#include <memory>
#include <string>

namespace Ruvadi::Engine
{

class AnimationClip;
class Object;

struct AnimationEvent
{
    std::string FunctionName;
    float Time = 0;
    std::string StringParameter;
    float FloatParameter = 0;
    int IntParameter = 0;
    std::shared_ptr<const Object> ObjectReferenceParameter;
};

// An event as a clip fired it: a copy of the clip's event and the clip (none for an event raised by hand), which
// it keeps alive for as long as the event is held (queued handlers read the clip's labels later in the frame).
struct FiredAnimationEvent
{
    AnimationEvent Event;
    std::shared_ptr<const AnimationClip> Clip;
};

// What a component of an animated object implements to hear its clips' events. The graph calls
// OnClipAnimationEvent, which a receiver that needs the firing clip overrides; the others implement OnAnimationEvent
// alone.
class IAnimationEventReceiver
{
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
    virtual void OnClipAnimationEvent(const AnimationEvent& event, const std::shared_ptr<const AnimationClip>& /*clip*/)
    {
        OnAnimationEvent(event);
    }
};

} // namespace Ruvadi::Engine
