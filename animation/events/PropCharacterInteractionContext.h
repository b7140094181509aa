#pragma once
// The prop interaction of a character during an exchange: the prop its current animation uses (set and cleared by
// the event actions) and the other character's context (set by the combat attack and ability states). The prop
// conditions of animation events and the audio contexts read it. A model context; it offers no tags of its own.
// On a template it is a set-up component: each instance's root gets one. Main thread only.

#include "animation/events/IAnimEventContext.h"
#include "avatar/mesh/IMeshAssemblerHelper.h"
#include "core/TagCat.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <memory>
#include <vector>

namespace Ruvadi::Animation::Events
{

class PropCharacterInteractionContext;
class PropInfo;

// Both are weak: a prop or a character that goes reads as none.
struct PropInteractionData
{
    Engine::WeakRef<PropInfo> OwnerPropTags;
    Engine::WeakRef<PropCharacterInteractionContext> OpposingContext;
};

class PropCharacterInteractionContext final : public Engine::Component,
                                              public IAnimEventContext,
                                              public Avatar::Mesh::IMeshAssemblerHelper
{
public:
    [[nodiscard]] PropInteractionData& CurrentPropInteraction() { return _currentPropInteraction; }
    [[nodiscard]] const PropInteractionData& CurrentPropInteraction() const { return _currentPropInteraction; }

    // The current owner prop's tags; empty without an owner prop.
    [[nodiscard]] std::vector<Core::TagCat> GetOwnerPropTags() const;
    [[nodiscard]] PropCharacterInteractionContext* GetOpposingContext() const;
    // null clears it.
    void SetOwnerPropInfo(PropInfo* propInfo);
    void SetOpposingContext(PropCharacterInteractionContext* context);

    // Adds a PropCharacterInteractionContext to the instance's root object.
    void SetInstanceData(Avatar::Mesh::IMeshInstance& instance) override;

protected:
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override;

private:
    PropInteractionData _currentPropInteraction;
};

} // namespace Ruvadi::Animation::Events
