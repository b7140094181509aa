#pragma once
// The action that ends a prop interaction: the model's interaction context (or the opposing character's) drops
// its current owner prop. Main thread only.

#include "animation/events/IAnimEventAction.h"

namespace Ruvadi::Animation::Events
{

class ClearPropCharacterInteractionAction final : public IAnimEventAction
{
public:
    ClearPropCharacterInteractionAction(bool resetOpposing, bool resetActiveProp);

    // The target is the model's PropCharacterInteractionContext, or with resetOpposing the opposing context of its
    // interaction; with resetActiveProp its owner prop becomes none. No context: nothing.
    void OnEvent(Engine::Transform* src, IAnimEventContextList* ctx, const Engine::FiredAnimationEvent* e,
                 Avatar::Mesh::AttachPoint defaultAttach) const override;

private:
    bool _resetOpposing;
    bool _resetActiveProp;
};

} // namespace Ruvadi::Animation::Events
