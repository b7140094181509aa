#pragma once
// One state of a StateMachine<T>: the feature derives its states from it and the machine calls them as the
// current state changes. T is the state id type (an enumeration in most uses). Main thread only.

namespace Ruvadi::Core
{

template <typename T> class State
{
public:
    explicit State(T id) : Id(id) {}
    virtual ~State() = default;

    virtual void Enter() = 0;
    virtual void Exit() = 0;
    // The state is on top again after the state pushed over it was popped.
    virtual void Activate() = 0;
    // Another state was pushed over this one.
    virtual void Deactivate() = 0;
    virtual void Update(float deltaTime) = 0;

    const T Id;
};

} // namespace Ruvadi::Core
