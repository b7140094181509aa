/*
 * Prepares the animator first and the visibility controller second on the object of every active
 * renderer found, adding whichever component is missing. Settings are written before any toggle,
 * so the effect runs with this action's values. Repeated events reuse the components already there
 * and switch the effect back and forth. The action itself only reads its fields.
 */
#include "animation/effects/ToggleInvisibilityAction.h"

#include "animation/effects/GlimwarpVisibilityController.h"
#include "engine/GameObject.h"
#include "engine/RendererComponent.h"
#include "engine/Transform.h"
#include "engine/tween/Animator.h"

#include <string>

namespace Ruvadi::Animation::Effects
{

void ToggleInvisibilityAction::OnEvent(Engine::Transform* src, Events::IAnimEventContextList* /*ctx*/,
                                       const Engine::FiredAnimationEvent* /*e*/,
                                       Avatar::Mesh::AttachPoint /*defaultAttach*/) const
{
    if (src == nullptr)
        return;
    for (Engine::RendererComponent* renderer :
         src->Owner().GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
    {
        Engine::GameObject& object = renderer->Owner();
        auto* animator = object.GetComponent<Engine::Animator>();
        if (animator == nullptr)
            animator = &object.AddComponent<Engine::Animator>();
        // The override of the authored controller: its states with this action's clips in place of its own.
        animator->SetRuntimeAnimatorController(_animController);
        // The names are the keys of the clips to replace, so they must match those in the authored
        // controller. A null clip skips its override, and the in and out clips are independent of
        // each other.
        if (_animationOverrideIn != nullptr)
            animator->SetOverrideClip(std::string(defaultInClipName), _animationOverrideIn);
        if (_animationOverrideOut != nullptr)
            animator->SetOverrideClip(std::string(defaultOutClipName), _animationOverrideOut);

        auto* controller = object.GetComponent<GlimwarpVisibilityController>();
        // Recorded before the add below, because afterwards the pointer is set in both cases and
        // could no longer tell a new controller from an old one.
        const bool existed = controller != nullptr;
        if (!existed)
            controller = &object.AddComponent<GlimwarpVisibilityController>();
        // Assigning a one-element list replaces earlier textures, so repeated events do not pile
        // them up.
        controller->dissolveTextures = {_texture};
        controller->animationSpeed = _animationSpeed;
        controller->rimTint = rimTint;
        controller->rimPower = rimPower;
        // A new controller toggles itself when it starts.
        if (existed)
            controller->ToggleVisibility();
    }
}

// The clips, controller and texture are shared with the copy through their pointers, not
// duplicated.
std::shared_ptr<Engine::Component> ToggleInvisibilityAction::Clone() const
{
    auto copy = std::make_shared<ToggleInvisibilityAction>();
    copy->_animationSpeed = _animationSpeed;
    copy->rimTint = rimTint;
    copy->rimPower = rimPower;
    copy->_animController = _animController;
    copy->_animationOverrideIn = _animationOverrideIn;
    copy->_animationOverrideOut = _animationOverrideOut;
    copy->_texture = _texture;
    return copy;
}

} // namespace Ruvadi::Animation::Effects
