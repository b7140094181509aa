#pragma once
// The mark of a model's context component: something on the model or one of its parents that describes it to the
// conditions and actions of its animation events (the character's id and tags, the prop interaction, the target of
// projectiles). The model's event handler gathers them into its context list. Main thread only.

namespace Ruvadi::Animation::Events
{

class IAnimEventContext
{
public:
    virtual ~IAnimEventContext() = default;
};

} // namespace Ruvadi::Animation::Events
