#pragma once
// A moment of an animation clip that calls a function on the animated object: the function's name, the clip time
// it fires at and the parameters handed to it. The animation graph posts an event when an evaluation crosses its
// time (docs/Animation.md) to the components of the animator's object that receive animation events.

#include <memory>
#include <string>

namespace Ruvadi::Engine
{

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

// What a component of an animated object implements to hear its clips' events.
class IAnimationEventReceiver
{
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

} // namespace Ruvadi::Engine
