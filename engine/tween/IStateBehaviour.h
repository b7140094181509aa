#pragma once
// Code attached to an animator state: told when the state is entered, at every animation step while it plays (with
// its normalised time) and when it is left. The animator calls it on the main thread; a throw is logged and the
// animator goes on.

namespace Ruvadi::Engine
{

class Animator;

// The current state of an animator: its name hashes, its normalised time (0 at entry, 1 at the end of its length;
// a looping state counts on past 1, one per cycle) and its length in seconds.
struct AnimatorStateInfo
{
    int ShortNameHash = 0;
    // The hash of the state's full path, the layer's name, "." and the state's name ("Base Layer.Idle").
    int FullPathHash = 0;
    float NormalizedTime = 0;
    float Length = 0;
    bool Loop = false;
};

class IStateBehaviour
{
public:
    virtual ~IStateBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) = 0;
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) = 0;
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state) = 0;
};

} // namespace Ruvadi::Engine
